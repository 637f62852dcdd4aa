// SPDX-License-Identifier: MIT
// The flat check list: utilisation in both directions, the governing check, and agreement with the reference pages.
#include "core/judgement/check_list.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>

#include "core/judgement/result_page.h"
#include "reference_design.h"

namespace ambo {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(CheckList, UtilisationIsOneAtTheLimitWhicheverWayTheCheckPoints)
{
    struct Case {
        bool upper;
        double value, limit, utilisation;
    };
    const Case cases[] = {
        {true, 150, 200, 0.75},   // σ / σa
        {true, -3, 200, 0},       // a stress of the other sign uses none of the allowable
        {true, 0, 0, 0},          // nothing against nothing
        {true, 1, 0, kInf},       //
        {true, kNaN, 200, kInf},  //
        {false, 1.5, 1.2, 0.8},   // Fsa / Fs
        {false, 1.2, 1.2, 1.0},   //
        {false, 0, 1.2, kInf},    // no resistance at all
        {false, -1, 1.2, kInf},   //
        {false, kInf, 1.2, 0},    // no horizontal force
    };
    for (const Case& c : cases) {
        const CellFormat format{5, 3, 5, 3};
        std::vector<ResultCell> cells;
        const ResultCell& cell = c.upper ? AddUpperLimitCell(cells, c.value, c.limit, format, true)
                                         : AddLowerLimitCell(cells, c.value, c.limit, format, true);
        EXPECT_TRUE(cell.check);
        EXPECT_DOUBLE_EQ(cell.utilisation, c.utilisation) << c.upper << " " << c.value << " " << c.limit;
    }
    std::vector<ResultCell> cells;
    EXPECT_EQ(AddFailedTextCell(cells, "合力が底版外").utilisation, kInf);
}

TEST(CheckList, AFailingCheckGovernsBeforeAnyPassingOne)
{
    const std::vector<Check> checks = {
        {"p", "a", 0, 0, 0.90, true, BarFace::None, "", "", ""},
        {"p", "b", 0, 0, 0.99, true, BarFace::None, "", "", ""},
        {"p", "c", 0, 0, 0.50, false, BarFace::None, "", "", ""},  // failed on a rounding the utilisation does not see
        {"p", "d", 0, 0, 0.99, true, BarFace::None, "", "", ""},
    };
    EXPECT_EQ(GoverningCheck(checks)->name, "c");
    EXPECT_EQ(GoverningCheck({checks[0], checks[1], checks[3]})->name, "b");  // ties go to the first
    EXPECT_EQ(GoverningCheck({}), nullptr);
    EXPECT_EQ(UtilisationText(0.874), "87 %");
    EXPECT_EQ(UtilisationText(1.1429), "114 %");
    EXPECT_EQ(UtilisationText(kInf), "∞ %");
}

TEST(CheckList, TheBasicReferenceWallIsGovernedBySeismicSliding)
{
    DesignData design;
    auto results = std::make_unique<CalcResults>();
    ASSERT_TRUE(testing::CalculateReference("ltype", "si_01_toe_heel_basic", design, *results));
    const std::vector<Check> checks = CheckList(design, *results);
    // 4 cases × (3 stability checks + 3 members × σc, σs, τ).
    EXPECT_EQ(checks.size(), 4u * (3 + 3 * 3));
    const Check* governing = GoverningCheck(checks);
    ASSERT_NE(governing, nullptr);
    // The reference page prints "1.050 < 1.2" for this case: 1.2 / 1.05 of the required factor.
    EXPECT_EQ(governing->name, "滑動 F_s 浮力有り(地震時)");
    EXPECT_FALSE(governing->passes);
    EXPECT_NEAR(governing->utilisation, 1.2 / 1.05, 1e-3);
    EXPECT_EQ(checks.front().name, "転倒 |e| 浮力有り(常時)");
    // Where the result dialog shows it: an ungrouped row labelled by its case, a grouped one by its member.
    EXPECT_EQ(checks.front().group + "|" + checks.front().label + "|" + checks.front().column,
              "|浮力有り(常時)|転倒 |e|");
    EXPECT_EQ(checks.back().group + "|" + checks.back().label + "|" + checks.back().column,
              "浮力無し(地震時)|つま先版|τ");
    EXPECT_EQ(checks.front().page, "安定計算");
    // The figures as the reference page prints them: "1.050 < 1.2", "0.026 < 0.833".
    EXPECT_EQ(governing->valueText, "1.050");
    EXPECT_EQ(governing->limitText, "1.2");
    EXPECT_EQ(checks.front().valueText, "0.026");
    EXPECT_EQ(checks.front().limitText, "0.833");
}

// The U-type page prints the uplift limit as a fraction and the conventional stresses to one decimal:
// "2.192 > 4/3", "102.3 > 80.0".
TEST(CheckList, FiguresAreTheReferencePagesTexts)
{
    DesignData design;
    auto results = std::make_unique<CalcResults>();
    ASSERT_TRUE(testing::CalculateReference("utype", "u05_conv_midwater_pos2", design, *results));
    const std::vector<Check> checks = CheckList(design, *results);
    ASSERT_GE(checks.size(), 3u);
    EXPECT_EQ(checks[0].valueText, "2.192");
    EXPECT_EQ(checks[0].limitText, "4/3");
    const auto sigmaC = std::find_if(checks.begin(), checks.end(), [](const Check& c) { return c.column == "σc"; });
    ASSERT_NE(sigmaC, checks.end());
    EXPECT_EQ(sigmaC->valueText, "102.3");
    EXPECT_EQ(sigmaC->limitText, "80.0");
    std::vector<ResultCell> cells;
    EXPECT_EQ(AddFailedTextCell(cells, "合力が底版外").valueText, "合力が底版外");
}

// Every failed cell of the reference pages is a failing check, and nothing else fails.
TEST(CheckList, FailsExactlyWhatTheReferencePagesMarkFailed)
{
    for (const std::string& kind : {std::string("ltype"), std::string("utype")}) {
        for (const std::string& name : testing::ReferenceNames(kind, ".verdicts.json")) {
            DesignData design;
            auto results = std::make_unique<CalcResults>();
            ASSERT_TRUE(testing::CalculateReference(kind, name, design, *results)) << name;
            const auto expected = nlohmann::json::parse(testing::ReadFileBytes(
                std::string(AMBO_TEST_DATA_DIR) + "/reference/" + kind + "/" + name + ".verdicts.json"));
            std::size_t failedCells = 0;
            const std::function<void(const nlohmann::json&)> count = [&](const nlohmann::json& node) {
                if (node.is_object() && node.contains("failed")) {
                    for (const auto& f : node["failed"])
                        failedCells += f.get<bool>() ? 1 : 0;
                    return;
                }
                if (node.is_object() && node.contains("red")) {  // the uplift page's one cell
                    failedCells += node["red"].get<bool>() ? 1 : 0;
                    return;
                }
                if (node.is_structured())
                    for (const auto& child : node)
                        count(child);
            };
            count(expected);
            std::size_t failing = 0;
            for (const Check& check : CheckList(design, *results))
                failing += check.passes ? 0 : 1;
            EXPECT_EQ(failing, failedCells) << name;
        }
    }
}

// A check's value changes with the bars it names and with no others: what lets a search choose each face's bars
// on its own.
TEST(CheckList, EachCheckDependsOnlyOnTheBarsItNames)
{
    const std::pair<BarFace, RebarRecord DesignData::*> faces[] = {{BarFace::Wall, &DesignData::rebarWall},
                                                                   {BarFace::BaseTop, &DesignData::rebarBaseTop},
                                                                   {BarFace::BaseBottom, &DesignData::rebarBaseBottom}};
    for (const std::string& kind : {std::string("ltype"), std::string("utype")}) {
        for (const std::string& name : testing::ReferenceNames(kind, ".design.json")) {
            // U-type: the slab centre's hogging check left out, shown, and the centre sagging under full inner water.
            for (const int variant : {0, 1, 2}) {
                if (variant > 0 && kind != "utype")
                    continue;
                SCOPED_TRACE(name + " variant " + std::to_string(variant));
                DesignData design;
                ASSERT_TRUE(testing::LoadReferenceDesign(kind, name, design));
                if (variant == 1)
                    design.condition.uSkipBaseOuterTension = 0;
                if (variant == 2) {
                    design.uShape.innerWaterNormal = design.uShape.innerWaterSeismic = design.uShape.wallHeight;
                    design.uShape.earthCover = 0;
                }
                auto results = std::make_unique<CalcResults>();
                DesignData calculated = design;
                ASSERT_TRUE(testing::CalculateDesign(kind, calculated, *results));
                const std::vector<Check> base = CheckList(calculated, *results);
                const bool sags =
                    std::any_of(base.begin(), base.end(), [](const Check& c) { return c.bars == BarFace::BaseTop; });
                EXPECT_TRUE(variant != 2 || sags) << "the slab centre does not sag";
                for (const auto& [face, bars] : faces) {
                    DesignData changed = design;
                    changed.*bars = {32, 125, (design.*bars).cover};
                    ASSERT_TRUE(testing::CalculateDesign(kind, changed, *results));
                    const std::vector<Check> checks = CheckList(changed, *results);
                    ASSERT_EQ(checks.size(), base.size());
                    bool anyChanged = false, anyNamed = false;
                    for (std::size_t i = 0; i < checks.size(); ++i) {
                        EXPECT_EQ(checks[i].bars, base[i].bars) << checks[i].name;
                        anyNamed |= checks[i].bars == face;
                        if (checks[i].value == base[i].value)
                            continue;
                        anyChanged = true;
                        EXPECT_EQ(checks[i].bars, face) << checks[i].name;
                    }
                    EXPECT_EQ(anyChanged, anyNamed) << static_cast<int>(face);
                }
            }
        }
    }
}

// A study's columns: every design's checks appear among them, in the same order, and under the same key with
// their texts or without.
TEST(CheckList, EveryCheckHoldsTheChecksOfEachDesignInOrder)
{
    std::size_t designs = 0;
    for (const std::string& kind : {std::string("ltype"), std::string("utype")}) {
        for (const std::string& name : testing::ReferenceNames(kind, ".design.json")) {
            DesignData design;
            auto results = std::make_unique<CalcResults>();
            ASSERT_TRUE(testing::CalculateReference(kind, name, design, *results)) << name;
            const std::vector<Check> every = EveryCheck(design);
            EXPECT_EQ(every.size(), kind == "ltype" ? 4u * (3 + 3 * 3) : 2u * (1 + 3 + 3 + 2)) << name;
            auto column = every.begin();
            const std::vector<Check> checks = CheckList(design, *results);
            for (const Check& check : checks) {
                while (column != every.end() && (column->page != check.page || column->name != check.name))
                    ++column;
                ASSERT_NE(column, every.end()) << name << ": " << check.name;
                EXPECT_EQ(column->key, check.key) << name << ": " << check.name;
                ++column;
            }
            for (auto a = every.begin(); a != every.end(); ++a)
                for (auto b = every.begin(); b != a; ++b)
                    EXPECT_NE(a->key, b->key) << name << ": " << a->name << " and " << b->name;
            // Without the texts: the same checks, bit for bit, known by their keys alone.
            const std::vector<Check> values = CheckList(design, *results, PageDetail::ValuesOnly);
            ASSERT_EQ(values.size(), checks.size()) << name;
            // Written over a longer list with texts, as a study reuses one: a new list's checks, nothing left over.
            std::vector<Check> reused = every;
            CheckListInto(design, *results, PageDetail::ValuesOnly, reused);
            ASSERT_EQ(reused.size(), checks.size()) << name;
            for (std::size_t i = 0; i < checks.size(); ++i) {
                const Check &full = checks[i], &bare = values[i];
                EXPECT_EQ(std::memcmp(&reused[i].value, &bare.value, sizeof(double)), 0) << name << ": " << full.name;
                EXPECT_EQ(reused[i].key, bare.key) << name << ": " << full.name;
                EXPECT_TRUE(reused[i].name.empty() && reused[i].valueText.empty()) << name << ": " << full.name;
                EXPECT_EQ(std::memcmp(&bare.value, &full.value, sizeof(double)), 0) << name << ": " << full.name;
                EXPECT_EQ(std::memcmp(&bare.limit, &full.limit, sizeof(double)), 0) << name << ": " << full.name;
                EXPECT_EQ(std::memcmp(&bare.utilisation, &full.utilisation, sizeof(double)), 0) << name;
                EXPECT_EQ(bare.passes, full.passes) << name << ": " << full.name;
                EXPECT_EQ(bare.bars, full.bars) << name << ": " << full.name;
                EXPECT_EQ(bare.key, full.key) << name << ": " << full.name;
                EXPECT_TRUE(bare.page.empty() && bare.name.empty() && bare.group.empty() && bare.label.empty() &&
                            bare.column.empty())
                    << name << ": " << full.name;
            }
            ++designs;
        }
    }
    EXPECT_GE(designs, 9u);
}

}  // namespace
}  // namespace ambo
