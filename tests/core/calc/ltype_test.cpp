// SPDX-License-Identifier: MIT
// Behaviour of the L-type calculation at the edges of its shapes and options.
#include "core/calc/ltype.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/numeric/numeric.h"

namespace ambo {
namespace {

// Builds a dry wall from its dimensions in metres; the tests change lengths to reach an edge case
// and leave the loads alone. BaseDesign(3.0, 0.4, 1.5, 0.6, 0.5) has a total height of 3.5 and a
// base of 0.4 + 1.5 + 0.6 = 2.5.
DesignData BaseDesign(double H2, double b1, double b2, double b3, double C)
{
    DesignData d;
    // Positional, so it depends on the order of the members in the record. The closing pairs
    // describe water at height 0 and therefore at the full wall height below the top.
    d.lShape = {H2 + C, H2, C, b1 + b2 + b3, b1, b2, b3, 0, 0, 0, H2 + C, 0, H2 + C, 0, H2 + C, 0, H2 + C, 0};
    d.spec.unitWeightConcrete = 24.5;
    d.spec.unitWeightSoilWet = 18;
    d.spec.unitWeightWater = 9.8;
    d.spec.unitWeightSoilSat = 20;
    d.spec.frictionAngle = 30;
    d.spec.seismicCoefAir = 0.3;
    d.spec.seismicCoefWater = 0.3;
    d.spec.baseFriction = 0.6;
    d.spec.surchargeNormal = 10;
    d.spec.surchargeSeismic = 5;
    // The diameter has to be the one that Table() lists, because a diameter missing from the table
    // yields a steel area of 0.
    d.rebarWall = {16, 250, 100};
    d.rebarBaseTop = {16, 250, 100};
    d.rebarBaseBottom = {16, 250, 100};
    return d;
}

// Keeps the two descriptions of a water level in step, height above the bottom and depth below the
// top. With a total height of 4.6, levels of 2.0 and 1.2 give depths of 2.6 and 3.4. Normal and
// seismic levels are set equal.
void SetWater(DesignData& d, double back, double front)
{
    LShapeRecord& s = d.lShape;
    s.backWaterNormal = s.backWaterSeismic = back;
    s.frontWaterNormal = s.frontWaterSeismic = front;
    s.backWaterFromTopNormal = s.backWaterFromTopSeismic = s.totalHeight - back;
    s.frontWaterFromTopNormal = s.frontWaterFromTopSeismic = s.totalHeight - front;
}

// One bar is enough for the designs here: 198.6 mm² at a pitch of 250 mm is 794.4 mm² per metre.
RebarTable Table()
{
    RebarTable t;
    t.count = 1;
    t.diameters[0] = 16;
    t.areas[0] = 198.6;
    return t;
}

// Calls the calculation directly, without the driver or a rebar file. The number of force decimals
// is an input carried in the results record, so it has to be set before the call.
std::unique_ptr<CalcResults> Calculate(const DesignData& d)
{
    auto r = std::make_unique<CalcResults>();
    r->forceDigits = 2;
    CalculateLType(d, Table(), *r);
    return r;
}

// With both water levels at 0 there is no uplift, so counting it or leaving it out must give
// identical numbers. Hence the exact comparisons instead of a tolerance.
TEST(LType, WithoutWaterBothBuoyancyCasesAgree)
{
    const auto r = Calculate(BaseDesign(3.0, 0.4, 1.5, 0.6, 0.5));
    for (int c = 0; c < 2; ++c) {
        const StabilityResult& with = r->stability[c][With];
        const StabilityResult& without = r->stability[c][Without];
        // Without this, two records that were never filled would agree with each other and the
        // test would pass.
        EXPECT_GT(with.d, 0);
        EXPECT_EQ(with.d, without.d);
        EXPECT_EQ(with.Fs, without.Fs);
        EXPECT_EQ(with.q1, without.q1);
        EXPECT_EQ(with.q2, without.q2);
        EXPECT_EQ(r->heelForces[c][With].M, r->heelForces[c][Without].M);
    }
}

// Follows the surcharge through three settings: the default, which puts none on the body, then the
// stability and member load starts, which are separate conditions.
TEST(LType, SurchargeOnTheBodyFollowsTheLoadStart)
{
    DesignData d = BaseDesign(3.0, 0.4, 1.5, 0.6, 0.5);
    const auto none = Calculate(d);
    for (const auto& byBuoyancy : none->loadSummary)
        for (const LoadSummary& s : byBuoyancy)
            EXPECT_EQ(s.V[LoadSummary::Surcharge], 0);
    EXPECT_EQ(none->heelSurcharge[Normal].load, 0);

    // From the wall front the load covers 0.4 + 1.5 = 1.9 m, so 10 kN/m² gives 19, acting at 0.6 +
    // 1.9 / 2 = 1.55 from the front edge. The heel alone carries 1.5 × 10 = 15, and 1.5 × 5 = 7.5
    // in an earthquake.
    d.condition.lStabilityLoadStart = kLoadFromWallFront;
    d.condition.lMemberLoadStart = kLoadFromWallBack;
    const auto front = Calculate(d);
    EXPECT_DOUBLE_EQ(front->surcharge[Normal].length, 1.9);
    EXPECT_DOUBLE_EQ(front->surcharge[Normal].load, 19);
    EXPECT_DOUBLE_EQ(front->surcharge[Normal].x, 0.95 + 0.6);
    EXPECT_DOUBLE_EQ(front->loadSummary[Normal][With].V[LoadSummary::Surcharge], 19);
    EXPECT_DOUBLE_EQ(front->heelSurcharge[Normal].load, 15);
    EXPECT_DOUBLE_EQ(front->heelSurcharge[Seismic].load, 7.5);

    // The heel lies wholly behind the wall, so starting the load at the wall front adds nothing to
    // it.
    d.condition.lMemberLoadStart = kLoadFromWallFront;
    EXPECT_EQ(Calculate(d)->heelSurcharge[Normal].load, front->heelSurcharge[Normal].load);
}

// The 7 and 8 are markers. With a heel length of 0 the calculation must not write to these heel
// records, so whatever the caller left there survives.
TEST(LType, WallWithoutHeelLeavesTheHeelRecordsAlone)
{
    DesignData d = BaseDesign(2.5, 0.4, 0.0, 1.8, 0.5);
    auto r = std::make_unique<CalcResults>();
    r->forceDigits = 2;
    r->heelForces[Normal][With].M = 7;
    r->heelReaction[Seismic][Without].Q = 8;
    CalculateLType(d, Table(), *r);
    EXPECT_EQ(r->heelForces[Normal][With].M, 7);
    EXPECT_EQ(r->heelReaction[Seismic][Without].Q, 8);
    EXPECT_DOUBLE_EQ(r->earthPressure[With].K, 0.308);  // δ = φ/3 without heel
    // Compares the coefficient with its own rounding, which shows that it is stored with three
    // decimals without fixing its value.
    EXPECT_DOUBLE_EQ(r->seismicEarthPressure[With].K, RoundTo(r->seismicEarthPressure[With].K, 3));
    // Leaving out the heel must not end the calculation early; the toe is still worked out.
    EXPECT_NE(r->toeForces[Normal][With].M, 0);
}

// The x values are measured from the front edge, which without a toe is the wall face: the wall
// centre lies at 0.5 / 2 = 0.25 and the soil centre at 0.5 + 2.6 / 2 = 1.8.
TEST(LType, WallWithoutToeHasZeroToeForces)
{
    DesignData d = BaseDesign(4.0, 0.5, 2.6, 0.0, 0.6);
    SetWater(d, 2.0, 1.2);
    const auto r = Calculate(d);
    EXPECT_DOUBLE_EQ(r->bodyWeight.x[0], 0.25);
    EXPECT_DOUBLE_EQ(r->soilWeight[0].x[0], 1.8);
    // The front water stands 1.2 m high, but with no toe under it there is nothing for its weight
    // to rest on.
    EXPECT_EQ(r->frontWater.weight[Normal], 0);
    for (int c = 0; c < 2; ++c)
        for (int b = 0; b < 2; ++b) {
            EXPECT_EQ(r->toeForces[c][b].M, 0);
            EXPECT_EQ(r->toeForces[c][b].S, 0);
            EXPECT_EQ(r->toeNomogram[c][b].steelStress, 0);
        }
}

// The shear section normally lies half the slab thickness from the root. Here that is 0.3 and the
// toe is just 0.2 long, so the check moves to the root: the span is the whole toe, 200 mm, and its
// weight acts at 0.1.
TEST(LType, ShortToeIsCheckedForShearAtItsRoot)
{
    const auto r = Calculate(BaseDesign(3.0, 0.4, 1.5, 0.2, 0.6));
    EXPECT_DOUBLE_EQ(r->toeShearCheck[Normal][With].shearSpan, 200);
    EXPECT_DOUBLE_EQ(r->toeShearSlabWeight.x, 0.1);
}

// The first two functions must switch at the same length. With a thickness of 0.5 the limit is
// 0.25, and the limit itself still counts as long enough.
TEST(LType, ShearSectionAndLoadedLengthRules)
{
    EXPECT_EQ(ShearSectionFromRoot(1.5, 0.5), 0.25);
    EXPECT_EQ(ShearSectionFromRoot(0.25, 0.5), 0.25);  // exactly C/2: the section lies at the slab end
    EXPECT_EQ(ShearSectionFromRoot(0.2, 0.5), 0.0);
    EXPECT_TRUE(ShearCheckedAtRoot(0.2, 0.5));
    EXPECT_FALSE(ShearCheckedAtRoot(0.25, 0.5));
    // The loaded length is what remains of the reaction triangle beyond the given distance, 1.5 -
    // 1.0 = 0.5, and it is cut off at 0 when the triangle ends earlier.
    EXPECT_DOUBLE_EQ(TriangleLoadedLength(1.5, 1.0), 0.5);
    EXPECT_EQ(TriangleLoadedLength(0.8, 1.0), 0.0);
    EXPECT_EQ(TriangleLoadedLength(-1.2, 1.0), 0.0);  // an overturned wall
}

// The heel counterpart of the short toe: 0.25 is less than half of 0.6, so the section lies at the
// root. The shear records must then cover the entire heel, with the same area and the same
// reaction as the bending check.
TEST(LType, ShortHeelIsCheckedForShearAtItsRoot)
{
    const auto r = Calculate(BaseDesign(3.0, 0.4, 0.25, 0.6, 0.6));
    EXPECT_DOUBLE_EQ(r->heelShearCheck[Normal][With].shearSpan, 250);
    EXPECT_DOUBLE_EQ(r->heelShearSlabWeight.area, r->heelSlabWeight.area);
    EXPECT_GT(r->heelShearSlabWeight.weight, 0);
    EXPECT_EQ(r->heelShearReaction[Normal][With].Q, r->heelReaction[Normal][With].Q);
}

// The expected moment is rebuilt from the two candidates. The smaller absolute value wins and
// keeps its sign, and a tie goes to the wall moment.
TEST(LType, HeelIsDesignedForTheSmallerOfItsOwnAndTheWallBaseMoment)
{
    DesignData d = BaseDesign(4.0, 0.5, 2.6, 0.0, 0.6);
    SetWater(d, 2.0, 1.2);
    const auto r = Calculate(d);
    for (int c = 0; c < 2; ++c)
        for (int b = 0; b < 2; ++b) {
            const SlabForceTable& heel = r->heelForces[c][b];
            const double wall = r->wallForces[c][b].M;
            EXPECT_EQ(heel.M, std::fabs(heel.Vx[SlabForceTable::Total]) >= std::fabs(wall)
                                  ? wall
                                  : heel.Vx[SlabForceTable::Total]);
            EXPECT_LE(std::fabs(heel.M), std::fabs(wall));
            EXPECT_EQ(heel.S, 0);
        }
}

TEST(LType, TriangularReactionEndingBeforeTheHeelLeavesTheHeelUnsupported)
{
    // A long toe and a strong earthquake: the reaction triangle ends under the toe.
    const auto r = Calculate(BaseDesign(3.5, 0.4, 0.8, 1.0, 0.5));
    const StabilityResult& s = r->stability[Seismic][With];
    // The premise of the test: the heel begins at 1.0 + 0.4 = 1.4 from the front edge, and the
    // triangle has to end before it. If changed loads moved it elsewhere, the zeros below would be
    // testing another case.
    ASSERT_GT(s.x3d, 0);
    ASSERT_LT(s.x3d, 1.0 + 0.4);
    EXPECT_EQ(r->heelReaction[Seismic][With].Q, 0);
    EXPECT_EQ(r->heelReaction[Seismic][With].q3, 0);
    EXPECT_EQ(r->heelShearReaction[Seismic][With].Q, 0);
    EXPECT_EQ(r->heelForces[Seismic][With].V[SlabForceTable::GroundReaction], 0);
}

}  // namespace
}  // namespace ambo
