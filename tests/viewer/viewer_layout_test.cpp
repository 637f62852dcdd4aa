// SPDX-License-Identifier: MIT
// Layout facts: typeset equations, heading numbers, the contents page, tables, page breaks, page bounds.
#include <QGuiApplication>
#include <QtTest>
#include <algorithm>

#include "core/report/markup_reader.h"
#include "viewer/page_layout.h"
#include "viewer/typesetter.h"
#include "viewer_test_support.h"

using namespace lumo;

namespace {

const std::string kText = "@Font;Name=ＭＳ 明朝;FontSize=10.0;Scale=1.0;ExternalLeading=5;LeftMargin=0;UnderLine=0;Text=";
const std::string kContents =
    "@Contents_Begin;FontName=ＭＳ ゴシック;FontSize=12.0;\n@Head=目　次;\n"
    "@Section1;FontName=ＭＳ ゴシック;FontSize=11.0;Line=1;\n@Section2;FontName=ＭＳ ゴシック;FontSize=10.0;Line=3;\n"
    "@Section3;FontName=ＭＳ ゴシック;FontSize=10.0;Line=3;\n@Contents_End;\n";

std::string Title(int level, const std::string& text) {
  return "@Title;Name=ＭＳ ゴシック;FontSize=10.0;Scale=1.0;ExternalLeading=5;LeftMargin=0;UnderLine=0;Section=" +
         std::to_string(level) + ";Text=" + text + ";\n";
}

const TextItem* FindText(const Page& page, const QString& text) {
  for (const TextItem& t : page.texts)
    if (t.text == text) return &t;
  return nullptr;
}

QString PageText(const Page& page) {
  QString s;
  for (const TextItem& t : page.texts) s += t.text;
  return s;
}

}  // namespace

class ViewerLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void fractionPutsNumeratorOverRuleOverDenominator() {
    FontTable fonts;
    Typesetter ts(fonts);
    TextStyle style{QStringLiteral("IPAMincho"), 350, 100, false};
    const Fragment f = ts.Set(ambo::markup::ParseEquation("@frac{V_{c}}{B^{2}}"), style);
    QCOMPARE(f.lines.size(), size_t(1));
    const QLineF rule = f.lines.front().line;
    QCOMPARE(rule.y1(), rule.y2());
    const TextItem* num = nullptr;
    const TextItem* den = nullptr;
    for (const TextItem& t : f.texts) {
      if (t.text == QStringLiteral("V")) num = &t;
      if (t.text == QStringLiteral("B")) den = &t;
    }
    QVERIFY(num && den);
    const QFontMetricsF& m = fonts.Metrics(num->font);
    QVERIFY(num->baseline.y() + m.descent() <= rule.y1());          // numerator wholly above the rule
    QVERIFY(den->baseline.y() - m.ascent() >= rule.y1());           // denominator wholly below it
    QVERIFY(rule.x1() <= num->baseline.x() && rule.x1() <= den->baseline.x());
    QVERIFY(rule.x2() >= den->baseline.x() + den->width);
    QVERIFY(f.ascent > m.ascent() && f.descent > m.descent());      // taller than a line of text
  }

  void rootSignCoversTheRadicand() {
    FontTable fonts;
    Typesetter ts(fonts);
    TextStyle style{QStringLiteral("IPAMincho"), 350, 100, false};
    const Fragment f = ts.Set(ambo::markup::ParseEquation("@sqrt{ab}"), style);
    QCOMPARE(f.paths.size(), size_t(1));
    const QPolygonF& sign = f.paths.front().points;
    const TextItem& radicand = f.texts.front();
    QCOMPARE(radicand.text, QStringLiteral("ab"));
    const double bar = sign.last().y();
    QCOMPARE(sign[sign.size() - 2].y(), bar);  // the bar is horizontal
    QVERIFY(bar < radicand.baseline.y() - fonts.Metrics(radicand.font).ascent());
    QVERIFY(sign[sign.size() - 2].x() <= radicand.baseline.x());
    QVERIFY(sign.last().x() >= radicand.baseline.x() + radicand.width);
  }

  void scriptsAreSmallerAndShifted() {
    FontTable fonts;
    Typesetter ts(fonts);
    TextStyle style{QStringLiteral("IPAMincho"), 350, 100, false};
    const Fragment f = ts.Set(ambo::markup::ParseInlineText("m@^{2}q@_{a}"), style);
    QCOMPARE(f.texts.size(), size_t(4));
    QVERIFY(f.texts[1].baseline.y() < f.texts[0].baseline.y());
    QVERIFY(f.texts[3].baseline.y() > f.texts[2].baseline.y());
    QVERIFY(fonts.PixelSize(f.texts[1].font) < fonts.PixelSize(f.texts[0].font));
  }

  void headingsAreNumberedByLevelAndListedInTheContents() {
    std::string doc = kContents;
    for (auto [level, text] : std::vector<std::pair<int, std::string>>{
             {1, "設計条件"}, {2, "構造形式"}, {3, "浮力有り"}, {3, "浮力無し"}, {2, "諸元"}, {1, "安定計算"}})
      doc += Title(level, text) + kText + "本文\n";
    doc += "@f;\n" + Title(2, "次頁");
    const ReportLayout layout = test::LayoutText(doc);
    QStringList numbers;
    for (const HeadingEntry& h : layout.headings) numbers << h.number;
    QCOMPARE(numbers, (QStringList{"1", "1.1", "1.1.1", "1.1.2", "1.2", "2", "2.1"}));
    QCOMPARE(layout.contentsPages, 1);
    QCOMPARE(layout.pages.size(), size_t(3));
    QCOMPARE(layout.pages[0].number, 0);
    QCOMPARE(layout.pages[1].number, 1);
    QCOMPARE(layout.pages[2].number, 2);
    QCOMPARE(layout.headings.back().page, 2);
    const Page& contents = layout.pages[0];
    QVERIFY(FindText(contents, QStringLiteral("目　次")));
    QVERIFY(FindText(contents, QStringLiteral("1.1.2　浮力無し")));
    const TextItem* last = FindText(contents, QStringLiteral("2.1　次頁"));
    QVERIFY(last);
    // Its page number, "2", stands on the same line at the right.
    bool numbered = false;
    for (const TextItem& t : contents.texts)
      numbered = numbered || (t.text == QStringLiteral("2") && qFuzzyCompare(t.baseline.y(), last->baseline.y()) &&
                              t.baseline.x() > last->baseline.x());
    QVERIFY(numbered);
    // The body page shows the numbered heading and its footer.
    QVERIFY(FindText(layout.pages[1], QStringLiteral("1　設計条件")));
    QVERIFY(FindText(layout.pages[1], QStringLiteral("- 1 -")));
    QVERIFY(!PageText(contents).contains(QStringLiteral("- ")));
  }

  void pageBreaksWhereAskedAndWhereFull() {
    std::string doc = kText + "一\n@f;\n@f;\n" + kText + "二\n";
    ReportLayout layout = test::LayoutText(doc);
    QCOMPARE(layout.pages.size(), size_t(2));  // two breaks in a row make no empty page
    std::string longDoc;
    for (int i = 0; i < 120; ++i) longDoc += kText + "行" + std::to_string(i) + "\n";
    layout = test::LayoutText(longDoc);
    QCOMPARE(layout.pages.size(), size_t(3));
    QVERIFY(FindText(layout.pages[0], QStringLiteral("行0")));
    QVERIFY(FindText(layout.pages[2], QStringLiteral("行119")));
  }

  void tableDrawsOnlyTheRulesItsRuleListsLeave() {
    const std::string doc =
        "@Chart_Begin;Name=ＭＳ 明朝;FontSize=10.0;Scale=1.0;ExternalLeading=5;LeftMargin=10;VAlign=center;"
        "TableBorder=0.4;CellBorder=0.4;\nColumn=3;10;16;34;Switch=4;\n"
        "4,1,3,5;No@c/2;荷重強度@c;載荷位置@c/2;\n4;;q@c;;\n4,2;1@l;3.43@r;後方@c;\n@Chart_End;\n";
    const ReportLayout layout = test::LayoutText(doc);
    const Page& page = layout.pages.front();
    const double half = 10 * kUnitsPerPoint * 0.5;
    const double x0 = 25 * kUnitsPerMm + 10 * half;
    const double xs[] = {x0, x0 + 10 * half, x0 + 26 * half, x0 + 60 * half};
    auto hasVertical = [&](double x, double yFrom, double yTo) {
      for (const LineItem& l : page.lines)
        if (qAbs(l.line.x1() - x) < 1 && qAbs(l.line.x2() - x) < 1 && std::min(l.line.y1(), l.line.y2()) <= yFrom + 1 &&
            std::max(l.line.y1(), l.line.y2()) >= yTo - 1)
          return true;
      return false;
    };
    // Drawn over the whole stretch, possibly in pieces (one per cell).
    auto hasHorizontal = [&](double y, double xFrom, double xTo) {
      double reached = xFrom;
      bool grown = true;
      while (grown && reached < xTo - 1) {
        grown = false;
        for (const LineItem& l : page.lines)
          if (qAbs(l.line.y1() - y) < 1 && qAbs(l.line.y2() - y) < 1 && l.line.x1() <= reached + 1 &&
              l.line.x2() > reached + 1) {
            reached = l.line.x2();
            grown = true;
          }
      }
      return reached >= xTo - 1;
    };
    const TextItem* no = FindText(page, QStringLiteral("No"));
    const TextItem* one = FindText(page, QStringLiteral("1"));
    QVERIFY(no && one);
    double top = 1e9;
    double bottom = 0;
    for (const LineItem& l : page.lines) {
      top = std::min(top, l.line.y1());
      bottom = std::max(bottom, l.line.y2());
    }
    const double row = (bottom - top) / 3;
    QVERIFY(hasHorizontal(top, xs[0], xs[3]));                   // the frame's top
    QVERIFY(hasVertical(xs[3], top, bottom));                    // and right edge
    QVERIFY(!hasHorizontal(top + row, xs[0], xs[1]));            // "4,1,3,5": nothing under row 0
    QVERIFY(!hasHorizontal(top + row, xs[1], xs[2]));
    QVERIFY(hasHorizontal(top + 2 * row, xs[0], xs[3]));         // row 1 keeps its rules
    QVERIFY(hasVertical(xs[1], top, top + row));
    QVERIFY(!hasVertical(xs[1], top + 2 * row, bottom));         // "4,2": no rule left of column 1 in row 2
    QVERIFY(hasVertical(xs[2], top + 2 * row, bottom));
    QVERIFY(hasHorizontal(bottom, xs[0], xs[3]));                // the frame's bottom
    // "No" spans two rows: centred in both columns' width and vertically in the two rows.
    QVERIFY(no->baseline.y() > top + row * 0.9 && no->baseline.y() < top + row * 1.6);
    QVERIFY(no->baseline.x() > xs[0] + 1 && no->baseline.x() + no->width < xs[1]);
    // Left and right alignment.
    QVERIFY(qAbs(one->baseline.x() - xs[0]) < half);
    const TextItem* right = FindText(page, QStringLiteral("3.43"));
    QVERIFY(right && qAbs(right->baseline.x() + right->width - xs[2]) < half);
  }

  void unknownLinesAreShownAsText() {
    const ReportLayout layout = test::LayoutText("@Mystery;x=1\nplain words\n");
    const QString text = PageText(layout.pages.front());
    QVERIFY(text.contains(QStringLiteral("@Mystery;x=1")));
    QVERIFY(text.contains(QStringLiteral("plain words")));
  }

  void overlongLinesStayOnThePage() {
    const ReportLayout layout = test::LayoutText(kText + std::string(3000, 'W') + "\n" +
                                                 "@equation_Begin;Name=ＭＳ 明朝;FontSize=10.0;LeftMargin=13;\n" +
                                                 std::string(300, 'x') + "=@frac{1}{2}\n@equation_End\n");
    for (const Page& page : layout.pages) {
      const QRectF bounds = ContentBounds(layout, page);
      QVERIFY(QRectF(0, 0, kPageWidth, kPageHeight).contains(bounds));
    }
  }

  void referenceReportsStayInsideTheirPagesAndLayOutTheSameTwice() {
    const QRectF paper(5 * kUnitsPerMm, 5 * kUnitsPerMm, kPageWidth - 10 * kUnitsPerMm, kPageHeight - 10 * kUnitsPerMm);
    for (const QString& path : test::ReferenceReports()) {
      const ReportLayout a = test::LayoutFile(path);
      const ReportLayout b = test::LayoutFile(path);
      QVERIFY2(a.pages.size() > 20, qPrintable(path));
      QCOMPARE(a.pages.size(), b.pages.size());
      for (size_t i = 0; i < a.pages.size(); ++i) {
        const QRectF bounds = ContentBounds(a, a.pages[i]);
        QVERIFY2(paper.contains(bounds), qPrintable(QStringLiteral("%1 page %2").arg(path).arg(i + 1)));
        QCOMPARE(a.pages[i].texts.size(), b.pages[i].texts.size());
      }
    }
  }
};

QTEST_MAIN(ViewerLayoutTest)
#include "viewer_layout_test.moc"
