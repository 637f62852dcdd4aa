// SPDX-License-Identifier: MIT
// A new design's values and the derived shape values.
#include "core/design/design_defaults.h"

#include <gtest/gtest.h>

#include <cstring>

namespace ambo {
namespace {

// Fields are dirtied before the reset, two of them reserved ones, to show that it clears old
// content as well as writing the defaults.
TEST(ResetDesignDefaults, NewDesignValues)
{
    DesignData d;
    d.lShape.wallHeight = 3;
    d.spec.reservedText1[0] = 'x';
    d.condition.reserved2 = 7;
    ResetDesignDefaults(d);

    EXPECT_EQ(d.general.wallType, 0);
    EXPECT_EQ(d.lShape.wallHeight, 0);
    EXPECT_EQ(d.spec.reservedText1[0], 0);
    EXPECT_EQ(d.condition.reserved2, 0);
    const double spec[] = {d.spec.unitWeightConcrete, d.spec.unitWeightSoilWet, d.spec.unitWeightWater,
                           d.spec.unitWeightSoilSat,  d.spec.frictionAngle,     d.spec.seismicCoefAir,
                           d.spec.seismicCoefWater,   d.spec.baseFriction,      d.spec.cohesion,
                           d.spec.surchargeNormal,    d.spec.surchargeSeismic,  d.spec.earthPressureAtRest,
                           d.spec.youngModulus,       d.spec.concreteStrength};
    // Same order as the array above, so a new value goes into both at the same place and the loop
    // count of 14 grows with them. The closing pair 2.5 and 24 agrees with the concrete table's SI
    // row for strength 24.
    const double expected[] = {24.5, 18.6, 9.8, 19.6, 30, 0.2, 0, 0.6, 0, 3.43, 3.43, 0.5, 2.5, 24};
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(spec[i], expected[i]) << i;
    EXPECT_EQ(d.rebarWall.cover, 120);
    EXPECT_EQ(d.rebarBaseTop.cover, 120);
    EXPECT_EQ(d.rebarBaseBottom.cover, 150);
    EXPECT_EQ(d.rebarBaseBottom.diameter, 16);
    EXPECT_EQ(d.rebarBaseBottom.pitch, 250);
    EXPECT_EQ(d.allowNormal.allowBearing, 300);
    EXPECT_EQ(d.allowNormal.slidingSafetyBuoyant, 1.2);
    EXPECT_EQ(d.allowSeismic.allowTension, 300);
    EXPECT_EQ(d.allowSeismic.slidingSafety, 1.2);
    EXPECT_EQ(d.condition.uSkipBaseOuterTension, 1);
    EXPECT_EQ(d.condition.uShearIncrease, 1);
    EXPECT_EQ(d.condition.uUpliftInFrame, 0);
}

// A distance from the top is the total height less the water level: 3.5 - 1.5 = 2.0. A level left
// unset counts as 0 and gives the full 3.5.
TEST(UpdateShapeDerived, FromTopDistancesAndFrameWaterLevels)
{
    DesignData d;
    d.lShape.totalHeight = 3.5;
    d.lShape.backWaterNormal = 1.5;
    d.lShape.frontWaterSeismic = 0.8;
    d.uShape.totalHeight = 3.0;
    d.uShape.baseThickness = 0.5;
    // The frame level is measured from the slab axis, half the base thickness up: 1.5 - 0.5 / 2 =
    // 1.25. The 0.25 below therefore comes out as 0.
    d.uShape.backWaterNormal = 1.5;
    d.uShape.backWaterSeismic = 0.25;  // exactly on the slab axis
    UpdateShapeDerived(d);

    EXPECT_EQ(d.lShape.backWaterFromTopNormal, 2.0);
    EXPECT_EQ(d.lShape.frontWaterFromTopSeismic, 2.7);
    EXPECT_EQ(d.lShape.frontWaterFromTopNormal, 3.5);
    EXPECT_EQ(d.uShape.backWaterFromTopNormal, 1.5);
    // EXPECT_EQ compares doubles exactly, so rounding by another formula can fail here even if it
    // is just as accurate.
    EXPECT_EQ(d.uShape.frameBackWaterNormal, 1.2500000000000002);  // RoundTo's product with 0.001
    EXPECT_EQ(d.uShape.backWaterNormalCopy, 1.5);
    EXPECT_EQ(d.uShape.backWaterFromTopSeismic, 2.75);
    EXPECT_EQ(d.uShape.frameBackWaterSeismic, 0.0);
    EXPECT_EQ(d.uShape.backWaterSeismicCopy, 0.25);
}

}  // namespace
}  // namespace ambo
