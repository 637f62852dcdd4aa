// SPDX-License-Identifier: MIT
// Tolerant comparisons, rounding, safe division, searches and sorting.
#include "core/numeric/numeric.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace ambo {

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

namespace {

// The powers RoundTo needs, taken from std::pow once at start-up: bit for bit the values a direct call gives,
// without its cost (or a guard of a local static) on every rounding of a calculation run.
struct RoundingPowers {
    static constexpr int kCount = 16;
    double ten[kCount], tenth[kCount];
    double tenToMinus[kCount];  // 10^-n, as std::pow(10.0, -n) gives it (not the same as 0.1^n)
    RoundingPowers()
    {
        for (int n = 0; n < kCount; ++n) {
            ten[n] = std::pow(10.0, n);
            tenth[n] = std::pow(0.1, n);
            tenToMinus[n] = std::pow(10.0, -n);
        }
    }
    double TenTo(int n) const
    {
        if (n >= 0 && n < kCount)
            return ten[n];
        if (n < 0 && n > -kCount)
            return tenToMinus[-n];
        return std::pow(10.0, n);
    }
};

const RoundingPowers kRoundingPowers;

// std::floor of a value that is not negative, as a conversion instead of a library call: below 2^52 the
// truncation is the floor, and from there on every double is whole already (NaN and infinity stay as they are).
double FloorOfPositive(double t)
{
    return t < 4503599627370496.0 ? static_cast<double>(static_cast<std::int64_t>(t)) : t;
}

}  // namespace

double RoundTo(double x, int n)
{
    const bool cached = n >= 0 && n < RoundingPowers::kCount;
    const double scale = cached ? kRoundingPowers.ten[n] : std::pow(10.0, n);
    const double step = cached ? kRoundingPowers.tenth[n] : std::pow(0.1, n);
    const double s = x >= 0 ? 1.0 : -1.0;
    const double t = std::fabs(x) * scale;
    double f = FloorOfPositive(t);
    if (t - f >= 0.4999999999)
        f += 1;
    return f * s * step;
}

double RoundStep(double v, int n, int mode)
{
    const double p = kRoundingPowers.TenTo(n);
    switch (mode) {
    case 0: return std::ceil(v / p) * p;
    case 1: return std::floor(v / p) * p;
    default: return std::floor(v / p + 0.500000001) * p;
    }
}

double SafeDiv(double a, double b) { return std::fabs(b) >= 1e-10 ? a / b : 0.0; }
double TrapezoidArm(double a, double b, double c) { return SafeDiv((2 * b + a) * c, 3 * (a + b)); }
double TrapezoidArea(double a, double b, double c) { return (a + b) * c / 2; }

int FindFirstAbove(const double* values, int n, double x)
{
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
        if (line[i] == '\n')
            return false;
        ++field;
        start = i + 1;
    }
    return false;
}

}  // namespace ambo
