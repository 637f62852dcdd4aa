// SPDX-License-Identifier: MIT
// The U-type calculation.
#include "core/calc/utype.h"

namespace ambo {

void CalculateUType(DesignData&, const RebarTable&, CalcResults&, CalcErrors&, const CalcOptions&) {}

}  // namespace ambo
