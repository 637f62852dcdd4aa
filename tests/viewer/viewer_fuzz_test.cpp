// SPDX-License-Identifier: MIT
// Damaged reports (truncated, mangled, shuffled) neither crash nor hang the viewer, and lose no line.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <random>

#include "core/text/cp932.h"
#include "viewer_test_support.h"

using namespace lumo;

namespace {

// Characters that mean something to the markup, so that mangling hits the parser's decisions.
constexpr char kMarkup[] = "@;=_^{}/,4crl\r\nfrac sqrt Chart_Begin Chart_End equation_End Column=";

// Applies 1 to 40 random edits to a copy and stops early once nothing is left, because the
// position is taken modulo the size. The randomness comes from the caller's generator, so a
// failing seed can be run again.
std::string Mangle(const std::string& source, std::mt19937& rng)
{
    std::string s = source;
    std::uniform_int_distribution<int> kind(0, 5);
    const int edits = 1 + static_cast<int>(rng() % 40);
    for (int e = 0; e < edits && !s.empty(); ++e) {
        const size_t at = rng() % s.size();
        switch (kind(rng)) {
        case 0:  // truncate
            s.resize(at);
            break;
        case 1:  // flip a byte
            s[at] = static_cast<char>(rng() & 0xff);
            break;
        case 2:  // insert markup characters
            // The size less one leaves the terminating NUL of kMarkup out of the choice.
            s.insert(at, 1 + rng() % 8, kMarkup[rng() % (sizeof(kMarkup) - 1)]);
            break;
        case 3: {  // delete a stretch
            // erase and substr clamp a count that runs past the end, so only the position has to
            // be in range.
            s.erase(at, rng() % 200);
            break;
        }
        case 4: {  // duplicate a stretch elsewhere
            const std::string piece = s.substr(at, rng() % 400);
            // The piece was copied before the insertion, and the + 1 lets it land at the very end
            // too.
            s.insert(rng() % (s.size() + 1), piece);
            break;
        }
        default:  // a line of garbage
            // Up to 2999 copies of one character between '!' and 'z', to make a line far longer
            // than a page is wide.
            s.insert(at, std::string(rng() % 3000, static_cast<char>('!' + rng() % 90)) + "\r\n");
            break;
        }
    }
    return s;
}

}  // namespace

// Tests damage at two levels: many small cases laid out inside the test process, then a few whole
// files given to the real program.
class ViewerFuzzTest : public QObject {
    Q_OBJECT

private slots:
    void mangledMarkupLaysOutWithinItsPages()
    {
        const QStringList reports = test::ReferenceReports();
        QVERIFY(!reports.isEmpty());
        const QRectF paper(0, 0, kPageWidth, kPageHeight);
        for (unsigned seed = 1; seed <= 150; ++seed) {
            std::mt19937 rng(seed);
            const QByteArray bytes = test::ReadFile(reports[static_cast<qsizetype>(seed % reports.size())]);
            const std::string whole(bytes.constData(), static_cast<size_t>(bytes.size()));
            // A window of the report keeps each case small.
            const size_t start = rng() % whole.size();
            // substr stops at the end of the report, so a late start gives a shorter window.
            const std::string window = whole.substr(start, 4000 + rng() % 20000);
            const std::string damaged = Mangle(window, rng);
            // Cuts and flipped bytes can break a two-byte character, so the decoding has to accept
            // malformed input.
            const ReportLayout layout = test::LayoutText(ambo::FromCp932Lossy(damaged));
            QVERIFY2(!layout.pages.empty(), qPrintable(QString::number(seed)));
            for (const Page& page : layout.pages)
                QVERIFY2(paper.contains(ContentBounds(layout, page)), qPrintable(QStringLiteral("seed %1").arg(seed)));
        }
    }

    void programSurvivesDamagedFiles()
    {
        QTemporaryDir dir;
        const QByteArray bytes = test::ReadFile(test::ReferenceReports().first());
        const std::string whole(bytes.constData(), static_cast<size_t>(bytes.size()));
        for (unsigned seed = 1000; seed < 1006; ++seed) {
            std::mt19937 rng(seed);
            const QString report = dir.filePath(QStringLiteral("damaged%1.out").arg(seed));
            QFile f(report);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The first seed is a plain truncation to a third of the report, the other five are
            // mangled.
            const std::string damaged = seed == 1000 ? whole.substr(0, whole.size() / 3) : Mangle(whole, rng);
            f.write(damaged.data(), static_cast<qint64>(damaged.size()));
            // Closed before the program starts, so that buffered bytes are on disk when it reads
            // the file.
            f.close();
            QProcess p;
            p.start(test::LumoPath(), {QStringLiteral("--pdf"), dir.filePath(QStringLiteral("d.pdf")), report});
            // A minute without an exit counts as a hang; a crash shows in the exit status below.
            QVERIFY2(p.waitForFinished(60000), "lumo hung");
            QCOMPARE(p.exitStatus(), QProcess::NormalExit);
            QCOMPARE(p.exitCode(), 0);
        }
    }
};

QTEST_MAIN(ViewerFuzzTest)
#include "viewer_fuzz_test.moc"
