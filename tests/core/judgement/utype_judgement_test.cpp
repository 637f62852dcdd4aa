// SPDX-License-Identifier: MIT
// Both U-type result pages: the reference designs against the texts and verdicts of an independent
// implementation, and the cases at the limits.
#include "core/judgement/utype_judgement.h"

#include "core/calc/utype.h"
#include "core/json/design_json.h"
#include "core/store/calc_errors.h"
#include "reference_design.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <sstream>

namespace ambo {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Judges the two U-type pages in two ways. Reference designs go through Calculate, which lets
// CalculateUType run with stored solver output, and the resulting CalcResults is compared with
// expected JSON on both pages and for SlabCentreChecked. The remaining tests run no calculation:
// they fill in a few result fields by hand and check the exact texts, failed flags and verdicts
// that a page makes of them.
const fs::path kReference = fs::path(AMBO_TEST_DATA_DIR) / "reference" / "utype";

// The calculation with the reference solver output in place of ours, so that the pages are judged on the
// same member forces.
void Calculate(const std::string& name, DesignData& design, CalcResults& results)
{
    std::string error;
    // Calculate returns void and hands its results back through references because the ASSERT
    // macros leave the enclosing function without a value.
    ASSERT_TRUE(DesignFromJson(testing::ReadFileBytes(kReference / (name + ".design.json")), design, error)) << error;
    RebarTable table;
    ASSERT_EQ(ReadRebarTable((kReference / "rebar.dat").string(), table), 0);
    // Must be set before CalculateUType is handed the results.
    results.forceDigits = IsConventional(design) ? 3 : 2;
    CalcErrors errors;
    // Counts the solver calls: the first gets the normal output, a later one the seismic output.
    // This relies on CalculateUType solving the normal condition first; with the order swapped,
    // each condition would be judged on the other's forces.
    int run = 0;
    CalculateUType(design, table, results, errors, {}, [&](const std::string& control) {
        // The control file names the solver's input on its first line and its output on the
        // second. The input name is read just to reach the second line.
        std::istringstream lines(testing::ReadFileBytes(control));
        std::string input, output;
        std::getline(lines, input);
        std::getline(lines, output);
        // The stored output is put where the calculation will look for the solver's. Without an
        // overwrite option copy_file throws if the target exists, so each call needs an output
        // path that is still free.
        fs::copy_file(kReference / (name + ".TrabexOut_" + (run++ == 0 ? "normal" : "seismic") + ".dat"), output);
        return true;
    });
    // An error recorded by the calculation stops here, before half-filled results could be
    // compared.
    ASSERT_FALSE(errors.Failed());
}

class UTypeVerdicts : public ::testing::TestWithParam<std::string> {};

TEST_P(UTypeVerdicts, BothPagesMatch)
{
    DesignData design;
    auto results = std::make_unique<CalcResults>();
    Calculate(GetParam(), design, *results);
    const json expected = json::parse(testing::ReadFileBytes(kReference / (GetParam() + ".verdicts.json")));

    const ResultPage uplift = UTypeUpliftPage(design, *results);
    EXPECT_EQ(uplift.title, "浮き上がり計算");
    // Both counts must agree before the loop pairs the rows by position.
    ASSERT_EQ(uplift.rows.size(), expected["upliftPage"].size());
    for (std::size_t r = 0; r < uplift.rows.size(); ++r) {
        const json& row = expected["upliftPage"][r];
        const ResultRow& ours = uplift.rows[r];
        EXPECT_EQ(ours.label, row["label"].get<std::string>());
        // An uplift row has a single cell that holds the safety factor and its limit in one text.
        ASSERT_EQ(ours.cells.size(), 1u);
        EXPECT_EQ(ours.cells[0].text, row["text"].get<std::string>());
        EXPECT_EQ(ours.cells[0].failed, row["red"].get<bool>());
        EXPECT_EQ(ours.verdict.text, row["verdict"].get<std::string>());
    }

    const ResultPage stress = UTypeStressPage(design, *results);
    EXPECT_EQ(stress.title, "応力度計算");
    ASSERT_EQ(stress.rows.size(), expected["stressPage"].size());
    for (std::size_t r = 0; r < stress.rows.size(); ++r) {
        const json& row = expected["stressPage"][r];
        const ResultRow& ours = stress.rows[r];
        const std::string where = ours.group + " " + ours.label;
        // The JSON names the condition in English and the page shows it in Japanese; whatever is
        // not "Normal" counts as seismic.
        EXPECT_EQ(ours.group, row["condition"] == "Normal" ? "常時" : "地震時") << where;
        EXPECT_EQ(ours.label, row["label"].get<std::string>()) << where;
        ASSERT_EQ(ours.cells.size(), 3u);
        // The order of the keys is the order of the cells, so i serves for the key, the cell and
        // the entry in the expected "failed" array.
        const char* keys[] = {"sigmaC", "sigmaS", "tau"};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(ours.cells[i].text, row[keys[i]].get<std::string>()) << where;
            EXPECT_EQ(ours.cells[i].failed, row["failed"][i].get<bool>()) << where;
        }
        EXPECT_EQ(ours.verdict.text, row["verdict"].get<std::string>()) << where;
    }
    // Whether the slab centre is checked is decided per load condition, since it depends on the
    // moment found for that condition. The expected value is stored as an integer.
    for (LoadCondition c : {Normal, Seismic})
        EXPECT_EQ(SlabCentreChecked(design, *results, c),
                  expected["slabCentreChecked"][c == Normal ? "Normal" : "Seismic"].get<int>());
}

INSTANTIATE_TEST_SUITE_P(Designs, UTypeVerdicts,
                         ::testing::ValuesIn(testing::ReferenceNames("utype", ".verdicts.json")),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(UTypeUpliftPage, NoBackWaterPassesAndFsOf1333Fails)
{
    DesignData design;
    auto results = std::make_unique<CalcResults>();
    // With zero as the second value the page reports no outside water and the row is OK, although
    // Fs is 0 here and would fail if it were compared with 4/3.
    results->uUplift[Normal] = {100, 0, 0};
    // 133.3 / 100 = 1.333 lies just under 4/3 = 1.33333…, so it fails even though the limit
    // rounded to three decimals would look the same.
    results->uUplift[Seismic] = {133.3, 100, 1.333};
    const ResultPage page = UTypeUpliftPage(design, *results);
    EXPECT_EQ(page.headers, (std::vector<std::string>{"荷重ケース", "浮き上がり\nF_s          F_s_a", "判定"}));
    EXPECT_EQ(page.rows[0].cells[0].text, "外水位なし");
    EXPECT_EQ(page.rows[0].verdict.text, "OK");
    EXPECT_EQ(page.rows[1].cells[0].text, "1.333 < 4/3");
    EXPECT_TRUE(page.rows[1].cells[0].failed);
    EXPECT_EQ(page.rows[1].verdict.text, "OUT");
    // Only Fs changes while the other two values still give 1.333, so the new text shows that the
    // page uses the stored Fs and does not divide again.
    results->uUplift[Seismic].Fs = 1.334;
    EXPECT_EQ(UTypeUpliftPage(design, *results).rows[1].cells[0].text, "1.334 > 4/3");
}

TEST(UTypeStressPage, ConventionalStressesAreShownPerSquareCentimetre)
{
    DesignData design;
    design.condition.unitSystem = static_cast<std::int32_t>(UnitSystem::Conventional);
    // The allowable stresses are already in the unit the page shows, so they are printed as given:
    // 80.0, 1600.0 and 3.90.
    design.allowNormal = {80, 1600, 3.9, 0, 0, 0};
    auto results = std::make_unique<CalcResults>();
    // The stored conventional stresses are multiplied by 100 for the page: 0.85 becomes 85.0,
    // 16.001 becomes 1600.1 and 0.0391 becomes 3.91. Each of the three lies just over its
    // allowable or clearly above it, so the row shows ">" throughout.
    results->uNomogram[WallBase][Normal].concreteStress = 0.85;
    results->uNomogram[WallBase][Normal].steelStress = 16.001;
    // Shear comes from WallShear while the other two stresses come from WallBase, yet they share
    // row 0. One row of the page can thus draw on two checked positions.
    results->uNomogram[WallShear][Normal].shearStress = 0.0391;
    results->uNomogram[SlabCentre][Normal].steelStress = 1.5;
    results->uGeneral[WallBase][Normal].concreteStress = 99;  // not what the conventional page shows
    const ResultPage page = UTypeStressPage(design, *results);
    EXPECT_EQ(page.headers[2], "圧縮応力度\n(kgf/cm^2)\nσ_c          σ_ca");
    // Three rows for each of the two load conditions, normal first, so rows 2 and 5 are the slab
    // centres.
    ASSERT_EQ(page.rows.size(), 6u);
    EXPECT_EQ(page.rows[0].cells[0].text, "85.0 > 80.0");
    EXPECT_TRUE(page.rows[0].cells[0].failed);
    EXPECT_EQ(page.rows[0].cells[1].text, "1600.1 > 1600.0");
    EXPECT_EQ(page.rows[0].cells[2].text, "3.91 > 3.90");
    // The slab centre (zero moment counts as inner tension, so it is checked) has the wider steel format.
    EXPECT_EQ(page.rows[2].cells[1].text, " 150.0 < 1600.0");
    // No shear stress is judged at the slab centre, so its third cell holds a dash instead of a
    // comparison.
    EXPECT_EQ(page.rows[2].cells[2].text, "-");
}

TEST(UTypeStressPage, SlabCentreWithOuterTensionIsLeftOutWhenTheConditionSaysSo)
{
    DesignData design;
    // The flag alone leaves nothing out; the moment at the slab centre must also be negative, as
    // the two conditions below show.
    design.condition.uSkipBaseOuterTension = 1;
    design.uShape.frameSpan = 3;
    auto results = std::make_unique<CalcResults>();
    // Member 1 gets three points, the middle one at x = 1.5, which is half of the span of 3. Its
    // moment of -2 means outer tension. Only the seismic record is filled, so the normal condition
    // keeps a zero moment and stays checked.
    FrameResultRecord& r = results->frameResults[Seismic];
    r.pointCount[1] = 3;
    r.x[1][1] = 1.5;
    r.x[1][2] = 3;
    r.M[1][1] = -2;
    const ResultPage page = UTypeStressPage(design, *results);
    const ResultRow& normal = page.rows[2];
    // The normal row is still judged: a stress of 0 against an allowable of 0 is written with "<",
    // because equality is within the limit.
    EXPECT_EQ(normal.cells[0].text, " 0.0 <  0.0");
    const ResultRow& seismic = page.rows[5];
    EXPECT_EQ(seismic.label, "底版中央");
    // A row that is left out keeps its label, but its cells and verdict are dashes and no cell is
    // marked failed, so it cannot be read as OK or OUT.
    for (const ResultCell& cell : seismic.cells) {
        EXPECT_EQ(cell.text, "-");
        EXPECT_FALSE(cell.failed);
    }
    EXPECT_EQ(seismic.verdict.text, "-");
}

}  // namespace
}  // namespace ambo
