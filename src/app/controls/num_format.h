// SPDX-License-Identifier: MIT
// printf-style number formats of the entry fields, checked before use so a bad format can never overrun.
#pragma once

#include <QString>

namespace ambo::app {

// True for a single conversion "%[width][.decimals]d" (integer) or "...f"/"...lf" (real).
bool IsIntFormat(const QString& format);
bool IsRealFormat(const QString& format);

// The value through the format, leading blanks kept; empty for a format that is not of its kind.
QString FormatInt(const QString& format, int value);
QString FormatReal(const QString& format, double value);

// Leading blanks removed, as the fields show their text.
QString TrimLeading(const QString& text);

// The leading integer or real of a text as the C library reads it (0 when there are no digits).
int LeadingInt(const QString& text);
double LeadingReal(const QString& text);

}  // namespace ambo::app
