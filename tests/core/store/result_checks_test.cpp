// SPDX-License-Identifier: MIT
// A store with one value that is not finite, wherever it sits, is not trusted; large finite values are.
#include "core/store/result_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <type_traits>

#include "core/store/record_fields.h"

namespace ambo {
namespace {

// Sets the double at position index (in ForEachNumber's order) to v; returns the number of doubles.
std::size_t SetDouble(CalcResults& results, std::size_t index, double v)
{
    std::size_t n = 0;
    ForEachNumber(results, [&](auto& x) {
        if constexpr (std::is_same_v<std::remove_reference_t<decltype(x)>, double>) {
            if (n == index)
                x = v;
            ++n;
        }
    });
    return n;
}

// The double at position index in ForEachNumber's order; null past the last.
double* NthDouble(CalcResults& results, std::size_t index)
{
    double* found = nullptr;
    std::size_t n = 0;
    ForEachNumber(results, [&](auto& x) {
        if constexpr (std::is_same_v<std::remove_reference_t<decltype(x)>, double>) {
            if (n++ == index)
                found = &x;
        }
    });
    return found;
}

TEST(AllResultsFinite, OneValueThatIsNotFiniteAnywhereIsFound)
{
    const auto results = std::make_unique<CalcResults>();
    const std::size_t count = SetDouble(*results, std::numeric_limits<std::size_t>::max(), 0);
    ASSERT_GT(count, 1000u);
    EXPECT_TRUE(AllResultsFinite(*results));
    const double kMax = std::numeric_limits<double>::max();
    for (const std::size_t at : {std::size_t{0}, count / 2, count - 1}) {
        for (const double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity()}) {
            SetDouble(*results, at, bad);
            EXPECT_FALSE(AllResultsFinite(*results)) << at << " " << bad;
        }
        for (const double good : {kMax, -kMax, -0.0, std::numeric_limits<double>::denorm_min()}) {
            SetDouble(*results, at, good);
            EXPECT_TRUE(AllResultsFinite(*results)) << at << " " << good;
        }
        SetDouble(*results, at, kMax);  // the largest values side by side still add up to nothing
    }
    EXPECT_TRUE(AllResultsFinite(*results));
}

TEST(LTypeResultsFinite, LooksAtTheLTypeRecordsFirstToLastAndLeavesTheUTypeOnesOut)
{
    const auto results = std::make_unique<CalcResults>();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    results->bodyWeight.area[0] = nan;
    EXPECT_FALSE(LTypeResultsFinite(*results));
    results->bodyWeight.area[0] = 0;
    results->toeShearCheck[Seismic][With].shearStress = nan;
    EXPECT_FALSE(LTypeResultsFinite(*results));
    results->toeShearCheck[Seismic][With].shearStress = 0;
    EXPECT_TRUE(LTypeResultsFinite(*results));

    results->frameLoads[Normal].pSurcharge = nan;
    results->uShearFactors.slabAtCheck = nan;
    EXPECT_TRUE(LTypeResultsFinite(*results));
    EXPECT_FALSE(AllResultsFinite(*results));

    // Every value of every L-type record, whatever its place among its neighbours.
    const auto clean = std::make_unique<CalcResults>();
    const char* const uTypeStart = reinterpret_cast<const char*>(&clean->frameLoads);
    std::size_t lTypeValues = 0;
    for (std::size_t at = 0; double* v = NthDouble(*clean, at); ++at) {
        *v = nan;
        const bool lType = reinterpret_cast<const char*>(v) < uTypeStart;
        EXPECT_EQ(LTypeResultsFinite(*clean), !lType) << at;
        lTypeValues += lType ? 1 : 0;
        *v = 0;
    }
    EXPECT_GT(lTypeValues, 1000u);
}

}  // namespace
}  // namespace ambo
