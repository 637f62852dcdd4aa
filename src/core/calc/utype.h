// SPDX-License-Identifier: MIT
// The U-type calculation: frame loads, frame solver runs, uplift check and the checks at five positions.
#pragma once

#include "core/calc/calc_options.h"
#include "core/calc/rebar_table.h"
#include "core/design/design_data.h"
#include "core/store/calc_results.h"

namespace ambo {

// Writes the derived fields of design.uShape and the U-type records of the store; raises its codes in errors.
void CalculateUType(DesignData& design, const RebarTable& table, CalcResults& results, CalcErrors& errors,
                    const CalcOptions& options);

}  // namespace ambo
