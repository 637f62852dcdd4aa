// SPDX-License-Identifier: MIT
// The facts the readers of the result store rely on, checked where a store comes in.
#include "core/store/result_checks.h"

#include "core/store/record_fields.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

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

// The records an L-type run writes: all that come before the U-type frame's.
bool IsLTypeRecord(const CalcResults& results, const void* member)
{
    return static_cast<const char*>(member) < reinterpret_cast<const char*>(&results.frameLoads);
}

// A double is not finite when all its exponent bits are set, and only then does adding one to its exponent carry
// into the sign bit: the scans OR these carries, without a branch or a comparison per value (a store is scanned
// after every calculation run).
std::uint64_t Carry(const void* value)
{
    constexpr std::uint64_t kExponent = 0x7FF0'0000'0000'0000, kExponentOne = 0x0010'0000'0000'0000;
    std::uint64_t bits;
    std::memcpy(&bits, value, sizeof bits);
    return (bits & kExponent) + kExponentOne;
}

bool NoneCarried(std::uint64_t carries) { return (carries >> 63) == 0; }

// The doubles of the L-type records as runs of adjacent values, in bytes from the start of a store: found once
// through the record field list, so that the scan after each of a study's runs reads plain arrays.
struct DoubleRun {
    std::size_t offset, count;
};

const std::vector<DoubleRun>& LTypeDoubleRuns()
{
    static const std::vector<DoubleRun> runs = [] {
        auto probe = std::make_unique<CalcResults>();
        const char* const base = reinterpret_cast<const char*>(probe.get());
        std::vector<DoubleRun> found;
        Members(*probe, [&](const char*, auto& member) {
            if (!IsLTypeRecord(*probe, &member))
                return;
            ForEachNumber(member, [&](auto& v) {
                if constexpr (std::is_same_v<std::remove_reference_t<decltype(v)>, double>) {
                    const auto offset = static_cast<std::size_t>(reinterpret_cast<const char*>(&v) - base);
                    if (!found.empty() && found.back().offset + found.back().count * sizeof(double) == offset)
                        ++found.back().count;
                    else
                        found.push_back({offset, 1});
                }
            });
        });
        return found;
    }();
    return runs;
}

}  // namespace

bool AllResultsFinite(const CalcResults& results)
{
    std::uint64_t carries = 0;
    // The visitor takes references for writers too; this one only reads.
    ForEachNumber(const_cast<CalcResults&>(results), [&](auto& v) {
        if constexpr (std::is_same_v<std::remove_reference_t<decltype(v)>, double>)
            carries |= Carry(&v);
    });
    return NoneCarried(carries);
}

bool LTypeResultsFinite(const CalcResults& results)
{
    const char* const base = reinterpret_cast<const char*>(&results);
    // Four values at a time, each into its own word: independent of one another, they go side by side.
    std::uint64_t carries[4] = {};
    for (const DoubleRun& run : LTypeDoubleRuns()) {
        const char* value = base + run.offset;
        const char* const end = value + run.count * sizeof(double);
        for (; end - value >= 4 * static_cast<std::ptrdiff_t>(sizeof(double)); value += 4 * sizeof(double))
            for (int k = 0; k < 4; ++k)
                carries[k] |= Carry(value + k * sizeof(double));
        for (; value != end; value += sizeof(double))
            carries[0] |= Carry(value);
    }
    return NoneCarried(carries[0] | carries[1] | carries[2] | carries[3]);
}

bool ResultsTrusted(const CalcResults& results) { return PointCountsFit(results) && AllResultsFinite(results); }

void ClearLTypeResults(CalcResults& results)
{
    // One block of memory, zero in every record: a study clears it before each of its runs.
    static_assert(std::is_trivially_copyable_v<CalcResults> && std::is_standard_layout_v<CalcResults>);
    char* const first = reinterpret_cast<char*>(&results.bodyWeight);
    std::memset(first, 0, static_cast<std::size_t>(reinterpret_cast<char*>(&results.frameLoads) - first));
}

void ClearResults(CalcResults& results)
{
    auto cleared = std::make_unique<CalcResults>();
    cleared->forceDigits = results.forceDigits;
    results = *cleared;
}

}  // namespace ambo
