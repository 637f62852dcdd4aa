// SPDX-License-Identifier: MIT
// The PDF that "lumo --pdf" writes for the reference reports: searchable text, headings, summary values;
// and as a document: its outline, the links of its contents page, its properties.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <functional>

#include "core/text/cp932.h"
#include "viewer_test_support.h"

using namespace lumo;

namespace {

// Runs a program to its end and returns its standard output decoded as UTF-8, which is why the
// callers ask pdftotext for that encoding. Standard error is not part of the result. A crashed or
// killed run sets the exit code to -1, so a caller cannot mistake it for one of the codes 0, 1 or
// 2 that the tests compare with.
QString RunTool(const QString& program, const QStringList& args, int* exitCode = nullptr)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(120000)) {
        p.kill();
        // The second wait lets the killed process end, so that its exit status is settled before
        // it is read below.
        p.waitForFinished();
    }
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Text with every kind of blank removed, so that layout spacing does not matter.
QString Squeeze(QString s)
{
    static const QRegularExpression blanks(QStringLiteral("[\\s\\x{3000}]+"));
    return s.remove(blanks);
}

// Rebuilds the numbered headings from the @Title lines of a report, in file order, as number and
// text with no blank between. Both PDF tests take this list as the expected result. The numbers
// are counted here, because the lines carry only a level and a text.
QStringList HeadingsOf(const QString& reportPath)
{
    const QByteArray bytes = test::ReadFile(reportPath);
    const QString text = QString::fromStdString(ambo::FromCp932Lossy(std::string(bytes.constData(), bytes.size())));
    QStringList out;
    int counters[3] = {0, 0, 0};
    static const QRegularExpression title(QStringLiteral("^@Title;.*Section=(\\d);Text=(.*);\\r?$"));
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const auto m = title.match(line);
        if (!m.hasMatch())
            continue;
        const int level = m.captured(1).toInt();
        // A heading advances the counter of its own level and clears the deeper ones: levels 1, 2,
        // 2, 3, 1 give 1, 1.1, 1.2, 1.2.1, 2.
        counters[level - 1] += 1;
        for (int i = level; i < 3; ++i)
            counters[i] = 0;
        QStringList number;
        for (int i = 0; i < level; ++i)
            number << QString::number(counters[i]);
        QString heading = m.captured(2);
        // Drops the markup around lowered or raised text and keeps what it encloses: "q@_{a}"
        // becomes "qa". Every closing brace goes, whether or not it belongs to such markup.
        heading.remove(QRegularExpression(QStringLiteral("@[_^]\\{|\\}")));
        out << number.join(QLatin1Char('.')) + heading;
    }
    return out;
}

// The cells of the four case rows of the stability summary table, as the report file writes them.
QStringList SummaryOf(const QString& reportPath)
{
    const QByteArray bytes = test::ReadFile(reportPath);
    const QString text = QString::fromStdString(ambo::FromCp932Lossy(std::string(bytes.constData(), bytes.size())));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    // Finds the table title first and then the next "Column=" line, so the column lines of earlier
    // tables are passed over. If either is absent, i ends at lines.size() and the result is empty,
    // which the caller's check for 20 cells turns into a failure.
    qsizetype i = 0;
    while (i < lines.size() && !lines[i].contains(QStringLiteral("Text=安定照査結果一覧表;")))
        ++i;
    while (i < lines.size() && !lines[i].startsWith(QStringLiteral("Column=")))
        ++i;
    QStringList out;
    static const QRegularExpression code(QStringLiteral("@[lcr]$"));
    // The data rows start three lines after "Column=": with that line at index 40, rows 43 to 46
    // are read. Cell 0 is left out, cells 1 to 5 are kept, and a trailing alignment code is cut,
    // so "0.85@r" gives "0.85".
    for (qsizetype row = i + 3; row < i + 7 && row < lines.size(); ++row) {
        QStringList cells = lines[row].split(QLatin1Char(';'));
        for (qsizetype c = 1; c <= 5 && c < cells.size(); ++c)
            out << cells[c].remove(code);
    }
    return out;
}

}  // namespace

// Each test runs a program that writes a PDF into its own temporary directory, then reads the
// result back through command-line tools: pdftotext, pdfinfo, qpdf and pdffonts, which must be
// found on the search path. Expected headings and summary values come from the report file, not
// from the PDF, so the two are compared independently.
class ViewerPdfTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before the other slots and runs none of them if it fails, so a missing
    // program shows up as one clear failure.
    void initTestCase() { QVERIFY(QFile::exists(test::LumoPath())); }

    void pdfHoldsEveryHeadingAndTheSummaryInOrder()
    {
        QTemporaryDir dir;
        for (const QString& report : test::ReferenceReports()) {
            const QString pdf = dir.filePath(QFileInfo(report).completeBaseName() + QStringLiteral(".pdf"));
            int code = -1;
            RunTool(test::LumoPath(), {QStringLiteral("--pdf"), pdf, report}, &code);
            QCOMPARE(code, 0);
            const QString text =
                RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                                      QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
            // pdftotext ends each page with a form feed, so list index 0 is page 1 and an empty
            // string follows the last page.
            const QStringList pages = text.split(QLatin1Char('\f'));
            // The body starts at the page whose footer says "1 / N"; the cover and the contents come before it.
            static const QRegularExpression firstFooter(QStringLiteral("(^|\\n)\\s*1 / \\d+\\s*(\\n|$)"));
            qsizetype firstBody = -1;
            for (qsizetype i = 0; i < pages.size() && firstBody < 0; ++i)
                if (firstFooter.match(pages[i]).hasMatch())
                    firstBody = i;
            // -1 means that no page has the footer, and 0 that nothing precedes the body. Either
            // would leave no contents text to search.
            QVERIFY2(firstBody > 0, qPrintable(report));
            const QString contents = Squeeze(pages.mid(0, firstBody).join(QString()));
            const QString body = Squeeze(pages.mid(firstBody).join(QString()));

            const QStringList headings = HeadingsOf(report);
            // Guards the loop below, which would pass without checking anything if the list were
            // empty.
            QVERIFY(headings.size() > 20);
            qsizetype inBody = 0;
            qsizetype inContents = 0;
            for (const QString& h : headings) {
                const QString want = Squeeze(h);
                // Each search starts from the previous hit, so a heading that occurs only earlier
                // in the text fails as well as one that is absent. Body and contents keep separate
                // positions.
                inBody = body.indexOf(want, inBody);
                QVERIFY2(inBody >= 0,
                         qPrintable(QStringLiteral("%1: heading %2 missing or out of order").arg(report, h)));
                inContents = contents.indexOf(want, inContents);
                QVERIFY2(inContents >= 0, qPrintable(QStringLiteral("%1: %2 not in the contents").arg(report, h)));
            }

            if (!report.contains(QStringLiteral("/ltype/")))
                continue;
            const QStringList summary = SummaryOf(report);
            QCOMPARE(summary.size(), 4 * 5);
            // Starts at the first mention of the table title in the body, so equal numbers printed
            // before it cannot satisfy the search.
            qsizetype at = body.indexOf(Squeeze(QStringLiteral("安定照査結果一覧表")));
            QVERIFY(at >= 0);
            for (const QString& v : summary) {
                at = body.indexOf(Squeeze(v), at);
                QVERIFY2(at >= 0,
                         qPrintable(QStringLiteral("%1: summary value %2 missing or out of order").arg(report, v)));
            }
        }
    }

    // "ambo-cli report --pdf" as a user runs it: the outline holds every heading nested by level and opening
    // its page, every contents entry links to that page, and the properties name the report and the design.
    void exportedPdfIsANavigableDocument()
    {
        QTemporaryDir dir;
        const QString design = QStringLiteral(AMBO_TEST_DATA_DIR "/reference/ltype/si_01_toe_heel_basic.design.json");
        const QString pdf = dir.filePath(QStringLiteral("si_01.pdf"));
        int code = -1;
        // The command prints the path of the report it wrote. Trimmed of its line end, that path
        // is what HeadingsOf opens below.
        const QString report = RunTool(QStringLiteral(AMBO_PROGRAM_DIR "/ambo-cli"),
                                       {QStringLiteral("report"), design, QStringLiteral("--out"),
                                        dir.filePath(QStringLiteral("r")), QStringLiteral("--pdf"), pdf},
                                       &code)
                                   .trimmed();
        QCOMPARE(code, 0);

        const QString info = RunTool(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(info.contains(QStringLiteral("Title:           翼壁の設計 - si_01_toe_heel_basic.design.json")),
                 qPrintable(info));
        QVERIFY(info.contains(QStringLiteral("Creator:         Ambo\n")));

        const QJsonObject json =
            QJsonDocument::fromJson(
                RunTool(QStringLiteral("qpdf"),
                        {QStringLiteral("--json=2"), QStringLiteral("--json-key=outlines"),
                         QStringLiteral("--json-key=pages"), QStringLiteral("--json-key=qpdf"), pdf})
                    .toUtf8())
                .object();
        QHash<QString, int> pageOf;  // "12 0 R" -> page from 1
        for (const QJsonValue& p : json[QStringLiteral("pages")].toArray())
            pageOf.insert(p[QStringLiteral("object")].toString(), p[QStringLiteral("pageposfrom1")].toInt());
        // A reference missing from this table is looked up as page 0, which can never equal an
        // outline page, since those must be above 2.
        QVERIFY(pageOf.size() > 100);

        // The outline, depth first, against the headings of the report file in order.
        struct Item {
            int depth = 0;
            QString text;  // "1.2構造形式", as HeadingsOf gives it
            int page = 0;
        };
        std::vector<Item> outline;
        // A std::function rather than auto, because the lambda calls itself through the captured
        // name. A parent is stored before its children, which gives the order of the headings in
        // the report.
        std::function<void(const QJsonArray&, int)> walk = [&](const QJsonArray& items, int depth) {
            for (const QJsonValue& item : items) {
                QString title = item[QStringLiteral("title")].toString();
                // Removes only the first blank, the one between number and text, to match the form
                // HeadingsOf returns. Blanks within the text stay and are compared.
                title.remove(title.indexOf(QLatin1Char(' ')), 1);
                outline.push_back(Item{depth, title, item[QStringLiteral("destpageposfrom1")].toInt()});
                walk(item[QStringLiteral("kids")].toArray(), depth + 1);
            }
        };
        walk(json[QStringLiteral("outlines")].toArray(), 1);
        const QStringList expected = HeadingsOf(report);
        // Equal sizes must be established first, since the loop indexes both lists with i.
        QCOMPARE(outline.size(), size_t(expected.size()));
        const QStringList pageTexts =
            RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                                  QStringLiteral("UTF-8"), pdf, QStringLiteral("-")})
                .split(QLatin1Char('\f'));
        static const QRegularExpression number(QStringLiteral("^[0-9.]+"));
        QList<int> outlinePages;
        for (size_t i = 0; i < outline.size(); ++i) {
            const QString& want = expected[static_cast<qsizetype>(i)];
            QCOMPARE(outline[i].text, want);
            QCOMPARE(outline[i].depth,
                     number.match(want).captured().count(QLatin1Char('.')) + 1);  // "1.2.3" at depth 3
            // The page it opens shows the heading.
            const int page = outline[i].page;
            // An outline entry without a destination reads as page 0 and fails here. Page numbers
            // count from 1, hence the index page - 1 below.
            QVERIFY(page > 2 && page <= pageTexts.size());
            QVERIFY2(Squeeze(pageTexts[page - 1]).contains(Squeeze(want)), qPrintable(want));
            outlinePages << page;
        }

        // The contents pages link each entry to the page its heading opens.
        QList<int> linked;
        // In version 2 of the qpdf format, element 0 of this array is a header and element 1 maps
        // object names to objects. Stream objects have no "value" key, so they yield an empty
        // object and are skipped.
        const QJsonObject objects = json[QStringLiteral("qpdf")].toArray().at(1).toObject();
        for (auto it = objects.begin(); it != objects.end(); ++it) {
            const QJsonObject value = it.value()[QStringLiteral("value")].toObject();
            if (value[QStringLiteral("/Subtype")].toString() != QStringLiteral("/Link"))
                continue;
            linked << pageOf.value(value[QStringLiteral("/Dest")].toArray().at(0).toString());
        }
        // The objects come in key order, not reading order, so both lists are sorted before
        // comparison. Repeats count: two headings on page 5 need two links to page 5, and a link
        // annotation beyond the headings makes the test fail.
        std::sort(linked.begin(), linked.end());
        QList<int> wanted = outlinePages;
        std::sort(wanted.begin(), wanted.end());
        QCOMPARE(linked, wanted);
    }

    void fontsAreEmbedded()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("a.pdf"));
        int code = -1;
        RunTool(test::LumoPath(), {QStringLiteral("--pdf"), pdf, test::ReferenceReports().first()}, &code);
        QCOMPARE(code, 0);
        const QStringList lines =
            RunTool(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The first two lines are the column titles and a rule, so more than two means at least
        // one font is listed.
        QVERIFY(lines.size() > 2);
        bool mincho = false;
        for (const QString& line : lines.mid(2)) {
            const QStringList f = line.simplified().split(QLatin1Char(' '));
            // The column is counted from the end because a font type can be several words, such as
            // "CID TrueType". The last five fields are emb, sub, uni and the two numbers of the
            // object ID.
            QVERIFY2(f.size() >= 7 && f[f.size() - 5] == QStringLiteral("yes"), qPrintable(line));  // "emb"
            // The comparison is exact, so a name with a subset prefix, as in "ABCDEF+IPAMincho",
            // does not count.
            mincho = mincho || f.first() == QStringLiteral("IPAMincho");
        }
        QVERIFY(mincho);
    }

    // Tells two failures apart by exit code: 1 for a report path that does not exist, 2 for a
    // command line that lacks the arguments of --pdf.
    void missingReportIsReportedNotCrashed()
    {
        QTemporaryDir dir;
        int code = -1;
        RunTool(
            test::LumoPath(),
            {QStringLiteral("--pdf"), dir.filePath(QStringLiteral("x.pdf")), dir.filePath(QStringLiteral("none.out"))},
            &code);
        QCOMPARE(code, 1);
        RunTool(test::LumoPath(), {QStringLiteral("--pdf")}, &code);
        QCOMPARE(code, 2);
    }
};

// The GUI-less main creates only a core application, so the tests need no display.
QTEST_GUILESS_MAIN(ViewerPdfTest)
#include "viewer_pdf_test.moc"
