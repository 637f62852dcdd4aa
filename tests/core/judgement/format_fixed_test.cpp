// SPDX-License-Identifier: MIT
// The number formatter of the result pages: printf's "%w.pf" for every double, however large.
#include "core/judgement/result_page.h"

#include <gtest/gtest.h>

#include <limits>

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

}  // namespace
}  // namespace ambo
