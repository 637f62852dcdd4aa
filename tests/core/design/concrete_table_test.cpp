// SPDX-License-Identifier: MIT
// The concrete table: the strengths on offer and the allowable values each one gives, in both unit systems.
#include "core/design/concrete_table.h"

#include <gtest/gtest.h>

namespace ambo {
namespace {

TEST(ConcreteTable, StrengthsOnOffer)
{
    EXPECT_EQ(ConcreteStrengths(0), (std::array<double, 4>{21, 24, 27, 30}));
    EXPECT_EQ(ConcreteStrengths(1), (std::array<double, 4>{210, 240, 270, 300}));
}

TEST(ConcreteTable, AllowablesOfEachStrength)
{
    const struct {
        int unitSystem;
        double strength;
        ConcreteAllowables expected;
    } cases[] = {
        {0, 21, {2.35, 7, 10.5, 0.36, 0.54}},
        {0, 24, {2.5, 8, 12, 0.39, 0.585}},
        {0, 27, {2.65, 9, 13.5, 0.42, 0.63}},
        {0, 30, {2.8, 10, 15, 0.45, 0.675}},
        {1, 210, {2.35, 70, 105, 3.6, 5.4}},
        {1, 270, {2.65, 90, 135, 4.2, 6.3}},
        {1, 300, {2.8, 100, 150, 4.5, 6.75}},
        {0, 27.0000000005, {2.65, 9, 13.5, 0.42, 0.63}},
        // Not on offer, or the other unit system's strength: the values of 24 N/mm² (240 kgf/cm²).
        {0, 25, {2.5, 8, 12, 0.39, 0.585}},
        {0, 270, {2.5, 8, 12, 0.39, 0.585}},
        {1, 27, {2.5, 80, 120, 3.9, 5.85}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "unit system " << c.unitSystem << ", strength " << c.strength);
        const ConcreteAllowables a = ConcreteAllowablesFor(c.strength, c.unitSystem);
        EXPECT_DOUBLE_EQ(a.youngModulus, c.expected.youngModulus);
        EXPECT_DOUBLE_EQ(a.allowCompression, c.expected.allowCompression);
        EXPECT_DOUBLE_EQ(a.allowCompressionSeismic, c.expected.allowCompressionSeismic);
        EXPECT_DOUBLE_EQ(a.allowShear, c.expected.allowShear);
        EXPECT_DOUBLE_EQ(a.allowShearSeismic, c.expected.allowShearSeismic);
    }
}

}  // namespace
}  // namespace ambo
