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

namespace {

// Whether the members that keep(member's address) selects are finite. Without a branch per value: the store is
// scanned after every calculation run. v × 0 is 0 for a finite v and NaN otherwise, and a NaN stays in the sum.
template <class Keep> bool MembersFinite(const CalcResults& results, Keep keep)
{
    double sum = 0;
    // The visitor takes references for writers too; this one only reads.
    Members(const_cast<CalcResults&>(results), [&](const char*, auto& member) {
        if (!keep(static_cast<const void*>(&member)))
            return;
        ForEachNumber(member, [&](auto& v) {
            if constexpr (std::is_same_v<std::remove_reference_t<decltype(v)>, double>)
                sum += v * 0.0;
        });
    });
    return sum == 0;
}

}  // namespace

bool AllResultsFinite(const CalcResults& results)
{
    return MembersFinite(results, [](const void*) { return true; });
}

bool LTypeResultsFinite(const CalcResults& results)
{
    const auto* uTypeRecords = reinterpret_cast<const char*>(&results.frameLoads);
    return MembersFinite(results, [&](const void* member) { return static_cast<const char*>(member) < uTypeRecords; });
}

bool ResultsTrusted(const CalcResults& results) { return PointCountsFit(results) && AllResultsFinite(results); }

void ClearResults(CalcResults& results)
{
    auto cleared = std::make_unique<CalcResults>();
    cleared->forceDigits = results.forceDigits;
    results = *cleared;
}

}  // namespace ambo
