// SPDX-License-Identifier: MIT
// The report markup writer: records byte for byte, code page 932 with CR LF, table rules and spans, number formats.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/report/lumo_file.h"
#include "core/text/cp932.h"

namespace ambo {
namespace {

namespace fs = std::filesystem;

class LumoFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test name in the path gives each test of this fixture its own folder, so one test's
        // TearDown cannot delete the output of another running at the same time.
        dir_ = fs::temp_directory_path() /
               ("ambo_lumo_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        writer_.folder = dir_.string();
        const _lumofont gothic = MakeLumoFont("ＭＳ ゴシック", 10.0, 1.0, 5, 0);
        const _lumofont mincho = MakeLumoFont("ＭＳ 明朝", 10.0, 1.0, 5, 0);
        // Slot 0 is the font of titles and slot 1 that of text, as the SwapFont calls in the tests
        // show. With the gothic face in slot 0 only, the expected lines reveal a record that took
        // its font from the wrong slot.
        writer_.SetFonts(gothic, mincho, mincho, mincho);
        path_ = writer_.OpenReport("t.out");
        ASSERT_FALSE(path_.empty());
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The file as raw bytes.
    std::string Bytes()
    {
        // Closing first gets buffered records into the file before it is read, so a test calls
        // this after its last write. Binary mode keeps the CR LF pairs visible to the comparison.
        EXPECT_TRUE(writer_.Close());
        std::ifstream in(path_, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // The expected UTF-8 lines, encoded as the file must hold them.
    static std::string Expected(const std::string& utf8Lines)
    {
        std::string out;
        std::stringstream ss(utf8Lines);
        std::string line;
        while (std::getline(ss, line)) {
            // The line must hold only characters that code page 932 has, since the result is
            // dereferenced directly. getline drops the "\n", and a final newline starts no extra
            // line: "@f;\n" becomes exactly "@f;\r\n".
            out += *ToCp932(line) + "\r\n";
        }
        return out;
    }

    fs::path dir_;
    std::string path_;
    CLumoFile writer_;
};

TEST_F(LumoFileTest, ReportTitleHeadingsAndBlankLinesAsInTheWorkedExample)
{
    const _lumofont big = MakeLumoFont("ＭＳ ゴシック", 12.0, 1.0, 0, 0);
    // SwapFont hands back the font it replaces, and the second swap puts that one back. The larger
    // font has an external leading of 0, so its record carries no ExternalLeading attribute, while
    // the records after the restore show 5 again.
    const _lumofont previous = writer_.SwapFont(big, 1);
    writer_.WriteText(0, "翼壁の設計");
    writer_.SwapFont(previous, 1);
    writer_.WriteBlankLines(1);
    writer_.WriteTitle(1, "設計条件");
    writer_.WriteBlankLines(1);
    writer_.WriteTitle(2, "構造形式");
    writer_.WriteBlankLines(1);
    writer_.WritePageBreak(1);
    writer_.WriteTitle(2, "躯体形状");
    // A blank line is a text record with nothing after "Text=", written in the current text font,
    // so a count of 2 gives two such records.
    writer_.WriteBlankLines(2);
    writer_.WriteFigure("Kutai_L.dxf", 15, 4, 6);
    EXPECT_EQ(Bytes(),
              Expected(R"(@Font;Name=ＭＳ ゴシック;FontSize=12.0;Scale=1.0;LeftMargin=0;UnderLine=0;Text=翼壁の設計
@Font;Name=ＭＳ 明朝;FontSize=10.0;Scale=1.0;ExternalLeading=5;LeftMargin=0;UnderLine=0;Text=
@Title;Name=ＭＳ ゴシック;FontSize=10.0;Scale=1.0;ExternalLeading=5;LeftMargin=0;UnderLine=0;Section=1;Text=設計条件;
@Font;Name=ＭＳ 明朝;FontSize=10.0;Scale=1.0;ExternalLeading=5;LeftMargin=0;UnderLine=0;Text=
@Title;Name=ＭＳ ゴシック;FontSize=10.0;Scale=1.0;ExternalLeading=5;LeftMargin=0;UnderLine=0;Section=2;Text=構造形式;
@Font;Name=ＭＳ 明朝;FontSize=10.0;Scale=1.0;ExternalLeading=5;LeftMargin=0;UnderLine=0;Text=
@f;
@Title;Name=ＭＳ ゴシック;FontSize=10.0;Scale=1.0;ExternalLeading=5;LeftMargin=0;UnderLine=0;Section=2;Text=躯体形状;
@Font;Name=ＭＳ 明朝;FontSize=10.0;Scale=1.0;ExternalLeading=5;LeftMargin=0;UnderLine=0;Text=
@Font;Name=ＭＳ 明朝;FontSize=10.0;Scale=1.0;ExternalLeading=5;LeftMargin=0;UnderLine=0;Text=
@Grap=Kutai_L.dxf;Width=15;LeftMargin=4;FontName=ＭＳ 明朝;ExternalLeading=6;Align=center
)"));
}

TEST_F(LumoFileTest, AllowableStressTableStartAsInTheWorkedExample)
{
    writer_.BeginTable({32, 8, 10, 10, 10}, 5, 4);
    // The rules between the columns (1 to 4) and between the rows (1 to 3) are drawn over their
    // full length by -1, -1. With none missing, a row's code is the bare "4"; the outer border
    // needs no call.
    for (int c = 1; c < 5; ++c) {
        writer_.DrawVerticalRule(c, -1, -1);
    }
    for (int k = 1; k < 4; ++k) {
        writer_.DrawHorizontalRule(k, -1, -1);
    }
    const char* head[] = {"項　　目", "記号", "単位", "常時", "地震時"};
    for (int c = 0; c < 5; ++c) {
        writer_.SetCell(c, 0, head[c], AlignCentre);
    }
    writer_.WriteTable(7);
    const std::string bytes = Bytes();
    const std::string start = Expected(
        R"(@Chart_Begin;Name=ＭＳ 明朝;FontSize=10.0;Scale=1.0;ExternalLeading=5;LeftMargin=7;VAlign=center;TableBorder=0.4;CellBorder=0.4;
Column=5;32;8;10;10;10;Switch=4;
4;項　　目@c;記号@c;単位@c;常時@c;地震時@c;
)");
    EXPECT_EQ(bytes.substr(0, start.size()), start);
    // Rows without any SetCell are still written: one semicolon ends the code and five more end
    // the five empty cells.
    EXPECT_NE(bytes.find("\r\n4;;;;;;\r\n@Chart_End;\r\n"), std::string::npos);
}

TEST_F(LumoFileTest, UndrawnRulesSpansAndEmptyCells)
{
    writer_.BeginTable({10, 16, 34}, 3, 3);
    // The last two arguments are the indices of the last column and last row covered, with -1 for
    // no span. Here rows 0 to 1 give "/2"; for the "x" below, columns 0 to 2 give the 3 in "@3r".
    writer_.SetCell(0, 0, "No", AlignCentre, -1, 1);
    writer_.SetCell(1, 0, "荷重強度", AlignCentre);
    writer_.SetCell(0, 2, "x", AlignRight, 2, -1);
    writer_.WriteTable(11);
    // The numbers after the 4 list the rules left out. Odd ones are the rules under columns 0, 1
    // and 2 (1, 3, 5), even ones the vertical rules between columns (2, 4). The last row lists
    // only 2 and 4, because the line under it belongs to the border.
    EXPECT_EQ(
        Bytes(),
        Expected(
            R"(@Chart_Begin;Name=ＭＳ 明朝;FontSize=10.0;Scale=1.0;ExternalLeading=5;LeftMargin=11;VAlign=center;TableBorder=0.4;CellBorder=0.4;
Column=3;10;16;34;Switch=4;
4,1,2,3,4,5;No@c/2;荷重強度@c;;
4,1,2,3,4,5;;;;
4,2,4;x@3r;;;
@Chart_End;
)"));
}

TEST_F(LumoFileTest, SpanCodesForColumnsAndRowsTogether)
{
    writer_.BeginTable({5, 5, 5}, 3, 2);
    writer_.SetCell(0, 0, "a", AlignLeft, 1, 1);
    // The last column equals the cell's own column, so the span is one column wide and the code is
    // a plain "@c" with no number.
    writer_.SetCell(2, 0, "b", AlignCentre, 2, -1);
    writer_.WriteTable(0, 3, 4);
    const std::string bytes = Bytes();
    // The two extra arguments of WriteTable become Left and Top, placed ahead of the font. The
    // tables written without them have neither attribute.
    EXPECT_NE(bytes.find("@Chart_Begin;Left=3;Top=4;Name="), std::string::npos);
    EXPECT_NE(bytes.find("\r\n4,1,2,3,4,5;a@2l/2;;b@c;\r\n"), std::string::npos);
}

TEST_F(LumoFileTest, FontAttributesStateOnlyWhatIsSet)
{
    // An empty face name, a size that would print as 0.0 with one decimal, and a leading of 0 are
    // each left out of the record, while Scale, LeftMargin and UnderLine are stated.
    _lumofont tiny = MakeLumoFont("", 0.04, 1.0, 0, 1);
    writer_.SwapFont(tiny, 0);
    writer_.WriteTitle(3, "x");
    // Slot 4 lies past the four fonts that were set. The call returns a font with an empty name
    // and replaces nothing: the equation below still comes out in the mincho face.
    EXPECT_EQ(writer_.SwapFont(tiny, 4).faceName[0], '\0');
    writer_.WriteEquation(13, "q_{1} = @frac{a}{b}");
    EXPECT_EQ(Bytes(), Expected(R"(@Title;Scale=1.0;LeftMargin=0;UnderLine=1;Section=3;Text=x;
@equation_Begin;Name=ＭＳ 明朝;FontSize=10.0;Scale=1.0;ExternalLeading=5;LeftMargin=13;
q_{1} = @frac{a}{b}
@equation_End
)"));
}

TEST_F(LumoFileTest, FiguresWriteOnlyTheAttributesThatApply)
{
    // A centred figure of width 0 gives no record at all, so the expected text starts with a.dxf,
    // whose left margin of 0 is left out.
    writer_.WriteFigure("none.dxf", 0, 4, 6);
    writer_.WriteFigure("a.dxf", 10, 0, 6);
    writer_.WriteFigureAt("Kutai_U.dxf", 180, 80, 13, 0, "left", "top", 1, 6);
    // Unlike the centred form, a positioned figure is written even with width 0. Zero sizes and
    // offsets and empty alignments disappear, a non-zero offset carries its sign ("+13", "-5"),
    // and NextPos is stated even when it is 0.
    writer_.WriteFigureAt("b.dxf", 0, 0, 0, -5, "", "", 0, 6);
    // Counts of zero or less write nothing, so the file ends with the last figure.
    writer_.WritePageBreak(0);
    writer_.WriteBlankLines(-1);
    EXPECT_EQ(Bytes(), Expected(R"(@Grap=a.dxf;Width=10;FontName=ＭＳ 明朝;ExternalLeading=6;Align=center
@Grap=Kutai_U.dxf;Width=180;Height=80;Left=+13;Align=left;Valign=top;NextPos=1;FontName=ＭＳ 明朝;ExternalLeading=6;
@Grap=b.dxf;Top=-5;NextPos=0;FontName=ＭＳ 明朝;ExternalLeading=6;
)"));
}

TEST_F(LumoFileTest, TextIsWrittenAsCodePage932WithCrLf)
{
    // The sample includes characters such as ① that code page 932 has but plain Shift_JIS lacks,
    // so a stricter encoder would fail here.
    writer_.WriteText(13, "σ@_{sa} ～ ∑ ①");
    const std::string bytes = Bytes();
    // Without this check a file shorter than two bytes would make size() - 2 wrap around and
    // substr throw.
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    EXPECT_EQ(FromCp932(bytes),
              std::optional<std::string>(
                  "@Font;Name=ＭＳ "
                  "明朝;FontSize=10.0;Scale=1.0;ExternalLeading=5;LeftMargin=13;UnderLine=0;Text=σ@_{sa} ～ ∑ ①\r\n"));
    EXPECT_FALSE(writer_.HadUnencodableText());
}

TEST(LumoFileOpen, UncreatableFileGivesAnEmptyPath)
{
    CLumoFile writer;
    writer.folder = "/nonexistent-folder-for-ambo";
    EXPECT_EQ(writer.OpenReport("x.out"), "");
    EXPECT_FALSE(writer.IsOpen());
}

TEST(LumoFileOpen, FolderGetsOneTrailingSeparator)
{
    CLumoFile writer;
    // With no folder set, the program folder is used; once folder is set it takes precedence. The
    // slash is added only where it is missing.
    writer.programFolder = "/opt/ambo";
    EXPECT_EQ(writer.GetReportFolder(), "/opt/ambo/");
    writer.folder = "/tmp/Nex1/";
    EXPECT_EQ(writer.GetReportFolder(), "/tmp/Nex1/");
}

struct FormatCase {
    const char* format;
    double x;
    const char* text;
};

TEST(FormatNumbers, HalvesRoundAwayFromZero)
{
    // The double nearest 2.675 lies slightly below it, so plain printf gives 2.67, and 0.125 is an
    // exact tie that printf rounds to the even 0.12. FormatReal must give 2.68 and 0.13, as a hand
    // calculation would.
    const FormatCase cases[] = {
        {"%.2lf", 2.675, "2.68"},    {"%.2lf", -2.675, "-2.68"}, {"%6.2lf", 0.125, "  0.13"},
        {"%5.1lf", 152.45, "152.5"}, {"%.3lf", 0.0, "0.000"},    {"%.1lf", -0.05, "-0.1"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(FormatReal(c.format, c.x), c.text) << c.format << " " << c.x;
    }
    EXPECT_EQ(FormatReals("%.2lf/%.2lf/%.2lf", 1.005, -1.005, 2.5), "1.01/-1.01/2.50");
    EXPECT_EQ(FormatInt("D%2d", 16), "D16");
    EXPECT_EQ(FormatInt(-3), "-3");
    EXPECT_EQ(FormatText("q(%s)", "kN/m@^{2}"), "q(kN/m@^{2})");
    EXPECT_EQ(Fmt("%.2lf", 2.675), "2.67");  // whole lines are not nudged
}

TEST(FormatNumbers, ValuesThatRoundToZeroHaveNoSign)
{
    // The sign goes only when all printed digits are zero: -0.0004 becomes 0.000, but -0.0006
    // rounds to -0.001 and keeps it. The field width holds without the sign, so "%6.3lf" still
    // fills six characters with " 0.000".
    const FormatCase cases[] = {
        {"%.3lf", -0.0001, "0.000"},      {"%6.3lf", -0.0004, " 0.000"}, {"%.3lf", -0.0, "0.000"},
        {"%11.0lf", -0.3, "          0"}, {"%.3lf", -0.0006, "-0.001"},  {"%.2lf", -2.5, "-2.50"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(Fmt(c.format, c.x), c.text) << c.format << " " << c.x;
        EXPECT_EQ(FormatReal(c.format, c.x), c.text) << c.format << " " << c.x;
    }
    EXPECT_EQ(FormatReals("%.3lf - %.3lf = %.3lf", 0.2, 0.2, -1e-17), "0.200 - 0.200 = 0.000");
    // the other conversions of a line pass through as printf writes them
    EXPECT_EQ(Fmt("%s q@_{%d} = %6.2lf %s; %d%%", "つま先", 1, -0.001, "kN", -3), "つま先 q@_{1} =   0.00 kN; -3%");
    EXPECT_EQ(Fmt("D%2d ctc %3d", 16, 250), "D16 ctc 250");
}

}  // namespace
}  // namespace ambo
