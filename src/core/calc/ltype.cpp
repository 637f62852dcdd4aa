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

constexpr int kModularRatio = 15;
constexpr LoadCondition kConditions[] = {Normal, Seismic};
constexpr Buoyancy kBuoyancies[] = {With, Without};

double R3(double v) { return RoundTo(v, 3); }

// The inputs under the names the engineering notation uses.
struct LInputs {
    double H, H2, C, B, b1, b2, b3;
    double backDepth[2], frontDepth[2], backFromTop[2];  // by LoadCondition
    double gammaC, gammaS, gammaT, gammaW, phi, kh, khWater, mu, cohesion;
    double surcharge[2];  // by LoadCondition
    int t;
    int stressDigits;
    int shearDigits;  // τ of the slab shear checks
    bool hasToe, hasHeel;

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
    const int t = in.t;
    s = SoilWeightTable{};
    s.volume[0] = R3(length * in.H2);
    s.x[0] = R3(xCentre);
    s.y[0] = R3(in.H2 / 2 + in.C);
    s.weight[0] = RoundTo(in.gammaS * s.volume[0], t);
    if (hw > 0) {
        s.volume[1] = R3(length * hw);
        s.x[1] = s.x[0];
        s.y[1] = R3(in.C + hw / 2);
        s.weight[1] = RoundTo(in.gammaT * s.volume[1], t);
    }
    s.volume[2] = R3(s.volume[0] - s.volume[1]);
    s.x[2] = R3(SafeDiv(s.volume[0] * s.x[0] - s.x[1] * s.volume[1], s.volume[2]));
    s.y[2] = R3(SafeDiv(s.y[0] * s.volume[0] - s.y[1] * s.volume[1], s.volume[2]));
    s.weight[2] = RoundTo(in.gammaS * s.volume[2], t);
    for (int i = 0; i < 3; ++i) {
        s.volumeX[i] = RoundTo(s.x[i] * s.volume[i], t);
        s.volumeY[i] = RoundTo(s.volume[i] * s.y[i], t);
        s.weightX[i] = RoundTo(s.weight[i] * s.x[i], t);
    }
    s.volume[3] = s.volume[0] + s.volume[1] + s.volume[2];
    s.weight[3] = s.weight[0] + s.weight[1] + s.weight[2];
    s.volumeX[3] = s.volumeX[0] + s.volumeX[1] + s.volumeX[2];
    s.volumeY[3] = s.volumeY[0] + s.volumeY[1] + s.volumeY[2];
    s.weightX[3] = s.weightX[0] + s.weightX[1] + s.weightX[2];
}

// Earth pressure on the vertical plane through the heel end, both buoyancy cases of one condition.
void PressureOnHeelPlane(const LInputs& in, double deltaNormal, double deltaSeismic,
                         ByBuoyancy<EarthPressureRecord>& normal, ByBuoyancy<SeismicEarthPressureRecord>& seismic)
{
    NormalEarthPressure(in.B, in.backFromTop[Normal], in.backDepth[Normal], 0, in.gammaS, in.gammaT, in.gammaW, in.phi,
                        deltaNormal, in.surcharge[Normal], in.t, normal[With]);
    NormalEarthPressure(in.B, in.H, 0, 0, in.gammaS, in.gammaT, in.gammaW, in.phi, deltaNormal, in.surcharge[Normal],
                        in.t, normal[Without]);
    SeismicEarthPressure(in.B, in.backFromTop[Seismic], in.backDepth[Seismic], 0, in.gammaS, in.gammaT, in.gammaW,
                         in.phi, deltaSeismic, in.surcharge[Seismic], in.kh, in.khWater, in.t, seismic[With]);
    SeismicEarthPressure(in.B, in.H, 0, 0, in.gammaS, in.gammaT, in.gammaW, in.phi, deltaSeismic, in.surcharge[Seismic],
                         in.kh, in.khWater, in.t, seismic[Without]);
}

// Pv of the earth-pressure record of one case.
double VerticalEarthPressure(const ByBuoyancy<EarthPressureRecord>& normal,
                             const ByBuoyancy<SeismicEarthPressureRecord>& seismic, int c, int b)
{
    return c == Normal ? normal[b].Pv : seismic[b].Pv;
}

// ---- stability ----

void BodyWeight(const LInputs& in, BodyWeightTable& w)
{
    const int t = in.t;
    w = BodyWeightTable{};
    w.area[0] = R3(in.b1 * in.H2);
    w.weight[0] = RoundTo(w.area[0] * in.gammaC, t);
    w.x[0] = in.hasToe ? R3(in.b1 / 2 + in.b3) : R3(in.b1 / 2);
    w.y[0] = R3(in.H2 / 2 + in.C);
    w.area[1] = R3(in.C * in.B);
    w.weight[1] = RoundTo(in.gammaC * w.area[1], t);
    w.x[1] = R3(in.B / 2);
    w.y[1] = R3(in.C / 2);
    for (int i = 0; i < 2; ++i) {
        w.weightX[i] = RoundTo(w.weight[i] * w.x[i], t);
        w.weightY[i] = RoundTo(w.y[i] * w.weight[i], t);
    }
    w.area[2] = w.area[0] + w.area[1];
    w.weight[2] = w.weight[0] + w.weight[1];
    w.weightX[2] = w.weightX[0] + w.weightX[1];
    w.weightY[2] = w.weightY[0] + w.weightY[1];
    w.xg = R3(SafeDiv(w.weightX[2], w.weight[2]));
    w.yg = R3(SafeDiv(w.weightY[2], w.weight[2]));
}

void SumWeightTable(WeightTable& w)
{
    w.weight[4] = w.weight[0] + w.weight[1] + w.weight[2] + w.weight[3];
    w.inertia[4] = w.inertia[0] + w.inertia[1] + w.inertia[2] + w.inertia[3];
    w.weightX[4] = w.weightX[0] + w.weightX[1] + w.weightX[2] + w.weightX[3];
    w.inertiaY[4] = w.inertiaY[0] + w.inertiaY[1] + w.inertiaY[2] + w.inertiaY[3];
    w.xg = R3(SafeDiv(w.weightX[4], w.weight[4]));
    w.yg = R3(SafeDiv(w.inertiaY[4], w.inertia[4]));
}

void SelfWeights(const LInputs& in, CalcResults& r)
{
    const int t = in.t;
    for (int b : kBuoyancies) {
        for (int c : kConditions) {
            WeightTable& w = r.weightTable[c][b];
            const SoilWeightTable& soil = r.soilWeight[c];
            w = WeightTable{};
            w.weight[0] = r.bodyWeight.weight[2];
            w.x[0] = r.bodyWeight.xg;
            w.y[0] = r.bodyWeight.yg;
            const int above = b == With ? 2 : 0;
            w.weight[1] = soil.weight[above];
            w.x[1] = soil.x[above];
            w.y[1] = soil.y[above];
            if (b == With) {
                w.weight[2] = soil.weight[1];
                w.x[2] = soil.x[1];
                w.y[2] = soil.y[1];
            }
            for (int i = 0; i < 4; ++i) {
                w.weightX[i] = RoundTo(w.x[i] * w.weight[i], t);
                w.inertia[i] = RoundTo(in.Factor(c) * w.weight[i], t);
                w.inertiaY[i] = RoundTo(w.inertia[i] * w.y[i], t);
            }
            SumWeightTable(w);
        }
    }
}

void WaterOnToe(const LInputs& in, CalcResults& r)
{
    const int t = in.t;
    FrontWaterTable& f = r.frontWater;
    f = FrontWaterTable{};
    if (!in.hasToe)
        return;
    for (int c : kConditions) {
        const double e = in.frontDepth[c] - in.C;
        if (e >= 0 && in.b3 > 0) {
            f.volume[c] = RoundTo(in.b3 * e, t);
            f.weight[c] = RoundTo(in.b3 * e * in.gammaW, t);
            f.x[c] = R3(in.b3 / 2);
            f.y[c] = R3(in.C + e / 2);
            f.weightX[c] = RoundTo(f.x[c] * f.weight[c], t);
            f.weightY[c] = RoundTo(f.y[c] * f.weight[c], t);
        }
        WeightTable& w = r.weightTable[c][With];
        w.weight[3] = f.weight[c];
        w.x[3] = f.x[c];
        w.y[3] = f.y[c];
        w.weightX[3] = RoundTo(w.weight[3] * w.x[3], t);
        w.inertia[3] = RoundTo(in.Factor(c) * w.weight[3], t);
        w.inertiaY[3] = RoundTo(w.inertia[3] * w.y[3], t);
        w.weight[4] += w.weight[3];
        w.inertia[4] += w.inertia[3];
        w.weightX[4] += w.weightX[3];
        w.inertiaY[4] += w.inertiaY[3];
        w.xg = R3(SafeDiv(w.weightX[4], w.weight[4]));
        w.yg = R3(SafeDiv(w.inertiaY[4], w.inertia[4]));
    }
}

void WaterPressure(double back, double front, double gammaW, int t, WaterPressureRecord& w)
{
    back = back < 0 ? 0 : back;
    front = front < 0 ? 0 : front;
    w = WaterPressureRecord{};
    w.backForce = RoundTo(back * back * gammaW / 2, t);
    w.frontForce = RoundTo(gammaW * (front * front) / 2, t);
    w.backArm = R3(back / 3);
    w.frontArm = R3(front / 3);
}

void Uplift(const LInputs& in, CalcResults& r)
{
    const int t = in.t;
    for (int c : kConditions) {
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
    for (int c : kConditions) {
        SurchargeRecord& s = r.surcharge[c];
        s = SurchargeRecord{};
        if (loadStart != kLoadFromWallBack && loadStart != kLoadFromWallFront)
            continue;
        const double length = loadStart == kLoadFromWallBack ? in.b2 : in.b1 + in.b2;
        const double centre = loadStart == kLoadFromWallBack ? in.b1 + in.b2 / 2 : length / 2;
        s.length = R3(length);
        s.load = RoundTo(in.surcharge[c] * length, t);
        s.x = R3(centre);
        if (in.hasToe)
            s.x += in.b3;
        s.loadX = RoundTo(s.x * s.load, t);
    }
}

void LoadSummaries(const LInputs& in, CalcResults& r)
{
    const int t = in.t;
    for (int b : kBuoyancies) {
        for (int c : kConditions) {
            LoadSummary& s = r.loadSummary[c][b];
            const WeightTable& w = r.weightTable[c][b];
            s = LoadSummary{};
            s.V[0] = w.weight[4];
            s.H[0] = w.inertia[4];
            s.x[0] = w.xg;
            s.y[0] = w.yg;
            if (b == With) {
                s.H[1] = r.waterPressure[c].backForce;
                s.y[1] = r.waterPressure[c].backArm;
                s.H[2] = -r.waterPressure[c].frontForce;
                s.y[2] = r.waterPressure[c].frontArm;
                s.V[3] = -r.uplift[c].force;
                s.x[3] = r.uplift[c].x;
            }
            s.V[4] = r.surcharge[c].load;
            s.x[4] = r.surcharge[c].x;
            if (c == Normal) {
                const EarthPressureRecord& p = r.earthPressure[b];
                s.V[5] = p.Pv;
                s.H[5] = p.Ph;
                s.x[5] = p.x;
                s.y[5] = p.y;
            } else {
                const SeismicEarthPressureRecord& p = r.seismicEarthPressure[b];
                s.V[5] = p.Pv;
                s.H[5] = p.Ph;
                s.x[5] = p.x;
                s.y[5] = p.y;
            }
            for (int i = 0; i < 7; ++i) {
                s.Vx[i] = RoundTo(s.V[i] * s.x[i], t);
                s.Hy[i] = RoundTo(s.H[i] * s.y[i], t);
                s.V[7] += s.V[i];
                s.H[7] += s.H[i];
                s.Vx[7] += s.Vx[i];
                s.Hy[7] += s.Hy[i];
            }
            s.sumV = s.V[7];
            s.sumH = s.H[7];
            s.M = s.Vx[7] - s.Hy[7];
            s.sumV2 = s.sumV;
            s.sumH2 = s.sumH;
            s.Mc = RoundTo(in.B * s.sumV / 2 - s.M, t);
        }
    }
}

void Stability(const LInputs& in, CalcResults& r)
{
    const int t = in.t;
    for (int b : kBuoyancies) {
        for (int c : kConditions) {
            const LoadSummary& s = r.loadSummary[c][b];
            StabilityResult& st = r.stability[c][b];
            st = StabilityResult{};
            st.d = R3(SafeDiv(s.M, s.sumV));
            st.ea = (c == Normal && b == Without) ? R3(in.B / 6) : R3(in.B / 3);
            st.e = R3(in.B / 2 - st.d);
            st.Fs = R3(SafeDiv(in.B * in.cohesion + in.mu * s.sumV, s.sumH));
            st.x3d = 3 * st.d;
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
    w.inertia = RoundTo(w.weight * in.kh, t);
    w.x = R3(in.b1 / 2);
    w.y = R3(in.H2 / 2);
    w.weightX = RoundTo(w.x * w.weight, t);
    w.inertiaY = RoundTo(w.y * w.inertia, t);
    w.xc = R3(in.b1 / 2 - w.x);
    w.yc = w.y;

    // The back face of the wall stands from the wall base (the top of the base slab) to the top.
    double ha[2], hb[2];
    for (int c : kConditions) {
        const double above = in.backDepth[c] - in.C;
        ha[c] = above >= 0 ? in.backFromTop[c] : in.H - in.C;
        hb[c] = above >= 0 ? above : 0;
    }
    const double xp = in.b1 / 2;
    NormalEarthPressure(xp, ha[Normal], hb[Normal], 0, in.gammaS, in.gammaT, in.gammaW, in.phi, in.phi / 3,
                        in.surcharge[Normal], t, r.wallEarthPressure[With]);
    NormalEarthPressure(xp, in.H - in.C, 0, 0, in.gammaS, in.gammaT, in.gammaW, in.phi, in.phi / 3,
                        in.surcharge[Normal], t, r.wallEarthPressure[Without]);
    SeismicEarthPressure(xp, ha[Seismic], hb[Seismic], 0, in.gammaS, in.gammaT, in.gammaW, in.phi, 0,
                         in.surcharge[Seismic], in.kh, in.khWater, t, r.wallSeismicEarthPressure[With]);
    SeismicEarthPressure(xp, in.H - in.C, 0, 0, in.gammaS, in.gammaT, in.gammaW, in.phi, 0, in.surcharge[Seismic],
                         in.kh, in.khWater, t, r.wallSeismicEarthPressure[Without]);
    for (int b : kBuoyancies) {
        r.wallEarthPressure[b].x = -r.wallEarthPressure[b].x;
        r.wallSeismicEarthPressure[b].x = -r.wallSeismicEarthPressure[b].x;
    }

    for (int c : kConditions)
        WaterPressure(in.backDepth[c] - in.C, in.frontDepth[c] - in.C, in.gammaW, t, r.wallWaterPressure[c]);

    const double depth = in.b1 - design.rebarWall.cover / 1000.0;
    for (int b : kBuoyancies) {
        for (int c : kConditions) {
            SectionForceTable& f = r.wallForces[c][b];
            f = SectionForceTable{};
            f.V[0] = w.weight;
            f.x[0] = w.xc;
            if (c == Seismic) {
                f.H[0] = w.inertia;
                f.y[0] = w.yc;
            }
            if (b == With) {
                f.H[1] = r.wallWaterPressure[c].backForce;
                f.y[1] = r.wallWaterPressure[c].backArm;
                f.H[2] = -r.wallWaterPressure[c].frontForce;
                f.y[2] = r.wallWaterPressure[c].frontArm;
            }
            if (c == Normal) {
                const EarthPressureRecord& p = r.wallEarthPressure[b];
                f.V[3] = p.Pv;
                f.H[3] = p.Ph;
                f.x[3] = p.x;
                f.y[3] = p.y;
            } else {
                const SeismicEarthPressureRecord& p = r.wallSeismicEarthPressure[b];
                f.V[3] = p.Pv;
                f.H[3] = p.Ph;
                f.x[3] = p.x;
                f.y[3] = p.y;
            }
            for (int i = 0; i < 5; ++i) {
                f.Vx[i] = RoundTo(f.V[i] * f.x[i], t);
                f.Hy[i] = RoundTo(f.H[i] * f.y[i], t);
                f.V[5] += f.V[i];
                f.H[5] += f.H[i];
                f.Vx[5] += f.Vx[i];
                f.Hy[5] += f.Hy[i];
            }
            // The eccentric moment of the vertical forces is not part of the design moment.
            f.M = f.Hy[5];
            f.S = f.H[5];
            SectionStressNomogram(f.M, f.S, in.b1, depth, design.rebarWall.diameter, design.rebarWall.pitch,
                                  kModularRatio, table, r.wallNomogram[c][b], in.stressDigits);
            SectionStressGeneral(f.M, f.S, 1, in.b1, depth, design.rebarWall.diameter, design.rebarWall.pitch, table,
                                 r.wallGeneral[c][b], in.stressDigits);
        }
    }
}

void SlabWeight(const LInputs& in, double length, SlabWeightRecord& s)
{
    s = SlabWeightRecord{};
    s.area = R3(length * in.C);
    s.weight = RoundTo(s.area * in.gammaC, in.t);
    s.x = R3(length / 2);
    s.weightX = RoundTo(s.x * s.weight, in.t);
}

void SumSlabForces(SlabForceTable& f, int t)
{
    for (int i = 0; i < 5; ++i) {
        f.Vx[i] = RoundTo(f.V[i] * f.x[i], t);
        f.V[5] += f.V[i];
        f.Vx[5] += f.Vx[i];
    }
}

// One pass over the heel: the bending pass at the root or the shear pass at C/2 from it.
struct HeelPass {
    SlabWeightRecord& slab;
    ByCondition<SoilWeightTable>& soil;
    ByCase<SlabWeightTable>& weights;
    ByCondition<SlabUpliftRecord>& uplift;
    ByCondition<SurchargeRecord>& surcharge;
    ByCase<VerticalLoadRecord>& vertical;
    ByCase<ReactionRecord>& reaction;
    ByCase<SlabForceTable>& forces;
};

void HeelLoads(const LInputs& in, LoadStart loadStart, double length, double xr, HeelPass& p, CalcResults& r)
{
    const int t = in.t;
    const double L = length;
    const double e = in.B;
    SlabWeight(in, L, p.slab);
    for (int c : kConditions)
        FillSoilTable(in, L, L / 2, in.backDepth[c] - in.C, p.soil[c]);

    for (int c : kConditions) {
        SlabUpliftRecord& u = p.uplift[c];
        u = SlabUpliftRecord{};
        u.heelPressure = RoundTo(in.backDepth[c] * in.gammaW, t);
        u.toePressure = RoundTo(in.gammaW * in.frontDepth[c], t);
        u.rootPressure = RoundTo(u.heelPressure - SafeDiv(u.heelPressure - u.toePressure, in.B) * L, t);
        u.force = RoundTo(L * (u.rootPressure + u.heelPressure) / 2, t);
        u.x = R3(TrapezoidArm(u.rootPressure, u.heelPressure, L));

        SurchargeRecord& s = p.surcharge[c];
        s = SurchargeRecord{};
        if (loadStart != kLoadFromHeelEnd) {
            s.length = R3(L);
            s.load = RoundTo(s.length * in.surcharge[c], t);
            s.x = R3(L / 2);
            s.loadX = RoundTo(s.x * s.load, t);
        }
    }

    for (int b : kBuoyancies) {
        for (int c : kConditions) {
            SlabWeightTable& w = p.weights[c][b];
            const SoilWeightTable& soil = p.soil[c];
            w = SlabWeightTable{};
            w.weight[0] = p.slab.weight;
            w.x[0] = p.slab.x;
            const int above = b == With ? 2 : 0;
            w.weight[1] = soil.weight[above];
            w.x[1] = soil.x[above];
            if (b == With) {
                w.weight[2] = soil.weight[1];
                w.x[2] = soil.x[1];
            }
            for (int i = 0; i < 3; ++i) {
                w.weightX[i] = RoundTo(w.weight[i] * w.x[i], t);
                w.weight[3] += w.weight[i];
                w.weightX[3] += w.weightX[i];
            }
            w.xg = R3(SafeDiv(w.weightX[3], w.weight[3]));

            VerticalLoadRecord& v = p.vertical[c][b];
            v = VerticalLoadRecord{};
            v.pv = RoundTo(SafeDiv(2 * VerticalEarthPressure(r.heelEarthPressure, r.heelSeismicEarthPressure, c, b), L),
                           t);
            v.N = RoundTo(L * v.pv / 2, t);
            v.x = R3(2 * L / 3);

            const StabilityResult& st = r.stability[c][b];
            ReactionRecord& q = p.reaction[c][b];
            q = ReactionRecord{};
            if (st.x3d > e) {
                q.q3 = RoundTo(st.q2 + SafeDiv(L * (st.q1 - st.q2), e), t);
                q.Q = RoundTo(L * (st.q2 + q.q3) / 2, t);
                q.arm = R3(TrapezoidArm(q.q3, st.q2, L));
            } else {
                const double loaded = TriangleLoadedLength(st.x3d, xr);
                q.q3 = RoundTo(SafeDiv(st.q1 * loaded, st.x3d), t);
                q.Q = RoundTo(loaded * q.q3 / 2, t);
                q.arm = R3(loaded / 3);
            }

            SlabForceTable& f = p.forces[c][b];
            f = SlabForceTable{};
            f.V[0] = w.weight[3];
            f.x[0] = w.x[0];
            if (b == With) {
                f.V[1] = -p.uplift[c].force;
                f.x[1] = p.uplift[c].x;
            }
            f.V[2] = v.N;
            f.x[2] = v.x;
            f.V[3] = p.surcharge[c].load;
            f.x[3] = p.surcharge[c].x;
            f.V[4] = -q.Q;
            f.x[4] = q.arm;
            SumSlabForces(f, t);
        }
    }
}

void Heel(const LInputs& in, const DesignData& design, const RebarTable& table, CalcResults& r)
{
    const auto loadStart = static_cast<LoadStart>(design.condition.lMemberLoadStart);
    // The check sections are measured from the toe end, so a toe in front of the wall moves them back.
    const double root = in.hasToe ? in.b3 + in.b1 : in.b1;
    PressureOnHeelPlane(in, in.phi, in.phi / 2, r.heelEarthPressure, r.heelSeismicEarthPressure);

    HeelPass bending{r.heelSlabWeight, r.heelSoil,         r.heelWeights,  r.heelUplift,
                     r.heelSurcharge,  r.heelVerticalLoad, r.heelReaction, r.heelForces};
    HeelLoads(in, loadStart, in.b2, root, bending, r);
    const double section = ShearSectionFromRoot(in.b2, in.C);
    const double shearLength = in.b2 - section;
    HeelPass shear{r.heelShearSlabWeight, r.heelShearSoil,         r.heelShearWeights,  r.heelShearUplift,
                   r.heelShearSurcharge,  r.heelShearVerticalLoad, r.heelShearReaction, r.heelShearForces};
    HeelLoads(in, loadStart, shearLength, root + section, shear, r);

    const RebarRecord& bar = design.rebarBaseTop;
    const double depth = in.C - bar.cover / 1000.0;
    for (int b : kBuoyancies) {
        for (int c : kConditions) {
            SlabForceTable& f = r.heelForces[c][b];
            // The heel is designed for the smaller of its own moment and the moment at the wall base.
            const double wallM = r.wallForces[c][b].M;
            f.M = std::fabs(f.Vx[5]) >= std::fabs(wallM) ? wallM : f.Vx[5];
            f.S = 0;
            SectionStressNomogram(f.M, f.S, in.C, depth, bar.diameter, bar.pitch, kModularRatio, table,
                                  r.heelNomogram[c][b], in.stressDigits);
            SectionStressGeneral(f.M, f.S, 1, in.C, depth, bar.diameter, bar.pitch, table, r.heelGeneral[c][b],
                                 in.stressDigits);

            SlabForceTable& s = r.heelShearForces[c][b];
            s.M = s.Vx[5];
            s.S = s.V[5];
            ShearCheckAtDistance(s.M, s.S, in.C, depth, shearLength, 0, r.heelShearCheck[c][b], in.shearDigits);
        }
    }
}

struct ToePass {
    SlabWeightRecord& slab;
    ByCondition<SlabWeightRecord>& water;
    ByCase<SlabWeightTable>& weights;
    ByCondition<SlabUpliftRecord>& uplift;
    ByCase<ReactionRecord>& reaction;
    ByCase<SlabForceTable>& forces;
};

void ToeLoads(const LInputs& in, double L, ToePass& p, const CalcResults& r)
{
    const int t = in.t;
    SlabWeight(in, L, p.slab);
    for (int c : kConditions) {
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
        u.rootPressure = RoundTo(SafeDiv(u.heelPressure - u.toePressure, in.B) * L + u.toePressure, t);
        u.force = RoundTo(L * (u.rootPressure + u.toePressure) / 2, t);
        u.x = R3(TrapezoidArm(u.rootPressure, u.toePressure, L));
    }

    for (int b : kBuoyancies) {
        for (int c : kConditions) {
            SlabWeightTable& w = p.weights[c][b];
            w = SlabWeightTable{};
            w.weight[0] = p.slab.weight;
            w.x[0] = p.slab.x;
            if (b == With) {
                w.weight[1] = p.water[c].weight;
                w.x[1] = p.water[c].x;
            }
            double moment = 0;
            for (int i = 0; i < 3; ++i) {
                w.weightX[i] = RoundTo(w.weight[i] * w.x[i], t);
                w.weight[3] += w.weight[i];
                w.weightX[3] += w.weightX[i];
                moment += w.weight[i] * w.x[i];
            }
            w.xg = b == With ? R3(SafeDiv(moment, w.weight[3])) : p.slab.x;

            const StabilityResult& st = r.stability[c][b];
            ReactionRecord& q = p.reaction[c][b];
            q = ReactionRecord{};
            if (st.x3d > in.B)
                q.q3 = RoundTo(st.q1 - SafeDiv(L * (st.q1 - st.q2), in.B), t);
            else
                q.q3 = RoundTo(st.q1 * (1 - SafeDiv(L, st.x3d)), t);
            q.Q = RoundTo(L * (st.q1 + q.q3) / 2, t);
            q.arm = R3(L - TrapezoidArm(st.q1, q.q3, L));

            SlabForceTable& f = p.forces[c][b];
            f = SlabForceTable{};
            f.V[0] = w.weight[3];
            f.x[0] = p.slab.x;
            if (b == With) {
                f.V[1] = -p.uplift[c].force;
                f.x[1] = p.uplift[c].x;
            }
            f.V[4] = -q.Q;
            f.x[4] = q.arm;
            SumSlabForces(f, t);
            f.M = f.Vx[5];
            f.S = f.V[5];
        }
    }
}

void Toe(const LInputs& in, const DesignData& design, const RebarTable& table, CalcResults& r)
{
    ToePass bending{r.toeSlabWeight, r.toeWater, r.toeWeights, r.toeUplift, r.toeReaction, r.toeForces};
    ToeLoads(in, in.b3, bending, r);
    const double shearLength = in.b3 - ShearSectionFromRoot(in.b3, in.C);
    ToePass shear{r.toeShearSlabWeight, r.toeShearWater,    r.toeShearWeights,
                  r.toeShearUplift,     r.toeShearReaction, r.toeShearForces};
    ToeLoads(in, shearLength, shear, r);

    const RebarRecord& bar = design.rebarBaseBottom;
    const double depth = in.C - bar.cover / 1000.0;
    for (int b : kBuoyancies) {
        for (int c : kConditions) {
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

bool ShearCheckedAtRoot(double slabLength, double baseThickness) { return slabLength - baseThickness / 2 < 0; }

double ShearSectionFromRoot(double slabLength, double baseThickness)
{
    return ShearCheckedAtRoot(slabLength, baseThickness) ? 0.0 : baseThickness / 2;
}

double TriangleLoadedLength(double x3d, double xr) { return x3d > xr ? x3d - xr : 0.0; }

void CalculateLType(const DesignData& design, const RebarTable& table, CalcResults& results)
{
    CalcResults& r = results;
    const LInputs in = MakeInputs(design, r.forceDigits);

    BodyWeight(in, r.bodyWeight);
    const double soilCentre = in.hasToe ? in.b1 + in.b2 / 2 + in.b3 : in.b1 + in.b2 / 2;
    for (int c : kConditions)
        FillSoilTable(in, in.b2, soilCentre, in.backDepth[c] - in.C, r.soilWeight[c]);
    SelfWeights(in, r);
    WaterOnToe(in, r);
    for (int c : kConditions)
        WaterPressure(in.backDepth[c], in.frontDepth[c], in.gammaW, in.t, r.waterPressure[c]);
    Uplift(in, r);
    PressureOnHeelPlane(in, in.hasHeel ? in.phi : in.phi / 3, in.hasHeel ? in.phi / 2 : 0, r.earthPressure,
                        r.seismicEarthPressure);
    Surcharge(in, static_cast<LoadStart>(design.condition.lStabilityLoadStart), r);
    LoadSummaries(in, r);
    Stability(in, r);

    VerticalWall(in, design, table, r);
    if (in.hasHeel)
        Heel(in, design, table, r);
    Toe(in, design, table, r);
}

}  // namespace ambo
