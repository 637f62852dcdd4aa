// SPDX-License-Identifier: MIT
// The U-type calculation: frame loads, frame solver runs, uplift check and the checks at five positions.
#pragma once

#include "core/calc/calc_options.h"
#include "core/calc/frame_exchange.h"
#include "core/calc/rebar_table.h"
#include "core/design/design_data.h"
#include "core/store/calc_errors.h"
#include "core/store/calc_results.h"

namespace ambo {

// Writes the derived fields of design.uShape and the U-type records of the store; raises its codes in errors.
// Reads results.forceDigits. Frames are solved by options.solveFrame, else by the solver in options.programFolder.
void CalculateUType(DesignData& design, const RebarTable& table, CalcResults& results, CalcErrors& errors,
                    const CalcOptions& options);
// The same with the solver started through runner (unless options.solveFrame is set).
void CalculateUType(DesignData& design, const RebarTable& table, CalcResults& results, CalcErrors& errors,
                    const CalcOptions& options, const FrameSolverRunner& runner);

// The moment the slab centre of a condition is checked for, rounded to forceDigits: at the geometric centre in
// the normal condition, where it is largest in the seismic one.
double SlabCentreMoment(const DesignData& design, const CalcResults& results, LoadCondition condition);
// The bars the slab centre is checked with: the top bars under a sagging moment, else the bottom bars.
const RebarRecord& SlabCentreBar(const DesignData& design, const CalcResults& results, LoadCondition condition);

// 0 when the slab-centre check of the condition is left out of the result display and the report: its
// moment at the geometric centre of the slab, rounded to forceDigits, is negative (tension on the outer
// face) and condition.uSkipBaseOuterTension is 1. Otherwise 1.
int SlabCentreChecked(const DesignData& design, const CalcResults& results, LoadCondition condition);

}  // namespace ambo
