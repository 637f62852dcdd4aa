// SPDX-License-Identifier: MIT
// The U-type calculation: derived frame geometry, frame loads, uplift, two frame runs and the member checks.
// Every value is rounded when it is computed and later steps use the rounded value.
#include "core/calc/utype.h"

#include "core/calc/earth_pressure.h"
#include "core/calc/section_stress.h"
#include "core/numeric/numeric.h"

#include <cmath>

namespace ambo {
namespace {

// Takes a U-shaped section from its input dimensions to member stresses for the normal and the
// seismic condition. Geometry derived from the input is written back into the design data, the
// load functions turn it into pressures and weights in one load record per condition, and the
// frame solver turns each load record into moments and shears along the members. The checks then
// pick stations from those results and pass their forces to the section-stress functions. The
// stages hand data on through the design and results records, so their order in CalculateUType
// matters.
constexpr int kModularRatio = 15;
constexpr double kToRadians = 0.017453292519943295;
constexpr double kToDegrees = 57.29577951308232;
constexpr LoadCondition kConditions[] = {Normal, Seismic};

double R3(double v) { return RoundTo(v, 3); }

// Must run before the load functions, which read the fields filled in here. Frame lengths run
// between member axes: the span loses half a wall at each side, and the height gains half the
// slab.
void DeriveFrameGeometry(const SpecRecord& spec, UShapeRecord& u)
{
    const double H = u.totalHeight, C = u.baseThickness;
    // Turns a depth below the top into a height above the slab axis. For H = 3.0, C = 0.4 and back
    // water 1.2 the depth is 1.8 and the height 1.0; back water 0.1 would give −0.1, below the
    // axis, and becomes 0.
    const auto aboveAxis = [&](double fromTop) {
        const double h = R3(H - fromTop - C / 2);
        return h > 0 ? h : 0.0;
    };
    u.backWaterFromTopNormal = H - u.backWaterNormal;
    u.frameBackWaterNormal = aboveAxis(u.backWaterFromTopNormal);
    u.backWaterNormalCopy = u.backWaterNormal;
    u.frameSpan = u.baseWidth - u.wallThickness;
    u.frameHeight = R3(C / 2 + u.wallHeight);
    // Second moment of area of a 1 m strip; a 0.3 m wall gives 0.00225 m⁴.
    u.wallInertia = RoundTo(u.wallThickness * u.wallThickness * u.wallThickness / 12, 5);
    u.baseInertia = RoundTo(C * C * C / 12, 5);
    u.backWaterFromTopSeismic = H - u.backWaterSeismic;
    u.frameBackWaterSeismic = aboveAxis(u.backWaterFromTopSeismic);
    u.backWaterSeismicCopy = u.backWaterSeismic;
    u.youngModulusWork = spec.youngModulus;
}

// The water-level dependent parts of one condition's inputs.
struct ConditionLevels {
    // Levels fills this by position, so the member order must match its two return statements. hF
    // is measured from the slab axis and drives the side pressure; hw is measured from the
    // underside of the slab and drives the uplift.
    double hTop, hF, hw, hi;
};

ConditionLevels Levels(const UShapeRecord& u, LoadCondition c)
{
    if (c == Seismic)
        return {u.backWaterFromTopSeismic, u.frameBackWaterSeismic, u.backWaterSeismic, u.innerWaterSeismic};
    return {u.backWaterFromTopNormal, u.frameBackWaterNormal, u.backWaterNormal, u.innerWaterNormal};
}

// The loads that do not depend on the earth-pressure theory of the condition.
void CommonFrameLoads(const DesignData& d, LoadCondition c, int t, FrameLoadRecord& f)
{
    const UShapeRecord& u = d.uShape;
    const SpecRecord& s = d.spec;
    const ConditionLevels lv = Levels(u, c);
    const double L = u.frameSpan, t3 = u.wallThickness, h = u.haunch;
    f.pWater = RoundTo(s.unitWeightWater * lv.hF, t);
    f.pInner = RoundTo(s.unitWeightWater * lv.hi, t);
    f.sideWallWeight = RoundTo(s.unitWeightConcrete * u.frameHeight * t3, t);
    // The weight of both walls spread evenly over the span: 14.7 per wall on a 3 m span gives 9.8.
    f.sideWallReaction = RoundTo(SafeDiv(2 * f.sideWallWeight, L), t);
    f.pUplift = RoundTo(s.unitWeightWater * lv.hw, t);
    // Without inner water the area and load keep the values of the caller's reset; the formula
    // would otherwise give a negative area from the haunch term. Two triangular haunches of h²/2
    // each displace h² of water.
    if (lv.hi > 1e-10) {
        f.innerWaterArea = (u.baseWidth - 2 * t3) * lv.hi - h * h;
        f.innerWaterLoad = RoundTo(SafeDiv(f.innerWaterArea * s.unitWeightWater, L), t);
    }
    // The two haunches (hh² in all) spread over the span, and the slab itself, both of concrete.
    f.slabWeight = RoundTo(s.unitWeightConcrete * (SafeDiv(h * h, L) + u.baseThickness), t);
}

double AxisDepth(const UShapeRecord& u) { return R3(u.totalHeight - u.baseThickness / 2); }

// Uses the at-rest coefficient throughout. The reset has to stay ahead of CommonFrameLoads, which
// adds its fields to the same record. pAxisDry ignores the back water and takes the wet unit
// weight over the full depth to the slab axis.
void NormalFrameLoads(const DesignData& d, int t, FrameLoadRecord& f)
{
    const UShapeRecord& u = d.uShape;
    const SpecRecord& s = d.spec;
    const double K0 = s.earthPressureAtRest;
    f = FrameLoadRecord{};
    f.pSurcharge = RoundTo(K0 * s.surchargeNormal, t);
    f.pCover = RoundTo(K0 * s.unitWeightSoilWet * u.earthCover, t);
    f.pSoil = RoundTo(K0 * s.unitWeightSoilWet * u.backWaterFromTopNormal, t);
    f.pSubmerged = RoundTo(K0 * (s.unitWeightSoilSat - s.unitWeightWater) * u.frameBackWaterNormal, t);
    CommonFrameLoads(d, Normal, t, f);
    f.pAxisDry = RoundTo(AxisDepth(u) * s.unitWeightSoilWet * K0, t);
}

// At rest, seismic active, static active and their total for the vertical stress sigma.
void PressureGroup(double K0, double KE, double KAcos, double sigma, int t, double& atRest, double& seismicActive,
                   double& staticActive, double& total)
{
    atRest = RoundTo(K0 * sigma, t);
    seismicActive = RoundTo(KE * sigma, t);
    staticActive = RoundTo(KAcos * sigma, t);
    // The earthquake adds the difference of the two active pressures to the at-rest pressure:
    // parts of 5, 4 and 3 give 6. The parts are already rounded, so the total agrees with them.
    total = atRest + seismicActive - staticActive;
}

void SeismicPressures(const DesignData& d, int t, SeismicFramePressureRecord& p)
{
    const UShapeRecord& u = d.uShape;
    const SpecRecord& s = d.spec;
    const double phi = s.frictionAngle, K0 = s.earthPressureAtRest;
    p = SeismicFramePressureRecord{};
    // Kept in degrees, like the friction angle passed alongside it; a coefficient of 0.2 gives
    // about 11.31.
    p.theta = std::atan(s.seismicCoefAir) * kToDegrees;
    p.thetaW = std::atan(s.seismicCoefWater) * kToDegrees;
    p.KA = R3(CoulombCoefficient(phi, 0, phi / 3, 0));
    p.KE = R3(MononobeOkabeCoefficient(phi, 0, 0, 0, p.theta));
    p.KEw = R3(MononobeOkabeCoefficient(phi, 0, 0, 0, p.thetaW));
    // The cosine takes the horizontal component of a pressure inclined at phi/3, the angle also
    // given to the Coulomb formula.
    const double KAcos = p.KA * std::cos(phi / 3 * kToRadians);
    PressureGroup(K0, p.KE, KAcos, s.surchargeSeismic, t, p.surchargeAtRest, p.surchargeSeismicActive,
                  p.surchargeStaticActive, p.surchargeTotal);
    PressureGroup(K0, p.KE, KAcos, s.unitWeightSoilWet * u.earthCover, t, p.coverAtRest, p.coverSeismicActive,
                  p.coverStaticActive, p.coverTotal);
    PressureGroup(K0, p.KE, KAcos, s.unitWeightSoilWet * u.backWaterFromTopSeismic, t, p.soilAtRest,
                  p.soilSeismicActive, p.soilStaticActive, p.soilTotal);
    // The one group that uses KEw, together with the buoyant unit weight, because this soil lies
    // below the back water level.
    PressureGroup(K0, p.KEw, KAcos, (s.unitWeightSoilSat - s.unitWeightWater) * u.frameBackWaterSeismic, t,
                  p.submergedAtRest, p.submergedSeismicActive, p.submergedStaticActive, p.submergedTotal);
    PressureGroup(K0, p.KE, KAcos, s.unitWeightSoilWet * AxisDepth(u), t, p.dryAtRest, p.drySeismicActive,
                  p.dryStaticActive, p.dryTotal);
}

// Clears the whole record, so InertiaLoads and the shear positions have to be written after this
// call.
void SeismicFrameLoads(const DesignData& d, const SeismicFramePressureRecord& p, int t, FrameLoadRecord& f)
{
    f = FrameLoadRecord{};
    f.pSurcharge = p.surchargeTotal;
    f.pCover = p.coverTotal;
    f.pSoil = p.soilTotal;
    f.pSubmerged = p.submergedTotal;
    CommonFrameLoads(d, Seismic, t, f);
    f.pAxisDry = p.dryTotal;
}

void InertiaLoads(const DesignData& d, int t, FrameLoadRecord& f)
{
    if (d.condition.uSeismicInertia != 1)
        return;
    const double kh = d.spec.seismicCoefAir, gammaC = d.spec.unitWeightConcrete;
    // Load per metre of member length: a 0.3 m wall at 24.5 kN/m³ with a coefficient of 0.2 gives
    // 1.47.
    f.wallInertiaLoad = RoundTo(d.uShape.wallThickness * gammaC * kh, t);
    f.slabInertiaLoad = RoundTo(kh * gammaC * d.uShape.baseThickness, t);
}

double WallEffectiveDepth(const DesignData& d) { return d.uShape.wallThickness - CoverM(d.rebarWall); }
double SlabEffectiveDepth(const DesignData& d) { return d.uShape.baseThickness - CoverM(d.rebarBaseBottom); }

// Distances from the frame node: on the walls from the slab axis, on the slab from the wall axis.
void ShearPositions(const DesignData& d, double& wall, double& slab)
{
    const double t3 = d.uShape.wallThickness, C = d.uShape.baseThickness;
    // Choice 1 uses one distance for both members, 0.35 for thicknesses of 0.3 and 0.4. Choice 2
    // adds half the other member's thickness because its offsets start at that member's face,
    // while positions count from the node on the axes.
    switch (d.condition.uShearPosition) {
    case 0:
        wall = 2 * WallEffectiveDepth(d);
        slab = 2 * SlabEffectiveDepth(d);
        break;
    case 1: wall = slab = (t3 + C) / 2; break;
    case 2:
        wall = C / 2 + d.condition.uShearOffsetWall;
        slab = t3 / 2 + d.condition.uShearOffsetBase;
        break;
    default:  // the corner
        wall = slab = 0;
        break;
    }
}

// P adds the concrete of slab, haunches and both walls to the inner water; U is the water pressure
// under the full width. With B = 3.3, C = 0.4, haunch 0.2, walls 2.6 by 0.3, unit weights 24.5 and
// 9.8, back water 1.0 and no inner water, P is 71.54, U 32.34 and Fs 2.212.
void UpliftCheck(const DesignData& d, LoadCondition c, int t, UpliftCheckRecord& r)
{
    const UShapeRecord& u = d.uShape;
    const SpecRecord& s = d.spec;
    const ConditionLevels lv = Levels(u, c);
    const double B = u.baseWidth, C = u.baseThickness, h = u.haunch, t3 = u.wallThickness;
    r = UpliftCheckRecord{};
    r.P = RoundTo(
        (B * C + h * h + 2 * u.wallHeight * t3) * s.unitWeightConcrete + (B - 2 * t3) * lv.hi * s.unitWeightWater, t);
    r.U = RoundTo(s.unitWeightWater * (B * lv.hw), t);
    r.Fs = R3(SafeDiv(r.P, r.U));
}

// The point of the slab at its geometric centre: the first station at or beyond half the span.
int SlabCentreIndex(const FrameResultRecord& r, double span)
{
    using enum FrameResultRecord::Member;
    const int n = r.pointCount[BaseSlab];
    const double last = n > 0 ? r.x[BaseSlab][n - 1] : 0.0;
    return FindFirstAbove(r.x[BaseSlab], n, last - span / 2);
}

// The seismic slab is checked where its moment is largest.
int LargestSlabMomentIndex(const FrameResultRecord& r)
{
    using enum FrameResultRecord::Member;
    const int n = r.pointCount[BaseSlab];
    if (n <= 0)
        return 1;
    int best = 0;
    // Compares signed values, so of −20 and 5 the 5 wins; on a tie the earlier station stays.
    for (int i = 1; i < n; ++i)
        if (r.M[BaseSlab][i] > r.M[BaseSlab][best])
            best = i;
    return best;
}

// Gives both stress methods the same forces, bars and effective depth; the literal 1 is the strip
// width in metres, which the nomogram method has built in.
void CheckSection(double M, double S, double h, const RebarRecord& bar, const RebarTable& table, int digits,
                  NomogramStressRecord& nomogram, GeneralStressRecord& general)
{
    const double d = h - CoverM(bar);
    SectionStressNomogram(M, S, h, d, bar.diameter, bar.pitch, kModularRatio, table, nomogram, digits);
    SectionStressGeneral(M, S, 1, h, d, bar.diameter, bar.pitch, table, general, digits);
}

void MemberChecks(const DesignData& d, const RebarTable& table, LoadCondition c, CalcResults& results)
{
    const int t = results.forceDigits;
    // Bending stresses get three decimals or one; the section functions add one more for shear, so
    // four or two.
    const int digits = IsConventional(d) ? 3 : 1;
    const FrameResultRecord& r = results.frameResults[c];
    const FrameLoadRecord& f = results.frameLoads[c];
    const double t3 = d.uShape.wallThickness, C = d.uShape.baseThickness;
    // Forces are rounded before the stresses are formed, so a stress can be recomputed from the
    // rounded force. Records are indexed by position first, then by condition.
    const auto check = [&](UCheckPosition p, double M, double S, double h, const RebarRecord& bar) {
        CheckSection(RoundTo(M, t), RoundTo(S, t), h, bar, table, digits, results.uNomogram[p][c],
                     results.uGeneral[p][c]);
    };

    using enum FrameResultRecord::Member;
    check(WallBase, r.M[LeftWall][0], r.S[LeftWall][0], t3, d.rebarWall);
    const int wallShear = FindFirstAbove(r.x[LeftWall], r.pointCount[LeftWall], f.wallShearPos);
    // The zero moment makes this a shear-only check: the bending stresses come out as zero.
    check(WallShear, 0, r.S[LeftWall][wallShear], t3, d.rebarWall);
    check(SlabEnd, r.M[BaseSlab][0], r.S[BaseSlab][0], C, d.rebarBaseBottom);
    const int slabShear = FindFirstAbove(r.x[BaseSlab], r.pointCount[BaseSlab], f.slabShearPos);
    check(SlabShear, 0, r.S[BaseSlab][slabShear], C, d.rebarBaseBottom);
    // The reverse case, with bending and no shear. The bar follows the sign of the same moment, so
    // moment and tension face cannot disagree.
    check(SlabCentre, SlabCentreMoment(d, results, c), 0, C, SlabCentreBar(d, results, c));
}

// Falls linearly from 2 at the node to 1 at twice the effective depth and is held within that
// range. Position 0.35 with an effective depth of 0.25 gives 2 − 0.7 = 1.3.
double ShearFactorAt(double position, double effectiveDepth)
{
    const double factor = RoundTo(2 - SafeDiv(position, 2 * effectiveDepth), 2);
    return factor < 1 ? 1.0 : factor > 2 ? 2.0 : factor;
}

void ShearFactors(const DesignData& d, const FrameLoadRecord& f, UShearFactors& out)
{
    if (d.condition.uShearIncrease != 1) {
        out = {1.0, 1.0, 1.0, 1.0};
        return;
    }
    // The corner is at position 0, where the formula in ShearFactorAt reaches its upper limit.
    out.wallCorner = 2.0;
    out.wallAtCheck = ShearFactorAt(f.wallShearPos, WallEffectiveDepth(d));
    out.slabCorner = 2.0;
    out.slabAtCheck = ShearFactorAt(f.slabShearPos, SlabEffectiveDepth(d));
}

}  // namespace

void CalculateUType(DesignData& design, const RebarTable& table, CalcResults& results, CalcErrors& errors,
                    const CalcOptions& options)
{
    CalculateUType(design, table, results, errors, options, SolverInProgramFolder(options.programFolder));
}

// The design is changed as well as read, since the derived geometry is stored in it. Both
// conditions pass through each stage before the next begins, and the member checks start only
// after both solver runs.
void CalculateUType(DesignData& design, const RebarTable& table, CalcResults& results, CalcErrors& errors,
                    const CalcOptions& options, const FrameSolverRunner& runner)
{
    const int t = results.forceDigits;
    DeriveFrameGeometry(design.spec, design.uShape);
    NormalFrameLoads(design, t, results.frameLoads[Normal]);
    SeismicPressures(design, t, results.seismicFramePressure);
    SeismicFrameLoads(design, results.seismicFramePressure, t, results.frameLoads[Seismic]);
    InertiaLoads(design, t, results.frameLoads[Seismic]);
    double wallShearPos = 0, slabShearPos = 0;
    ShearPositions(design, wallShearPos, slabShearPos);
    // Stored only now because the load functions above reset the whole record and would wipe the
    // positions; MemberChecks and ShearFactors read them later.
    for (LoadCondition c : kConditions) {
        results.frameLoads[c].wallShearPos = wallShearPos;
        results.frameLoads[c].slabShearPos = slabShearPos;
    }
    for (LoadCondition c : kConditions)
        UpliftCheck(design, c, t, results.uUplift[c]);
    for (LoadCondition c : kConditions)
        RunFrameSolver(c, design, results.frameLoads[c], results.frameResults[c], errors, options, runner);
    for (LoadCondition c : kConditions)
        MemberChecks(design, table, c, results);
    // One set of factors serves both conditions, as the shear positions are the same in each.
    ShearFactors(design, results.frameLoads[Normal], results.uShearFactors);
}

// Uses mid-span in the normal condition and the station of the largest moment in the seismic one.
// Valid only once the frame results of that condition are filled in.
double SlabCentreMoment(const DesignData& design, const CalcResults& results, LoadCondition condition)
{
    const FrameResultRecord& r = results.frameResults[condition];
    const int centre = condition == Normal ? SlabCentreIndex(r, design.uShape.frameSpan) : LargestSlabMomentIndex(r);
    return RoundTo(r.M[FrameResultRecord::BaseSlab][centre], results.forceDigits);
}

// A moment that is positive or rounds to zero selects the top bars, a negative one the bottom
// bars. The result refers into design, so it must not outlive that object.
const RebarRecord& SlabCentreBar(const DesignData& design, const CalcResults& results, LoadCondition condition)
{
    return SlabCentreMoment(design, results, condition) >= 0 ? design.rebarBaseTop : design.rebarBaseBottom;
}

// Returns 0 only when the rounded moment is negative and the skip option is set. It reads the
// geometric centre in both conditions, unlike SlabCentreMoment, and does not stop MemberChecks
// from filling the records.
int SlabCentreChecked(const DesignData& design, const CalcResults& results, LoadCondition condition)
{
    const FrameResultRecord& r = results.frameResults[condition];
    const double M =
        RoundTo(r.M[FrameResultRecord::BaseSlab][SlabCentreIndex(r, design.uShape.frameSpan)], results.forceDigits);
    return M < 0 && design.condition.uSkipBaseOuterTension == 1 ? 0 : 1;
}

}  // namespace ambo
