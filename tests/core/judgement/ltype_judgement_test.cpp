// SPDX-License-Identifier: MIT
// The texts, red cells and verdicts the result dialog shows for an L-type wall.
#include "core/judgement/ltype_judgement.h"

#include <gtest/gtest.h>

#include <memory>

namespace ambo {
namespace {

// Starts every test from a wall whose stability figures all lie within the limits, so a test
// overwrites only the case it judges. GoogleTest builds a new fixture for each test, so these
// changes never reach the next one.
class LTypeJudgement : public ::testing::Test {
protected:
    void SetUp() override
    {
        design.lShape.heelLength = 1.5;
        design.lShape.toeLength = 0.6;
        design.lShape.baseWidth = 2.5;
        design.allowNormal = {8, 160, 0.39, 300, 1.5, 1.2};
        // The seismic condition takes its sliding factor from the fifth figure, 1.2, with buoyancy
        // too; the sixth stays 0 because only the normal condition is expected to show a separate
        // buoyant factor.
        design.allowSeismic = {12, 300, 0.58, 450, 1.2, 0};
        // The third figure is the eccentricity, held against the second; the fourth is the sliding
        // factor, and the last two are the reactions at the two ends.
        for (auto& byBuoyancy : results->stability)
            for (StabilityResult& s : byBuoyancy)
                s = {1.25, 0.833, 0.1, 2.0, 3.75, 100, 50};
    }

    DesignData design;
    std::unique_ptr<CalcResults> results = std::make_unique<CalcResults>();
};

TEST_F(LTypeJudgement, StabilityRowsInCaseOrderWithTheirTexts)
{
    // The array is indexed by condition first, but the page runs through both conditions of one
    // buoyancy before the next, so this record appears in row 1, not row 2.
    results->stability[Seismic][With] = {1.8, 0.833, -0.5, 1.05, 5.4, 40, 122.84};
    const ResultPage page = LTypeStabilityPage(design, *results);
    EXPECT_EQ(page.title, "安定計算");
    ASSERT_EQ(page.headers.size(), 5u);
    EXPECT_EQ(page.headers[3], "地盤反力(kN/m^2)\nq          q_a");
    ASSERT_EQ(page.rows.size(), 4u);
    EXPECT_EQ(page.rows[0].label, "浮力有り(常時)");
    EXPECT_EQ(page.rows[1].label, "浮力有り(地震時)");
    EXPECT_EQ(page.rows[2].label, "浮力無し(常時)");
    EXPECT_EQ(page.rows[3].label, "浮力無し(地震時)");

    const ResultRow& normal = page.rows[0];
    EXPECT_EQ(normal.cells[0].text, "0.100 < 0.833");
    EXPECT_EQ(normal.cells[1].text, "2.000 > 1.2");  // the buoyant factor of the normal condition
    EXPECT_EQ(normal.cells[2].text, "100.00 < 300.00");
    EXPECT_EQ(normal.verdict.text, "OK");

    // A negative eccentricity is judged by its size; the larger reaction is shown.
    const ResultRow& seismic = page.rows[1];
    EXPECT_EQ(seismic.cells[0].text, "0.500 < 0.833");
    EXPECT_EQ(seismic.cells[1].text, "1.050 < 1.2");
    EXPECT_TRUE(seismic.cells[1].failed);
    EXPECT_EQ(seismic.cells[2].text, "122.84 < 450.00");
    EXPECT_EQ(seismic.verdict.text, "OUT");
    EXPECT_FALSE(seismic.verdict.failed);  // the verdict is never red

    EXPECT_EQ(page.rows[2].cells[1].text, "2.000 > 1.5");
}

TEST_F(LTypeJudgement, ValuesAtTheirLimitsPass)
{
    // Each figure equals its limit: |-0.3| against 0.3, 1.2 against the buoyant factor 1.2, and
    // 300 against 300. Equality passes in both directions, and the sign printed is that of a pass,
    // even between equal numbers.
    results->stability[Normal][With] = {1.25, 0.3, -0.3, 1.2, 3.75, 300, 10};
    const ResultRow row = LTypeStabilityPage(design, *results).rows[0];
    EXPECT_EQ(row.cells[0].text, "0.300 < 0.300");
    EXPECT_EQ(row.cells[1].text, "1.200 > 1.2");
    EXPECT_EQ(row.cells[2].text, "300.00 < 300.00");
    EXPECT_EQ(row.verdict.text, "OK");
}

TEST_F(LTypeJudgement, ExceededLimitsAreRed)
{
    // Here the larger reaction is the second one, and the factor 1.0 falls short of 1.5, the limit
    // without buoyancy, so all three cells fail.
    results->stability[Normal][Without] = {1.25, 0.3, -0.5, 1.0, 3.75, 20, 301.5};
    const ResultRow row = LTypeStabilityPage(design, *results).rows[2];
    EXPECT_EQ(row.cells[0].text, "0.500 > 0.300");
    EXPECT_EQ(row.cells[2].text, "301.50 > 300.00");
    for (const ResultCell& cell : row.cells)
        EXPECT_TRUE(cell.failed);
    EXPECT_EQ(row.verdict.text, "OUT");
}

TEST_F(LTypeJudgement, MemberRowsFollowTheShape)
{
    struct Case {
        double heel, toe;
        std::vector<std::string> members;
    };
    // The last case keeps a toe row although both lengths are zero: the toe slab is left out only
    // when its length is zero and there is a heel.
    const Case cases[] = {
        {1.5, 0.6, {"たて壁", "かかと版", "つま先版"}},
        {1.5, 0.0, {"たて壁", "かかと版"}},
        {0.0, 0.6, {"たて壁", "つま先版"}},
        {0.0, 0.0, {"たて壁", "つま先版"}},
    };
    for (const Case& c : cases) {
        design.lShape.heelLength = c.heel;
        design.lShape.toeLength = c.toe;
        const ResultPage page = LTypeStressPage(design, *results);
        ASSERT_EQ(page.rows.size(), 4 * c.members.size());
        // Members cycle within each load case, so the label follows from the remainder: with three
        // members, row 4 gives 4 % 3 = 1, the heel slab of the second case.
        for (std::size_t i = 0; i < page.rows.size(); ++i)
            EXPECT_EQ(page.rows[i].label, c.members[i % c.members.size()]) << c.heel << " " << c.toe;
        EXPECT_EQ(page.rows.back().group, "浮力無し(地震時)");
    }
}

TEST_F(LTypeJudgement, SiRowsShowTheGeneralRecord)
{
    results->wallGeneral[Normal][With] = {0, 0, 0, 0, 0, 16, 250, 0, 152.5, 3.4, 0.11, 0};
    // A decoy: 9.9 would exceed the allowable 8 and turn the verdict to OUT if the page read this
    // record in SI units.
    results->wallNomogram[Normal][With].concreteStress = 9.9;
    results->wallGeneral[Seismic][With] = {0, 0, 0, 0, 0, 16, 250, 0, 300.5, 12.5, 0.6, 0};
    const ResultPage page = LTypeStressPage(design, *results);
    EXPECT_EQ(page.headers[2], "圧縮応力度\n(N/mm^2)\nσ_c          σ_ca");
    const ResultRow& normal = page.rows[0];
    EXPECT_EQ(normal.group, "浮力有り(常時)");
    EXPECT_EQ(normal.cells[0].text, " 3.4 <  8.0");
    EXPECT_EQ(normal.cells[1].text, "152.5 < 160.0");
    EXPECT_EQ(normal.cells[2].text, "0.11 < 0.39");
    EXPECT_EQ(normal.verdict.text, "OK");
    // With heel and toe both present each case takes three rows, so row 3 is the wall of the
    // second case, seismic with buoyancy.
    const ResultRow& seismic = page.rows[3];
    EXPECT_EQ(seismic.cells[0].text, "12.5 > 12.0");
    EXPECT_EQ(seismic.cells[1].text, "300.5 > 300.0");
    EXPECT_EQ(seismic.cells[2].text, "0.60 > 0.58");
    EXPECT_EQ(seismic.verdict.text, "OUT");
}

TEST_F(LTypeJudgement, ConventionalRowsShowTheNomogramRecordTimesAHundred)
{
    design.condition.unitSystem = 1;
    // The allowables are already in the units of the page and are not scaled; only the calculated
    // stresses are multiplied, as 0.85 × 100 = 85.0 against 80.0.
    design.allowNormal = {80, 1600, 3.9, 30, 1.5, 1.2};
    results->wallNomogram[Normal][With].concreteStress = 0.85;
    results->wallNomogram[Normal][With].steelStress = 7.177;
    results->wallNomogram[Normal][With].shearStress = 0.0108;
    results->wallGeneral[Normal][With].concreteStress = 0.5;
    const ResultPage page = LTypeStressPage(design, *results);
    EXPECT_EQ(page.headers[4], "せん断応力度\n(kgf/cm^2)\nτ          τ_a");
    const ResultRow& row = page.rows[0];
    EXPECT_EQ(row.cells[0].text, "85.0 > 80.0");
    EXPECT_EQ(row.cells[1].text, " 717.7 < 1600.0");
    EXPECT_EQ(row.cells[2].text, "1.08 < 3.90");
    // The cell keeps the scaled number as well as its text, so value and limit share one unit.
    EXPECT_DOUBLE_EQ(row.cells[0].value, 85.0);
    EXPECT_EQ(LTypeStabilityPage(design, *results).headers[3], "地盤反力(tf/m^2)\nq          q_a");
}

TEST_F(LTypeJudgement, SlabShearComesFromTheCheckAtHalfTheThickness)
{
    // 0.5 would fail against 0.39, so a passing heel cell proves that the separate shear check
    // replaces the general figure even when it is smaller.
    results->heelGeneral[Normal][With].shearStress = 0.5;
    // The tiny excess matters: the double nearest to 0.045 lies just below it and would print as
    // 0.04, while this one rounds up to 0.05.
    results->heelShearCheck[Normal][With].shearStress = 0.04500000000000001;  // as RoundTo leaves 0.045
    results->toeGeneral[Normal][With].shearStress = 0.2;
    // A negative check value is not shown; the toe row falls back to the 0.2 of the general
    // record.
    results->toeShearCheck[Normal][With].shearStress = -0.01;
    const ResultPage page = LTypeStressPage(design, *results);
    const ResultRow& heel = page.rows[1];
    EXPECT_EQ(heel.cells[2].text, "0.05 < 0.39");
    EXPECT_FALSE(heel.cells[2].failed);
    const ResultRow& toe = page.rows[2];
    EXPECT_EQ(toe.cells[2].text, "0.20 < 0.39");
}

TEST(ResultPageText, PrintsHeadersRowsAndMarksFailedCells)
{
    ResultPage page;
    page.title = "安定計算";
    page.headers = {"荷重ケース", "転倒(m)\n|e|  e_a", "判定"};
    ResultRow row;
    row.label = "浮力有り(常時)";
    AddUpperLimitCell(row.cells, 0.5, 0.3, {5, 3, 5, 3}, false);
    row.verdict = Verdict(row.cells);
    page.rows.push_back(row);
    // Columns are padded by display width, a Japanese character counting as two: the case label
    // takes 6 × 2 + 2 = 14, as does the failed cell with its asterisk. A header with fewer lines
    // than the others leaves its column blank, and the last column gets no trailing spaces.
    EXPECT_EQ(ResultPageText(page), "安定計算\n"
                                    "荷重ケース     | 転倒(m)        | 判定\n"
                                    "               | |e|  e_a       |\n"
                                    "--------------------------------------\n"
                                    "浮力有り(常時) | 0.500 > 0.300* | OUT\n");
}

}  // namespace
}  // namespace ambo
