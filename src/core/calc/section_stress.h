// SPDX-License-Identifier: MIT
// Stresses of a 1 m wide reinforced-concrete section by the nomogram and the general formulas, and the shear
// check at a distance from the support.
#pragma once

#include "core/calc/rebar_table.h"
#include "core/store/calc_results.h"

namespace ambo {

// M and S in kN·m and kN (or tf·m and tf), lengths in m. digits < 0 skips the final rounding.
void SectionStressNomogram(double M, double S, double h, double d, int diameter, int pitch, int n,
                           const RebarTable& table, NomogramStressRecord& out, int digits);
void SectionStressGeneral(double M, double S, double b, double h, double d, int diameter, int pitch,
                          const RebarTable& table, GeneralStressRecord& out, int digits);
// beta in degrees; τ is rounded to shearDigits decimals (of N/mm² or kgf/mm²).
void ShearCheckAtDistance(double M, double S, double h, double d, double a, double beta, ShearCheckRecord& out,
                          int shearDigits);

}  // namespace ambo
