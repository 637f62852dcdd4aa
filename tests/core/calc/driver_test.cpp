// SPDX-License-Identifier: MIT
// The calculation driver's guard: a run that leaves a value that is not finite in the store reports it and
// keeps nothing of it.
#include "core/calc/driver.h"

#include "core/design/design_defaults.h"
#include "core/store/calc_errors.h"
#include "core/store/result_checks.h"

#include <gtest/gtest.h>

#include <memory>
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

}  // namespace
}  // namespace ambo
