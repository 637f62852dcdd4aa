// SPDX-License-Identifier: MIT
// The L-type calculation: loads and stability about the toe, then the wall, heel and toe sections.
// Every value is rounded when it is computed and later steps use the rounded value, so the order of the
// operations below decides the last printed digit.
#include "core/calc/ltype.h"

#include <cmath>

#include "core/calc/earth_pressure.h"
#include "core/calc/section_stress.h"
#include "core/calc/wall_rules.h"
#include "core/numeric/numeric.h"

namespace ambo {
namespace {

// Goes to the nomogram method for the wall, heel and toe; the SectionStressGeneral calls are not
// given it.
constexpr int kModularRatio = 15;
constexpr LoadCondition kConditions[] = {Normal, Seismic};
constexpr Buoyancy kBuoyancies[] = {With, Without};

// Lengths, areas, arms and the safety ratio are rounded here to three decimals, while forces and
// moments are rounded to the t digits of LInputs. Swapping one for the other changes printed
// results.
double R3(double v) { return RoundTo(v, 3); }

// The inputs under the names the engineering notation uses.
struct LInputs {
    // H and B are the overall height and width, C the slab thickness, H2 and b1 the wall's height
    // and thickness, b2 the heel and b3 the toe. The routines below use H - C and H2 for the same
    // height, and measure from either end of B, so these fields have to agree with each other.
    double H, H2, C, B, b1, b2, b3;
    // Both depths are measured from the underside of the base slab: the uplift uses them as they
    // are, and the routines that need the water above the slab subtract C first, which can give a
    // negative number.
    double backDepth[2], frontDepth[2], backFromTop[2];  // by LoadCondition
    double gammaC, gammaS, gammaT, gammaW, phi, kh, khWater, mu, cohesion;
    double surcharge[2];  // by LoadCondition
    // Decimals kept for forces and moments, taken from the results record.
    int t;
    int stressDigits;
    int shearDigits;  // τ of the slab shear checks
    bool hasToe, hasHeel;

    // Zero outside the Seismic condition, so the same loops can fill the inertia columns of both
    // conditions and the Normal ones come out as zero.
    double Factor(int condition) const { return condition == Seismic ? kh : 0; }
};

LInputs MakeInputs(const DesignData& design, int forceDigits)
{
    const LShapeRecord& s = design.lShape;
    const SpecRecord& p = design.spec;
    LInputs in{};
    in.H = s.totalHeight;
    in.H2 = s.wallHeight;
    in.C = s.baseThickness;
    in.B = s.baseWidth;
    in.b1 = s.wallThickness;
    in.b2 = s.heelLength;
    in.b3 = s.toeLength;
    in.backDepth[Normal] = s.backWaterNormal;
    in.backDepth[Seismic] = s.backWaterSeismic;
    in.frontDepth[Normal] = s.frontWaterNormal;
    in.frontDepth[Seismic] = s.frontWaterSeismic;
    in.backFromTop[Normal] = s.backWaterFromTopNormal;
    in.backFromTop[Seismic] = s.backWaterFromTopSeismic;
    in.gammaC = p.unitWeightConcrete;
    in.gammaS = p.unitWeightSoilWet;
    in.gammaT = p.unitWeightSoilSat;
    in.gammaW = p.unitWeightWater;
    in.phi = p.frictionAngle;
    in.kh = p.seismicCoefAir;
    in.khWater = p.seismicCoefWater;
    in.mu = p.baseFriction;
    in.cohesion = p.cohesion;
    in.surcharge[Normal] = p.surchargeNormal;
    in.surcharge[Seismic] = p.surchargeSeismic;
    in.t = forceDigits;
    // One kgf/mm² is about 9.8 N/mm², so conventional stresses need more decimals than SI ones for
    // a comparable resolution.
    in.stressDigits = IsConventional(design) ? 3 : 1;
    // 0.001 N/mm² in SI and 0.00001 kgf/mm² (0.001 kgf/cm²) in conventional units: finer than the τ the report
    // prints, so that the printed quotient is the value judged.
    in.shearDigits = IsConventional(design) ? 5 : 3;
    in.hasToe = HasToe(s);
    in.hasHeel = HasHeel(s);
    return in;
}

// Backfill over a length of the heel: whole, below the water (depth hw above the slab), above the water.
void FillSoilTable(const LInputs& in, double length, double xCentre, double hw, SoilWeightTable& s)
{
    using enum SoilWeightTable::Row;
    const int t = in.t;
    // The reset matters: when hw is zero or negative the BelowWater row is not written, and its
    // zeros make the AboveWater row below equal to the whole backfill.
    s = SoilWeightTable{};
    s.volume[Whole] = R3(length * in.H2);
    s.x[Whole] = R3(xCentre);
    s.y[Whole] = R3(in.H2 / 2 + in.C);
    s.weight[Whole] = RoundTo(in.gammaS * s.volume[Whole], t);
    if (hw > 0) {
        s.volume[BelowWater] = R3(length * hw);
        s.x[BelowWater] = s.x[Whole];
        s.y[BelowWater] = R3(in.C + hw / 2);
        // The submerged soil enters at its saturated weight. Buoyancy is not deducted here; it
        // comes in later as the separate Uplift row of the force tables.
        s.weight[BelowWater] = RoundTo(in.gammaT * s.volume[BelowWater], t);
    }
    // The part above the water is the difference of the other two rows, and its centroid the
    // difference of their first moments. With length 2, H2 3, C 0.4 and hw 1, the whole is 6 at y
    // 1.9 and the wet part 2 at y 0.9, so 4 remains at (11.4 - 1.8) / 4 = 2.4. When the water
    // reaches the top of the wall nothing remains and the divisor is zero, hence SafeDiv.
    s.volume[AboveWater] = R3(s.volume[Whole] - s.volume[BelowWater]);
    s.x[AboveWater] =
        R3(SafeDiv(s.volume[Whole] * s.x[Whole] - s.x[BelowWater] * s.volume[BelowWater], s.volume[AboveWater]));
    s.y[AboveWater] =
        R3(SafeDiv(s.y[Whole] * s.volume[Whole] - s.y[BelowWater] * s.volume[BelowWater], s.volume[AboveWater]));
    s.weight[AboveWater] = RoundTo(in.gammaS * s.volume[AboveWater], t);
    for (int i = 0; i < SoilWeightTable::Sum; ++i) {
        s.volumeX[i] = RoundTo(s.x[i] * s.volume[i], t);
        s.volumeY[i] = RoundTo(s.volume[i] * s.y[i], t);
        s.weightX[i] = RoundTo(s.weight[i] * s.x[i], t);
    }
    // A plain column total: Whole is added together with the two parts it consists of. For the
    // volumes 6, 2 and 4 it gives 12, so this row must not be used as the backfill's load;
    // SelfWeights and HeelLoads pick single rows instead.
    s.volume[Sum] = s.volume[Whole] + s.volume[BelowWater] + s.volume[AboveWater];
    s.weight[Sum] = s.weight[Whole] + s.weight[BelowWater] + s.weight[AboveWater];
    s.volumeX[Sum] = s.volumeX[Whole] + s.volumeX[BelowWater] + s.volumeX[AboveWater];
    s.volumeY[Sum] = s.volumeY[Whole] + s.volumeY[BelowWater] + s.volumeY[AboveWater];
    s.weightX[Sum] = s.weightX[Whole] + s.weightX[BelowWater] + s.weightX[AboveWater];
}

// Earth pressure on the vertical plane through the heel end, both buoyancy cases of one condition.
void PressureOnHeelPlane(const LInputs& in, double deltaNormal, double deltaSeismic,
                         ByBuoyancy<EarthPressureRecord>& normal, ByBuoyancy<SeismicEarthPressureRecord>& seismic)
{
    // The terms depend on the angles and seismic coefficients but not on the water, so one set
    // serves both buoyancy cases. CalculateLType passes phi and phi / 2 as the friction on the
    // plane when there is a heel, and phi / 3 and 0 when there is none.
    const CoulombTerms normalTerms = CoulombTermsFor(in.phi, deltaNormal);
    const MononobeOkabeTerms seismicTerms = MononobeOkabeTermsFor(in.phi, deltaSeismic, in.kh, in.khWater);
    NormalEarthPressure(in.B, in.backFromTop[Normal], in.backDepth[Normal], 0, in.gammaS, in.gammaT, in.gammaW,
                        normalTerms, in.surcharge[Normal], in.t, normal[With]);
    // The case without buoyancy is the same calculation with the full height H above the water and
    // no depth below it.
    NormalEarthPressure(in.B, in.H, 0, 0, in.gammaS, in.gammaT, in.gammaW, normalTerms, in.surcharge[Normal], in.t,
                        normal[Without]);
    SeismicEarthPressure(in.B, in.backFromTop[Seismic], in.backDepth[Seismic], 0, in.gammaS, in.gammaT, in.gammaW,
                         seismicTerms, in.surcharge[Seismic], in.t, seismic[With]);
    SeismicEarthPressure(in.B, in.H, 0, 0, in.gammaS, in.gammaT, in.gammaW, seismicTerms, in.surcharge[Seismic], in.t,
                         seismic[Without]);
}

// The earth-pressure row of a force table with vertical and horizontal components (LoadSummary,
// SectionForceTable).
template <class Table> void PutEarthPressure(Table& s, const EarthPressureResultant& p)
{
    s.V[Table::EarthPressure] = p.Pv;
    s.H[Table::EarthPressure] = p.Ph;
    s.x[Table::EarthPressure] = p.x;
    s.y[Table::EarthPressure] = p.y;
}

// The moments of the rows above Total, rounded, and their sums in Total.
template <class Table> void SumForceRows(Table& s, int t)
{
    // Total is accumulated with +=, so the caller has to clear the table first, fill its rows and
    // call this once. The totals add the rounded row moments, so the printed rows add up to the
    // printed sum.
    for (int i = 0; i < Table::Total; ++i) {
        s.Vx[i] = RoundTo(s.V[i] * s.x[i], t);
        s.Hy[i] = RoundTo(s.H[i] * s.y[i], t);
        s.V[Table::Total] += s.V[i];
        s.H[Table::Total] += s.H[i];
        s.Vx[Table::Total] += s.Vx[i];
        s.Hy[Table::Total] += s.Hy[i];
    }
}

// ---- stability ----

void BodyWeight(const LInputs& in, BodyWeightTable& w)
{
    using enum BodyWeightTable::Row;
    const int t = in.t;
    w = BodyWeightTable{};
    w.area[Wall] = R3(in.b1 * in.H2);
    w.weight[Wall] = RoundTo(w.area[Wall] * in.gammaC, t);
    // Arms are measured from the toe end, so a toe pushes the wall back by its length: b1 0.4 and
    // b3 0.6 put the wall's centre at 0.8.
    w.x[Wall] = in.hasToe ? R3(in.b1 / 2 + in.b3) : R3(in.b1 / 2);
    w.y[Wall] = R3(in.H2 / 2 + in.C);
    w.area[BaseSlab] = R3(in.C * in.B);
    w.weight[BaseSlab] = RoundTo(in.gammaC * w.area[BaseSlab], t);
    w.x[BaseSlab] = R3(in.B / 2);
    w.y[BaseSlab] = R3(in.C / 2);
    for (int i = 0; i < BodyWeightTable::Total; ++i) {
        w.weightX[i] = RoundTo(w.weight[i] * w.x[i], t);
        w.weightY[i] = RoundTo(w.y[i] * w.weight[i], t);
    }
    w.area[Total] = w.area[Wall] + w.area[BaseSlab];
    w.weight[Total] = w.weight[Wall] + w.weight[BaseSlab];
    w.weightX[Total] = w.weightX[Wall] + w.weightX[BaseSlab];
    w.weightY[Total] = w.weightY[Wall] + w.weightY[BaseSlab];
    // The centroid comes from the rounded totals, and SelfWeights carries it on as the single arm
    // of the whole body.
    w.xg = R3(SafeDiv(w.weightX[Total], w.weight[Total]));
    w.yg = R3(SafeDiv(w.weightY[Total], w.weight[Total]));
}

// Writes the totals afresh from the four rows, so unlike WaterOnToe it can be repeated without
// counting anything twice. xg is weighted by weight but yg by inertia force; in the Normal
// condition the inertia is zero, and the division for yg is left to SafeDiv.
void SumWeightTable(WeightTable& w)
{
    using enum WeightTable::Row;
    w.weight[Total] = w.weight[Body] + w.weight[Backfill] + w.weight[BackfillBelowWater] + w.weight[ToeWater];
    w.inertia[Total] = w.inertia[Body] + w.inertia[Backfill] + w.inertia[BackfillBelowWater] + w.inertia[ToeWater];
    w.weightX[Total] = w.weightX[Body] + w.weightX[Backfill] + w.weightX[BackfillBelowWater] + w.weightX[ToeWater];
    w.inertiaY[Total] = w.inertiaY[Body] + w.inertiaY[Backfill] + w.inertiaY[BackfillBelowWater] + w.inertiaY[ToeWater];
    w.xg = R3(SafeDiv(w.weightX[Total], w.weight[Total]));
    w.yg = R3(SafeDiv(w.inertiaY[Total], w.inertia[Total]));
}

// Builds the four weight tables from the body and soil tables, which must be filled already. The
// ToeWater row stays zero here; WaterOnToe adds it afterwards.
void SelfWeights(const LInputs& in, CalcResults& r)
{
    using enum WeightTable::Row;
    const int t = in.t;
    for (Buoyancy b : kBuoyancies) {
        for (LoadCondition c : kConditions) {
            WeightTable& w = r.weightTable[c][b];
            const SoilWeightTable& soil = r.soilWeight[c];
            w = WeightTable{};
            w.weight[Body] = r.bodyWeight.weight[BodyWeightTable::Total];
            w.x[Body] = r.bodyWeight.xg;
            w.y[Body] = r.bodyWeight.yg;
            const SoilWeightTable::Row wet = WetBackfill(b);
            w.weight[Backfill] = soil.weight[wet];
            w.x[Backfill] = soil.x[wet];
            w.y[Backfill] = soil.y[wet];
            // With buoyancy the submerged soil is a row of its own, so the row WetBackfill gives
            // for that case has to leave this part out, or the soil would count twice.
            if (b == With) {
                w.weight[BackfillBelowWater] = soil.weight[SoilWeightTable::BelowWater];
                w.x[BackfillBelowWater] = soil.x[SoilWeightTable::BelowWater];
                w.y[BackfillBelowWater] = soil.y[SoilWeightTable::BelowWater];
            }
            for (int i = 0; i < WeightTable::Total; ++i) {
                w.weightX[i] = RoundTo(w.x[i] * w.weight[i], t);
                w.inertia[i] = RoundTo(in.Factor(c) * w.weight[i], t);
                w.inertiaY[i] = RoundTo(w.inertia[i] * w.y[i], t);
            }
            SumWeightTable(w);
        }
    }
}

// Has to follow SelfWeights, and run once per calculation, because it adds the toe water to totals
// that already hold the other rows. Only the With tables receive it. Without a toe the front water
// record is just cleared.
void WaterOnToe(const LInputs& in, CalcResults& r)
{
    const int t = in.t;
    FrontWaterTable& f = r.frontWater;
    f = FrontWaterTable{};
    if (!in.hasToe)
        return;
    for (LoadCondition c : kConditions) {
        // Depth of the front water above the top of the slab. When it is negative the toe is dry
        // and the cleared zeros pass into the weight table.
        const double e = in.frontDepth[c] - in.C;
        if (e >= 0 && in.b3 > 0) {
            f.volume[c] = RoundTo(in.b3 * e, t);
            // The weight is taken from the unrounded product, not from the rounded volume above.
            // At two decimals, b3 0.555, e 0.5 and gammaW 9.8 give 2.72, whereas the rounded
            // volume 0.28 would give 2.74.
            f.weight[c] = RoundTo(in.b3 * e * in.gammaW, t);
            f.x[c] = R3(in.b3 / 2);
            f.y[c] = R3(in.C + e / 2);
            f.weightX[c] = RoundTo(f.x[c] * f.weight[c], t);
            f.weightY[c] = RoundTo(f.y[c] * f.weight[c], t);
        }
        using enum WeightTable::Row;
        WeightTable& w = r.weightTable[c][With];
        w.weight[ToeWater] = f.weight[c];
        w.x[ToeWater] = f.x[c];
        w.y[ToeWater] = f.y[c];
        w.weightX[ToeWater] = RoundTo(w.weight[ToeWater] * w.x[ToeWater], t);
        w.inertia[ToeWater] = RoundTo(in.Factor(c) * w.weight[ToeWater], t);
        w.inertiaY[ToeWater] = RoundTo(w.inertia[ToeWater] * w.y[ToeWater], t);
        // The totals grow by the new row, and both centroids must then be taken again, since
        // LoadSummaries reads them as the arms of the self weight.
        w.weight[Total] += w.weight[ToeWater];
        w.inertia[Total] += w.inertia[ToeWater];
        w.weightX[Total] += w.weightX[ToeWater];
        w.inertiaY[Total] += w.inertiaY[ToeWater];
        w.xg = R3(SafeDiv(w.weightX[Total], w.weight[Total]));
        w.yg = R3(SafeDiv(w.inertiaY[Total], w.inertia[Total]));
    }
}

// Gives the triangular water loads on both sides, each with force depth² × gammaW / 2 at a third
// of the depth. A depth of 2 with gammaW 9.8 gives 19.6 at 0.667. The forces are both positive
// here; the force tables give the front one its minus sign.
void WaterPressure(double back, double front, double gammaW, int t, WaterPressureRecord& w)
{
    // VerticalWall passes depths less C, which are negative when the water stands below the slab
    // top. Squaring would turn these into a real force, so they are cut to zero first.
    back = back < 0 ? 0 : back;
    front = front < 0 ? 0 : front;
    w = WaterPressureRecord{};
    w.backForce = RoundTo(back * back * gammaW / 2, t);
    w.frontForce = RoundTo(gammaW * (front * front) / 2, t);
    w.backArm = R3(back / 3);
    w.frontArm = R3(front / 3);
}

// The pressure under the base runs in a straight line from the toe's water depth to the heel's.
// Depths of 1 and 2 with gammaW 9.8 and B 3 give 9.8 and 19.6, and a force of 29.4 × 3 / 2 = 44.1.
// The arm is measured from the toe end, as the load summary needs it.
void Uplift(const LInputs& in, CalcResults& r)
{
    const int t = in.t;
    for (LoadCondition c : kConditions) {
        UpliftRecord& u = r.uplift[c];
        u = UpliftRecord{};
        u.heelPressure = RoundTo(in.backDepth[c] * in.gammaW, t);
        u.toePressure = RoundTo(in.gammaW * in.frontDepth[c], t);
        u.force = RoundTo((u.heelPressure + u.toePressure) * in.B / 2, t);
        u.x = R3(TrapezoidArm(u.toePressure, u.heelPressure, in.B));
    }
}

void Surcharge(const LInputs& in, LoadStart loadStart, CalcResults& r)
{
    const int t = in.t;
    for (LoadCondition c : kConditions) {
        SurchargeRecord& s = r.surcharge[c];
        s = SurchargeRecord{};
        // Any other load start leaves the cleared record, so no surcharge enters the stability
        // check.
        if (loadStart != kLoadFromWallBack && loadStart != kLoadFromWallFront)
            continue;
        const double length = loadStart == kLoadFromWallBack ? in.b2 : in.b1 + in.b2;
        // The centre is first measured from the wall's front face and then moved by the toe. With
        // b1 0.4, b2 2 and b3 0.6, a load from the wall's back is 2 long at 1.4 + 0.6 = 2.0, and
        // one from the wall's front is 2.4 long at 1.2 + 0.6 = 1.8.
        const double centre = loadStart == kLoadFromWallBack ? in.b1 + in.b2 / 2 : length / 2;
        s.length = R3(length);
        s.load = RoundTo(in.surcharge[c] * length, t);
        s.x = R3(centre);
        if (in.hasToe)
            s.x += in.b3;
        s.loadX = RoundTo(s.x * s.load, t);
    }
}

// Gathers the loads into one table per case, so the weights with toe water, water pressure,
// uplift, surcharge and earth pressure all have to be ready. Downward forces and those pushing
// from the back toward the front are positive, which makes uplift and front water negative.
void LoadSummaries(const LInputs& in, CalcResults& r)
{
    const int t = in.t;
    using enum LoadSummary::Row;
    for (Buoyancy b : kBuoyancies) {
        for (LoadCondition c : kConditions) {
            LoadSummary& s = r.loadSummary[c][b];
            const WeightTable& w = r.weightTable[c][b];
            s = LoadSummary{};
            s.V[SelfWeight] = w.weight[WeightTable::Total];
            s.H[SelfWeight] = w.inertia[WeightTable::Total];
            s.x[SelfWeight] = w.xg;
            s.y[SelfWeight] = w.yg;
            // Without buoyancy the water and uplift rows keep their zeros, so these cases describe
            // a dry site.
            if (b == With) {
                s.H[BackWater] = r.waterPressure[c].backForce;
                s.y[BackWater] = r.waterPressure[c].backArm;
                s.H[FrontWater] = -r.waterPressure[c].frontForce;
                s.y[FrontWater] = r.waterPressure[c].frontArm;
                s.V[Uplift] = -r.uplift[c].force;
                s.x[Uplift] = r.uplift[c].x;
            }
            s.V[Surcharge] = r.surcharge[c].load;
            s.x[Surcharge] = r.surcharge[c].x;
            PutEarthPressure(s, ResultantOf(r.earthPressure, r.seismicEarthPressure, c, b));
            SumForceRows(s, t);
            s.sumV = s.V[Total];
            s.sumH = s.H[Total];
            // Moment about the toe: the vertical loads hold the wall back and the horizontal ones
            // tip it forward.
            s.M = s.Vx[Total] - s.Hy[Total];
            s.sumV2 = s.sumV;
            s.sumH2 = s.sumH;
            // The same loading taken about the middle of the base. With B 3, sumV 100 and M 120 it
            // is 150 - 120 = 30, positive when the resultant lies on the toe side.
            s.Mc = RoundTo(in.B * s.sumV / 2 - s.M, t);
        }
    }
}

void Stability(const LInputs& in, CalcResults& r)
{
    const int t = in.t;
    for (Buoyancy b : kBuoyancies) {
        for (LoadCondition c : kConditions) {
            const LoadSummary& s = r.loadSummary[c][b];
            StabilityResult& st = r.stability[c][b];
            st = StabilityResult{};
            st.d = R3(SafeDiv(s.M, s.sumV));
            // Normal without buoyancy gets B / 6, and the other three cases B / 3, so Normal with
            // buoyancy goes with the seismic cases. For B 3 the values are 0.5 and 1.
            st.ea = (c == Normal && b == Without) ? R3(in.B / 6) : R3(in.B / 3);
            st.e = R3(in.B / 2 - st.d);
            // Cohesion over the full base width plus friction under sumV, divided by the
            // horizontal force; the width is not reduced when only part of the base bears.
            st.Fs = R3(SafeDiv(in.B * in.cohesion + in.mu * s.sumV, s.sumH));
            // Kept for HeelLoads and ToeLoads, which compare it with B to choose the same pressure
            // shape as the branch below. It can be larger than B.
            st.x3d = 3 * st.d;
            // While the resultant stays in the middle third, the whole base bears and the pressure
            // is a trapezoid: sumV 100, Mc 30 and B 3 give 53.33 at the toe and 13.33 at the heel.
            // Otherwise it is a triangle of length 3d from the toe: d 0.8 gives 200 / 2.4 = 83.33.
            // At 3d equal to B both forms give 2 × sumV / B, so the switch makes no jump.
            if (3 * st.d > in.B) {
                st.q1 = RoundTo(SafeDiv(s.sumV, in.B) + SafeDiv(6 * s.Mc, in.B * in.B), t);
                st.q2 = RoundTo(SafeDiv(s.sumV, in.B) - SafeDiv(6 * s.Mc, in.B * in.B), t);
            } else {
                st.q1 = RoundTo(SafeDiv(2 * s.sumV, 3 * st.d), t);
                st.q2 = 0;
            }
        }
    }
}

// ---- member design ----

void VerticalWall(const LInputs& in, const DesignData& design, const RebarTable& table, CalcResults& r)
{
    const int t = in.t;
    WallWeightRecord& w = r.wallWeight;
    w = WallWeightRecord{};
    w.area = R3(in.b1 * in.H2);
    w.weight = RoundTo(w.area * in.gammaC, t);
    // Computed with kh whatever the condition; the force tables below take it up for Seismic only.
    w.inertia = RoundTo(w.weight * in.kh, t);
    w.x = R3(in.b1 / 2);
    w.y = R3(in.H2 / 2);
    w.weightX = RoundTo(w.x * w.weight, t);
    w.inertiaY = RoundTo(w.y * w.inertia, t);
    // Offset of the wall's weight from its centreline, which is zero apart from what rounding x
    // leaves behind.
    w.xc = R3(in.b1 / 2 - w.x);
    w.yc = w.y;

    // The back face of the wall stands from the wall base (the top of the base slab) to the top.
    double ha[2], hb[2];
    for (LoadCondition c : kConditions) {
        // Water below the slab top does not touch the wall, so the soil is then dry over the full
        // H - C. With H 3.5, C 0.5 and a back depth of 0.3, the heights become 3.0 above the water
        // and 0 below.
        const double above = in.backDepth[c] - in.C;
        ha[c] = above >= 0 ? in.backFromTop[c] : in.H - in.C;
        hb[c] = above >= 0 ? above : 0;
    }
    const double xp = in.b1 / 2;
    // The wall's back face uses phi / 3, and no friction in an earthquake, whether or not there is
    // a heel. These angles differ from those on the heel plane, so the earlier pressures cannot be
    // reused here.
    const CoulombTerms normalTerms = CoulombTermsFor(in.phi, in.phi / 3);
    const MononobeOkabeTerms seismicTerms = MononobeOkabeTermsFor(in.phi, 0, in.kh, in.khWater);
    NormalEarthPressure(xp, ha[Normal], hb[Normal], 0, in.gammaS, in.gammaT, in.gammaW, normalTerms,
                        in.surcharge[Normal], t, r.wallEarthPressure[With]);
    NormalEarthPressure(xp, in.H - in.C, 0, 0, in.gammaS, in.gammaT, in.gammaW, normalTerms, in.surcharge[Normal], t,
                        r.wallEarthPressure[Without]);
    SeismicEarthPressure(xp, ha[Seismic], hb[Seismic], 0, in.gammaS, in.gammaT, in.gammaW, seismicTerms,
                         in.surcharge[Seismic], t, r.wallSeismicEarthPressure[With]);
    SeismicEarthPressure(xp, in.H - in.C, 0, 0, in.gammaS, in.gammaT, in.gammaW, seismicTerms, in.surcharge[Seismic], t,
                         r.wallSeismicEarthPressure[Without]);
    for (Buoyancy b : kBuoyancies) {
        // The back face is half a thickness from the centreline, and its arm is entered as
        // negative. This changes the Vx column but not the design moment, which is taken from Hy
        // alone.
        r.wallEarthPressure[b].x = -r.wallEarthPressure[b].x;
        r.wallSeismicEarthPressure[b].x = -r.wallSeismicEarthPressure[b].x;
    }

    for (LoadCondition c : kConditions)
        WaterPressure(in.backDepth[c] - in.C, in.frontDepth[c] - in.C, in.gammaW, t, r.wallWaterPressure[c]);

    const double depth = in.b1 - CoverM(design.rebarWall);
    using enum SectionForceTable::Row;
    for (Buoyancy b : kBuoyancies) {
        for (LoadCondition c : kConditions) {
            SectionForceTable& f = r.wallForces[c][b];
            f = SectionForceTable{};
            f.V[SelfWeight] = w.weight;
            f.x[SelfWeight] = w.xc;
            // In the Normal condition the wall's weight has no horizontal part, so its H and y
            // stay zero.
            if (c == Seismic) {
                f.H[SelfWeight] = w.inertia;
                f.y[SelfWeight] = w.yc;
            }
            if (b == With) {
                f.H[BackWater] = r.wallWaterPressure[c].backForce;
                f.y[BackWater] = r.wallWaterPressure[c].backArm;
                f.H[FrontWater] = -r.wallWaterPressure[c].frontForce;
                f.y[FrontWater] = r.wallWaterPressure[c].frontArm;
            }
            PutEarthPressure(f, ResultantOf(r.wallEarthPressure, r.wallSeismicEarthPressure, c, b));
            SumForceRows(f, t);
            // The eccentric moment of the vertical forces is not part of the design moment.
            f.M = f.Hy[Total];
            f.S = f.H[Total];
            SectionStressNomogram(f.M, f.S, in.b1, depth, design.rebarWall.diameter, design.rebarWall.pitch,
                                  kModularRatio, table, r.wallNomogram[c][b], in.stressDigits);
            SectionStressGeneral(f.M, f.S, 1, in.b1, depth, design.rebarWall.diameter, design.rebarWall.pitch, table,
                                 r.wallGeneral[c][b], in.stressDigits);
        }
    }
}

// Shared by heel and toe for both the bending and the shear length. The arm is measured from the
// checked section, not from the toe end as in the stability tables.
void SlabWeight(const LInputs& in, double length, SlabWeightRecord& s)
{
    s = SlabWeightRecord{};
    s.area = R3(length * in.C);
    s.weight = RoundTo(s.area * in.gammaC, in.t);
    s.x = R3(length / 2);
    s.weightX = RoundTo(s.x * s.weight, in.t);
}

// The slab counterpart of SumForceRows, with no horizontal column. It also adds onto Total, so the
// table must have been cleared.
void SumSlabForces(SlabForceTable& f, int t)
{
    for (int i = 0; i < SlabForceTable::Total; ++i) {
        f.Vx[i] = RoundTo(f.V[i] * f.x[i], t);
        f.V[SlabForceTable::Total] += f.V[i];
        f.Vx[SlabForceTable::Total] += f.Vx[i];
    }
}

// One pass over the heel: the bending pass at the root or the shear pass at C/2 from it.
struct HeelPass {
    // The members refer straight into the results record, so HeelLoads writes its tables in place.
    // Each pass needs its own set of records, or the shear pass would overwrite the bending one.
    SlabWeightRecord& slab;
    ByCondition<SoilWeightTable>& soil;
    ByCase<SlabWeightTable>& weights;
    ByCondition<SlabUpliftRecord>& uplift;
    ByCondition<SurchargeRecord>& surcharge;
    ByCase<VerticalLoadRecord>& vertical;
    ByCase<ReactionRecord>& reaction;
    ByCase<SlabForceTable>& forces;
};

// Computes the loads on the part of the heel behind one section. length runs from that section to
// the heel end and the arms start at the section, while xr is the section's distance from the toe
// end, needed to place it on the ground pressure diagram. Stability must have run, since its
// pressures are read here.
void HeelLoads(const LInputs& in, LoadStart loadStart, double length, double xr, HeelPass& p, CalcResults& r)
{
    const int t = in.t;
    const double L = length;
    // Here e is the full base width, not a water depth as in the toe routines.
    const double e = in.B;
    SlabWeight(in, L, p.slab);
    for (LoadCondition c : kConditions)
        FillSoilTable(in, L, L / 2, in.backDepth[c] - in.C, p.soil[c]);

    for (LoadCondition c : kConditions) {
        SlabUpliftRecord& u = p.uplift[c];
        u = SlabUpliftRecord{};
        u.heelPressure = RoundTo(in.backDepth[c] * in.gammaW, t);
        u.toePressure = RoundTo(in.gammaW * in.frontDepth[c], t);
        // The uplift at the section is read off the straight line between the two ends, starting
        // at the heel. With 19.6 at the heel, 9.8 at the toe, B 3 and L 1.5 it is 14.7.
        u.rootPressure = RoundTo(u.heelPressure - SafeDiv(u.heelPressure - u.toePressure, in.B) * L, t);
        u.force = RoundTo(L * (u.rootPressure + u.heelPressure) / 2, t);
        u.x = R3(TrapezoidArm(u.rootPressure, u.heelPressure, L));

        SurchargeRecord& s = p.surcharge[c];
        s = SurchargeRecord{};
        // Every start except the heel end loads the whole length here, because both wall-face
        // starts lie in front of the section.
        if (loadStart != kLoadFromHeelEnd) {
            s.length = R3(L);
            s.load = RoundTo(s.length * in.surcharge[c], t);
            s.x = R3(L / 2);
            s.loadX = RoundTo(s.x * s.load, t);
        }
    }

    for (Buoyancy b : kBuoyancies) {
        for (LoadCondition c : kConditions) {
            SlabWeightTable& w = p.weights[c][b];
            const SoilWeightTable& soil = p.soil[c];
            w = SlabWeightTable{};
            w.weight[SlabWeightTable::Slab] = p.slab.weight;
            w.x[SlabWeightTable::Slab] = p.slab.x;
            w.weight[SlabWeightTable::Load] = soil.weight[WetBackfill(b)];
            w.x[SlabWeightTable::Load] = soil.x[WetBackfill(b)];
            if (b == With) {
                w.weight[SlabWeightTable::BackfillBelowWater] = soil.weight[SoilWeightTable::BelowWater];
                w.x[SlabWeightTable::BackfillBelowWater] = soil.x[SoilWeightTable::BelowWater];
            }
            for (int i = 0; i < SlabWeightTable::Total; ++i) {
                w.weightX[i] = RoundTo(w.weight[i] * w.x[i], t);
                w.weight[SlabWeightTable::Total] += w.weight[i];
                w.weightX[SlabWeightTable::Total] += w.weightX[i];
            }
            w.xg = R3(SafeDiv(w.weightX[SlabWeightTable::Total], w.weight[SlabWeightTable::Total]));

            VerticalLoadRecord& v = p.vertical[c][b];
            v = VerticalLoadRecord{};
            const double Pv = ResultantOf(r.heelEarthPressure, r.heelSeismicEarthPressure, c, b).Pv;
            // The vertical earth pressure is spread as a triangle, zero at the section and pv at
            // the heel end, with its resultant at two thirds of the length. Pv 30 on L 2 gives pv
            // 30 and N 30 again. The shorter shear pass carries the same Pv, so its pv is higher.
            v.pv = RoundTo(SafeDiv(2 * Pv, L), t);
            v.N = RoundTo(L * v.pv / 2, t);
            v.x = R3(2 * L / 3);

            const StabilityResult& st = r.stability[c][b];
            ReactionRecord& q = p.reaction[c][b];
            q = ReactionRecord{};
            if (st.x3d > e) {
                // Full bearing: q3 is the ground pressure at the section, found from q2 at the
                // heel end. With q1 53.33, q2 13.33, B 3 and L 2 it is 40.00, and Q is 53.33.
                q.q3 = RoundTo(st.q2 + SafeDiv(L * (st.q1 - st.q2), e), t);
                q.Q = RoundTo(L * (st.q2 + q.q3) / 2, t);
                q.arm = R3(TrapezoidArm(q.q3, st.q2, L));
            } else {
                // Partial bearing: pressure reaches the heel only between the section and 3d. For
                // 3d 2.4, xr 1.0 and q1 83.33, the loaded length is 1.4, q3 is 48.61 and Q is
                // 34.03. If 3d ends in front of the section, the reaction is zero.
                const double loaded = TriangleLoadedLength(st.x3d, xr);
                q.q3 = RoundTo(SafeDiv(st.q1 * loaded, st.x3d), t);
                q.Q = RoundTo(loaded * q.q3 / 2, t);
                q.arm = R3(loaded / 3);
            }

            using enum SlabForceTable::Row;
            SlabForceTable& f = p.forces[c][b];
            f = SlabForceTable{};
            f.V[SelfWeight] = w.weight[SlabWeightTable::Total];
            // The slab and the soil above it both centre on half the length, so the slab's arm
            // serves for their total.
            f.x[SelfWeight] = w.x[SlabWeightTable::Slab];
            if (b == With) {
                f.V[Uplift] = -p.uplift[c].force;
                f.x[Uplift] = p.uplift[c].x;
            }
            f.V[EarthPressure] = v.N;
            f.x[EarthPressure] = v.x;
            f.V[Surcharge] = p.surcharge[c].load;
            f.x[Surcharge] = p.surcharge[c].x;
            // Loads that press the heel down are positive, so the reaction, like the uplift,
            // counts against them. A positive total puts the top face in tension, where the bars
            // used by Heel lie.
            f.V[GroundReaction] = -q.Q;
            f.x[GroundReaction] = q.arm;
            SumSlabForces(f, t);
        }
    }
}

void Heel(const LInputs& in, const DesignData& design, const RebarTable& table, CalcResults& r)
{
    // The member design has its own load start, separate from the one the stability check uses.
    const auto loadStart = static_cast<LoadStart>(design.condition.lMemberLoadStart);
    // The check sections are measured from the toe end, so a toe in front of the wall moves them back.
    const double root = in.hasToe ? in.b3 + in.b1 : in.b1;
    // The heel's plane and friction angles are those the stability took its earth pressure with (a wall with a heel).
    r.heelEarthPressure = r.earthPressure;
    r.heelSeismicEarthPressure = r.seismicEarthPressure;

    HeelPass bending{r.heelSlabWeight, r.heelSoil,         r.heelWeights,  r.heelUplift,
                     r.heelSurcharge,  r.heelVerticalLoad, r.heelReaction, r.heelForces};
    HeelLoads(in, loadStart, in.b2, root, bending, r);
    // The shear section lies C / 2 behind the root unless the heel is too short for it. With b2 2
    // and C 0.5, the pass covers the last 1.75, and its section moves away from the toe end by the
    // same 0.25.
    const double section = ShearSectionFromRoot(in.b2, in.C);
    const double shearLength = in.b2 - section;
    HeelPass shear{r.heelShearSlabWeight, r.heelShearSoil,         r.heelShearWeights,  r.heelShearUplift,
                   r.heelShearSurcharge,  r.heelShearVerticalLoad, r.heelShearReaction, r.heelShearForces};
    HeelLoads(in, loadStart, shearLength, root + section, shear, r);

    const RebarRecord& bar = design.rebarBaseTop;
    const double depth = in.C - CoverM(bar);
    for (Buoyancy b : kBuoyancies) {
        for (LoadCondition c : kConditions) {
            SlabForceTable& f = r.heelForces[c][b];
            // The heel is designed for the smaller of its own moment and the moment at the wall base.
            const double wallM = r.wallForces[c][b].M;
            const double rootM = f.Vx[SlabForceTable::Total];
            // The sizes are compared without sign but the chosen moment keeps its own: a root
            // moment of -50 against a wall moment of 40 gives 40, and a root moment of 30 gives
            // 30. VerticalWall must therefore have run before.
            f.M = std::fabs(rootM) >= std::fabs(wallM) ? wallM : rootM;
            // The bending check is made without shear, which is judged from the separate shear
            // pass below.
            f.S = 0;
            SectionStressNomogram(f.M, f.S, in.C, depth, bar.diameter, bar.pitch, kModularRatio, table,
                                  r.heelNomogram[c][b], in.stressDigits);
            SectionStressGeneral(f.M, f.S, 1, in.C, depth, bar.diameter, bar.pitch, table, r.heelGeneral[c][b],
                                 in.stressDigits);

            SlabForceTable& s = r.heelShearForces[c][b];
            s.M = s.Vx[SlabForceTable::Total];
            s.S = s.V[SlabForceTable::Total];
            ShearCheckAtDistance(s.M, s.S, in.C, depth, shearLength, 0, r.heelShearCheck[c][b], in.shearDigits);
        }
    }
}

// The toe's version of HeelPass: water stands in place of soil, and there is no surcharge or earth
// pressure. Again each pass needs its own records.
struct ToePass {
    SlabWeightRecord& slab;
    ByCondition<SlabWeightRecord>& water;
    ByCase<SlabWeightTable>& weights;
    ByCondition<SlabUpliftRecord>& uplift;
    ByCase<ReactionRecord>& reaction;
    ByCase<SlabForceTable>& forces;
};

// Computes the loads on the outer length L of the toe, with arms from the checked section toward
// the toe end. From the results it reads only the stability pressures; everything it writes goes
// through p.
void ToeLoads(const LInputs& in, double L, ToePass& p, const CalcResults& r)
{
    const int t = in.t;
    SlabWeight(in, L, p.slab);
    for (LoadCondition c : kConditions) {
        SlabWeightRecord& w = p.water[c];
        w = SlabWeightRecord{};
        const double e = in.frontDepth[c] - in.C;
        if (e >= 0 && L > 0) {
            w.area = R3(e * L);
            w.weight = RoundTo(w.area * in.gammaW, t);
            w.x = R3(L / 2);
            w.weightX = RoundTo(w.x * w.weight, t);
        }

        SlabUpliftRecord& u = p.uplift[c];
        u = SlabUpliftRecord{};
        u.heelPressure = RoundTo(in.backDepth[c] * in.gammaW, t);
        u.toePressure = RoundTo(in.gammaW * in.frontDepth[c], t);
        // Interpolated from the toe end this time: 9.8 at the toe, 19.6 at the heel, B 3 and L 0.6
        // give 11.76.
        u.rootPressure = RoundTo(SafeDiv(u.heelPressure - u.toePressure, in.B) * L + u.toePressure, t);
        u.force = RoundTo(L * (u.rootPressure + u.toePressure) / 2, t);
        u.x = R3(TrapezoidArm(u.rootPressure, u.toePressure, L));
    }

    for (Buoyancy b : kBuoyancies) {
        for (LoadCondition c : kConditions) {
            SlabWeightTable& w = p.weights[c][b];
            w = SlabWeightTable{};
            w.weight[SlabWeightTable::Slab] = p.slab.weight;
            w.x[SlabWeightTable::Slab] = p.slab.x;
            if (b == With) {
                w.weight[SlabWeightTable::Load] = p.water[c].weight;
                w.x[SlabWeightTable::Load] = p.water[c].x;
            }
            // Collects the products before rounding, because xg is divided from these and not from
            // the rounded weightX total. Using that total could change the last digit of xg.
            double moment = 0;
            for (int i = 0; i < SlabWeightTable::Total; ++i) {
                w.weightX[i] = RoundTo(w.weight[i] * w.x[i], t);
                w.weight[SlabWeightTable::Total] += w.weight[i];
                w.weightX[SlabWeightTable::Total] += w.weightX[i];
                moment += w.weight[i] * w.x[i];
            }
            w.xg = b == With ? R3(SafeDiv(moment, w.weight[SlabWeightTable::Total])) : p.slab.x;

            const StabilityResult& st = r.stability[c][b];
            ReactionRecord& q = p.reaction[c][b];
            q = ReactionRecord{};
            // Ground pressure at the section, falling from q1 at the toe end. The trapezoid with
            // q1 53.33, q2 13.33, B 3 and L 0.6 gives 45.33; the triangle with q1 83.33 and 3d 2.4
            // gives 83.33 × 0.75 = 62.50.
            if (st.x3d > in.B)
                q.q3 = RoundTo(st.q1 - SafeDiv(L * (st.q1 - st.q2), in.B), t);
            else
                q.q3 = RoundTo(st.q1 * (1 - SafeDiv(L, st.x3d)), t);
            q.Q = RoundTo(L * (st.q1 + q.q3) / 2, t);
            // The trapezoid arm is taken from the toe end, where q1 acts, and turned round to
            // start at the section like the other arms.
            q.arm = R3(L - TrapezoidArm(st.q1, q.q3, L));

            using enum SlabForceTable::Row;
            SlabForceTable& f = p.forces[c][b];
            f = SlabForceTable{};
            f.V[SelfWeight] = w.weight[SlabWeightTable::Total];
            f.x[SelfWeight] = p.slab.x;
            if (b == With) {
                f.V[Uplift] = -p.uplift[c].force;
                f.x[Uplift] = p.uplift[c].x;
            }
            f.V[GroundReaction] = -q.Q;
            f.x[GroundReaction] = q.arm;
            SumSlabForces(f, t);
            // Set for both passes here, because the toe keeps its own moment; the heel's are set
            // in Heel, where the wall moment can replace them. An upward excess gives a negative
            // M.
            f.M = f.Vx[Total];
            f.S = f.V[Total];
        }
    }
}

// Runs even when there is no toe: with b3 zero both lengths are zero and the loads vanish. Unlike
// the heel, its bending check is given the shear force of the root section too.
void Toe(const LInputs& in, const DesignData& design, const RebarTable& table, CalcResults& r)
{
    ToePass bending{r.toeSlabWeight, r.toeWater, r.toeWeights, r.toeUplift, r.toeReaction, r.toeForces};
    ToeLoads(in, in.b3, bending, r);
    const double shearLength = in.b3 - ShearSectionFromRoot(in.b3, in.C);
    ToePass shear{r.toeShearSlabWeight, r.toeShearWater,    r.toeShearWeights,
                  r.toeShearUplift,     r.toeShearReaction, r.toeShearForces};
    ToeLoads(in, shearLength, shear, r);

    const RebarRecord& bar = design.rebarBaseBottom;
    const double depth = in.C - CoverM(bar);
    for (Buoyancy b : kBuoyancies) {
        for (LoadCondition c : kConditions) {
            const SlabForceTable& f = r.toeForces[c][b];
            SectionStressNomogram(f.M, f.S, in.C, depth, bar.diameter, bar.pitch, kModularRatio, table,
                                  r.toeNomogram[c][b], in.stressDigits);
            SectionStressGeneral(f.M, f.S, 1, in.C, depth, bar.diameter, bar.pitch, table, r.toeGeneral[c][b],
                                 in.stressDigits);
            const SlabForceTable& s = r.toeShearForces[c][b];
            ShearCheckAtDistance(s.M, s.S, in.C, depth, shearLength, 0, r.toeShearCheck[c][b], in.shearDigits);
        }
    }
}

}  // namespace

// Exactly C / 2 does not count as too short. With C 0.5, a slab of 0.2 is checked at the root,
// while one of 0.25 is checked at 0.25, which leaves a loaded length of zero.
bool ShearCheckedAtRoot(double slabLength, double baseThickness) { return slabLength - baseThickness / 2 < 0; }

double ShearSectionFromRoot(double slabLength, double baseThickness)
{
    return ShearCheckedAtRoot(slabLength, baseThickness) ? 0.0 : baseThickness / 2;
}

// Part of a pressure triangle of length x3d that lies beyond xr, both from the toe end; zero when
// the triangle ends at or before xr, so no negative length reaches the reaction.
double TriangleLoadedLength(double x3d, double xr) { return x3d > xr ? x3d - xr : 0.0; }

// Runs the steps in the order of their dependence: weights, toe water, pressures and surcharge
// feed the load summaries, these feed the stability, and its ground pressures feed heel and toe.
// The steps pass their values through the results record, whose forceDigits must be set
// beforehand, as it governs the rounding throughout.
void CalculateLType(const DesignData& design, const RebarTable& table, CalcResults& results)
{
    CalcResults& r = results;
    const LInputs in = MakeInputs(design, r.forceDigits);

    BodyWeight(in, r.bodyWeight);
    // Measured from the toe end for the stability tables; HeelLoads builds its own soil tables
    // with arms from the section.
    const double soilCentre = in.hasToe ? in.b1 + in.b2 / 2 + in.b3 : in.b1 + in.b2 / 2;
    for (LoadCondition c : kConditions)
        FillSoilTable(in, in.b2, soilCentre, in.backDepth[c] - in.C, r.soilWeight[c]);
    SelfWeights(in, r);
    WaterOnToe(in, r);
    for (LoadCondition c : kConditions)
        WaterPressure(in.backDepth[c], in.frontDepth[c], in.gammaW, in.t, r.waterPressure[c]);
    Uplift(in, r);
    // Before Heel, which takes these pressures for its own.
    PressureOnHeelPlane(in, in.hasHeel ? in.phi : in.phi / 3, in.hasHeel ? in.phi / 2 : 0, r.earthPressure,
                        r.seismicEarthPressure);
    Surcharge(in, static_cast<LoadStart>(design.condition.lStabilityLoadStart), r);
    LoadSummaries(in, r);
    Stability(in, r);

    VerticalWall(in, design, table, r);
    // Without a heel this leaves the heel records of the results as the caller passed them in. The
    // toe does not depend on them.
    if (in.hasHeel)
        Heel(in, design, table, r);
    Toe(in, design, table, r);
}

}  // namespace ambo
