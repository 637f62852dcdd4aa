// SPDX-License-Identifier: MIT
// Layout facts: typeset equations, heading numbers, the cover and contents pages, tables, pagination, bounds.
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

#include "core/dxf/dxf_reader.h"
#include "core/report/markup_reader.h"
#include "core/text/cp932.h"
#include "viewer/drawing.h"
#include "viewer/page_layout.h"
#include "viewer/typesetter.h"
#include "viewer_test_support.h"

using namespace lumo;

namespace {

// Builds small markup documents from string helpers, lays them out and reads the result back as
// texts, rules, placements and links. Page capacity is measured from the layout itself rather than
// written down as a number, so the pagination tests can fill a page to within a line of its end.
// The last tests run whole reference reports through the same checks. A text record is this
// prefix, the words and a newline; the prefix alone with a newline is a blank line.
const std::string kText =
    "@Font;Name=ＭＳ 明朝;FontSize=10.0;Scale=1.0;ExternalLeading=5;LeftMargin=0;UnderLine=0;Text=";
// A document that starts with this gets a contents page. With the cover in front, the cover is
// page index 0, the contents index 1, and the body starts at index 2.
const std::string kContents =
    "@Contents_Begin;FontName=ＭＳ ゴシック;FontSize=12.0;\n@Head=目　次;\n"
    "@Section1;FontName=ＭＳ ゴシック;FontSize=11.0;Line=1;\n@Section2;FontName=ＭＳ ゴシック;FontSize=10.0;Line=3;\n"
    "@Section3;FontName=ＭＳ ゴシック;FontSize=10.0;Line=3;\n@Contents_End;\n";

// The markup carries only the level. The number, such as "1.1", is added by the layout, so tests
// look for number, wide space and text together.
std::string Title(int level, const std::string& text)
{
    return "@Title;Name=ＭＳ ゴシック;FontSize=10.0;Scale=1.0;ExternalLeading=5;LeftMargin=0;UnderLine=0;Section=" +
           std::to_string(level) + ";Text=" + text + ";\n";
}

// Matches a whole text item, not a part of one: "行1" does not find "行10", and words the layout has
// split over several items are not found. The pointer leads into the page and is valid only while
// the layout lives unchanged.
const TextItem* FindText(const Page& page, const QString& text)
{
    for (const TextItem& t : page.texts)
        if (t.text == text)
            return &t;
    return nullptr;
}

// Joins the items with nothing between them, so a search also finds words that were split over
// items, but may match across two unrelated neighbours.
QString PageText(const Page& page)
{
    QString s;
    for (const TextItem& t : page.texts)
        s += t.text;
    return s;
}

// The index of the page that shows the text, or -1.
int PageOf(const ReportLayout& layout, const QString& text)
{
    // The first page wins, so a heading that is also listed in the contents would be found there.
    // The tests that use this helper lay out documents without a contents record.
    for (size_t i = 0; i < layout.pages.size(); ++i)
        if (PageText(layout.pages[i]).contains(text))
            return static_cast<int>(i);
    return -1;
}

// Numbers the lines from 0, which makes each one unique and lets LinesPerPage count them by
// looking up one after another.
std::string Lines(int count, const std::string& prefix = "行")
{
    std::string s;
    for (int i = 0; i < count; ++i)
        s += kText + prefix + std::to_string(i) + "\n";
    return s;
}

// How many text lines fill the first page.
int LinesPerPage()
{
    // 200 lines must be more than one page holds; otherwise the count would be the length of the
    // document and not the capacity of the page.
    const ReportLayout layout = test::LayoutText(Lines(200));
    int n = 0;
    while (FindText(layout.pages[0], QStringLiteral("行%1").arg(n)))
        ++n;
    return n;
}

// A table record around its column line and rows.
std::string Chart(const std::string& columnsAndRows, int leftMargin = 4)
{
    return "@Chart_Begin;Name=ＭＳ 明朝;FontSize=10.0;Scale=1.0;ExternalLeading=5;LeftMargin=" +
           std::to_string(leftMargin) + ";VAlign=center;TableBorder=0.4;CellBorder=0.4;\n" + columnsAndRows +
           "@Chart_End;\n";
}

// A table with a header of two rows (the first cell spans both), `body` rows and a total row.
std::string TableWithTotal(int body)
{
    // The table has body + 3 rows: two header rows, the body and the total. "@c/2" makes a cell
    // span both header rows, which is why the second header row leaves those cells empty.
    std::string s = "Column=3;10;16;34;Switch=4;\n4,1,3,5;No@c/2;荷重強度@c;載荷位置@c/2;\n4;;q@c;;\n";
    // Body row i is table row i + 2 and shows the number i + 1, so a table row shows its own index
    // less one.
    for (int i = 0; i < body; ++i)
        s += "4;" + std::to_string(i + 1) + "@l;" + std::to_string(i) + ".50@r;後方@c;\n";
    return Chart(s + "4;合計@c;99.99@r;;\n");
}

// The placements of the block on every page, in page order.
std::vector<std::pair<int, Placement>> PlacementsOf(const ReportLayout& layout, size_t block)
{
    // A table that is split gives one entry per piece, and firstRow and endRow of each tell which
    // rows it holds. The block number is the index in the parsed document.
    std::vector<std::pair<int, Placement>> out;
    for (size_t i = 0; i < layout.pages.size(); ++i)
        for (const Placement& p : layout.pages[i].blocks)
            if (p.block == block)
                out.emplace_back(static_cast<int>(i), p);
    return out;
}

// Parses the markup again to learn the index that the layout uses for the same block. Without a
// table it returns 0, the same as for a table that comes first, so pass markup that has one.
size_t FirstTableBlock(const std::string& markup)
{
    const auto doc = ambo::markup::ParseDocument(markup);
    for (size_t i = 0; i < doc.blocks.size(); ++i)
        if (doc.blocks[i].kind == ambo::markup::BlockKind::Table)
            return i;
    return 0;
}

}  // namespace

// Positions are in layout units, with y growing downwards and texts placed by their baseline.
// Comparisons with a tolerance of 1 allow a rounding error of one unit, far less than a millimetre
// of kUnitsPerMm would matter to. A failed QVERIFY or QCOMPARE returns from the test, so the size
// checks guard the indexing after them.
class ViewerLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void fractionPutsNumeratorOverRuleOverDenominator()
    {
        FontTable fonts;
        Typesetter ts(fonts);
        TextStyle style{QStringLiteral("IPAMincho"), 350, 100, false};
        const Fragment f = ts.Set(ambo::markup::ParseEquation("@frac{V_{c}}{B^{2}}"), style);
        // The one fraction is the only source of a line here, so the line found must be its rule.
        QCOMPARE(f.lines.size(), size_t(1));
        const QLineF rule = f.lines.front().line;
        QCOMPARE(rule.y1(), rule.y2());
        const TextItem* num = nullptr;
        const TextItem* den = nullptr;
        // The scripts "c" and "2" are items of their own, so the base letters can be found by
        // exact text.
        for (const TextItem& t : f.texts) {
            if (t.text == QStringLiteral("V"))
                num = &t;
            if (t.text == QStringLiteral("B"))
                den = &t;
        }
        QVERIFY(num && den);
        // The numerator's font measures both letters and also stands for a plain line of text in
        // the last check.
        const QFontMetricsF& m = fonts.Metrics(num->font);
        QVERIFY(num->baseline.y() + m.descent() <= rule.y1());  // numerator wholly above the rule
        QVERIFY(den->baseline.y() - m.ascent() >= rule.y1());   // denominator wholly below it
        QVERIFY(rule.x1() <= num->baseline.x() && rule.x1() <= den->baseline.x());
        QVERIFY(rule.x2() >= den->baseline.x() + den->width);
        QVERIFY(f.ascent > m.ascent() && f.descent > m.descent());  // taller than a line of text
    }

    void rootSignCoversTheRadicand()
    {
        FontTable fonts;
        Typesetter ts(fonts);
        TextStyle style{QStringLiteral("IPAMincho"), 350, 100, false};
        const Fragment f = ts.Set(ambo::markup::ParseEquation("@sqrt{ab}"), style);
        QCOMPARE(f.paths.size(), size_t(1));
        // The last two points of the path are the ends of the bar over the radicand; the points
        // before them form the hook.
        const QPolygonF& sign = f.paths.front().points;
        const TextItem& radicand = f.texts.front();
        QCOMPARE(radicand.text, QStringLiteral("ab"));
        const double bar = sign.last().y();
        QCOMPARE(sign[sign.size() - 2].y(), bar);  // the bar is horizontal
        // The bar has to clear the full ascent of the font, not just the ink of these two letters.
        QVERIFY(bar < radicand.baseline.y() - fonts.Metrics(radicand.font).ascent());
        QVERIFY(sign[sign.size() - 2].x() <= radicand.baseline.x());
        QVERIFY(sign.last().x() >= radicand.baseline.x() + radicand.width);
    }

    void scriptsAreSmallerAndShifted()
    {
        FontTable fonts;
        Typesetter ts(fonts);
        TextStyle style{QStringLiteral("IPAMincho"), 350, 100, false};
        const Fragment f = ts.Set(ambo::markup::ParseInlineText("m@^{2}q@_{a}"), style);
        // The items come in source order: "m", its superscript "2", "q" and its subscript "a". A
        // smaller y is higher on the page.
        QCOMPARE(f.texts.size(), size_t(4));
        QVERIFY(f.texts[1].baseline.y() < f.texts[0].baseline.y());
        QVERIFY(f.texts[3].baseline.y() > f.texts[2].baseline.y());
        QVERIFY(fonts.PixelSize(f.texts[1].font) < fonts.PixelSize(f.texts[0].font));
    }

    void headingsAreNumberedByLevelAndListedInTheContents()
    {
        std::string doc = kContents;
        // Going deeper starts a new counter at 1, and coming back drops the deeper ones. The
        // levels 1, 2, 3, 3, 2, 1 give 1, 1.1, 1.1.1, 1.1.2, 1.2 and 2.
        for (auto [level, text] : std::vector<std::pair<int, std::string>>{
                 {1, "設計条件"}, {2, "構造形式"}, {3, "浮力有り"}, {3, "浮力無し"}, {2, "諸元"}, {1, "安定計算"}})
            doc += Title(level, text) + kText + "本文\n";
        // The page break puts the last heading on a second body page. Its number 2.1 shows that
        // numbering carries on across pages.
        doc += "@f;\n" + Title(2, "次頁");
        const ReportLayout layout = test::LayoutText(doc);
        QStringList numbers;
        for (const HeadingEntry& h : layout.headings)
            numbers << h.number;
        QCOMPARE(numbers, (QStringList{"1", "1.1", "1.1.1", "1.1.2", "1.2", "2", "2.1"}));
        QCOMPARE(layout.coverPages, 1);
        QCOMPARE(layout.contentsPages, 1);
        QCOMPARE(layout.pages.size(), size_t(4));
        // Cover and contents have the number 0 and are left out of the count, so the third page of
        // the layout is page 1.
        QCOMPARE(layout.pages[0].number, 0);
        QCOMPARE(layout.pages[1].number, 0);
        QCOMPARE(layout.pages[2].number, 1);
        QCOMPARE(layout.pages[3].number, 2);
        QCOMPARE(layout.headings.back().page, 3);
        const Page& contents = layout.pages[1];
        QVERIFY(FindText(contents, QStringLiteral("目　次")));
        QVERIFY(FindText(contents, QStringLiteral("1.1.2　浮力無し")));
        const TextItem* last = FindText(contents, QStringLiteral("2.1　次頁"));
        QVERIFY(last);
        // Its page number, "2", stands on the same line at the right.
        bool numbered = false;
        // The text "2" alone proves nothing, as other entries could show it. Only an item on the
        // same baseline and to the right of the entry is its page number.
        for (const TextItem& t : contents.texts)
            numbered =
                numbered || (t.text == QStringLiteral("2") && qFuzzyCompare(t.baseline.y(), last->baseline.y()) &&
                             t.baseline.x() > last->baseline.x());
        QVERIFY(numbered);
        // The body page shows the numbered heading and its footer, "n / N".
        QVERIFY(FindText(layout.pages[2], QStringLiteral("1　設計条件")));
        // The total counts the body pages only: 2, although the layout has 4 pages.
        QVERIFY(FindText(layout.pages[2], QStringLiteral("1 / 2")));
        QVERIFY(FindText(layout.pages[3], QStringLiteral("2 / 2")));
        QVERIFY(!PageText(contents).contains(QStringLiteral(" / ")));
        // Each contents entry links to its heading.
        QCOMPARE(layout.links.size(), layout.headings.size());
        // Links and headings are in the same order, so one index serves both. All the links lie on
        // the contents page, index 1.
        for (size_t i = 0; i < layout.links.size(); ++i) {
            QCOMPARE(layout.links[i].page, 1);
            QCOMPARE(layout.links[i].targetPage, layout.headings[i].page);
            QCOMPARE(layout.links[i].targetY, layout.headings[i].y);
        }
    }

    void coverPageAndRunningHeaderNameTheDesign()
    {
        const std::string doc =
            kContents + "@Font;Name=ＭＳ ゴシック;FontSize=12.0;Scale=1.0;LeftMargin=0;UnderLine=0;Text=翼壁の設計\n" +
            Title(1, "設計条件") + kText + "本文\n@f;\n" + kText + "次頁\n";
        const ReportFacts facts{QStringLiteral("wall1.amb"), QStringLiteral("Ｌ型翼壁"),
                                QStringLiteral("2026年12月16日")};
        const auto parsed = ambo::markup::ParseDocument(doc);
        // The document has no figures, so a loader that returns nothing is enough.
        const FigureLoader none = [](const QString&, QString*) { return std::shared_ptr<const Drawing>(); };
        ViewerSettings settings;
        ReportLayout layout = LayoutReport(parsed, settings, none, facts);
        // The title is given in the markup only as the text line before the first heading, so the
        // layout must have taken it from there.
        QCOMPARE(layout.title, QStringLiteral("翼壁の設計"));
        // The cover, the contents and the two body pages on either side of the break.
        QCOMPARE(layout.pages.size(), size_t(4));
        const Page& cover = layout.pages[0];
        for (const QString& text : {facts.designName, facts.wallType, facts.date, layout.title})
            QVERIFY(FindText(cover, text));
        QVERIFY(!PageText(cover).contains(QStringLiteral(" / ")));
        // After the cover every page names the design above its top margin.
        for (size_t i = 1; i < layout.pages.size(); ++i) {
            const TextItem* head = FindText(layout.pages[i], facts.designName);
            QVERIFY(head);
            QVERIFY(head->baseline.y() < settings.marginTopMm * kUnitsPerMm);
        }
        settings.coverPage = false;
        settings.runningHeader = false;
        // Lays out the same parsed document again. With the cover switched off, the contents page
        // becomes the first of three.
        layout = LayoutReport(parsed, settings, none, facts);
        QCOMPARE(layout.coverPages, 0);
        QCOMPARE(layout.pages.size(), size_t(3));
        // The design name reaches a page only through the cover or the running header, so with
        // both off it must be gone everywhere.
        for (const Page& page : layout.pages)
            QVERIFY(!FindText(page, facts.designName));
    }

    void pageBreaksWhereAskedAndWhereFull()
    {
        std::string doc = kText + "一\n@f;\n@f;\n" + kText + "二\n";
        ReportLayout layout = test::LayoutText(doc);
        QCOMPARE(layout.pages.size(), size_t(2));  // two breaks in a row make no empty page
        // Nor does a break at the start, one after blank lines that ran over a full page, or one at the end.
        doc = "@f;\n" + Lines(LinesPerPage()) + kText + "\n" + kText + "\n@f;\n" + kText + "二\n@f;\n@f;\n";
        layout = test::LayoutText(doc);
        // One page filled exactly and one for what follows the break. The two blank lines that no
        // longer fit must not open a page of their own.
        QCOMPARE(layout.pages.size(), size_t(2));
        QCOMPARE(PageOf(layout, QStringLiteral("二")), 1);
        // A baseline within 40 mm of the paper's top shows that the blank lines were not carried
        // over above this text.
        QVERIFY(FindText(layout.pages[1], QStringLiteral("二"))->baseline.y() < 40 * kUnitsPerMm);
        std::string longDoc;
        for (int i = 0; i < 120; ++i)
            longDoc += kText + "行" + std::to_string(i) + "\n";
        layout = test::LayoutText(longDoc);
        // Three pages for 120 lines means that a page holds at least 40 and fewer than 60 of them.
        QCOMPARE(layout.pages.size(), size_t(3));
        QVERIFY(FindText(layout.pages[0], QStringLiteral("行0")));
        QVERIFY(FindText(layout.pages[2], QStringLiteral("行119")));
    }

    void whatIntroducesTheNextLinesGoesToTheirPage()
    {
        // Measured rather than fixed, since the cases below depend on filling the page to exactly
        // its last line.
        const int perPage = LinesPerPage();
        const std::string body = kText + "本文\n";
        const std::string table = TableWithTotal(4);
        struct Case {
            std::string intro;
            QString shown;  // how the intro's last line shows
            int lines;      // lines the intro takes
            std::string after;
            QString afterShown;
        };
        // Each introducing block where it would just fit as the last line(s) of the first page.
        const std::vector<Case> cases = {
            {Title(2, "見出し"), QStringLiteral("1.1　見出し"), 1, kText + "\n" + body, QStringLiteral("本文")},
            {Title(1, "章") + Title(2, "節"), QStringLiteral("1.1　節"), 2, body, QStringLiteral("本文")},
            {kText + "c.軸力\n", QStringLiteral("c.軸力"), 1, body, QStringLiteral("本文")},
            {kText + "b.背面土砂全体積\n", QStringLiteral("b.背面土砂全体積"), 1, body, QStringLiteral("本文")},
            {kText + "5-1-2 底版\n" + kText + "(1)底版 左(右)端部\n", QStringLiteral("5-1-2 底版"), 2, body,
             QStringLiteral("本文")},
            {kText + "鉛直力による設計断面力は、次のようになる。\n",
             QStringLiteral("鉛直力による設計断面力は、次のようになる。"), 1, table, QStringLiteral("荷重強度")},
            {kText + "本ケースでは、地表面載荷荷重を以下のように設定する。\n",
             QStringLiteral("本ケースでは、地表面載荷荷重を以下のように設定する。"), 1, kText + "\n" + table,
             QStringLiteral("荷重強度")},
        };
        // In the pair that starts with "5-1-2 底版" the first line is the one looked up. Finding it
        // on the second page shows that the whole chain of introducing lines moved, not only the
        // last.
        for (const Case& c : cases) {
            // The filler leaves exactly as many lines free as the intro needs. With a capacity of
            // 45 and an intro of 2 lines, 43 filler lines come first. The intro would fit, so
            // finding it on page index 1 means it was moved to stay with what follows. A level 2
            // heading without a level 1 before it is numbered 1.1.
            const ReportLayout layout = test::LayoutText(Lines(perPage - c.lines) + c.intro + c.after);
            QVERIFY2(PageOf(layout, c.shown) == 1, qPrintable(c.shown));
            QCOMPARE(PageOf(layout, c.afterShown), 1);
        }
    }

    void shortTablesAreNeverSplit()
    {
        const int perPage = LinesPerPage();
        const std::string table = TableWithTotal(9);  // 12 rows with its header and total
        // Leaves room for five text lines, enough to begin the table but not to finish it.
        const std::string doc = Lines(perPage - 5) + table;
        const ReportLayout layout = test::LayoutText(doc);
        const auto placed = PlacementsOf(layout, FirstTableBlock(doc));
        // A single placement means one piece; the lines below check that it went to the second
        // page with all its rows.
        QCOMPARE(placed.size(), size_t(1));
        QCOMPARE(placed[0].first, 1);
        QCOMPARE(placed[0].second.firstRow, size_t(0));
        // endRow is one past the last row: 2 header rows, 9 body rows and the total make 12.
        QCOMPARE(placed[0].second.endRow, size_t(12));
    }

    void longTablesSplitBetweenBodyRowsRepeatTheirHeaderAndKeepTheTotalCompany()
    {
        // How many rows of a long table fit on an empty first page.
        std::string doc = TableWithTotal(200);
        ReportLayout layout = test::LayoutText(doc);
        // 203 rows can't fit on one page, so the end of the first piece tells how many rows a page
        // takes, header included.
        const size_t firstPiece = PlacementsOf(layout, 0).front().second.endRow;
        // Guards the measurement: with only a few rows on a page the arithmetic below would test
        // nothing useful.
        QVERIFY(firstPiece > 20);
        // A table one row longer than that would leave its total row alone on the next page.
        doc = TableWithTotal(static_cast<int>(firstPiece) - 2);
        // The table now has firstPiece + 1 rows. If 40 rows fit, the body has 38, and with the
        // header and total that makes 41.
        layout = test::LayoutText(doc);
        const auto placed = PlacementsOf(layout, 0);
        QCOMPARE(placed.size(), size_t(2));
        QCOMPARE(placed[0].second.firstRow, size_t(0));
        // The second piece begins where the first one ended, so no row is lost or shown twice. The
        // repeated header is not counted in firstRow.
        QCOMPARE(placed[1].second.firstRow, placed[0].second.endRow);
        QCOMPARE(placed[1].second.endRow, firstPiece + 1);
        // The first page could take all rows but the total. The split has to come earlier, so that
        // the total has body rows above it on the next page.
        QVERIFY(placed[1].second.endRow - placed[1].second.firstRow >= kMinRowsOfSplitTable);
        // The continued part starts with the header rows again, above its first body row.
        const Page& second = layout.pages[static_cast<size_t>(placed[1].first)];
        const TextItem* header = FindText(second, QStringLiteral("荷重強度"));
        const TextItem* total = FindText(second, QStringLiteral("合計"));
        // A table row shows its index less one, because two header rows come first and the numbers
        // start at 1. A piece that starts at row 36 therefore begins with "35".
        const TextItem* row = FindText(second, QString::number(placed[1].second.firstRow - 1));  // rows count from 1
        QVERIFY(header && total && row);
        QVERIFY(header->baseline.y() < row->baseline.y());
    }

    void narrowColumnsWidenInsteadOfSqueezingTheirText()
    {
        // "モーメント(kN･m)" needs about 17 half-widths; its column has 8, the last column has room to spare.
        const std::string doc =
            Chart("Column=3;6;8;40;Switch=4;\n4;No@c;モーメント(kN･m)@c;備考@c;\n4;1@c;12.50@r;後方@l;\n");
        const ReportLayout layout = test::LayoutText(doc);
        const Page& page = layout.pages.front();
        const TextItem* m = FindText(page, QStringLiteral("モーメント(kN･m)"));
        QVERIFY(m);
        const double fullSize = 10 * kUnitsPerPoint;
        // Allows for some scaling of the text; the last check of this test is stricter and demands
        // none.
        QVERIFY(layout.fonts[static_cast<size_t>(m->font)].pixelSize() >= fullSize * kMinTextScale);
        // The table keeps its width; the text lies between the rules of its column.
        std::vector<double> verticals;
        // The start values lie outside any page, so the first line replaces both.
        double left = 1e9;
        double right = 0;
        for (const LineItem& l : page.lines) {
            left = std::min({left, l.line.x1(), l.line.x2()});
            right = std::max({right, l.line.x1(), l.line.x2()});
            // The rules are drawn exactly upright, so plain equality tells vertical ones from
            // horizontal ones.
            if (l.line.x1() == l.line.x2())
                verticals.push_back(l.line.x1());
        }
        // The columns are 6 + 8 + 40 = 54 half-widths. At 10 points a half-width is 5 points, so
        // the table stays 270 points wide, and what one column gains another gives up.
        QVERIFY(qAbs((right - left) - 54 * 10 * kUnitsPerPoint * 0.5) < 1);
        const double textLeft = m->baseline.x();
        const double textRight = textLeft + m->width;
        std::sort(verticals.begin(), verticals.end());
        // Finds the first rule to the right of the text's start, which needs the sorted positions.
        // The check against begin makes sure there is also a rule on its left.
        const auto next = std::upper_bound(verticals.begin(), verticals.end(), textLeft);
        QVERIFY(next != verticals.begin() && next != verticals.end());
        QVERIFY(textRight < *next);
        // The column grew enough for the text to keep its full size.
        QCOMPARE(layout.smallestTextScale, 1.0);
    }

    void tableDrawsOnlyTheRulesItsRuleListsLeave()
    {
        const std::string doc = Chart(
            "Column=3;10;16;34;Switch=4;\n4,1,3,5;No@c/2;荷重強度@c;載荷位置@c/2;\n4;;q@c;;\n4,2;1@l;3.43@r;後方@c;\n",
            10);
        const ReportLayout layout = test::LayoutText(doc);
        const Page& page = layout.pages.front();
        // Column widths and the left margin are given in half-widths of the 10 point font, 5
        // points each.
        const double half = 10 * kUnitsPerPoint * 0.5;
        // The text area begins 25 mm from the paper's edge, and the table's own margin adds 10
        // half-widths.
        const double x0 = 25 * kUnitsPerMm + 10 * half;
        // The column edges are running sums of the widths 10, 16 and 34: 0, 10, 26 and 60
        // half-widths.
        const double xs[] = {x0, x0 + 10 * half, x0 + 26 * half, x0 + 60 * half};
        // One line has to cover the whole stretch; unlike the horizontal check, this one does not
        // join pieces.
        auto hasVertical = [&](double x, double yFrom, double yTo) {
            for (const LineItem& l : page.lines)
                if (qAbs(l.line.x1() - x) < 1 && qAbs(l.line.x2() - x) < 1 &&
                    std::min(l.line.y1(), l.line.y2()) <= yFrom + 1 && std::max(l.line.y1(), l.line.y2()) >= yTo - 1)
                    return true;
            return false;
        };
        // Drawn over the whole stretch, possibly in pieces (one per cell).
        auto hasHorizontal = [&](double y, double xFrom, double xTo) {
            // Moves the end reached so far along the pieces that start at or before it. For cells
            // 0 to 10 and 10 to 26 it goes from 0 to 10 to 26, while a gap stops it short of xTo.
            double reached = xFrom;
            bool grown = true;
            // The lines may come in any order, so the search repeats until a pass adds nothing.
            // Each step gains more than one unit, so it ends.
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
        // Top and bottom come from the lines themselves, so the test needs no knowledge of where
        // the layout starts the table.
        double top = 1e9;
        double bottom = 0;
        for (const LineItem& l : page.lines) {
            top = std::min(top, l.line.y1());
            bottom = std::max(bottom, l.line.y2());
        }
        // The three rows are taken as equally high, as each holds a single line of text.
        const double row = (bottom - top) / 3;
        QVERIFY(hasHorizontal(top, xs[0], xs[3]));         // the frame's top
        QVERIFY(hasVertical(xs[3], top, bottom));          // and right edge
        QVERIFY(!hasHorizontal(top + row, xs[0], xs[1]));  // "4,1,3,5": nothing under row 0
        QVERIFY(!hasHorizontal(top + row, xs[1], xs[2]));
        QVERIFY(hasHorizontal(top + 2 * row, xs[0], xs[3]));  // row 1 keeps its rules
        QVERIFY(hasVertical(xs[1], top, top + row));
        QVERIFY(!hasVertical(xs[1], top + 2 * row, bottom));  // "4,2": no rule left of column 1 in row 2
        // The rule list of this row removes one edge only; the next one stays.
        QVERIFY(hasVertical(xs[2], top + 2 * row, bottom));
        QVERIFY(hasHorizontal(bottom, xs[0], xs[3]));  // the frame's bottom
        // "No" spans two rows: centred in both columns' width and vertically in the two rows.
        QVERIFY(no->baseline.y() > top + row * 0.9 && no->baseline.y() < top + row * 1.6);
        QVERIFY(no->baseline.x() > xs[0] + 1 && no->baseline.x() + no->width < xs[1]);
        // Left and right alignment.
        QVERIFY(qAbs(one->baseline.x() - xs[0]) < half);
        const TextItem* right = FindText(page, QStringLiteral("3.43"));
        // Right alignment is judged by where the text ends, within a half-width of the column's
        // right edge.
        QVERIFY(right && qAbs(right->baseline.x() + right->width - xs[2]) < half);
    }

    void unknownLinesAreShownAsText()
    {
        const ReportLayout layout = test::LayoutText("@Mystery;x=1\nplain words\n");
        // The joined text of the page is searched, so the test does not depend on how a line is
        // divided into items.
        const QString text = PageText(layout.pages.front());
        QVERIFY(text.contains(QStringLiteral("@Mystery;x=1")));
        QVERIFY(text.contains(QStringLiteral("plain words")));
    }

    void overlongLinesAreBrokenNotSqueezedAndStayOnThePage()
    {
        const std::string cell = "4;" + std::string(400, 'w') + "@l;x@c;\n";
        // Three kinds of content too wide for the page: 3000 letters without a place to break, an
        // equation with 300 letters before a fraction, and 400 letters in a cell 20 half-widths
        // wide.
        const ReportLayout layout = test::LayoutText(
            kText + std::string(3000, 'W') + "\n" + "@equation_Begin;Name=ＭＳ 明朝;FontSize=10.0;LeftMargin=13;\n" +
            std::string(300, 'x') + "=@frac{1}{2}\n@equation_End\n" + Chart("Column=2;20;20;Switch=4;\n" + cell));
        // The smallest scale used anywhere in the layout, so one text squeezed too far is enough
        // to fail.
        QVERIFY(layout.smallestTextScale >= kMinTextScale);
        for (const Page& page : layout.pages) {
            const QRectF bounds = ContentBounds(layout, page);
            QVERIFY(QRectF(0, 0, kPageWidth, kPageHeight).contains(bounds));
        }
        // The equals sign occurs only in the equation, so finding it shows that the broken
        // equation was not dropped.
        const QString all = PageText(layout.pages[0]) + PageText(layout.pages.back());
        QVERIFY(all.contains(QStringLiteral("=")));
    }

    // Our reports of every reference design, with their figures: no blank page, nothing introducing left
    // at the foot of a page, no short table split, no text squeezed, nothing off the paper, and every text of
    // every figure printed between 2 and 3.5 mm high.
    void referenceDesignReportsPaginateCleanly()
    {
        // The dimension digits have a narrower range inside the one for all texts, because they
        // are measured separately below.
        constexpr double kTextMinMm = 2.0;
        constexpr double kTextMaxMm = 3.5;
        constexpr double kDigitsMinMm = 2.5;
        constexpr double kDigitsMaxMm = 3.0;
        // The heights of a figure's dimension texts: the texts of the blocks its dimensions draw.
        auto dimensionTextHeights = [](const QString& file) {
            std::vector<double> heights;
            // Reads the file directly, because the texts of a loaded drawing do not tell which of
            // them belong to a dimension.
            const ambo::DxfReadResult read = ambo::ReadDxfFile(QFile::encodeName(file).toStdString());
            for (const ambo::DxfRecord& r : read.drawing.entities) {
                const auto block = read.drawing.blocks.find(r.block);
                // Skips records that are not dimensions and dimensions whose block is not in the
                // file. The test of the iterator also protects its use in the loop below.
                if (r.kind != ambo::DxfRecord::Kind::Dimension || block == read.drawing.blocks.end())
                    continue;
                for (const ambo::DxfRecord& t : block->second)
                    if (t.kind == ambo::DxfRecord::Kind::Text)
                        heights.push_back(t.height);
            }
            return heights;
        };
        QTemporaryDir dir;
        const QStringList reports = test::WriteReferenceReports(dir.path());
        // A report that could not be written would otherwise go unnoticed, as the loop would
        // simply have one fewer to check.
        QCOMPARE(reports.size(), test::ReferenceReports().size());
        // The paper less 5 mm on every side, which is why width and height lose 10 mm.
        const QRectF paper(5 * kUnitsPerMm, 5 * kUnitsPerMm, kPageWidth - 10 * kUnitsPerMm,
                           kPageHeight - 10 * kUnitsPerMm);
        for (const QString& path : reports) {
            const QByteArray bytes = test::ReadFile(path);
            // The layout refers to blocks by index only. Parsing the same bytes here gives the
            // blocks for those indices.
            const auto doc =
                ambo::markup::ParseDocument(ambo::FromCp932Lossy(std::string_view(bytes.constData(), bytes.size())));
            const ReportLayout layout = test::LayoutFile(path);
            const size_t front = static_cast<size_t>(layout.coverPages + layout.contentsPages);
            QVERIFY2(layout.pages.size() > front + 10, qPrintable(path));
            // Start values outside the possible range: a highest value still at 0 after the loop
            // means that nothing was measured.
            double lowestMm = 1e9;
            double highestMm = 0;
            double lowestDigitsMm = 1e9;
            double highestDigitsMm = 0;
            int figures = 0;
            QVERIFY2(layout.smallestTextScale >= kMinTextScale, qPrintable(path));
            for (size_t i = 0; i < layout.pages.size(); ++i) {
                const Page& page = layout.pages[i];
                const QString where = QStringLiteral("%1 page %2").arg(path).arg(i + 1);
                QVERIFY2(paper.contains(ContentBounds(layout, page)), qPrintable(where));
                for (const FigureItem& f : page.figures) {
                    QVERIFY2(f.drawing,
                             qPrintable(where + QStringLiteral(": ") + f.fileName + QStringLiteral(" ") + f.problem));
                    // The scale is in layout units per metre of the drawing. A text 0.1 m high in
                    // a figure printed at 27.5 mm per metre comes out 2.75 mm high.
                    const double scale = f.drawing->ScaleIn(f.box);
                    figures += f.drawing->texts.empty() ? 0 : 1;
                    for (const Drawing::Text& t : f.drawing->texts) {
                        const double mm = t.height * scale / kUnitsPerMm;
                        lowestMm = std::min(lowestMm, mm);
                        highestMm = std::max(highestMm, mm);
                        QVERIFY2(mm >= kTextMinMm && mm <= kTextMaxMm,
                                 qPrintable(QStringLiteral("%1: %2 prints \"%3\" %4 mm high")
                                                .arg(where, f.fileName, t.text)
                                                .arg(mm, 0, 'f', 2)));
                    }
                    // Only a DXF file can be read for dimensions, so pictures end here, after the
                    // check of their texts.
                    if (f.fileName.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
                        continue;
                    // Figure names are relative to the folder of the report.
                    for (const double height : dimensionTextHeights(QFileInfo(path).dir().filePath(f.fileName))) {
                        const double mm = height * scale / kUnitsPerMm;
                        lowestDigitsMm = std::min(lowestDigitsMm, mm);
                        highestDigitsMm = std::max(highestDigitsMm, mm);
                        QVERIFY2(mm >= kDigitsMinMm && mm <= kDigitsMaxMm,
                                 qPrintable(QStringLiteral("%1: %2 prints dimension digits %3 mm high")
                                                .arg(where, f.fileName)
                                                .arg(mm, 0, 'f', 2)));
                    }
                }
                // The cover and contents are not made from blocks of the document, so the checks
                // below apply to body pages only.
                if (i < front)
                    continue;
                QVERIFY2(!page.blocks.empty(), qPrintable(where + QStringLiteral(" is blank")));
                // Nothing follows the last page, so whatever ends it can't be separated from its
                // continuation.
                if (i + 1 == layout.pages.size())
                    continue;
                const ambo::markup::Block& last = doc.blocks[page.blocks.back().block];
                // A heading or an introducing line at the foot of a page would stand apart from
                // what it introduces.
                QVERIFY2(last.kind != ambo::markup::BlockKind::Heading && !KeepsWithNext(doc, page.blocks.back().block),
                         qPrintable(where + QStringLiteral(" ends with ") + QString::fromStdString(last.text)));
            }
            // Without these two checks a report whose figures lost their texts would pass, as no
            // height would have been compared.
            QVERIFY2(highestMm > 0, qPrintable(path + QStringLiteral(" has no figure text")));
            QVERIFY2(highestDigitsMm > 0, qPrintable(path + QStringLiteral(" has no dimension")));
            qInfo("%s: texts of %d figures %.2f-%.2f mm, dimension digits %.2f-%.2f mm",
                  qPrintable(QFileInfo(path).fileName()), figures, lowestMm, highestMm, lowestDigitsMm,
                  highestDigitsMm);
            for (size_t b = 0; b < doc.blocks.size(); ++b) {
                if (doc.blocks[b].kind != ambo::markup::BlockKind::Table)
                    continue;
                const size_t rows = doc.blocks[b].table->rows.size();
                // Tables above this limit may be split, so only the shorter ones must be in one
                // piece.
                if (rows > kMaxUnsplitTableRows)
                    continue;
                // One placement from row 0 to the row count means that the table is whole; a split
                // or a missing table both fail.
                const auto placed = PlacementsOf(layout, b);
                QVERIFY2(
                    placed.size() == 1 && placed[0].second.firstRow == 0 && placed[0].second.endRow == rows,
                    qPrintable(QStringLiteral("%1: table at line %2 split").arg(path).arg(doc.blocks[b].lineNumber)));
            }
        }
    }

    void referenceReportsStayInsideTheirPagesAndLayOutTheSameTwice()
    {
        const QRectF paper(5 * kUnitsPerMm, 5 * kUnitsPerMm, kPageWidth - 10 * kUnitsPerMm,
                           kPageHeight - 10 * kUnitsPerMm);
        for (const QString& path : test::ReferenceReports()) {
            // Two independent runs on the same file; a difference would mean that the result
            // depends on something other than the input.
            const ReportLayout a = test::LayoutFile(path);
            const ReportLayout b = test::LayoutFile(path);
            QVERIFY2(a.pages.size() > 20, qPrintable(path));
            // Must come before the loop, which uses the page index of the first layout for the
            // second as well.
            QCOMPARE(a.pages.size(), b.pages.size());
            for (size_t i = 0; i < a.pages.size(); ++i) {
                const QRectF bounds = ContentBounds(a, a.pages[i]);
                QVERIFY2(paper.contains(bounds), qPrintable(QStringLiteral("%1 page %2").arg(path).arg(i + 1)));
                QCOMPARE(a.pages[i].texts.size(), b.pages[i].texts.size());
            }
        }
    }
};

// Font metrics need a running GUI application, which this macro creates. The .moc file has to be
// included after it because the class with Q_OBJECT is defined in a source file and not in a
// header.
QTEST_MAIN(ViewerLayoutTest)
#include "viewer_layout_test.moc"
