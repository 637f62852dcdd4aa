// SPDX-License-Identifier: MIT
// The calculation driver's guard: a run that leaves a value that is not finite in the store reports it and
// keeps nothing of it.
#include "core/calc/driver.h"

#include "core/design/design_defaults.h"
#include "core/store/calc_errors.h"
#include "core/store/record_fields.h"
#include "core/store/result_checks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ambo {
namespace {

TEST(RunCalculation, NonFiniteResultsRaise8003AndAreCleared)
{
    DesignData design;
    ResetDesignDefaults(design);
    design.lShape = {3.5, 3.0, 0.5, 2.5, 0.4, 1.5, 0.6};
    UpdateShapeDerived(design);
    auto results = std::make_unique<CalcResults>();
    CalcErrors errors;
    CalcOptions options;
    options.programFolder = AMBO_PROGRAM_DIR;

    RunCalculation(design, *results, errors, options);
    ASSERT_FALSE(errors.Failed()) << "the design calculates cleanly";
    EXPECT_GT(results->wallGeneral[Normal][With].steelStress, 0);

    // A negative pitch gives a negative steel area, and the section stresses the square root of a negative. A
    // study's runs on a cleared store look at fewer records, and still find it.
    design.rebarWall.pitch = -250;
    for (const bool cleared : {false, true}) {
        options.storeCleared = cleared;
        RunCalculation(design, *results, errors, options);
        EXPECT_EQ(errors.Codes(), std::vector<ErrorCode>{kErrorNonFiniteResult}) << cleared;
        EXPECT_EQ(ErrorMessage(errors), "エラーが発生しました。\n\n ・計算結果に数値でない値が含まれています。");
        EXPECT_TRUE(AllResultsFinite(*results));
        EXPECT_EQ(results->wallGeneral[Normal][With].steelStress, 0) << "cleared";
        EXPECT_EQ(results->forceDigits, 2);
    }
}

// What lets a study clear and check only the L-type records of its store: an L-type run leaves every U-type
// record as it was.
TEST(RunCalculation, AnLTypeRunWritesNoUTypeRecord)
{
    DesignData design;
    ResetDesignDefaults(design);
    design.lShape = {3.5, 3.0, 0.5, 2.5, 0.4, 1.5, 0.6};
    UpdateShapeDerived(design);
    ASSERT_FALSE(IsUType(design));
    auto results = std::make_unique<CalcResults>();
    ForEachNumber(*results, [](auto& v) { v = 7; });
    const auto before = std::make_unique<CalcResults>(*results);
    const auto uTypeRecords = [](const CalcResults& r) {
        const char* from = reinterpret_cast<const char*>(&r.frameLoads);
        return std::string(from, reinterpret_cast<const char*>(&r + 1) - from);
    };
    CalcErrors errors;
    CalcOptions options;
    options.programFolder = AMBO_PROGRAM_DIR;
    RunCalculation(design, *results, errors, options);
    ASSERT_FALSE(errors.Failed());
    EXPECT_GT(results->wallGeneral[Normal][With].steelStress, 0);
    EXPECT_EQ(uTypeRecords(*results), uTypeRecords(*before));

    ClearLTypeResults(*results);
    const auto lTypeRecords = [](const CalcResults& r) {
        const char* from = reinterpret_cast<const char*>(&r.bodyWeight);
        return std::string(from, reinterpret_cast<const char*>(&r.frameLoads) - from);
    };
    EXPECT_EQ(lTypeRecords(*results), lTypeRecords(*std::make_unique<CalcResults>())) << "as a new store's";
    EXPECT_EQ(results->wallGeneral[Normal][With].steelStress, 0);
    EXPECT_EQ(results->forceDigits, 2);
    EXPECT_EQ(uTypeRecords(*results), uTypeRecords(*before)) << "left as they were";
}

}  // namespace
}  // namespace ambo
