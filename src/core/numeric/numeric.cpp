// SPDX-License-Identifier: MIT
// Tolerant comparisons, rounding, safe division, searches and sorting.
#include "core/numeric/numeric.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace ambo {

// Supplies tolerant comparisons, decimal rounding, trapezoid formulas and small array and text
// searches. The comparisons share one band: a difference within kTolerance counts as equal and is
// neither greater nor less, so exactly one of the three holds for finite values, and NaN satisfies
// none. Rounding takes its common powers of ten from a table filled at start-up.
int IsEqual(double a, double b)
{
    const double d = a - b;
    return -kTolerance <= d && d <= kTolerance;
}
int IsZero(double x) { return -kTolerance <= x && x <= kTolerance; }
int IsGreater(double a, double b) { return a - b > kTolerance; }
int IsLess(double a, double b) { return a - b < -kTolerance; }
int IsPositive(double x) { return x > kTolerance; }
int IsNegative(double x) { return x < -kTolerance; }
int IsGreaterOrEqual(double a, double b) { return IsGreater(a, b) || IsEqual(a, b); }
int IsLessOrEqual(double a, double b) { return IsLess(a, b) || IsEqual(a, b); }
int IsBetween(double low, double v, double high) { return IsGreaterOrEqual(v, low) && IsLessOrEqual(v, high); }

namespace detail {

RoundingPowers::RoundingPowers()
{
    for (int n = 0; n < kCount; ++n) {
        ten[n] = std::pow(10.0, n);
        tenth[n] = std::pow(0.1, n);
        tenToMinus[n] = std::pow(10.0, -n);
    }
}

double RoundingPowers::TenTo(int n) const
{
    if (n >= 0 && n < kCount)
        return ten[n];
    if (n < 0 && n > -kCount)
        return tenToMinus[-n];
    return std::pow(10.0, n);
}

// Filled by a constructor at run time, so static initialisers in other translation units must not
// round before it has run.
const RoundingPowers kRoundingPowers;

}  // namespace detail

double RoundStep(double v, int n, int mode)
{
    const double p = detail::kRoundingPowers.TenTo(n);
    switch (mode) {
    case 0: return std::ceil(v / p) * p;
    case 1: return std::floor(v / p) * p;
    // Halves go up, not away from zero: with n = -1, 1.25 gives 1.3 and -1.25 gives -1.2.
    default: return std::floor(v / p + 0.500000001) * p;
    }
}

double TrapezoidArm(double a, double b, double c) { return SafeDiv((2 * b + a) * c, 3 * (a + b)); }
double TrapezoidArea(double a, double b, double c) { return (a + b) * c / 2; }

int FindFirstAbove(const double* values, int n, double x)
{
    // The small margin lets an x equal to an entry select it: 13 in {10, 13, 16} gives 1.
    for (int i = 0; i < n; ++i)
        if (x - 1e-10 < values[i])
            return i;
    return 0;
}

int FindNear(const double* values, int n, double x, double tol)
{
    for (int i = 0; i < n; ++i)
        if (std::fabs(values[i] - x) < tol)
            return i;
    return -1;
}

bool CsvField(std::string_view line, int k, std::string& out)
{
    line = line.substr(0, 255);
    int field = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != ',' && line[i] != '\n')
            continue;
        if (field == k) {
            out.assign(line.substr(start, i - start));
            return true;
        }
        // A line feed ends the search, so text after it is never read and out stays unchanged.
        if (line[i] == '\n')
            return false;
        ++field;
        start = i + 1;
    }
    return false;
}

}  // namespace ambo
