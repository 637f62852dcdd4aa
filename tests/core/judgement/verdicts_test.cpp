// SPDX-License-Identifier: MIT
// The verdict of each check at its limit, just past it, and on values that are not finite numbers.
#include "core/judgement/verdicts.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "core/calc/driver.h"
#include "core/json/design_json.h"
#include "core/judgement/result_pages.h"
#include "core/store/calc_errors.h"
#include "reference_design.h"

namespace ambo {
namespace {

// Drives the pass functions at their limit, just past it and with NaN or infinity, then checks
// that the dialog pages apply the same rule to their cells and rows. kChecks gives functions of
// different shapes one common signature, so the first two tests can loop over them.
// ExpectNoNonFiniteCellPasses walks the pages of a calculated design and counts the non-finite
// cells; one caller needs that count to be above zero, the other needs it to be zero.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct Check {
    const char* name;
    // A std::function, so that plain functions and the adapting lambdas of the table fit the same
    // field.
    std::function<bool(double value, double limit)> passes;
    double limit;
    double atLimit;    // passes: the limit itself, or a value printed as the limit
    double pastLimit;  // fails: the nearest printed value on the wrong side
};

// The safe side differs by row: eccentricity, bearing, stress and shear must not exceed the limit,
// while sliding and uplift must not fall below it. Stress is judged as printed with one decimal,
// so 160.04 counts as 160.0 and passes while 160.05 counts as 160.1 and fails; shear does the same
// with two decimals. The bearing lambda fixes the resultant at 1.0 on a base of 2.5, and the
// uplift lambda ignores the limit it is given.
const Check kChecks[] = {
    {"eccentricity", EccentricityPasses, 0.833, -0.833, 0.834},
    {"sliding", SlidingPasses, 1.5, 1.5, 1.499},
    {"bearing", [](double q, double qa) { return BearingPasses(q, qa, 1.0, 2.5); }, 300, 300, 300.01},
    {"stress", StressPasses, 160, 160.04, 160.05},
    {"shear", ShearPasses, 0.39, 0.394, 0.395},
    {"uplift", [](double fs, double) { return UpliftPasses(fs); }, 4.0 / 3.0, 4.0 / 3.0, 1.333},
};

TEST(Verdicts, AValueAtItsLimitPassesAndOnePastItFails)
{
    for (const Check& c : kChecks) {
        EXPECT_TRUE(c.passes(c.atLimit, c.limit)) << c.name;
        EXPECT_FALSE(c.passes(c.pastLimit, c.limit)) << c.name;
    }
}

TEST(Verdicts, NothingThatIsNotAFiniteNumberPasses)
{
    for (const Check& c : kChecks) {
        // A bare comparison is not enough here. NaN fails one by itself, but -infinity is below an
        // upper limit, +infinity is above a lower one, and an infinite limit would let a finite
        // value through.
        for (double bad : {kNaN, kInf, -kInf}) {
            EXPECT_FALSE(c.passes(bad, c.limit)) << c.name << " value " << bad;
            if (std::string(c.name) != "uplift") {  // its limit is fixed
                EXPECT_FALSE(c.passes(c.atLimit, bad)) << c.name << " limit " << bad;
            }
        }
    }
    // The table's bearing entry fixes the last two arguments, so the loop never makes them
    // non-finite; these two calls do.
    EXPECT_FALSE(BearingPasses(100, 300, kNaN, 2.5));
    EXPECT_FALSE(BearingPasses(100, 300, 1.0, kInf));
}

TEST(Verdicts, TheResultantMustActOnTheBase)
{
    // Both edges of the base belong to it: 0 and the full length 2.5 pass, a thousandth beyond
    // either fails.
    EXPECT_TRUE(ResultantWithinBase(0, 2.5));
    EXPECT_TRUE(ResultantWithinBase(2.5, 2.5));
    EXPECT_FALSE(ResultantWithinBase(-0.001, 2.5));
    EXPECT_FALSE(ResultantWithinBase(2.501, 2.5));
    // A bearing value of 0 is far below 300 and would pass on its own, so the position of the
    // resultant has to decide.
    EXPECT_FALSE(BearingPasses(0, 300, -0.1, 2.5)) << "q2 = 0 of a resultant in front of the toe";
}

// Every cell of both dialog pages that shows a value which is not a finite number is failed, and its row OUT.
void ExpectNoNonFiniteCellPasses(const DesignData& design, const CalcResults& results, int& nonFinite)
{
    for (const ResultPage& page : ResultPages(design, results)) {
        for (const ResultRow& row : page.rows) {
            for (const ResultCell& cell : row.cells) {
                // The number behind the cell is tested, not its text. The counter is added to and
                // not reset, so the caller must start it at zero.
                if (!std::isfinite(cell.value)) {
                    ++nonFinite;
                    EXPECT_TRUE(cell.failed) << page.title << " " << row.group << " " << row.label << ": " << cell.text;
                    EXPECT_EQ(row.verdict.text, "OUT") << page.title << " " << row.label;
                }
            }
        }
    }
}

TEST(Verdicts, NonFiniteResultsAreFailedInTheDialog)
{
    for (const char* kind : {"ltype", "utype"}) {
        SCOPED_TRACE(kind);
        DesignData design;
        auto results = std::make_unique<CalcResults>();
        const std::string name = std::string(kind) == "ltype" ? "si_01_toe_heel_basic" : "u02_midwater_inner_cover_SI";
        // A complete calculation comes first so that the pages are built from an ordinary design;
        // the loops below then overwrite only the results.
        ASSERT_TRUE(testing::CalculateReference(kind, name, design, *results));
        for (auto& byBuoyancy : results->stability)
            for (StabilityResult& s : byBuoyancy)
                s = {kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN};
        // Infinity here and NaN in the other records, so that both kinds of non-finite value are
        // put in.
        for (auto& byBuoyancy : results->wallGeneral)
            for (GeneralStressRecord& g : byBuoyancy)
                g.concreteStress = g.steelStress = g.shearStress = kInf;
        for (auto& byCondition : results->uGeneral)
            for (GeneralStressRecord& g : byCondition)
                g.concreteStress = g.steelStress = g.shearStress = kNaN;
        for (UpliftCheckRecord& u : results->uUplift)
            u.Fs = kNaN;
        int nonFinite = 0;
        ExpectNoNonFiniteCellPasses(design, *results, nonFinite);
        // Guards against an empty proof: if no overwritten value reached a page, the helper would
        // have had nothing to check and would pass.
        EXPECT_GT(nonFinite, 0);
        // On the first page each row must be OUT, including a row whose own cells might not have
        // been counted above.
        for (const ResultRow& row : ResultPages(design, *results)[0].rows)
            EXPECT_EQ(row.verdict.text, "OUT") << row.label;
    }
}

TEST(Verdicts, ANegativeRebarPitchInAJsonDesignIsNeverJudgedOk)
{
    nlohmann::json j = nlohmann::json::parse(
        testing::ReadFileBytes(AMBO_TEST_DATA_DIR "/reference/ltype/si_01_toe_heel_basic.design.json"));
    // The negative pitch gets through DesignFromJson, as the assertion below requires, so it is
    // the calculation that has to stop it.
    j["rebarWall"]["pitch"] = -250;
    DesignData design;
    std::string error;
    ASSERT_TRUE(DesignFromJson(j.dump(), design, error)) << error;
    auto results = std::make_unique<CalcResults>();
    CalcErrors errors;
    CalcOptions options;
    options.programFolder = AMBO_PROGRAM_DIR;
    RunCalculation(design, *results, errors, options);
    // The run fails (8003) and keeps none of its values, so no page has a value that is not finite to judge.
    EXPECT_TRUE(errors.Failed());
    // The count must stay at zero here, the reverse of the previous test: the pages are built
    // after a failed run and must show no leftover NaN or infinity.
    int nonFinite = 0;
    ExpectNoNonFiniteCellPasses(design, *results, nonFinite);
    EXPECT_EQ(nonFinite, 0);
}

}  // namespace
}  // namespace ambo
