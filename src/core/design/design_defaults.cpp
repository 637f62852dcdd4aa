// SPDX-License-Identifier: MIT
// The records of a new design and the values derived from the shape inputs.
#include "core/design/design_defaults.h"

#include "core/numeric/numeric.h"

namespace ambo {

// Value-initialises the whole design first, so nothing of a previous design survives and every
// field not set below is zero, including all shape dimensions.
void ResetDesignDefaults(DesignData& design)
{
    design = DesignData{};
    design.general.wallType = static_cast<std::int32_t>(WallType::L);

    SpecRecord& s = design.spec;
    s.unitWeightConcrete = 24.5;
    s.unitWeightSoilWet = 18.6;
    s.unitWeightWater = 9.8;
    s.unitWeightSoilSat = 19.6;
    s.frictionAngle = 30;
    s.seismicCoefAir = 0.2;
    s.seismicCoefWater = 0;
    s.baseFriction = 0.6;
    s.cohesion = 0;
    s.surchargeNormal = 3.43;
    s.surchargeSeismic = 3.43;
    s.earthPressureAtRest = 0.5;
    s.youngModulus = 2.5;
    s.concreteStrength = 24;

    // These braces fill by position in the order diameter, pitch, cover, all in mm, so reordering
    // RebarRecord would silently move the values. The bottom bars differ only in cover: 150, which
    // CoverM turns into 0.15 m.
    design.rebarWall = {16, 250, 120};
    design.rebarBaseTop = {16, 250, 120};
    design.rebarBaseBottom = {16, 250, 150};

    // Also by position: compression, tension, shear, bearing, then the two sliding safeties. The
    // seismic set has 0 for slidingSafetyBuoyant.
    design.allowNormal = {8.0, 160, 0.39, 300, 1.5, 1.2};
    design.allowSeismic = {12.0, 300, 0.58, 450, 1.2, 0};

    design.condition.unitSystem = static_cast<std::int32_t>(UnitSystem::SI);
    design.condition.uSkipBaseOuterTension = 1;
    design.condition.uShearIncrease = 1;
}

namespace {

// The water level measured on the frame model, whose bottom member lies on the slab axis.
double FrameWaterLevel(double totalHeight, double fromTop, double baseThickness)
{
    // Height of the water above the slab axis: with total height 3.0, fromTop 1.0 and base 0.4 it
    // is 3.0 - 1.0 - 0.2 = 1.8. Water at or below the axis gives 0, never a negative level.
    const double d = totalHeight - fromTop - 0.5 * baseThickness;
    return d > 0 ? RoundTo(d, 3) : 0.0;
}

}  // namespace

// Run this before UpdateShapeDerived, which reads both total heights. The U-type base width is
// left as entered.
void UpdateShapeSums(DesignData& design)
{
    LShapeRecord& l = design.lShape;
    l.totalHeight = l.wallHeight + l.baseThickness;
    l.baseWidth = l.wallThickness + l.heelLength + l.toeLength;
    design.uShape.totalHeight = design.uShape.wallHeight + design.uShape.baseThickness;
}

void UpdateShapeDerived(DesignData& design)
{
    LShapeRecord& l = design.lShape;
    l.frontWaterFromTopNormal = l.totalHeight - l.frontWaterNormal;
    l.frontWaterFromTopSeismic = l.totalHeight - l.frontWaterSeismic;
    l.backWaterFromTopNormal = l.totalHeight - l.backWaterNormal;
    l.backWaterFromTopSeismic = l.totalHeight - l.backWaterSeismic;

    UShapeRecord& u = design.uShape;
    // The frame level on the next line reads this distance, so it must be set first; the seismic
    // pair below has the same order.
    u.backWaterFromTopNormal = u.totalHeight - u.backWaterNormal;
    u.frameBackWaterNormal = FrameWaterLevel(u.totalHeight, u.backWaterFromTopNormal, u.baseThickness);
    u.backWaterNormalCopy = u.backWaterNormal;
    u.backWaterFromTopSeismic = u.totalHeight - u.backWaterSeismic;
    u.frameBackWaterSeismic = FrameWaterLevel(u.totalHeight, u.backWaterFromTopSeismic, u.baseThickness);
    u.backWaterSeismicCopy = u.backWaterSeismic;
}

}  // namespace ambo
