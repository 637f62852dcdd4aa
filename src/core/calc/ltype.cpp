// SPDX-License-Identifier: MIT
// The L-type calculation.
#include "core/calc/ltype.h"

namespace ambo {

void CalculateLType(const DesignData&, const RebarTable&, CalcResults&) {}

}  // namespace ambo
