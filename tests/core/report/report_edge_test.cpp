// SPDX-License-Identifier: MIT
// Chapter texts at the limits: verdicts at equality agreeing with the result dialog, signed eccentricities,
// a resultant outside the base, corner shear checks, uplift factors and figure offsets of the frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>

#include "core/judgement/result_pages.h"
#include "core/report/report_driver.h"
#include "core/text/cp932.h"
#include "reference_design.h"

namespace ambo {
namespace {

namespace fs = std::filesystem;

// Runs the whole report writer and returns its file as UTF-8 with bare newlines, so that tests can
// search for Japanese text and for line ends with "\n". It does not recalculate: values that a
// test changed in the results are printed as they stand.
std::string ReportText(const DesignData& design, const CalcResults& results)
{
    // One folder per test and process: tests run in parallel, and other worktrees run the same tests.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const fs::path out = fs::temp_directory_path() / ("ambo_report_edge_" + std::to_string(::getpid()) + "_" +
                                                      info->test_suite_name() + "_" + info->name());
    // A run that was broken off may have left this folder behind, and its files must not mix with
    // the new ones.
    fs::remove_all(out);
    ReportRequest request;
    request.programFolder = AMBO_PROGRAM_DIR;
    request.outFolder = out.string();
    request.launchViewer = false;
    const ReportOutcome outcome = WriteReport(request, design, results);
    // EXPECT is needed because the ASSERT macros return without a value and do not compile in a
    // function that returns a string.
    EXPECT_TRUE(outcome.written);
    std::string text = FromCp932(testing::ReadFileBytes(outcome.reportPath)).value_or("");
    fs::remove_all(out);
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

// The search resumes one byte after the last hit, so overlapping hits count too: "aa" occurs twice
// in "aaa".
int Count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

// The reference design is calculated afresh before each test, so tests may alter it freely.
// Changing r forces a single value into the dialog and the report. Changing the shape or the loads
// in d needs a call of CalculateDesign before r fits again.
class LTypeEdges : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(testing::CalculateReference("ltype", "si_01_toe_heel_basic", d, r)); }
    DesignData d;
    CalcResults r;
};

// Each check with its value exactly at its limit, or off it by less than the printed decimals: the result
// dialog, the report's check line and its summary table all pass it.
TEST_F(LTypeEdges, EveryCheckPassesAtItsLimitInTheDialogTheCheckLineAndTheSummary)
{
    // The setter puts one result at its limit. Page, row and cell then point to the place in the
    // dialog where that same result is shown, so they must be changed together with the setter.
    struct Case {
        const char* what;
        std::function<void(CalcResults&)> set;
        std::size_t page, row, cell;           // the dialog's cell
        std::vector<std::string> reportLines;  // parts of the report, each found on one line
    };
    // The printed sign states the verdict and is not a strict comparison: a value equal to its
    // limit appears as "0.833 < 0.833" with OK. The second steel case exceeds 160 by 0.04, prints
    // as 160.0 and must still pass, since a reader would otherwise see equal numbers marked as
    // failed.
    const Case cases[] = {
        {"eccentricity",
         [](CalcResults& r) { r.stability[Normal][With].e = r.stability[Normal][With].ea; },
         0,
         0,
         0,
         {"Text= @_{ } = 0.833 m < e@_{a} = 0.833 m ( OK )",
          "4;浮力有り(常時)　@l;0.833 < 0.833@c;2.248 > 1.2@c;57.23 < 300.00@c;OK@c;"}},
        {"sliding",
         [](CalcResults& r) { r.stability[Normal][Without].Fs = 1.5; },
         0,
         2,
         1,
         {"Text= @_{ } = 1.500 ≧ 1.5 ( OK )",
          "4;浮力無し(常時)　@l;0.076 < 0.417@c;1.500 > 1.5@c;76.87 < 300.00@c;OK@c;"}},
        {"bearing",
         [](CalcResults& r) { r.stability[Normal][With].q1 = 300; },
         0,
         0,
         2,
         {"4;浮力有り(常時)　@l;0.026 < 0.833@c;2.248 > 1.2@c;300.00 < 300.00@c;OK@c;"}},
        {"steel stress",
         [](CalcResults& r) { r.wallGeneral[Normal][With].steelStress = 160; },
         1,
         0,
         1,
         {"4;鉄筋引張応力度@l;N/mm@^{2}@c;160.0@c;<@c;160.0@c;OK@c;", "@c;  3.4 <   8.0@c;160.0 < 160.0@c;OK@c;"}},
        {"steel stress printed at its limit",
         [](CalcResults& r) { r.wallGeneral[Normal][With].steelStress = 160.04; },
         1,
         0,
         1,
         {"4;鉄筋引張応力度@l;N/mm@^{2}@c;160.0@c;<@c;160.0@c;OK@c;", "@c;  3.4 <   8.0@c;160.0 < 160.0@c;OK@c;"}},
        {"concrete stress",
         [](CalcResults& r) { r.wallGeneral[Normal][With].concreteStress = 8; },
         1,
         0,
         0,
         {"4;コンクリート曲げ圧縮応力度@l;N/mm@^{2}@c;  8.0@c;<@c;  8.0@c;OK@c;",
          "@c;  8.0 <   8.0@c;152.5 < 160.0@c;OK@c;"}},
        {"shear stress",
         [](CalcResults& r) { r.wallGeneral[Normal][With].shearStress = 0.39; },
         1,
         0,
         2,
         {"4;コンクリートせん断応力度@l;N/mm@^{2}@c; 0.39@c;<@c; 0.39@c;OK@c;", "@c; 0.39 <  0.39@c;OK@c;"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case keeps the change of one case out of the next.
        auto results = std::make_unique<CalcResults>(r);
        c.set(*results);
        const ResultRow row = ResultPages(d, *results)[c.page].rows[c.row];
        EXPECT_FALSE(row.cells[c.cell].failed) << row.cells[c.cell].text;
        EXPECT_EQ(row.verdict.text, "OK");
        const std::string text = ReportText(d, *results);
        // The added newline makes the part match only at the end of a line, so nothing may follow
        // the verdict.
        for (const std::string& line : c.reportLines)
            EXPECT_NE(text.find(line + "\n"), std::string::npos) << line;
    }
}

TEST_F(LTypeEdges, AResultantOutsideTheBaseFailsTheBearingCheck)
{
    // One value lies in front of the base and one behind it, because 0 and 2.5 are the two edges
    // between which the resultant may act.
    for (double d0 : {-0.1, 2.6}) {  // the base is 2.5 m wide
        SCOPED_TRACE(d0);
        StabilityResult& s = r.stability[Normal][With];
        s.d = d0;
        // A negative pressure is below the allowable 300, so comparing numbers alone would pass
        // it. The failure has to come from the position of the resultant.
        s.q1 = -115.05;
        s.q2 = 0;
        const ResultRow row = ResultPages(d, r)[0].rows[0];
        EXPECT_EQ(row.cells[2].text, "合力が底版外");
        EXPECT_TRUE(row.cells[2].failed);
        EXPECT_EQ(row.verdict.text, "OUT");
        const std::string text = ReportText(d, r);
        // Only one load case was changed, so the remark may appear only once.
        EXPECT_EQ(Count(text, "Text=合力の作用位置が底版の外にある ( OUT )\n"), 1);
        EXPECT_NE(text.find("@c;合力が底版外@c;OUT@c;\n"), std::string::npos);
    }
}

TEST_F(LTypeEdges, EccentricityIsJudgedByItsMagnitude)
{
    StabilityResult& s = r.stability[Seismic][With];
    // Compared with its sign, -0.5 would be below 0.3 and pass. Its magnitude 0.5 is above 0.3 and
    // fails. The check line keeps the sign, while the summary prints the magnitude.
    s.e = -0.5;
    s.ea = 0.3;
    const std::string text = ReportText(d, r);
    EXPECT_NE(text.find("Text= @_{ } = -0.500 m > e@_{a} = 0.300 m ( OUT )\n"), std::string::npos);
    EXPECT_NE(text.find("4;浮力有り(地震時)@l;0.500 > 0.300@c;"), std::string::npos);
}

TEST_F(LTypeEdges, HeelTriangleOfAWallWithToeIsMeasuredFromTheToeEnd)
{
    // The reaction triangle is 3·d long from the toe end, so toe and wall are taken off to get the
    // part under the heel: 3×0.725 = 2.175, less 0.600 and 0.400, leaves 1.175. The shear section
    // lies C / 2 = 0.250 further on, which leaves 0.925.
    const std::string text = ReportText(d, r);
    EXPECT_EQ(Count(text, "Text=　　　　　　　　　　 L@_{ } = 3・d - b@_{3} - b@_{1}\n"), 2);
    EXPECT_EQ(Count(text, "Text=　　　　　　　　　　 L@_{ } = 3・d - b@_{3} - b@_{1} - C / 2\n"), 2);
    EXPECT_NE(text.find("Text=　　　　　　　　　　  @_{ } = 3×0.725 - 0.600 - 0.400 = 1.175 m\n"), std::string::npos);
    EXPECT_NE(text.find("Text=　　　　　　　　　　  @_{ } = 3×0.725 - 0.600 - 0.400 - 0.500 / 2 = 0.925 m\n"),
              std::string::npos);
}

TEST_F(LTypeEdges, CasesWithoutBuoyancyShowNoWater)
{
    const std::string text = ReportText(d, r);
    EXPECT_EQ(Count(text, "Text=本ケースでは水位を考慮しない。\n"), 2);
    // the force table about the toe and the wall's force table of the two cases without buoyancy
    EXPECT_EQ(Count(text, "4;背面水圧@l;---@c;---@c;---@c;---@c;---@c;---@c;\n"), 4);
    // The first of the four cases prints the weight table and the other three refer back to it,
    // which gives three lines at each of six places.
    EXPECT_EQ(Count(text, "Text=躯体自重は、最初のケースと同様なので省略する。\n"), 3 + 3 + 3 + 3 + 3 + 3);
}

TEST_F(LTypeEdges, ValuesThatRoundToZeroPrintWithoutASign)
{
    const std::string text = ReportText(d, r);
    // A tiny negative difference, as subtracting equal decimals can leave, would be formatted as
    // "-0.000". The search covers the whole report, so the sign has to be dropped wherever a value
    // rounds to zero.
    EXPECT_EQ(Count(text, "-0.000"), 0);
    EXPECT_NE(text.find("Text=x'= x@_{0} - x = 0.200 - 0.200 = 0.000 m\n"), std::string::npos);
}

TEST_F(LTypeEdges, TotalRowsOfTheWeightTablesHaveNoPosition)
{
    // A small state machine over the lines: a heading with the weight or inertia formula opens a
    // table, "@Chart_End;" closes it, and total rows count only in between. Other tables have
    // total rows too, and these must not be counted.
    std::istringstream lines(ReportText(d, r));
    int tables = 0, dashed = 0;
    bool inSummary = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.find("体積×単重 = 重量") != std::string::npos ||
            line.find("重量×震度 = 水平力") != std::string::npos) {
            inSummary = true;
            ++tables;
        } else if (line == "@Chart_End;") {
            inSummary = false;
        } else if (inSummary && line.rfind("4;合　　計@c;", 0) == 0) {
            // The row must carry "---" in a cell of its own, since a total has no single point of
            // action.
            dashed += line.find("@c;---@c;") != std::string::npos ? 1 : 0;
        }
    }
    // the stability chapter's 4 weight and 2 inertia tables, 4 in each of the four slab chapters
    EXPECT_EQ(tables, 4 + 2 + 4 * 4);
    EXPECT_EQ(dashed, tables);
}

TEST_F(LTypeEdges, DefinitionsOfTheShearCheckNameTheUnitsPrinted)
{
    const std::string text = ReportText(d, r);
    EXPECT_EQ(Count(text, "Text=　　　S@_{ }: 断面に作用するせん断力 (N)\n"), 8);
    EXPECT_EQ(Count(text, "Text=　　　M@_{ }: 断面に作用する曲げモーメント (N･mm)\n"), 8);
    EXPECT_EQ(Count(text, "Text=　　　S@_{h}: 断面の有効高の変化の影響を考慮したせん断力 (N)\n"), 8);
}

// The reference wall with another toe, heel and base slab; the derived heights and widths follow.
void Reshape(DesignData& d, double toe, double heel, double C)
{
    // The arguments replace toe, heel and slab thickness. Wall height, wall thickness and water
    // levels are read from the record, so a test that changes the water must do so before this
    // call.
    LShapeRecord& s = d.lShape;
    s.toeLength = toe;
    s.heelLength = heel;
    s.baseThickness = C;
    s.totalHeight = s.wallHeight + C;
    // With the reference wall of 0.4 m, a heel of 1.5 m and a toe of 0.6 m this gives the base
    // width of 2.5 m.
    s.baseWidth = s.wallThickness + heel + toe;
    // The depths below the top depend on the new total height, so they come after it. Left out,
    // they would still describe the old slab thickness.
    s.backWaterFromTopNormal = s.totalHeight - s.backWaterNormal;
    s.backWaterFromTopSeismic = s.totalHeight - s.backWaterSeismic;
    s.frontWaterFromTopNormal = s.totalHeight - s.frontWaterNormal;
    s.frontWaterFromTopSeismic = s.totalHeight - s.frontWaterSeismic;
}

TEST_F(LTypeEdges, ToeShorterThanHalfTheBaseIsCheckedAtItsRoot)
{
    // C / 2 is 0.250 here, so a section at C / 2 from the root would lie 0.050 m beyond the end of
    // the toe. The check moves to the root, at distance 0.000.
    Reshape(d, 0.2, 1.5, 0.5);
    // The shape has changed, so the results from SetUp no longer belong to it.
    ASSERT_TRUE(testing::CalculateDesign("ltype", d, r));
    const std::string text = ReportText(d, r);
    const std::string why = "つま先版の長さ 0.200 m が C / 2 = 0.250 m より短いので、せん断照査は付け根で行う。\n";
    EXPECT_EQ(Count(text, "Text=設計断面位置 : つま先版付け根から　　0.000 m\n"), 1);
    EXPECT_EQ(Count(text, "Text=設計位置　つま先版付け根から  =       0.000 m\n"), 4);
    EXPECT_EQ(Count(text, why), 1 + 4 + 4);  // the chapter, each case's reaction and shear check
    // both passes load the whole toe: slab 0.2 m × 0.5 m, and the reaction over L = b3
    EXPECT_EQ(Count(text, " 0.200× 0.500 =  0.100@c;   2.45@c;"), 2);
    // Eight lines are four load cases with a bending and a shear pass each. At the root both
    // passes use the full toe length.
    EXPECT_EQ(Count(text, "Text=　　　　　　　　　　 L@_{ } = b@_{3} = 0.200\n"), 8);
    EXPECT_EQ(Count(text, "Text=　    a@_{ }: つま先版の長さ\n"), 4);
    // 0.200 - 0.250 would be -0.050, and this negative length must not show up anywhere.
    EXPECT_EQ(Count(text, "-0.050"), 0);
}

TEST_F(LTypeEdges, HeelShorterThanHalfTheBaseIsCheckedAtItsRoot)
{
    // Half of the slab is 0.300 m and the heel only 0.200 m, so the distance would be -0.100 and
    // the root is used instead.
    Reshape(d, 0.6, 0.2, 0.6);
    ASSERT_TRUE(testing::CalculateDesign("ltype", d, r));
    const std::string text = ReportText(d, r);
    EXPECT_EQ(Count(text, "Text=設計断面位置 : かかと版付け根から　　0.000 m\n"), 1);
    EXPECT_EQ(Count(text, "Text=設計位置　かかと版付け根から  =       0.000 m\n"), 4);
    EXPECT_EQ(Count(text, "かかと版の長さ 0.200 m が C / 2 = 0.300 m より短いので、せん断照査は付け根で行う。\n"),
              1 + 4 + 4);
    // The whole heel counts as load: 0.2 × 0.6 = 0.12 m², times 24.5 gives 2.94 kN.
    EXPECT_EQ(Count(text, " 0.200× 0.600 =  0.120@c;   2.94@c;"), 2);
    // With the section at the root, no formula may still subtract half the slab thickness.
    EXPECT_EQ(Count(text, "- C / 2"), 0);
    EXPECT_EQ(Count(text, "-0.100"), 0);
}

TEST_F(LTypeEdges, OverturnedWallAndShortReactionTrianglesLoadNoHeelLength)
{
    // A strong earthquake: the wall with buoyancy overturns (d < 0), the one without keeps a triangle that
    // ends under the toe.
    d.spec.seismicCoefAir = 0.5;
    d.spec.seismicCoefWater = 0.5;
    ASSERT_TRUE(testing::CalculateDesign("ltype", d, r));
    // The test depends on this state. If the reference design changes so that the wall no longer
    // overturns, it stops here and does not go on to check something else.
    ASSERT_LT(r.stability[Seismic][With].d, 0);
    int ending = 0;
    // The index runs over the cases with and without buoyancy.
    for (int b = 0; b < 2; ++b) {
        const StabilityResult& s = r.stability[Seismic][b];
        // The three-fold distance has to stay within the base, so that the reaction is a triangle
        // and the reach below has a meaning.
        ASSERT_LE(s.x3d, d.lShape.baseWidth);
        // The length of the triangle beyond the back of the wall. Below zero it ends under the toe
        // or the wall, and the heel gets no reaction. The constants are the fixture's toe and wall
        // thickness and must follow them.
        const double reach = 3 * s.d - 0.6 - 0.4;  // 3·d - b3 - b1
        if (reach < 0) {
            ++ending;
        }
    }
    // With no such case the expected counts would be zero and the checks would prove nothing.
    ASSERT_GT(ending, 0);
    const std::string text = ReportText(d, r);
    // bending and shear pass of each case whose triangle ends in front of the heel
    EXPECT_EQ(Count(text, "Text=地盤反力度の三角形分布が設計断面位置に達しないので、\n"), 2 * ending);
    EXPECT_GE(Count(text, "Text=　　　　　　　　　　 L@_{ } = 0.000 m とする。\n"), 2 * ending);
    EXPECT_EQ(Count(text, "Text=Q = 1 / 2・q@_{3}・L = 1 / 2×0.00×0.000 = 0.00 kN\n"), 2 * ending);
    EXPECT_EQ(Count(text, "Text=x = L / 3 = 0.000 / 3 = 0.000 m\n"), 2 * ending);
    // A negative length would also give a negative lever arm, which must be held at zero.
    EXPECT_EQ(Count(text, "x = L / 3 = -"), 0);
}

TEST_F(LTypeEdges, DryBackfillOfACaseWithBuoyancyIsOneLayer)
{
    // The levels are cleared before Reshape because it derives the depths from them: with level 0
    // the water surface lies at the full height, the underside of the base, and no wet layer
    // remains.
    d.lShape.backWaterNormal = d.lShape.backWaterSeismic = 0;
    Reshape(d, 0.6, 1.5, 0.5);
    ASSERT_TRUE(testing::CalculateDesign("ltype", d, r));
    const std::string text = ReportText(d, r);
    // stability, wall, heel bending and heel shear, four cases each
    EXPECT_EQ(Count(text, "Text=土圧作用面の上端土圧\n"), 4 * 4);
    // A single trapezoid replaces the dry and wet layers, so one resultant is printed per case
    // even where buoyancy is considered.
    EXPECT_EQ(Count(text, "Text=P@_{ } = 1 / 2・(p@_{1} + p@_{2})・H = "), 4 * 4);
    // The height of the trapezoid's centroid. With p1 = 0 it becomes H / 3, with p1 = p2 it
    // becomes H / 2.
    EXPECT_EQ(Count(text, "H_{0} = @frac{2・p_{1} + p_{2}}{p_{1} + p_{2}}・@frac{H}{3} = "), 4 * 4);
    // Wording of the layered form must be gone completely.
    EXPECT_EQ(Count(text, "H@_{b} = "), 0);
    EXPECT_EQ(Count(text, "水位上面での土圧"), 0);
}

TEST(ConventionalEdges, ShearCheckPrintsTheQuotientItJudges)
{
    DesignData d;
    CalcResults r;
    ASSERT_TRUE(testing::CalculateReference("ltype", "conv_14_no_toe_cohesion", d, r));
    const std::string text = ReportText(d, r);
    // 2467.0 kgf / (100.0 cm × 48.0 cm) = 0.514 kgf/cm²
    EXPECT_NE(text.find("@frac{2467.0}{100.0×48.0} = 0.51 kgf/cm^{2}"), std::string::npos);
    // The judged value must be the quotient printed just before it, rounded to the same 0.51, so
    // that the reader can follow the verdict.
    EXPECT_NE(text.find("Text=τ@_{m} = 0.51 kgf/cm@^{2} < α・τ@_{a} = "), std::string::npos);
    EXPECT_EQ(Count(text, "Text=　　　S@_{ }: 断面に作用するせん断力 (kgf)\n"), 4);
    EXPECT_EQ(Count(text, "Text=　　　M@_{ }: 断面に作用する曲げモーメント (kgf･cm)\n"), 4);
}

// The counterpart of LTypeEdges for a U-shaped section, likewise recalculated before each test so
// that design and results may be altered.
class UTypeEdges : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(testing::CalculateReference("utype", "u02_midwater_inner_cover_SI", d, r)); }
    DesignData d;
    CalcResults r;
};

TEST_F(UTypeEdges, CornerShearChecksNameTheCorner)
{
    // Only the setting changes and nothing is recalculated, so the wording has to follow the
    // setting itself. Value 3 selects the corner, where a distance from the root has no meaning
    // and must not be printed.
    d.condition.uShearPosition = 3;
    const std::string text = ReportText(d, r);
    EXPECT_EQ(Count(text, "Text=照査位置：隅角部\n"), 4);
    EXPECT_EQ(Count(text, "照査位置：付根から"), 0);
}

TEST_F(UTypeEdges, AStressAtItsLimitPassesInTheDialogTheCheckTableAndTheSummary)
{
    // The value is 0.04 above the limit but equals it as printed, so the dialog, the check table
    // and the summary all have to say OK.
    r.uGeneral[WallBase][Normal].steelStress = 160.04;  // printed 160.0, the allowable
    const ResultRow row = ResultPages(d, r)[1].rows[0];
    EXPECT_FALSE(row.cells[1].failed) << row.cells[1].text;
    EXPECT_EQ(row.verdict.text, "OK");
    const std::string text = ReportText(d, r);
    EXPECT_NE(text.find("4;鉄筋引張応力度@l;N/mm@^{2}@c;160.0@c;<@c;160.0@c;OK@c;\n"), std::string::npos);
    EXPECT_NE(text.find("4,1;;たて壁@l;55.22@c; 6.1 <  8.0@c;160.0 < 160.0@c;OK@c;\n"), std::string::npos);
}

TEST_F(UTypeEdges, UpliftFactorIsComparedWithFourThirdsAfterRounding)
{
    // 4/3 is 1.3333..., so 1.333 fails and 1.334 passes. The exact 4.0 / 3.0 set further down also
    // prints as 1.333 and yet passes, so the verdict cannot be read from the three printed
    // decimals alone.
    r.uUplift[Normal].Fs = 1.333;
    r.uUplift[Seismic].Fs = 1.334;
    std::string text = ReportText(d, r);
    EXPECT_NE(text.find("= 1.333 < @frac{4}{3}    OUT\n"), std::string::npos);
    EXPECT_NE(text.find("= 1.334 > @frac{4}{3}    OK\n"), std::string::npos);
    r.uUplift[Normal].Fs = 4.0 / 3.0;  // at its limit it passes in the report and in the dialog alike
    text = ReportText(d, r);
    EXPECT_NE(text.find("= 1.333 > @frac{4}{3}    OK\n"), std::string::npos);
    EXPECT_EQ(ResultPages(d, r)[0].rows[0].verdict.text, "OK");
    // Without an uplift force there is nothing to divide by. The line shows the fraction with 0.00
    // and the verdict OK, but no quotient.
    r.uUplift[Normal].U = 0;
    text = ReportText(d, r);
    EXPECT_NE(text.find("F_{s} = @frac{P}{U} = @frac{116.68}{0.00} > @frac{4}{3}    OK\n"), std::string::npos);
}

TEST_F(UTypeEdges, FiguresOfAFrameTwiceAsWideAsHighAreShifted)
{
    // Exactly twice the height still counts as shifted, and 0.01 more does not. The two settings
    // pin the limit from both sides, for the large figure and for the six smaller ones.
    d.uShape.frameSpan = 2 * d.uShape.frameHeight;
    std::string text = ReportText(d, r);
    EXPECT_NE(text.find("@Grap=Kutai_U.dxf;Width=180;Height=80;Left=+13;Align=left;"), std::string::npos);
    EXPECT_EQ(Count(text, "Height=70;Left=+25;Align=left;"), 6);
    d.uShape.frameSpan = 2 * d.uShape.frameHeight + 0.01;
    text = ReportText(d, r);
    EXPECT_NE(text.find("@Grap=Kutai_U.dxf;Width=180;Height=80;Align=left;"), std::string::npos);
    EXPECT_EQ(Count(text, "Height=70;Align=left;"), 6);
}

TEST_F(UTypeEdges, LoadModelLinesAddUpWithTheFrameHeight)
{
    const std::string text = ReportText(d, r);
    // 0.400 × 2.750 × 24.50 = 26.95, the result expected on the following line. The height has to
    // be the same 2.750 that the water pressure below starts from.
    EXPECT_NE(text.find("Text=側壁自重　　　 P@_{w}  = t@_{3}・H@_{2}・γ@_{c} = 0.400×2.750×24.50\n"),
              std::string::npos);
    EXPECT_NE(text.find("Text=　　　　　　　  @_{ }  = 26.95 kN/(一箇所)\n"), std::string::npos);
    EXPECT_NE(text.find("Text=外水位面　　　H@_{3} = 1.500 (m)\n"), std::string::npos);
    EXPECT_NE(text.find("Text=側壁下端水圧　q@_{5} = γ@_{w}・(H@_{2} - H@_{3}) = 9.80×(2.750 - 1.500)\n"),
              std::string::npos);
}

TEST_F(UTypeEdges, SlabWeightCountsTheHaunchesAsConcrete)
{
    // The two triangular haunches have hh·hh / 2 each, together hh·hh, and dividing by the span L
    // spreads them as extra slab thickness: 0.0225 / 3 = 0.0075 m on top of 0.500 m.
    const std::string text = ReportText(d, r);
    // 24.50 × (0.150 × 0.150 / 3.000 + 0.500) = 12.434
    EXPECT_NE(
        text.find("Text=底版自重　　　 W@_{t}  = (hh・hh / L + t@_{c})・γ@_{c} = (0.150×0.150 / 3.000 + 0.500)×24.50\n"
                  "@Font;Name=ＭＳ 明朝;FontSize=10.0;Scale=1.0;ExternalLeading=5;LeftMargin=7;UnderLine=0;"
                  "Text=　　　　　　　  @_{ }  = 12.43 kN/m@^{2}\n"),
        std::string::npos);
}

TEST_F(UTypeEdges, NomogramBlocksShowTheCoefficients)
{
    // The method is switched after the calculation, so this checks which block the report chooses.
    // The coefficients k and C must appear, and the line for the neutral axis distance must not.
    d.condition.sectionMethod = kSectionNomogram;
    const std::string text = ReportText(d, r);
    EXPECT_GT(Count(text, "Text=k = "), 0);
    EXPECT_GT(Count(text, "Text=C = M / (b・d@^{2}) = "), 0);
    EXPECT_EQ(Count(text, "圧縮縁から中立軸までの距離"), 0);
}

}  // namespace
}  // namespace ambo
