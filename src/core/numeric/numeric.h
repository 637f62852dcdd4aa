// SPDX-License-Identifier: MIT
// Tolerant comparisons, the rounding every calculated value goes through, safe division, searches and sorting.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ambo {

constexpr double kTolerance = 1e-9;

int IsEqual(double a, double b);
int IsZero(double x);
int IsGreater(double a, double b);
int IsLess(double a, double b);
int IsPositive(double x);
int IsNegative(double x);
int IsGreaterOrEqual(double a, double b);
int IsLessOrEqual(double a, double b);
int IsBetween(double low, double v, double high);

namespace detail {

// The powers RoundTo needs, taken from std::pow once at start-up: bit for bit the values a direct call gives,
// without its cost (or a guard of a local static) on every rounding of a calculation run.
struct RoundingPowers {
    static constexpr int kCount = 16;
    double ten[kCount], tenth[kCount];
    double tenToMinus[kCount];  // 10^-n, as std::pow(10.0, -n) gives it (not the same as 0.1^n)
    RoundingPowers();
    double TenTo(int n) const;
};
extern const RoundingPowers kRoundingPowers;

// std::floor of a value that is not negative, as a conversion instead of a library call: below 2^52 the
// truncation is the floor, and from there on every double is whole already (NaN and infinity stay as they are).
inline double FloorOfPositive(double t)
{
    return t < 4503599627370496.0 ? static_cast<double>(static_cast<std::int64_t>(t)) : t;
}

}  // namespace detail

// Half away from zero with the threshold 0.4999999999; the result is a product with 0.1^n, not a quotient,
// because the printed last digits depend on it. Inline: a calculation run rounds about a thousand times.
inline double RoundTo(double x, int n)
{
    const bool cached = n >= 0 && n < detail::RoundingPowers::kCount;
    const double scale = cached ? detail::kRoundingPowers.ten[n] : std::pow(10.0, n);
    const double step = cached ? detail::kRoundingPowers.tenth[n] : std::pow(0.1, n);
    // Sign and rounding up as arithmetic, not branches: whether a value rounds up is a coin toss the processor
    // would mispredict. f + 0 is f, and 2 × 1 - 1 and 2 × 0 - 1 are 1 and -1 exactly.
    const double s = 2.0 * static_cast<double>(x >= 0) - 1.0;
    const double t = std::fabs(x) * scale;
    const double f = detail::FloorOfPositive(t);
    return (f + static_cast<double>(t - f >= 0.4999999999)) * s * step;
}
// Multiple of 10^n: mode 0 ceiling, 1 floor, otherwise nearest (with a 1e-9 nudge upwards).
double RoundStep(double v, int n, int mode);

// a / b, or 0 when |b| < 1e-10.
inline double SafeDiv(double a, double b) { return std::fabs(b) >= 1e-10 ? a / b : 0.0; }
// Distance of the resultant of a linear load a..b over length c from the end with intensity a.
double TrapezoidArm(double a, double b, double c);
double TrapezoidArea(double a, double b, double c);

// First index i with x - 1e-10 < values[i]; 0 when there is none.
int FindFirstAbove(const double* values, int n, double x);
// First index i with |values[i] - x| < tol; -1 when there is none.
int FindNear(const double* values, int n, double x, double tol);

// Field k (0-based) of a comma-separated line. A field exists only when a comma or a line feed follows it;
// only the first 255 characters of the line are examined. Returns false when the field is not found.
bool CsvField(std::string_view line, int k, std::string& out);

}  // namespace ambo
