// SPDX-License-Identifier: MIT
// The L-type calculation: loads, stability in four cases, and the member design of wall, heel and toe.
#pragma once

#include "core/calc/rebar_table.h"
#include "core/design/design_data.h"
#include "core/store/calc_results.h"

namespace ambo {

// Reads results.forceDigits; writes the L-type records of the store; raises no error code.
void CalculateLType(const DesignData& design, const RebarTable& table, CalcResults& results);

}  // namespace ambo
