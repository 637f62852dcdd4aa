// SPDX-License-Identifier: MIT
// The facts the readers of the result store rely on, checked where a store comes in.
#include "core/store/result_checks.h"

#include "core/store/record_fields.h"

#include <cmath>
#include <memory>
#include <type_traits>

namespace ambo {

bool PointCountsFit(const CalcResults& results)
{
    for (const FrameResultRecord& r : results.frameResults)
        for (const std::int32_t n : r.pointCount)
            if (!PointCountFits(n))
                return false;
    return true;
}

bool AllResultsFinite(const CalcResults& results)
{
    // Without a branch per value: the whole store is scanned after every calculation run. v × 0 is 0 for a
    // finite v and NaN otherwise, and a NaN stays in the sum.
    double sum = 0;
    // The visitor takes references for writers too; this one only reads.
    ForEachNumber(const_cast<CalcResults&>(results), [&](auto& v) {
        if constexpr (std::is_same_v<std::remove_reference_t<decltype(v)>, double>)
            sum += v * 0.0;
    });
    return sum == 0;
}

bool ResultsTrusted(const CalcResults& results) { return PointCountsFit(results) && AllResultsFinite(results); }

void ClearResults(CalcResults& results)
{
    auto cleared = std::make_unique<CalcResults>();
    cleared->forceDigits = results.forceDigits;
    results = *cleared;
}

}  // namespace ambo
