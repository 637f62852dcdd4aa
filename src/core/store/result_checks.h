// SPDX-License-Identifier: MIT
// What every reader of the result store relies on: counts within their arrays and only finite values.
#pragma once

#include "core/store/calc_results.h"

namespace ambo {

// A frame member's point count lies in 0..kFramePointCapacity.
constexpr bool PointCountFits(std::int32_t n) { return n >= 0 && n <= kFramePointCapacity; }
// Every frame member's point count fits.
bool PointCountsFit(const CalcResults& results);
// No value of the store is NaN or infinite.
bool AllResultsFinite(const CalcResults& results);
// No value an L-type run writes is NaN or infinite: all but the U-type records (frameLoads onwards), which that
// run never touches. Enough after a run on a cleared store, where those are zero.
bool LTypeResultsFinite(const CalcResults& results);
// Both of the above: a store from a file or another program may be shown and reported.
bool ResultsTrusted(const CalcResults& results);
// Zero the records an L-type run writes (those LTypeResultsFinite looks at); forceDigits stays.
void ClearLTypeResults(CalcResults& results);
// Zero every record of the store; forceDigits stays.
void ClearResults(CalcResults& results);

}  // namespace ambo
