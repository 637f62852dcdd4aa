// SPDX-License-Identifier: MIT
// Reading the report markup: every record kind, inline and equation markup, and lines it does not know.
#include "core/report/markup_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/text/cp932.h"

namespace {

using ambo::markup::BlockKind;
using ambo::markup::MathNode;
using ambo::markup::ParseDocument;

constexpr char kSample[] =
    "@Contents_Begin;FontName=ＭＳ ゴシック;FontSize=12.0;\r\n"
    "@Head=目　次;\r\n"
    "@Section1;FontName=ＭＳ ゴシック;FontSize=11.0;Line=1;\r\n"
    "@Section2;FontName=ＭＳ ゴシック;FontSize=10.0;Line=3;\r\n"
    "@Section3;FontName=ＭＳ ゴシック;FontSize=10.0;Line=3;\r\n"
    "@Contents_End;\r\n"
    "@Title;Name=ＭＳ ゴシック;FontSize=10.0;Scale=1.0;ExternalLeading=5;LeftMargin=0;UnderLine=0;Section=2;"
    "Text=構造形式;\r\n"
    "@Font;Name=ＭＳ 明朝;FontSize=10.0;Scale=1.0;ExternalLeading=5;LeftMargin=7;UnderLine=0;Text=H = 3.500 m; x=1\r\n"
    "@equation_Begin;Name=ＭＳ 明朝;FontSize=10.0;Scale=1.0;ExternalLeading=5;LeftMargin=13;\r\n"
    "q_{1} = @frac{V_{c}}{B} + @frac{6・M_{c}}{B^{2}}\r\n"
    "@equation_End\r\n"
    "@f;\r\n"
    "@Grap=Kutai_L.dxf;Width=15;LeftMargin=4;FontName=ＭＳ 明朝;ExternalLeading=6;Align=center\r\n"
    "@Grap=Danmen_M.dxf;Width=180;Height=70;Left=+25;Align=left;Valign=top;NextPos=1;FontName=ＭＳ 明朝;"
    "ExternalLeading=6;\r\n"
    "@Chart_Begin;Name=ＭＳ 明朝;FontSize=10.0;Scale=1.0;ExternalLeading=5;LeftMargin=11;VAlign=center;"
    "TableBorder=0.4;CellBorder=0.4;\r\n"
    "Column=3;10;16;34;Switch=4;\r\n"
    "4,1,3,5;No@c/2;荷重強度@c;載荷位置@2r/2;\r\n"
    "4;;q(kN/m@^{2})@c;;\r\n"
    "@Chart_End;\r\n"
    "@Bogus;something\r\n";

TEST(MarkupReader, ReadsEveryRecordKindInOrder)
{
    const auto doc = ParseDocument(kSample);
    ASSERT_TRUE(doc.contents.declared);
    EXPECT_EQ(doc.contents.head, "目　次");
    EXPECT_DOUBLE_EQ(doc.contents.headFont.pointSize, 12.0);
    EXPECT_EQ(doc.contents.sections[0].line, 1);
    EXPECT_EQ(doc.contents.sections[2].line, 3);
    EXPECT_DOUBLE_EQ(doc.contents.sections[1].pointSize, 10.0);

    std::vector<BlockKind> kinds;
    for (const auto& b : doc.blocks)
        kinds.push_back(b.kind);
    const std::vector<BlockKind> expected = {BlockKind::Heading,   BlockKind::Text,   BlockKind::Equation,
                                             BlockKind::PageBreak, BlockKind::Figure, BlockKind::Figure,
                                             BlockKind::Table,     BlockKind::Unknown};
    // An assertion rather than an expectation, because the checks below index into the blocks and
    // dereference their figure.
    ASSERT_EQ(kinds, expected);

    const auto& heading = doc.blocks[0];
    EXPECT_EQ(heading.level, 2);
    EXPECT_EQ(heading.text, "構造形式");
    EXPECT_EQ(heading.font.faceName, "ＭＳ ゴシック");
    EXPECT_EQ(heading.font.externalLeading, 5);

    // A text line runs to the end of the line, ";" and "=" included.
    EXPECT_EQ(doc.blocks[1].text, "H = 3.500 m; x=1");
    EXPECT_EQ(doc.blocks[1].font.leftMargin, 7);
    EXPECT_EQ(doc.blocks[2].text, "q_{1} = @frac{V_{c}}{B} + @frac{6・M_{c}}{B^{2}}");
    EXPECT_EQ(doc.blocks[2].font.leftMargin, 13);

    // This record has no Left or Top and counts as centred; the next one has Left=+25, which makes
    // it positioned and is read as plain 25.
    const auto& centred = *doc.blocks[4].figure;
    EXPECT_FALSE(centred.positioned);
    EXPECT_EQ(centred.fileName, "Kutai_L.dxf");
    EXPECT_EQ(centred.width, 15);
    EXPECT_EQ(centred.leftMargin, 4);
    EXPECT_EQ(centred.externalLeading, 6);
    const auto& positioned = *doc.blocks[5].figure;
    EXPECT_TRUE(positioned.positioned);
    EXPECT_EQ(positioned.width, 180);
    EXPECT_EQ(positioned.height, 70);
    EXPECT_EQ(positioned.left, 25);
    EXPECT_EQ(positioned.align, "left");
    EXPECT_EQ(positioned.valign, "top");
    EXPECT_EQ(positioned.nextPos, 1);

    EXPECT_EQ(doc.blocks[7].text, "@Bogus;something");
    EXPECT_EQ(doc.blocks[7].lineNumber, 20);
}

TEST(MarkupReader, TableWidthsRulesSpansAndAlignments)
{
    const auto doc = ParseDocument(kSample);
    const auto& t = *doc.blocks[6].table;
    // The first number after "Column=" is the count of columns, not a width, and the Switch value
    // after the widths is not one either.
    EXPECT_EQ(t.widths, (std::vector<int>{10, 16, 34}));
    EXPECT_EQ(t.font.leftMargin, 11);
    ASSERT_EQ(t.rows.size(), 2u);
    const auto& r0 = t.rows[0];
    // In a cell's code the letter is the alignment, a number before it the columns spanned and a
    // number after the slash the rows. "No@c/2" is therefore centred, one column by two rows, and
    // "@2r/2" right-aligned, two by two.
    EXPECT_EQ(r0[0].text, "No");
    EXPECT_EQ(r0[0].align, ambo::AlignCentre);
    EXPECT_EQ(r0[0].rowSpan, 2);
    EXPECT_EQ(r0[0].colSpan, 1);
    EXPECT_EQ(r0[2].text, "載荷位置");
    EXPECT_EQ(r0[2].align, ambo::AlignRight);
    // The cell stands in the last of three columns, yet its span of 2 is returned as written, not
    // cut to the table's width.
    EXPECT_EQ(r0[2].colSpan, 2);
    EXPECT_EQ(r0[2].rowSpan, 2);
    // "4,1,3,5": no rule under any cell of row 0; every left rule drawn.
    for (const auto& cell : r0) {
        EXPECT_TRUE(cell.leftRule);
        EXPECT_FALSE(cell.bottomRule);
    }
    const auto& r1 = t.rows[1];
    EXPECT_TRUE(r1[0].text.empty());
    // The text has an "@" of its own before the alignment code, so only the final "@c" may be
    // split off.
    EXPECT_EQ(r1[1].text, "q(kN/m@^{2})");
    for (const auto& cell : r1)
        EXPECT_TRUE(cell.bottomRule && cell.leftRule);
}

TEST(MarkupReader, InlineScriptsAndPlainText)
{
    const MathNode n = ambo::markup::ParseInlineText("σ@_{sa} kN/m@^{2} d@_{ }");
    // The six are "σ", the subscript, " kN/m", the superscript, " d" and a subscript holding one
    // space. That space is kept, which is why the plain text below ends in a blank.
    ASSERT_EQ(n.children.size(), 6u);
    EXPECT_EQ(n.children[0].text, "σ");
    EXPECT_EQ(n.children[1].kind, MathNode::Kind::Sub);
    EXPECT_EQ(ambo::markup::PlainText(n.children[1]), "sa");
    EXPECT_EQ(n.children[3].kind, MathNode::Kind::Sup);
    EXPECT_EQ(n.children[5].kind, MathNode::Kind::Sub);
    EXPECT_EQ(ambo::markup::PlainText(n), "σsa kN/m2 d ");
    // Inline texts take "_{" literally: only "@_{" is markup there.
    EXPECT_EQ(ambo::markup::ParseInlineText("a_{1}").children.size(), 1u);
}

TEST(MarkupReader, EquationNestsFractionsRootsAndScripts)
{
    const MathNode n = ambo::markup::ParseEquation("K = @frac{cos^{2}(φ-α)}{[1+@sqrt{@frac{a_{1}}{b}}]^{2}}");
    // The top level holds the text "K = " and the fraction. A fraction's two children are its
    // numerator and denominator, each a sequence with children of its own, hence the double
    // indexing below.
    ASSERT_EQ(n.children.size(), 2u);
    const MathNode& frac = n.children[1];
    ASSERT_EQ(frac.kind, MathNode::Kind::Frac);
    ASSERT_EQ(frac.children.size(), 2u);
    EXPECT_EQ(frac.children[0].children[1].kind, MathNode::Kind::Sup);
    const MathNode& den = frac.children[1];
    // The denominator splits into "[1+", the root, "]" and the superscript, so indices 1 and 3
    // must exist before they are used.
    ASSERT_GE(den.children.size(), 4u);
    const MathNode& root = den.children[1];
    ASSERT_EQ(root.kind, MathNode::Kind::Sqrt);
    EXPECT_EQ(root.children[0].children[0].kind, MathNode::Kind::Frac);
    EXPECT_EQ(den.children[3].kind, MathNode::Kind::Sup);
}

TEST(MarkupReader, BrokenMarkupStaysAsText)
{
    struct Case {
        const char* body;
        const char* plain;
    };
    // Markup that is cut short, lacks an argument or has an unknown name must come back character
    // for character, braces included, whereas a well-formed script loses its marks in PlainText.
    const Case cases[] = {
        {"@frac{a}{b", "@frac{a}{b"}, {"@frac{a}", "@frac{a}"}, {"x_{1", "x_{1"},
        {"@sqrt{", "@sqrt{"},         {"}}{{@", "}}{{@"},       {"a @unknown{b} c", "a @unknown{b} c"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ambo::markup::PlainText(ambo::markup::ParseEquation(c.body)), c.plain) << c.body;
}

TEST(MarkupReader, DeepNestingIsBounded)
{
    // A parser that recursed once for each of the 5000 roots could exhaust the stack. The test
    // leaves open how the levels beyond the limit are represented and asks only that the innermost
    // "x" survives.
    std::string body;
    for (int i = 0; i < 5000; ++i)
        body += "@sqrt{";
    body += "x";
    for (int i = 0; i < 5000; ++i)
        body += "}";
    const MathNode n = ambo::markup::ParseEquation(body);
    EXPECT_NE(ambo::markup::PlainText(n).find('x'), std::string::npos);
}

TEST(MarkupReader, UnclosedBlocksKeepTheirContent)
{
    // A record that cannot belong to an open block ends it: @Font closes the table and @f closes
    // the first equation, each keeping what was read so far. The last equation is ended by the end
    // of the text. Lines end in a bare "\n" here, which must work as well as CR LF.
    const auto doc = ParseDocument("@Chart_Begin;LeftMargin=3;\nColumn=2;5;5;Switch=4;\n4;a@l;b@r;\n"
                                   "@Font;Text=after\n@equation_Begin;\nx^{2}\n@f;\n@equation_Begin;\n");
    ASSERT_EQ(doc.blocks.size(), 5u);
    EXPECT_EQ(doc.blocks[0].kind, BlockKind::Table);
    EXPECT_EQ(doc.blocks[0].table->rows.size(), 1u);
    EXPECT_EQ(doc.blocks[1].text, "after");
    EXPECT_EQ(doc.blocks[2].kind, BlockKind::Equation);
    EXPECT_EQ(doc.blocks[3].kind, BlockKind::PageBreak);
    EXPECT_EQ(doc.blocks[4].kind, BlockKind::Unknown);  // an equation record with no body
}

TEST(MarkupReader, StrayTableLinesAreShownNotDropped)
{
    // Two lines do not fit the table: one has no row code, the other has two cells where one
    // column is declared. Both become blocks of their own after the table, with their text
    // unchanged.
    const auto doc = ParseDocument("@Chart_Begin;\nColumn=1;5;Switch=4;\nnot a row\n4;x@c;extra@l;\n@Chart_End;\n");
    ASSERT_EQ(doc.blocks.size(), 3u);
    EXPECT_EQ(doc.blocks[0].kind, BlockKind::Table);
    EXPECT_EQ(doc.blocks[1].text, "not a row");
    EXPECT_EQ(doc.blocks[2].text, "4;x@c;extra@l;");
}

TEST(MarkupReader, EveryLineOfTheReferenceReportsIsAccountedFor)
{
    for (const char* name :
         {"ltype/si_01_toe_heel_basic", "ltype/si_03_no_heel", "utype/u02_midwater_inner_cover_SI"}) {
        std::ifstream in(std::string(AMBO_TEST_DATA_DIR) + "/reference/" + name + ".report.out", std::ios::binary);
        // An unopened file would parse as an empty document and pass the loop over the blocks
        // without checking anything.
        ASSERT_TRUE(in) << name;
        std::stringstream ss;
        ss << in.rdbuf();
        // The reports are stored in code page 932 and the parser works on UTF-8, so the bytes are
        // converted first.
        const auto doc = ParseDocument(ambo::FromCp932Lossy(ss.str()));
        int headings = 0;
        for (const auto& b : doc.blocks) {
            EXPECT_NE(b.kind, BlockKind::Unknown) << name << " line " << b.lineNumber << ": " << b.text;
            headings += b.kind == BlockKind::Heading;
        }
        // Guards against a reader that finds no unknown blocks merely because it returns few
        // blocks.
        EXPECT_GT(headings, 20) << name;
    }
}

}  // namespace
