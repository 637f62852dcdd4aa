// SPDX-License-Identifier: MIT
// Numbers written and read as text the same way under every locale: "." is the decimal point whatever
// LC_NUMERIC says.
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

namespace ambo {

// The conversions d i u o x X c s f F e E g G % with the flags "-+ 0", a width and a precision (either may be
// "*") and the length modifiers hh h l ll j z t L. Reals go through std::to_chars, so "." is always the
// decimal point and nothing depends on LC_NUMERIC. An unknown conversion is copied as written.
std::string FormatC(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string VFormatC(const char* format, va_list args);

// Appends printf's "%.*g" of value (precision 1 to 17) to out, without the locale. Quick for a value whose
// shortest exact form has no more significant digits than the precision: the rounded values of a calculation.
void AppendGeneral(std::string& out, double value, int precision);

// The leading number of a text as atoi and atof read it (blanks, an optional sign, then a decimal number, or
// for a real "inf" or "nan"), 0 when there is none; hexadecimal is not taken. An integer beyond the range of
// int is clamped to it; a real beyond that of double gives 0.
int LeadingInt(std::string_view text);
double LeadingReal(std::string_view text);

// The whole text as one decimal number (an optional sign, digits, point, exponent): false for anything else,
// for a number out of range, and for a real that is not finite.
bool ParseWholeInt(std::string_view text, long& value);
bool ParseWholeReal(std::string_view text, double& value);

}  // namespace ambo
