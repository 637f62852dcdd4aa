// SPDX-License-Identifier: MIT
// The verdict of every check.
#include "core/judgement/verdicts.h"

#include <cmath>

#include "core/calc/wall_rules.h"
#include "core/numeric/numeric.h"

namespace ambo {
namespace {

// Judges calculated values against their limits through one-sided tolerant comparisons that the
// public functions combine. Both operands must be finite before their difference is taken;
// otherwise an infinite limit or a negative infinite value could pass. The two stress checks round
// value and limit first, while the others compare the numbers as given.
bool Finite(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

bool AtMost(double value, double limit) { return Finite(value, limit) && value - limit <= kTolerance; }
bool AtLeast(double value, double limit) { return Finite(value, limit) && limit - value <= kTolerance; }

// The value a stress is printed and judged at: the nearest multiple of 10^-decimals.
double Printed(double stress, int decimals) { return RoundStep(stress, -decimals, 2); }

}  // namespace

bool EccentricityPasses(double e, double allowable) { return AtMost(std::fabs(e), allowable); }

bool SlidingPasses(double factor, double required) { return AtLeast(factor, required); }

bool ResultantWithinBase(double d, double baseWidth) { return AtLeast(d, 0) && AtMost(d, baseWidth); }

bool BearingPasses(double q, double allowable, double d, double baseWidth)
{
    return ResultantWithinBase(d, baseWidth) && AtMost(q, allowable);
}

// 8.04 against 8.0 passes because both round to 8.0, while 8.06 becomes 8.1 and fails.
bool StressPasses(double stress, double allowable) { return AtMost(Printed(stress, 1), Printed(allowable, 1)); }

bool ShearPasses(double stress, double allowable) { return AtMost(Printed(stress, 2), Printed(allowable, 2)); }

bool UpliftPasses(double factor) { return AtLeast(factor, kRequiredUpliftFactor); }

}  // namespace ambo
