// SPDX-License-Identifier: MIT
// The number formatter of the result pages: printf's "%w.pf" for every double, however large.
#include "core/judgement/result_page.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace ambo {
namespace {

TEST(FormatFixed, PadsToTheWidthLikePrintf)
{
    EXPECT_EQ(FormatFixed(2.5, 7, 3), "  2.500");
    EXPECT_EQ(FormatFixed(-0.125, 0, 2), "-0.12");
    EXPECT_EQ(FormatFixed(1234.5, 3, 1), "1234.5");
}

// A value beyond 1e63 once overran a 64-byte buffer and printed the whole buffer, NUL bytes included.
TEST(FormatFixed, HugeValuesPrintEveryDigitAndNothingElse)
{
    const std::string e64 = FormatFixed(1e64, 5, 3);
    EXPECT_EQ(e64.size(), 65u + 4u);
    EXPECT_EQ(e64.substr(0, 17), "10000000000000000");
    EXPECT_EQ(e64.substr(e64.size() - 4), ".000");

    const std::string lowest = FormatFixed(std::numeric_limits<double>::lowest(), 5, 2);
    EXPECT_EQ(lowest.size(), 1u + 309u + 3u);
    EXPECT_EQ(lowest.substr(0, 6), "-17976");
    EXPECT_EQ(lowest.find_first_not_of("-0123456789."), std::string::npos);
}

// The fast path of the result pages' values gives every character that the general conversion gives.
TEST(FormatFixed, EqualsTheGeneralConversionForEveryKindOfValue)
{
    auto general = [](double v, int precision) {
        char buffer[400];
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, precision);
        return std::string(buffer, ec == std::errc{} ? end : buffer);
    };
    std::vector<double> values = {
        0.0,    -0.0,        0.125,    0.375,      2.5,         3.5,  -0.04, -0.05,
        1.0005, 99999.99995, 1e-320,   9.99999e13, -9.99999e13, 1e14, 1e15,  4503599627370495.5,
        NAN,    INFINITY,    -INFINITY};
    std::mt19937_64 random(17);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    std::uniform_int_distribution<int> exponent(-8, 15), ties(0, 2000000);
    for (int i = 0; i < 400000; ++i) {
        values.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
        values.push_back((ties(random) + 0.5) / (1 << (i % 12)));  // exact halves, quarters, … : the ties
    }
    for (const double v : values)
        for (int precision = 0; precision <= 5; ++precision)
            ASSERT_EQ(FormatFixed(v, 0, precision), general(v, precision)) << v << " to " << precision;
}

}  // namespace
}  // namespace ambo
