// SPDX-License-Identifier: MIT
// The rounding and comparison rules every printed figure depends on.
#include "core/numeric/numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace ambo {
namespace {

// Pins the small numeric helpers with worked values: rounding, tolerant comparison, guarded
// division, trapezoids, array searches and CSV fields. Most cases sit on both sides of a
// threshold, so moving a tolerance makes one of them fail. The last test holds RoundTo and
// RoundStep to plain formulas bit by bit, over special values and a dense range of ordinary ones.
TEST(RoundTo, HalfAwayFromZeroWithThreshold)
{
    struct Case {
        double x;
        int n;
        double expected;
    };
    // The fraction counts as a half from 0.4999999999 on: 2.49999999995 rounds to 3, but
    // 2.4999999998 falls short and gives 2. This lifts decimal halves that binary stores a little
    // too low. A negative n rounds before the decimal point: 1235 with n = -1 becomes 123.5, then
    // 124, then 1240.
    const Case cases[] = {
        {2.345, 2, 2.35}, {-2.345, 2, -2.35},   {2.49999999995, 0, 3.0}, {2.4999999998, 0, 2.0}, {-2.5, 0, -3.0},
        {0.0, 3, 0.0},    {1234.5, -1, 1230.0}, {1235.0, -1, 1240.0},    {0.1 + 0.2, 1, 0.3},    {33.335, 2, 33.34},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(RoundTo(c.x, c.n), c.expected, 1e-12) << c.x << " to " << c.n;
}

TEST(RoundTo, IsAProductWithPowerOfOneTenth)
{
    // 0.2 as 2 * 0.1 carries a last-bit tail that a quotient 2 / 10 would not.
    EXPECT_EQ(RoundTo(0.2, 1), 2 * 0.1);
    // 29.4 is scaled to the whole number 2940 and multiplied by 0.1 squared. The comparison is
    // exact, so even a difference in the last bit fails.
    EXPECT_EQ(RoundTo(29.4, 2), 2940 * std::pow(0.1, 2));
}

TEST(RoundStep, Modes)
{
    // Here n is the power of ten of the step itself, so 1 means tens and -2 means hundredths, the
    // opposite sign from RoundTo. Mode 0 goes up, 1 goes down and 2 goes to the nearest step, with
    // 15 going up to 20.
    EXPECT_DOUBLE_EQ(RoundStep(12.1, 1, 0), 20);
    EXPECT_DOUBLE_EQ(RoundStep(12.1, 1, 1), 10);
    EXPECT_DOUBLE_EQ(RoundStep(15.0, 1, 2), 20);
    EXPECT_NEAR(RoundStep(0.784, -2, 2), 0.78, 1e-12);
}

TEST(Comparisons, Tolerance)
{
    // The tolerance is about 1e-9: a difference of 5e-10 counts as equal, one of 2e-9 does not.
    // -1e-9 itself still counts as zero, and 0 is accepted as lying between 1e-10 and 5 because
    // the bounds are tolerant too.
    EXPECT_TRUE(IsEqual(1.0, 1.0000000005));
    EXPECT_FALSE(IsEqual(1.0, 1.000000002));
    EXPECT_TRUE(IsGreater(1.000000002, 1.0));
    EXPECT_TRUE(IsBetween(0, 1e-10, 5));
    EXPECT_TRUE(IsZero(-1e-9));
    EXPECT_FALSE(IsPositive(1e-9));
    EXPECT_TRUE(IsNegative(-2e-9));
    EXPECT_TRUE(IsLessOrEqual(1.0, 1.0000000005));
}

TEST(Arithmetic, SafeDivAndTrapezoid)
{
    // A divisor smaller than 1e-10 counts as zero and gives 0; from 1e-10 on, the division is
    // carried out.
    EXPECT_EQ(SafeDiv(5, 1e-11), 0);
    EXPECT_DOUBLE_EQ(SafeDiv(5, 1e-10), 5e10);
    // Two zero sides have no area and so no centroid, and the arm is given as 0. Otherwise it is
    // measured from the first side: sides 0 and 1 over a height of 3 give 3 · (0 + 2 · 1) / (3 ·
    // (0 + 1)) = 2.
    EXPECT_EQ(TrapezoidArm(0, 0, 3), 0);
    EXPECT_DOUBLE_EQ(TrapezoidArm(0, 1, 3), 2.0);
    EXPECT_DOUBLE_EQ(TrapezoidArm(1, 1, 3), 1.5);
    EXPECT_DOUBLE_EQ(TrapezoidArea(1, 3, 2), 4);
}

TEST(Searches, FindFirstAboveAndNear)
{
    const double a[] = {0, 1, 2};
    // An element equal to the sought value counts, so 1.0 finds index 1. No match and an empty
    // array both give 0, which a caller cannot tell from a match at the first element. FindNear
    // gives -1 instead.
    EXPECT_EQ(FindFirstAbove(a, 3, 1.0), 1);
    EXPECT_EQ(FindFirstAbove(a, 3, 5.0), 0);
    EXPECT_EQ(FindFirstAbove(a, 0, 0.0), 0);
    EXPECT_EQ(FindNear(a, 3, 2.05, 0.1), 2);
    EXPECT_EQ(FindNear(a, 3, 3.0, 0.1), -1);
}

TEST(CsvField, FieldsEndAtCommaOrLineFeedOnly)
{
    std::string out = "unchanged";
    // Fields are counted from 0, and the line feed ends the last one without becoming part of it.
    EXPECT_TRUE(CsvField("0,16,198.6\n", 2, out));
    EXPECT_EQ(out, "198.6");
    EXPECT_TRUE(CsvField("0,16,198.6\n", 0, out));
    EXPECT_EQ(out, "0");
    // Set again so that the next call can show that a failed read leaves the output alone.
    out = "unchanged";
    EXPECT_FALSE(CsvField("0,16,198.6", 2, out));  // no terminator after the last field
    EXPECT_EQ(out, "unchanged");
    EXPECT_FALSE(CsvField("heading\n", 1, out));
    EXPECT_FALSE(CsvField(std::string(300, 'x') + ",1\n", 1, out));  // beyond 255 characters
}

// The cached powers and the floor by conversion give every bit that the plain formulas give.
TEST(RoundTo, BitForBitThePlainFormula)
{
    auto plainRoundTo = [](double x, int n) {
        const double s = x >= 0 ? 1.0 : -1.0;
        const double t = std::fabs(x) * std::pow(10.0, n);
        double f = std::floor(t);
        if (t - f >= 0.4999999999)
            f += 1;
        return f * s * std::pow(0.1, n);
    };
    // Only the nearest mode, 2, is reproduced here. Its offset of 0.500000001 plays the part of
    // the threshold in the other formula.
    auto plainRoundStep = [](double v, int n) {
        return std::floor(v / std::pow(10.0, n) + 0.500000001) * std::pow(10.0, n);
    };
    // Bits are compared because == would call NaN different from itself and would not tell -0.0
    // from 0.0.
    auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    // 1e300 is far beyond a 64-bit integer and 9.2e18 just inside it, which matters when floor is
    // done by conversion. NaN and the infinities cannot be converted at all.
    const double specials[] = {0.0, -0.0, 1e300, -1e300, 4503599627370496.5, 9.2e18, 1e-320, NAN, INFINITY, -INFINITY};
    std::vector<double> xs(std::begin(specials), std::end(specials));
    // 40001 values of both signs with no short decimal form, up to about 66.6. i * i reaches
    // 400000000, which still fits an int.
    for (int i = -20000; i <= 20000; ++i)
        xs.push_back(i * 0.000731 + i * i * 1.3e-7);
    for (const double x : xs) {
        // RoundTo takes decimals and RoundStep the power of ten of the step, so the second loop
        // runs over the same range with its sign reversed.
        for (int n = -3; n <= 17; ++n)
            EXPECT_TRUE(same(RoundTo(x, n), plainRoundTo(x, n))) << x << " to " << n;
        for (int n = -17; n <= 3; ++n)
            EXPECT_TRUE(same(RoundStep(x, n, 2), plainRoundStep(x, n))) << x << " by 10^" << n;
    }
}

}  // namespace
}  // namespace ambo
