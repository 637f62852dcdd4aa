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

// printf's "%.pf" of a value (p ≤ 4) in integer arithmetic instead of the general conversion, which the result
// pages of every trial in a study call a hundred times. |value| = m·2^e exactly, so
// |value|·10^p = m·5^p·2^(e+p), where m·5^p < 2^53·625 < 2^63; the bits shifted out round half to even, as
// printf rounds. False for what this does not cover; out has room for 32 characters.
bool FormatFixedExactly(double value, int precision, char* out, char*& end)
{
    static constexpr std::uint64_t kFive[] = {1, 5, 25, 125, 625};
    if (precision > 4 || !(std::fabs(value) < 1e14))
        return false;
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t m = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
    const int shift = (biased == 0 ? -1074 : biased - 1075) + precision;
    const std::uint64_t n = m * kFive[precision];
    std::uint64_t q = 0;
    if (shift >= 0) {
        q = n << shift;  // below 1e14·10^4 < 2^63
    } else if (shift > -64) {
        const int s = -shift;
        q = n >> s;
        const std::uint64_t rest = n & ((std::uint64_t{1} << s) - 1), half = std::uint64_t{1} << (s - 1);
        if (rest > half || (rest == half && (q & 1) != 0))
            ++q;
    }  // else below a half: 0
    char digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + q % 10);
        q /= 10;
    } while (q != 0);
    while (count <= precision)
        digits[count++] = '0';  // a digit before the point
    char* p = out;
    if (std::signbit(value))
        *p++ = '-';
    for (int i = count - 1; i >= 0; --i) {
        *p++ = digits[i];
        if (i == precision && precision > 0)
            *p++ = '.';
    }
    end = p;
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

std::string FormatC(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string s = VFormatC(format, args);
    va_end(args);
    return s;
}

}  // namespace ambo
