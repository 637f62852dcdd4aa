// SPDX-License-Identifier: MIT
// The verdict of every check, one function each, for the result dialog, the report and the command line.
#pragma once

namespace ambo {

// Each says whether a value passes against its limit. A value exactly at its limit passes, within the
// calculation's tolerance; a value or limit that is not a finite number fails.

// Overturning: |e| ≤ e_a. Both are carried at three decimals by the calculation.
bool EccentricityPasses(double e, double allowable);
// Sliding: F_s ≥ F_sa. F_s is carried at three decimals.
bool SlidingPasses(double factor, double required);
// Whether the resultant acts on the base: 0 ≤ d ≤ B. Outside it the base reaction has no meaning.
bool ResultantWithinBase(double d, double baseWidth);
// What the bearing check shows instead of q when the resultant lies outside the base.
inline constexpr const char* kResultantOutsideBase = "合力が底版外";

// Bearing: the resultant within the base and q ≤ q_a (q already rounded as printed).
bool BearingPasses(double q, double allowable, double d, double baseWidth);
// Bending stresses σ_c and σ_s: σ ≤ σ_a, both judged as printed, to one decimal.
bool StressPasses(double stress, double allowable);
// Shear stress: τ ≤ τ_a, both judged as printed, to two decimals.
bool ShearPasses(double stress, double allowable);
// Uplift of a U-type wall: F_s ≥ 4/3. F_s is carried at three decimals.
bool UpliftPasses(double factor);

}  // namespace ambo
