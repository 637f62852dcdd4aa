// SPDX-License-Identifier: MIT
// Locale-independent number text: printf-style formatting through std::to_chars, reading through std::from_chars.
#include "core/numeric/number_text.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace ambo {

namespace {

struct Spec {
    bool left = false, plus = false, space = false, zero = false;
    int width = 0;
    int precision = -1;  // -1: not given
    char length = 0;     // 'H' hh, 'h', 'l', 'L' ll, 'j', 'z', 't', 'D' long double
    char conversion = 0;
};

// Pads body (whose sign, if any, is the first signLength characters) to the width.
void Pad(std::string& out, const Spec& spec, std::string_view body, std::size_t signLength, bool zeroAllowed)
{
    const std::size_t width = spec.width > 0 ? static_cast<std::size_t>(spec.width) : 0;
    const std::size_t fill = width > body.size() ? width - body.size() : 0;
    if (spec.left) {
        out.append(body);
        out.append(fill, ' ');
    } else if (spec.zero && zeroAllowed) {
        out.append(body.substr(0, signLength));
        out.append(fill, '0');
        out.append(body.substr(signLength));
    } else {
        out.append(fill, ' ');
        out.append(body);
    }
}

std::string SignPrefix(const Spec& spec, bool negative)
{
    if (negative)
        return "-";
    if (spec.plus)
        return "+";
    if (spec.space)
        return " ";
    return {};
}

void FormatInteger(std::string& out, const Spec& spec, std::uintmax_t magnitude, bool negative)
{
    const int base = spec.conversion == 'o' ? 8 : (spec.conversion == 'x' || spec.conversion == 'X') ? 16 : 10;
    char digits[72];
    char* end = std::to_chars(digits, digits + sizeof digits, magnitude, base).ptr;
    std::string body(digits, end);
    if (spec.conversion == 'X')
        std::transform(body.begin(), body.end(), body.begin(), [](char c) { return std::toupper(c); });
    if (spec.precision >= 0) {
        if (spec.precision == 0 && magnitude == 0)
            body.clear();
        if (body.size() < static_cast<std::size_t>(spec.precision))
            body.insert(0, static_cast<std::size_t>(spec.precision) - body.size(), '0');
    }
    const bool isSigned = spec.conversion == 'd' || spec.conversion == 'i';
    const std::string sign = isSigned ? SignPrefix(spec, negative) : std::string();
    Pad(out, spec, sign + body, sign.size(), spec.precision < 0);
}

__extension__ using Wide = unsigned __int128;

// magnitude·10^decimals rounded half to even, exactly, as printf rounds: magnitude = m·2^e, so
// magnitude·10^d = m·5^d·2^(e+d), where m·5^d < 2^53·5^18 < 2^96. False when the result reaches 2^63.
bool ScaledExactly(double magnitude, int decimals, std::uint64_t& scaled)
{
    static constexpr std::uint64_t kFive[] = {
        1,          5,           25,           125,          625,          3125,      15625,
        78125,      390625,      1953125,      9765625,      48828125,     244140625, 1220703125,
        6103515625, 30517578125, 152587890625, 762939453125, 3814697265625};
    if (decimals < 0 || decimals > 18)
        return false;
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t m = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
    const int shift = (biased == 0 ? -1074 : biased - 1075) + decimals;
    const Wide n = Wide{m} * kFive[decimals];
    Wide q = 0;
    if (shift >= 0) {
        if (shift > 31)
            return false;
        q = n << shift;
    } else if (shift > -128) {
        const int s = -shift;
        q = n >> s;
        const Wide rest = n & ((Wide{1} << s) - 1), half = Wide{1} << (s - 1);
        if (rest > half || (rest == half && (q & 1) != 0))
            ++q;
    }  // else below a half: 0
    if (q >> 63 != 0)
        return false;
    scaled = static_cast<std::uint64_t>(q);
    return true;
}

// The digits of scaled/10^decimals in fixed notation, with at least one before the point; out has room for 40
// characters.
char* WriteFixed(std::uint64_t scaled, int decimals, char* out)
{
    // Written from the last digit back, each once: the count of digits first, by comparison.
    int count = 1;
    for (std::uint64_t power = 10; count < 20 && scaled >= power; power *= 10)
        ++count;
    count = std::max(count, decimals + 1);  // a digit before the point
    char* const end = out + count + (decimals > 0 ? 1 : 0);
    char* p = end;
    for (int i = 0; i < decimals; ++i) {
        *--p = static_cast<char>('0' + scaled % 10);
        scaled /= 10;
    }
    if (decimals > 0)
        *--p = '.';
    while (p != out) {
        *--p = static_cast<char>('0' + scaled % 10);
        scaled /= 10;
    }
    return end;
}

// printf's "%.pf" of a value (p ≤ 4) in integer arithmetic instead of the general conversion, which the result
// pages of every trial in a study call a hundred times. False for what this does not cover; out has room for 32
// characters.
bool FormatFixedExactly(double value, int precision, char* out, char*& end)
{
    std::uint64_t scaled = 0;
    if (precision > 4 || !(std::fabs(value) < 1e14) || !ScaledExactly(std::fabs(value), precision, scaled))
        return false;
    char* p = out;
    if (std::signbit(value))
        *p++ = '-';
    end = WriteFixed(scaled, precision, p);
    return true;
}

// Takes `zeros` trailing zeros off the digits of a fraction when it has them; the power as a constant, so that
// the division is a multiplication.
template <int zeros> void DropZeros(std::uint64_t& scaled, int& decimals)
{
    constexpr std::uint64_t power = [] {
        std::uint64_t p = 1;
        for (int i = 0; i < zeros; ++i)
            p *= 10;
        return p;
    }();
    if (decimals >= zeros && scaled % power == 0) {
        scaled /= power;
        decimals -= zeros;
    }
}

// printf's "%.pg" of a value that %g writes in fixed notation (exponent -4 to p - 1, p ≤ 17), in integer
// arithmetic: the general conversion with a precision costs a study more than its calculation. False for the
// rest.
bool FormatGeneralExactly(double value, int precision, std::string& out)
{
    static constexpr double kTen[] = {1e0, 1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,
                                      1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17};
    const double magnitude = std::fabs(value);
    if (magnitude == 0) {
        out += std::signbit(value) ? "-0" : "0";
        return true;
    }
    if (precision > 17 || !(magnitude < 1e17))
        return false;
    // The exponent of the value: each constant below 1 lies above its power of ten, so every comparison is
    // exact. Rounding to p digits may carry into the next power: 10^(p-1) ≤ scaled < 10^p holds at the end.
    static constexpr double kTenth[] = {1e-1, 1e-2, 1e-3, 1e-4};
    int exponent = 0;
    if (magnitude < 1) {
        exponent = -1;
        while (exponent > -5 && magnitude < kTenth[-exponent - 1])
            --exponent;
    }
    while (exponent >= 0 && exponent < 17 && magnitude >= kTen[exponent + 1])
        ++exponent;
    std::uint64_t scaled = 0;
    for (;;) {
        if (exponent >= precision || !ScaledExactly(magnitude, precision - 1 - exponent, scaled) ||
            scaled < static_cast<std::uint64_t>(kTen[precision - 1]))
            return false;  // scientific notation, or a value too small for the comparisons to place
        if (scaled < static_cast<std::uint64_t>(kTen[precision]))
            break;
        ++exponent;
    }
    if (exponent < -4)
        return false;
    char text[48];
    char* p = text;
    if (std::signbit(value))
        *p++ = '-';
    // %g drops the trailing zeros of the fraction, and the point with the last of them: off the digits before they
    // are written, 16, 8, 4, 2 and 1 at a time.
    int decimals = precision - 1 - exponent;
    DropZeros<16>(scaled, decimals);
    DropZeros<8>(scaled, decimals);
    DropZeros<4>(scaled, decimals);
    DropZeros<2>(scaled, decimals);
    DropZeros<1>(scaled, decimals);
    out.append(text, WriteFixed(scaled, decimals, p));
    return true;
}

void FormatReal(std::string& out, const Spec& spec, double value)
{
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(spec.conversion)));
    const bool upper = std::isupper(static_cast<unsigned char>(spec.conversion)) != 0;
    const int precision = spec.precision < 0 ? 6 : spec.precision;
    const bool negative = std::signbit(value);
    std::string body;
    if (std::isfinite(value)) {
        const std::chars_format format = c == 'f'   ? std::chars_format::fixed
                                         : c == 'e' ? std::chars_format::scientific
                                                    : std::chars_format::general;
        char small[32];
        char* smallEnd = small;
        if (c == 'f' && FormatFixedExactly(std::fabs(value), precision, small, smallEnd)) {
            body.assign(small, smallEnd);
        } else {
            // The widest fixed form of a double: 309 integer digits and the precision.
            std::string buffer(static_cast<std::size_t>(precision) + 330, '\0');
            const auto result =
                std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value), format, precision);
            body.assign(buffer.data(), result.ptr);
        }
    } else {
        body = std::isnan(value) ? "nan" : "inf";
    }
    if (upper)
        std::transform(body.begin(), body.end(), body.begin(), [](char ch) { return std::toupper(ch); });
    const std::string sign = SignPrefix(spec, negative);
    Pad(out, spec, sign + body, sign.size(), std::isfinite(value));
}

// Takes one optional sign off the text; false when a second sign follows.
bool SplitSign(std::string_view& text, bool& negative)
{
    negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    return text.empty() || (text.front() != '+' && text.front() != '-');
}

std::string_view SkipBlanks(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    return text;
}

// The leading digits of an integer (no sign) with its sign applied, clamped to long long.
long long ClampedInteger(std::string_view digits, bool negative)
{
    unsigned long long magnitude = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    constexpr unsigned long long kMax = std::numeric_limits<long long>::max();
    if (result.ec == std::errc::result_out_of_range || magnitude > kMax)
        return negative ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
    const long long v = static_cast<long long>(magnitude);
    return negative ? -v : v;
}

}  // namespace

int LeadingInt(std::string_view text)
{
    text = SkipBlanks(text);
    bool negative = false;
    if (!SplitSign(text, negative))
        return 0;
    const long long v = ClampedInteger(text, negative);
    return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

double LeadingReal(std::string_view text)
{
    text = SkipBlanks(text);
    bool negative = false;
    if (!SplitSign(text, negative))
        return 0;
    double value = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general).ec != std::errc())
        return 0;
    return negative ? -value : value;
}

bool ParseWholeInt(std::string_view text, long& value)
{
    bool negative = false;
    if (text.empty() || !SplitSign(text, negative) || text.empty())
        return false;
    long magnitude = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        return false;
    value = negative ? -magnitude : magnitude;
    return true;
}

bool ParseWholeReal(std::string_view text, double& value)
{
    bool negative = false;
    if (text.empty() || !SplitSign(text, negative) || text.empty())
        return false;
    double v = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(v))
        return false;
    value = negative ? -v : v;
    return true;
}

std::string VFormatC(const char* format, va_list args)
{
    std::string out;
    const char* p = format;
    while (*p != '\0') {
        if (*p != '%') {
            out += *p++;
            continue;
        }
        const char* start = p++;
        Spec spec;
        for (;; ++p) {
            if (*p == '-')
                spec.left = true;
            else if (*p == '+')
                spec.plus = true;
            else if (*p == ' ')
                spec.space = true;
            else if (*p == '0')
                spec.zero = true;
            else if (*p != '#')
                break;
        }
        if (*p == '*') {
            spec.width = va_arg(args, int);
            if (spec.width < 0) {
                spec.left = true;
                spec.width = -spec.width;
            }
            ++p;
        } else {
            while (std::isdigit(static_cast<unsigned char>(*p)))
                spec.width = spec.width * 10 + (*p++ - '0');
        }
        if (*p == '.') {
            ++p;
            spec.precision = 0;
            if (*p == '*') {
                spec.precision = std::max(va_arg(args, int), -1);
                ++p;
            } else {
                while (std::isdigit(static_cast<unsigned char>(*p)))
                    spec.precision = spec.precision * 10 + (*p++ - '0');
            }
        }
        if (p[0] == 'h' && p[1] == 'h') {
            spec.length = 'H';
            p += 2;
        } else if (p[0] == 'l' && p[1] == 'l') {
            spec.length = 'L';
            p += 2;
        } else if (*p == 'h' || *p == 'l' || *p == 'j' || *p == 'z' || *p == 't') {
            spec.length = *p++;
        } else if (*p == 'L') {
            spec.length = 'D';
            ++p;
        }
        spec.conversion = *p;
        if (*p != '\0')
            ++p;
        switch (spec.conversion) {
        case 'd':
        case 'i': {
            std::intmax_t v = 0;
            switch (spec.length) {
            case 'l': v = va_arg(args, long); break;
            case 'L': v = va_arg(args, long long); break;
            case 'j': v = va_arg(args, std::intmax_t); break;
            case 'z': v = static_cast<std::intmax_t>(va_arg(args, std::size_t)); break;
            case 't': v = va_arg(args, std::ptrdiff_t); break;
            default: v = va_arg(args, int); break;
            }
            if (spec.length == 'H')
                v = static_cast<signed char>(v);
            else if (spec.length == 'h')
                v = static_cast<short>(v);
            const std::uintmax_t magnitude =
                v < 0 ? 0 - static_cast<std::uintmax_t>(v) : static_cast<std::uintmax_t>(v);
            FormatInteger(out, spec, magnitude, v < 0);
            break;
        }
        case 'u':
        case 'o':
        case 'x':
        case 'X': {
            std::uintmax_t v = 0;
            switch (spec.length) {
            case 'l': v = va_arg(args, unsigned long); break;
            case 'L': v = va_arg(args, unsigned long long); break;
            case 'j': v = va_arg(args, std::uintmax_t); break;
            case 'z': v = va_arg(args, std::size_t); break;
            case 't': v = static_cast<std::uintmax_t>(va_arg(args, std::ptrdiff_t)); break;
            default: v = va_arg(args, unsigned); break;
            }
            if (spec.length == 'H')
                v = static_cast<unsigned char>(v);
            else if (spec.length == 'h')
                v = static_cast<unsigned short>(v);
            FormatInteger(out, spec, v, false);
            break;
        }
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
            FormatReal(out, spec,
                       spec.length == 'D' ? static_cast<double>(va_arg(args, long double)) : va_arg(args, double));
            break;
        case 'c': {
            const char ch = static_cast<char>(va_arg(args, int));
            Pad(out, spec, std::string_view(&ch, 1), 0, false);
            break;
        }
        case 's': {
            const char* s = va_arg(args, const char*);
            std::string_view text = s ? s : "(null)";
            if (spec.precision >= 0)
                text = text.substr(0, std::min(text.size(), static_cast<std::size_t>(spec.precision)));
            Pad(out, spec, text, 0, false);
            break;
        }
        case '%': out += '%'; break;
        default: out.append(start, p); break;
        }
    }
    return out;
}

void AppendGeneral(std::string& out, double value, int precision)
{
    precision = std::clamp(precision, 1, 17);
    if (FormatGeneralExactly(value, precision, out))
        return;
    char text[40];  // "%.17g" takes 24 characters at most
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::general, precision);
    out.append(text, ec == std::errc{} ? end : text);
}

std::string FormatC(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string s = VFormatC(format, args);
    va_end(args);
    return s;
}

}  // namespace ambo
