// SPDX-License-Identifier: MIT
// Number text under any locale: printf-style formatting agrees with the C library's in the C locale, and
// reading takes plain decimal numbers only.
#include "core/numeric/number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace ambo {
namespace {

// Runs a test body under a locale that writes "," as the decimal point, and restores the one before.
class ForeignLocale : public testing::Test {
protected:
    void SetUp() override
    {
        // A null locale only asks for the current name. The returned string can be overwritten by
        // the next setlocale call, so it is copied, and it is copied before the possible skip
        // because TearDown runs after a skipped SetUp too.
        saved_ = std::setlocale(LC_ALL, nullptr);
        // A null result means that the locale is missing and that the current one is unchanged.
        // Without a comma locale the tests would prove nothing, so they are skipped and not
        // passed.
        if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
            GTEST_SKIP() << "locale de_DE.UTF-8 is not installed (tools/setup.sh generates it)";
    }
    void TearDown() override { std::setlocale(LC_ALL, saved_.c_str()); }

private:
    std::string saved_;
};

// One conversion with its exact output, padding included.
struct FormatCase {
    const char* format;
    double value;
    const char* expected;  // as glibc's printf writes it in the C locale
};

TEST_F(ForeignLocale, RealsAreWrittenWithAPoint)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Rounding works on the stored binary value: 2.675 is held slightly below itself and gives
    // 2.67. True ties go to the even digit, so 2.5 gives 2 and 3.5 gives 4. Zero padding goes
    // between sign and digits, while infinity is padded with spaces. Negative zero keeps its sign,
    // and 1e20 is larger than a 64-bit integer can hold.
    const FormatCase cases[] = {
        {"%.2lf", 2.675, "2.67"},
        {"%8.3lf", -12.5, " -12.500"},
        {"%10.6e", 0.00012345, "1.234500e-04"},
        {"%f", 1.0 / 3, "0.333333"},
        {"%.0f", 2.5, "2"},
        {"%.0f", 3.5, "4"},
        {"%g", 1e-5, "1e-05"},
        {"%g", 123456789.0, "1.23457e+08"},
        {"%G", 1e-5, "1E-05"},
        {"%+.1f", 3.0, "+3.0"},
        {"% .1f", 3.0, " 3.0"},
        {"%-8.2f|", 1.5, "1.50    |"},
        {"%08.2f", -1.5, "-0001.50"},
        {"%6F", inf, "   INF"},
        {"%f", -inf, "-inf"},
        {"%.1f", -0.0, "-0.0"},
        {"%.3e", 0.0, "0.000e+00"},
        {"%.2f", 1e20, "100000000000000000000.00"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(FormatC(c.format, c.value), c.expected) << c.format;
}

TEST(NumberText, IntegersStringsAndFlagsAsPrintf)
{
    // The sign counts towards the width, so -42 in "%05d" becomes -0042 with two zeros.
    EXPECT_EQ(FormatC("%d;%5d;%-5d|%05d;%+d;%+d", 42, 42, 42, -42, 7, -7), "42;   42;42   |-0042;+7;-7");
    // The star takes its width from the arguments: 12 in a width of 4 has two spaces in front,
    // after the one that stands in the format.
    EXPECT_EQ(FormatC("%zu %lld %*lld", std::size_t{18}, -9000000000000000000LL, 4, 12LL),
              "18 -9000000000000000000   12");
    // 4000000000 is beyond a signed 32-bit integer, so "%u" must read its argument as unsigned.
    EXPECT_EQ(FormatC("%x %X %o %u", 255u, 255u, 8u, 4000000000u), "ff FF 10 4000000000");
    // A precision on a string cuts it, so "xyz" becomes "xy", and a doubled percent sign prints
    // one.
    EXPECT_EQ(FormatC("%s=%-4s|%.2s %c%c 100%%", "a", "b", "xyz", '@', 'Z'), "a=b   |xy @Z 100%");
    // Width, precision and value are taken in that order: 8, 2 and 3.14159 give 3.14 with four
    // spaces in front. 2.25 is an exact tie and rounds to the even 2.2.
    EXPECT_EQ(FormatC("%*.*f|%.*f", 8, 2, 3.14159, 1, 2.25), "    3.14|2.2");
}

TEST(NumberText, AgreesWithTheCLibraryInTheCLocale)
{
    const char* formats[] = {"%f", "%.0f",  "%.1lf", "%.3lf",  "%10.6e", "%12.4E",
                             "%g", "%.10g", "%8.2f", "%-9.3f", "%+e",    "%014.5f"};
    // The values run from the smallest positive double, 5e-324, to the largest, with both zeros
    // and the ties 0.5, 1.5 and 0.125 between them.
    const double values[] = {0.0,         -0.0,  1.0,           -1.0,   0.5,
                             1.5,         2.675, 0.125,         1e-7,   123456.789,
                             -98765.4321, 1e100, 6.02214076e23, 5e-324, std::numeric_limits<double>::max()};
    // snprintf follows the global locale, so the numeric part is set to "C" for the comparison and
    // restored afterwards. The old name is copied because the next call may overwrite it.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "C");
    for (const char* format : formats) {
        for (double v : values) {
            // The longest text is the largest double in "%f": 309 digits, a point and six
            // decimals, well within 512.
            char expected[512];
            std::snprintf(expected, sizeof expected, format, v);
            EXPECT_EQ(FormatC(format, v), expected) << format << " " << v;
        }
    }
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST_F(ForeignLocale, LeadingNumbersAsAtofReadsThemInTheCLocale)
{
    // Reading stops at the first character that cannot continue a plain decimal number, and text
    // without a leading number gives 0. "12,5" gives 12 even though the active locale uses the
    // comma as its decimal point, and "0x1A" gives the 0 before the x. An integer out of range is
    // held at the nearest int limit, so 99999999999 gives the maximum, while the real reader
    // returns it in full.
    const struct {
        const char* text;
        double real;
        int integer;
    } cases[] = {
        {"12.5", 12.5, 12},
        {"  -3.25abc", -3.25, -3},
        {"+7e2", 700, 7},
        {"12,5", 12, 12},
        {"", 0, 0},
        {"abc", 0, 0},
        {"+-1", 0, 0},
        {"0x1A", 0, 0},
        {".5", 0.5, 0},
        {"99999999999", 99999999999.0, std::numeric_limits<int>::max()},
        {"-99999999999", -99999999999.0, std::numeric_limits<int>::min()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LeadingReal(c.text), c.real) << c.text;
        EXPECT_EQ(LeadingInt(c.text), c.integer) << c.text;
    }
}

TEST_F(ForeignLocale, WholeNumbersArePlainDecimalsOnly)
{
    // Unlike the leading-number readers above, these two must use up the whole text and report
    // failure through their result.
    double real = 0;
    long integer = 0;
    EXPECT_TRUE(ParseWholeReal("-0.66", real));
    EXPECT_EQ(real, -0.66);
    EXPECT_TRUE(ParseWholeReal("+1.5e3", real));
    EXPECT_EQ(real, 1500);
    EXPECT_TRUE(ParseWholeInt("-62", integer));
    EXPECT_EQ(integer, -62);
    // Each entry breaks one rule: nothing to read, a lone or doubled sign, a decimal comma,
    // trailing or leading characters, hexadecimal, a named special value, or 1e999, which is
    // beyond the range of double.
    for (const char* bad : {"", "-", "0,66", "1.5x", " 1.5", "0x10", "inf", "nan", "1e999", "--1", "+-1"})
        EXPECT_FALSE(ParseWholeReal(bad, real)) << bad;
    // A decimal point is refused even when the value is whole, and the last entry has twenty
    // digits, more than a 64-bit integer can hold.
    for (const char* bad : {"", "1.0", "12a", "0x10", "99999999999999999999"})
        EXPECT_FALSE(ParseWholeInt(bad, integer)) << bad;
}

// Fixed notation to four decimals takes an integer path; it gives every character the general conversion gives,
// ties included.
TEST(FormatC, FixedNotationEqualsTheGeneralConversionForEveryKindOfValue)
{
    // std::to_chars ignores the locale, so this comparison needs no setlocale. If the conversion
    // failed it would return an empty string, which cannot equal a formatted number.
    auto general = [](double v, int precision) {
        char buffer[400];
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, precision);
        return std::string(buffer, ec == std::errc{} ? end : buffer);
    };
    // These sit where an integer path can go wrong: 99999.99995 carries through every digit when
    // rounded up, the values around 1e14 test large magnitudes, 1e-320 is subnormal, and
    // 4503599627370495.5 is the largest double that still has a fraction.
    std::vector<double> values = {0.0,        0.125,       0.375,  2.5,         3.5,
                                  -0.04,      -0.05,       1.0005, 99999.99995, 1e-320,
                                  9.99999e13, -9.99999e13, 1e14,   1e15,        4503599627370495.5};
    // The seed is fixed, so a failing value comes back on the next run.
    std::mt19937_64 random(17);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    std::uniform_int_distribution<int> exponent(-8, 15), ties(0, 2000000);
    for (int i = 0; i < 400000; ++i) {
        values.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
        // A half divided by a power of two is exact in binary, so the tie is real and not a
        // neighbour of one: 0.5 / 2 = 0.25 lies exactly between 0.2 and 0.3.
        values.push_back((ties(random) + 0.5) / (1 << (i % 12)));  // exact halves, quarters, … : the ties
    }
    // Precision 5 is one more than the integer path takes, so the change to the general conversion
    // is covered as well.
    for (const double v : values)
        for (int precision = 0; precision <= 5; ++precision)
            ASSERT_EQ(FormatC("%.*f", precision, v), general(v, precision)) << v << " to " << precision;
}

// The general conversion in integer arithmetic gives every character printf's "%.*g" gives: rounded calculation
// values, values that round up to the next power of ten or lie just below one, ties, and the exponent forms.
TEST(AppendGeneral, EqualsPrintfsGeneralConversion)
{
    // "%g" chooses its form from the exponent after rounding: below -4, or not less than the
    // precision, it uses exponent notation. 9.99995e-5 to three digits rounds up to 1.00e-04 and
    // is therefore written 0.0001, while 1e-5 stays in exponent form. 123456789012 is written in
    // full with 12 digits but as 1.23457e+11 with six.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1.0,
                                  -1.0,
                                  0.058,
                                  1e-4,
                                  9.99995e-5,
                                  1e-5,
                                  123456789012.0,
                                  1e12,
                                  1e11,
                                  999999999999.5,
                                  0.1 + 0.2,
                                  5e-324,
                                  1e300,
                                  -2.5e-7,
                                  100000.0,
                                  12.0,
                                  1.5e15,
                                  9.9999999999996,
                                  0.000099999999999999,
                                  1e-4,
                                  0.001,
                                  0.25,
                                  99999.99999995,
                                  1.00000000000005,
                                  2.5e-5,
                                  6.9449451637241879e-05,
                                  1e16,
                                  123456789012345678.0,
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()};
    std::mt19937_64 random(29);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    std::uniform_int_distribution<int> exponent(-12, 18), decimals(0, 6);
    for (int i = 0; i < 100000; ++i) {
        const double v = mantissa(random) * std::pow(10.0, exponent(random));
        values.push_back(v);
        const double scale = std::pow(10.0, decimals(random));
        // Such a value is the double nearest to a short decimal, so its digits end in a long run
        // of zeros or nines that the conversion must round correctly.
        values.push_back(std::round(v * scale) / scale);      // as a calculation rounds its results
        values.push_back((i % 4000 + 0.5) / (1 << (i % 9)));  // exact halves, quarters, … : the ties
    }
    // The expected texts come from snprintf, which needs the "C" locale to write a point.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "C");
    // 15 digits are the most that any decimal keeps through a double, and 17 are enough to tell
    // every double from its neighbours.
    for (const int precision : {1, 3, 6, 12, 15, 17}) {
        for (const double v : values) {
            // 64 is ample: with 17 digits the text needs a sign, a point and either a few leading
            // zeros or an exponent of up to five characters.
            char expected[64];
            std::snprintf(expected, sizeof expected, "%.*g", precision, v);
            // The function appends, so the text already in the string must still be there
            // afterwards.
            std::string actual = "x";
            AppendGeneral(actual, v, precision);
            ASSERT_EQ(actual, std::string("x") + expected) << precision << " " << v;
        }
    }
    std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace
}  // namespace ambo
