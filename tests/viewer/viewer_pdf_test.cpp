// SPDX-License-Identifier: MIT
// The PDF that "lumo --pdf" writes for the reference reports: searchable text, headings, summary values.
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "core/text/cp932.h"
#include "viewer_test_support.h"

using namespace lumo;

namespace {

QString RunTool(const QString& program, const QStringList& args, int* exitCode = nullptr) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(120000)) {
    p.kill();
    p.waitForFinished();
  }
  if (exitCode) *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Text with every kind of blank removed, so that layout spacing does not matter.
QString Squeeze(QString s) {
  static const QRegularExpression blanks(QStringLiteral("[\\s\\x{3000}]+"));
  return s.remove(blanks);
}

QStringList HeadingsOf(const QString& reportPath) {
  const QByteArray bytes = test::ReadFile(reportPath);
  const QString text = QString::fromStdString(ambo::FromCp932Lossy(std::string(bytes.constData(), bytes.size())));
  QStringList out;
  int counters[3] = {0, 0, 0};
  static const QRegularExpression title(QStringLiteral("^@Title;.*Section=(\\d);Text=(.*);\\r?$"));
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    const auto m = title.match(line);
    if (!m.hasMatch()) continue;
    const int level = m.captured(1).toInt();
    counters[level - 1] += 1;
    for (int i = level; i < 3; ++i) counters[i] = 0;
    QStringList number;
    for (int i = 0; i < level; ++i) number << QString::number(counters[i]);
    QString heading = m.captured(2);
    heading.remove(QRegularExpression(QStringLiteral("@[_^]\\{|\\}")));
    out << number.join(QLatin1Char('.')) + heading;
  }
  return out;
}

// The cells of the four case rows of the stability summary table, as the report file writes them.
QStringList SummaryOf(const QString& reportPath) {
  const QByteArray bytes = test::ReadFile(reportPath);
  const QString text = QString::fromStdString(ambo::FromCp932Lossy(std::string(bytes.constData(), bytes.size())));
  const QStringList lines = text.split(QStringLiteral("\r\n"));
  qsizetype i = 0;
  while (i < lines.size() && !lines[i].contains(QStringLiteral("Text=安定照査結果一覧表;"))) ++i;
  while (i < lines.size() && !lines[i].startsWith(QStringLiteral("Column="))) ++i;
  QStringList out;
  static const QRegularExpression code(QStringLiteral("@[lcr]$"));
  for (qsizetype row = i + 3; row < i + 7 && row < lines.size(); ++row) {
    QStringList cells = lines[row].split(QLatin1Char(';'));
    for (qsizetype c = 1; c <= 5 && c < cells.size(); ++c) out << cells[c].remove(code);
  }
  return out;
}

}  // namespace

class ViewerPdfTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(QFile::exists(test::LumoPath())); }

  void pdfHoldsEveryHeadingAndTheSummaryInOrder() {
    QTemporaryDir dir;
    for (const QString& report : test::ReferenceReports()) {
      const QString pdf = dir.filePath(QFileInfo(report).completeBaseName() + QStringLiteral(".pdf"));
      int code = -1;
      RunTool(test::LumoPath(), {QStringLiteral("--pdf"), pdf, report}, &code);
      QCOMPARE(code, 0);
      const QString text = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                                                  QStringLiteral("-")});
      const QStringList pages = text.split(QLatin1Char('\f'));
      // The body starts at the page whose footer says 1; the contents pages come before it.
      qsizetype firstBody = -1;
      for (qsizetype i = 0; i < pages.size() && firstBody < 0; ++i)
        if (pages[i].contains(QStringLiteral("- 1 -"))) firstBody = i;
      QVERIFY2(firstBody > 0, qPrintable(report));
      const QString contents = Squeeze(pages.mid(0, firstBody).join(QString()));
      const QString body = Squeeze(pages.mid(firstBody).join(QString()));

      const QStringList headings = HeadingsOf(report);
      QVERIFY(headings.size() > 20);
      qsizetype inBody = 0;
      qsizetype inContents = 0;
      for (const QString& h : headings) {
        const QString want = Squeeze(h);
        inBody = body.indexOf(want, inBody);
        QVERIFY2(inBody >= 0, qPrintable(QStringLiteral("%1: heading %2 missing or out of order").arg(report, h)));
        inContents = contents.indexOf(want, inContents);
        QVERIFY2(inContents >= 0, qPrintable(QStringLiteral("%1: %2 not in the contents").arg(report, h)));
      }

      if (!report.contains(QStringLiteral("/ltype/"))) continue;
      const QStringList summary = SummaryOf(report);
      QCOMPARE(summary.size(), 4 * 5);
      qsizetype at = body.indexOf(Squeeze(QStringLiteral("安定照査結果一覧表")));
      QVERIFY(at >= 0);
      for (const QString& v : summary) {
        at = body.indexOf(Squeeze(v), at);
        QVERIFY2(at >= 0, qPrintable(QStringLiteral("%1: summary value %2 missing or out of order").arg(report, v)));
      }
    }
  }

  void fontsAreEmbedded() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("a.pdf"));
    int code = -1;
    RunTool(test::LumoPath(), {QStringLiteral("--pdf"), pdf, test::ReferenceReports().first()}, &code);
    QCOMPARE(code, 0);
    const QStringList lines = RunTool(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(lines.size() > 2);
    bool mincho = false;
    for (const QString& line : lines.mid(2)) {
      const QStringList f = line.simplified().split(QLatin1Char(' '));
      QVERIFY2(f.size() >= 7 && f[f.size() - 5] == QStringLiteral("yes"), qPrintable(line));  // "emb"
      mincho = mincho || f.first() == QStringLiteral("IPAMincho");
    }
    QVERIFY(mincho);
  }

  void missingReportIsReportedNotCrashed() {
    QTemporaryDir dir;
    int code = -1;
    RunTool(test::LumoPath(), {QStringLiteral("--pdf"), dir.filePath(QStringLiteral("x.pdf")),
                               dir.filePath(QStringLiteral("none.out"))}, &code);
    QCOMPARE(code, 1);
    RunTool(test::LumoPath(), {QStringLiteral("--pdf")}, &code);
    QCOMPARE(code, 2);
  }
};

QTEST_GUILESS_MAIN(ViewerPdfTest)
#include "viewer_pdf_test.moc"
