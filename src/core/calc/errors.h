// SPDX-License-Identifier: MIT
// The error list in which a calculation run collects codes instead of stopping.
#pragma once

#include "core/store/calc_results.h"

namespace ambo {

enum ErrorCode : int {
    kErrorStartMarker = 0,
    kErrorCapacityExceeded = 1001,
    kErrorFrameInput = 8001,
    kErrorFrameSolver = 8002,
    kErrorNonFiniteResult = 8003,
    kErrorRebarFile = 9001,
};

// A code >= 0 is appended (ignored when the list is full); a negative code clears the list.
void AddError(CalcErrors& errors, int code);
// True when the run raised a code after its start marker.
bool HasErrors(const CalcErrors& errors);

}  // namespace ambo
