// SPDX-License-Identifier: MIT
// Section stresses of the worked example and the shear-span factor of the shear check.
#include "core/calc/section_stress.h"

#include <gtest/gtest.h>

namespace ambo {
namespace {

// The only bar the examples use; at a pitch of 250 it gives 794.4 mm² per metre.
RebarTable D16Table()
{
    RebarTable table;
    table.count = 1;
    table.diameters[0] = 16;
    table.areas[0] = 198.6;
    return table;
}

// By hand, with n = 15: the steel ratio is 794.4 / (1000 × 500) = 0.0015888, so n times it is
// 0.023832. Then k = √(2 × 0.023832 + 0.023832²) - 0.023832 = 0.195786 and j = 1 - k / 3 =
// 0.934738.
TEST(SectionStress, NomogramWorkedExample)
{
    NomogramStressRecord r;
    SectionStressNomogram(-100, 50, 0.62, 0.5, 16, 250, 15, D16Table(), r, 1);
    // Inputs in kN·m, kN and metres are stored in N·mm, N and millimetres. The moment goes in as
    // -100 and is kept without its sign.
    EXPECT_DOUBLE_EQ(r.moment, 100e6);
    EXPECT_DOUBLE_EQ(r.shear, 50e3);
    EXPECT_DOUBLE_EQ(r.width, 1000);
    EXPECT_DOUBLE_EQ(r.depth, 620);
    EXPECT_DOUBLE_EQ(r.effectiveDepth, 500);
    EXPECT_EQ(r.diameter, 16);
    EXPECT_EQ(r.pitch, 250);
    EXPECT_DOUBLE_EQ(r.steelArea, 794.4);
    EXPECT_NEAR(r.steelRatio, 0.0015888, 1e-12);
    EXPECT_NEAR(r.k, 0.195786, 5e-7);
    EXPECT_NEAR(r.j, 0.934738, 5e-7);
    // Rounded to the one decimal asked for. Concrete is 2M / (k·j·b·d²) = 4.37, steel is M /
    // (As·j·d) = 269.34, and shear is 50000 / (1000 × 500) = 0.1.
    EXPECT_DOUBLE_EQ(r.concreteStress, 4.4);
    EXPECT_DOUBLE_EQ(r.steelStress, 269.3);
    EXPECT_DOUBLE_EQ(r.shearStress, 0.1);
}

// Both routines must describe the same section, so the neutral axis here equals k·d of the
// nomogram, 0.195786 × 500 = 97.89 mm.
TEST(SectionStress, GeneralWorkedExampleAgreesWithTheNomogram)
{
    GeneralStressRecord r;
    SectionStressGeneral(100, 0, 1, 0.62, 0.5, 16, 250, D16Table(), r, 1);
    EXPECT_NEAR(r.neutralAxis, 97.89, 0.005);
    EXPECT_DOUBLE_EQ(r.steelArea, 794.4);
    EXPECT_DOUBLE_EQ(r.concreteStress, 4.4);
    EXPECT_DOUBLE_EQ(r.steelStress, 269.3);
    EXPECT_DOUBLE_EQ(r.shearStress, 0);
}

// A negative digit count switches rounding off. The steel stress stays near 269.34, so it differs
// from 269.3 but by less than half a unit of the first decimal.
TEST(SectionStress, NegativeDigitsKeepTheUnroundedStresses)
{
    GeneralStressRecord r;
    SectionStressGeneral(100, 0, 1, 0.62, 0.5, 16, 250, D16Table(), r, -1);
    EXPECT_NE(r.steelStress, 269.3);
    EXPECT_NEAR(r.steelStress, 269.3, 0.05);
}

// With no steel, k is 0 and the usual formulas would divide by zero, so both routines must return
// zeros instead of infinities. Shear stress does not depend on the steel and is still 50000 /
// (1000 × 500) = 0.1.
TEST(SectionStress, WithoutSteelBothRoutinesGiveZeroStresses)
{
    const RebarTable empty;
    NomogramStressRecord n;
    SectionStressNomogram(100, 50, 0.62, 0.5, 16, 250, 15, empty, n, 1);
    EXPECT_EQ(n.k, 0);
    EXPECT_EQ(n.concreteStress, 0);
    EXPECT_EQ(n.steelStress, 0);
    GeneralStressRecord g;
    SectionStressGeneral(100, 50, 1, 0.62, 0.5, 16, 250, empty, g, 1);
    EXPECT_EQ(g.neutralAxis, 0);
    EXPECT_EQ(g.concreteStress, 0);
    EXPECT_EQ(g.steelStress, 0);
    EXPECT_DOUBLE_EQ(g.shearStress, 0.1);
}

// The factor depends on the span over the effective depth, a / 0.5. It is 2 up to a ratio of 1 and
// 1 from a ratio of 2, with 1.5 halfway between. The shear itself stays at 80 kN, so the stress is
// 80000 / (1000 × 500) = 0.16 in all the cases.
TEST(ShearCheck, ShearSpanFactor)
{
    struct Case {
        double a, ratio, alpha;
    };
    const Case cases[] = {{0.25, 0.5, 2.0}, {0.5, 1.0, 2.0}, {0.75, 1.5, 1.5}, {1.0, 2.0, 1.0}, {1.5, 3.0, 1.0}};
    for (const Case& c : cases) {
        ShearCheckRecord r;
        ShearCheckAtDistance(20, 80, 0.6, 0.5, c.a, 0, r, 3);
        EXPECT_DOUBLE_EQ(r.spanRatio, c.ratio) << c.a;
        EXPECT_DOUBLE_EQ(r.alpha, c.alpha) << c.a;
        EXPECT_DOUBLE_EQ(r.shearSpan, c.a * 1000) << c.a;
        EXPECT_DOUBLE_EQ(r.reducedShear, 80000) << c.a;
        EXPECT_DOUBLE_EQ(r.shearStress, 0.16) << c.a;
    }
}

TEST(ShearCheck, TauKeepsTheDecimalsItIsGiven)
{
    // 2.467 tf on d = 480 mm: 2467 kgf / (1000 mm × 480 mm) = 0.0051396 kgf/mm² = 0.514 kgf/cm².
    ShearCheckRecord r;
    // The digit count has to follow the unit system: five decimals keep 0.00514, while three leave
    // 0.005 and lose most of the figure.
    ShearCheckAtDistance(0, 2.467, 0.55, 0.48, 0.3, 0, r, 5);
    EXPECT_DOUBLE_EQ(r.shearStress, 0.00514);
    ShearCheckAtDistance(0, 2.467, 0.55, 0.48, 0.3, 0, r, 3);
    EXPECT_DOUBLE_EQ(r.shearStress, 0.005);
}

}  // namespace
}  // namespace ambo
