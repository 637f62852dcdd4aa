// SPDX-License-Identifier: MIT
// Both result pages of the reference designs against the texts and verdicts of an independent implementation.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>

#include "core/calc/ltype.h"
#include "core/calc/rebar_table.h"
#include "core/json/design_json.h"
#include "core/judgement/ltype_judgement.h"
#include "reference_design.h"

namespace ambo {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Runs the L-type calculation on each stored design and compares both result pages with expected
// JSON, text by text. A test parameter names one design; its .design.json is read by
// DesignFromJson, calculated by CalculateLType, and the one CalcResults then feeds
// LTypeStabilityPage and LTypeStressPage. ExpectCells does the cell and verdict comparison for
// either page, so rows of both carry their expectations in the same shape.
const fs::path kReferenceDir = fs::path(AMBO_TEST_DATA_DIR) / "reference" / "ltype";

void ExpectCells(const json& expected, const ResultRow& row, const std::string& where)
{
    // The sizes must agree before the loop, which indexes the expected arrays with the position in
    // our row.
    ASSERT_EQ(row.cells.size(), expected["cells"].size()) << where;
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
        EXPECT_EQ(row.cells[i].text, expected["cells"][i].get<std::string>()) << where << " cell " << i;
        EXPECT_EQ(row.cells[i].failed, expected["failed"][i].get<bool>()) << where << " cell " << i;
        // The reference colours a failed cell red (255) and leaves the others alone.
        EXPECT_EQ(row.cells[i].failed, expected["colours"][i] == 255) << where << " cell " << i;
    }
    EXPECT_EQ(row.verdict.text, expected["verdict"].get<std::string>()) << where;
}

class LTypeVerdicts : public ::testing::TestWithParam<std::string> {};

TEST_P(LTypeVerdicts, BothPagesMatch)
{
    const fs::path base = kReferenceDir / GetParam();
    DesignData design;
    std::string error;
    ASSERT_TRUE(DesignFromJson(testing::ReadFileBytes(base.string() + ".design.json"), design, error)) << error;
    RebarTable table;
    ASSERT_EQ(ReadRebarTable((kReferenceDir / "rebar.dat").string(), table), 0);
    auto results = std::make_unique<CalcResults>();
    // Set before the calculation receives the results: 3 for a design in conventional units,
    // otherwise 2.
    results->forceDigits = IsConventional(design) ? 3 : 2;
    CalculateLType(design, table, *results);
    const json expected = json::parse(testing::ReadFileBytes(base.string() + ".verdicts.json"));

    const json& stability = expected["stabilityPage"];
    const ResultPage first = LTypeStabilityPage(design, *results);
    EXPECT_EQ(first.title, stability["title"].get<std::string>());
    EXPECT_EQ(first.headers, stability["headers"].get<std::vector<std::string>>());
    // Fatal on a mismatch, since the loop below uses r on both lists.
    ASSERT_EQ(first.rows.size(), stability["rows"].size());
    for (std::size_t r = 0; r < first.rows.size(); ++r) {
        const json& row = stability["rows"][r];
        EXPECT_EQ(first.rows[r].label, row["label"].get<std::string>());
        ExpectCells(row, first.rows[r], first.rows[r].label);
    }

    const json& stress = expected["stressPage"];
    const ResultPage second = LTypeStressPage(design, *results);
    EXPECT_EQ(second.title, stress["title"].get<std::string>());
    EXPECT_EQ(second.headers, stress["headers"].get<std::vector<std::string>>());
    // The expected rows are nested in groups while ours form one flat list, so r runs on across
    // groups. After a group of two rows, the next group starts at r = 2.
    std::size_t r = 0;
    for (const json& group : stress["groups"]) {
        for (const json& row : group["rows"]) {
            // Stops before reading past our rows when the page has fewer than expected.
            ASSERT_LT(r, second.rows.size());
            const ResultRow& ours = second.rows[r++];
            const std::string where = ours.group + " " + ours.label;
            EXPECT_EQ(ours.group, group["label"].get<std::string>());
            EXPECT_EQ(ours.label, row["member"].get<std::string>());
            ExpectCells(row, ours, where);
            const json& values = row["values"];
            // The cell texts are rounded, so a small drift in the calculation could hide behind
            // equal texts. The unrounded values are therefore compared too, with cells 0, 1 and 2
            // holding σc, σs and τ.
            EXPECT_NEAR(ours.cells[0].value, values["sigmaC"].get<double>(), 1e-9) << where;
            EXPECT_NEAR(ours.cells[1].value, values["sigmaS"].get<double>(), 1e-9) << where;
            EXPECT_NEAR(ours.cells[2].value, values["tau"].get<double>(), 1e-9) << where;
        }
    }
    // Catches the opposite case from the bound check in the loop: rows on our page that no
    // expected row was matched with.
    EXPECT_EQ(r, second.rows.size());
}

// Each design with a .verdicts.json becomes its own test, named after the design. GoogleTest
// accepts only letters, digits and underscores there, so the file names must keep to them.
INSTANTIATE_TEST_SUITE_P(Designs, LTypeVerdicts,
                         ::testing::ValuesIn(testing::ReferenceNames("ltype", ".verdicts.json")),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace ambo
