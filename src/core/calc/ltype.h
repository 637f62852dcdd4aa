// SPDX-License-Identifier: MIT
// The L-type calculation: loads, stability in four cases, and the member design of wall, heel and toe.
#pragma once

#include "core/calc/rebar_table.h"
#include "core/design/design_data.h"
#include "core/store/calc_results.h"

namespace ambo {

// Reads results.forceDigits; writes the L-type records of the store; raises no error code.
void CalculateLType(const DesignData& design, const RebarTable& table, CalcResults& results);

// A slab shorter than C/2 is checked for shear at its root instead of at C/2 from it.
bool ShearCheckedAtRoot(double slabLength, double baseThickness);
// Distance of a slab's shear check section from the slab root (C/2, or 0 for a slab checked at its root).
double ShearSectionFromRoot(double slabLength, double baseThickness);
// Length of the heel a triangular ground reaction loads when the triangle ends x3d from the toe end and the check
// section lies xr from it: 0 when the triangle ends before the section.
double TriangleLoadedLength(double x3d, double xr);

}  // namespace ambo
