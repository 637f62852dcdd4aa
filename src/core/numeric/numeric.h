// SPDX-License-Identifier: MIT
// Tolerant comparisons, the rounding every calculated value goes through, safe division, searches and sorting.
#pragma once

#include <cstddef>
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

// Half away from zero with the threshold 0.4999999999; the result is a product with 0.1^n, not a quotient,
// because the printed last digits depend on it.
double RoundTo(double x, int n);
// Multiple of 10^n: mode 0 ceiling, 1 floor, otherwise nearest (with a 1e-9 nudge upwards).
double RoundStep(double v, int n, int mode);

// a / b, or 0 when |b| < 1e-10.
double SafeDiv(double a, double b);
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
