// SPDX-License-Identifier: MIT
// The result store: every record the calculation writes and the result dialog, report and figures read.
#pragma once

#include <array>
#include <cstdint>

namespace ambo {

enum LoadCondition : int { Normal = 0, Seismic = 1 };
enum Buoyancy : int { With = 0, Without = 1 };
enum UCheckPosition : int { WallBase = 0, WallShear = 1, SlabEnd = 2, SlabShear = 3, SlabCentre = 4 };
constexpr int kUCheckPositions = 5;

template <typename T> using ByCondition = std::array<T, 2>;
template <typename T> using ByBuoyancy = std::array<T, 2>;
// [LoadCondition][Buoyancy]
template <typename T> using ByCase = std::array<std::array<T, 2>, 2>;

// ---- L-type stability ----

// The table rows below are named by an enum inside each table; the arrays keep their stored order.

struct BodyWeightTable {
    enum Row : int { Wall, BaseSlab, Total, kRows };
    double area[kRows] = {}, weight[kRows] = {}, x[kRows] = {}, y[kRows] = {}, weightX[kRows] = {}, weightY[kRows] = {};
    double xg = 0, yg = 0;
};

struct SoilWeightTable {
    // Sum adds the three rows above it (the whole backfill twice over); it is stored, never printed.
    enum Row : int { Whole, BelowWater, AboveWater, Sum, kRows };
    double volume[kRows] = {}, weight[kRows] = {}, x[kRows] = {}, y[kRows] = {}, volumeX[kRows] = {},
           volumeY[kRows] = {}, weightX[kRows] = {};
};

// The backfill row that weighs as wet soil: with buoyancy only the part above the water, else all of it.
inline SoilWeightTable::Row WetBackfill(Buoyancy b)
{
    return b == With ? SoilWeightTable::AboveWater : SoilWeightTable::Whole;
}

struct FrontWaterTable {  // indexed by LoadCondition; third slot unused
    double volume[3] = {}, weight[3] = {}, x[3] = {}, y[3] = {}, weightX[3] = {}, weightY[3] = {};
};

struct WeightTable {
    // Backfill is the row WetBackfill() picks from the soil table.
    enum Row : int { Body, Backfill, BackfillBelowWater, ToeWater, Total, kRows };
    double weight[kRows] = {}, inertia[kRows] = {}, x[kRows] = {}, y[kRows] = {}, weightX[kRows] = {},
           inertiaY[kRows] = {};
    double xg = 0, yg = 0;
};

struct WaterPressureRecord {
    double backForce = 0, frontForce = 0, backArm = 0, frontArm = 0;
};

struct UpliftRecord {
    double heelPressure = 0, toePressure = 0, force = 0, x = 0;
};

struct EarthPressureRecord {
    double K = 0, p1 = 0, p2 = 0, p3 = 0, P1 = 0, P2 = 0, P = 0, Ph = 0, Pv = 0, M1 = 0, M2 = 0, H0 = 0, x = 0, y = 0;
};

struct SeismicEarthPressureRecord {
    double K = 0, Kw = 0, theta = 0, thetaW = 0, p1 = 0, p2 = 0, p3 = 0, p4 = 0, P1 = 0, P2 = 0, P = 0, Ph = 0, Pv = 0,
           M1 = 0, M2 = 0, H0 = 0, x = 0, y = 0;
};

// The earth-pressure resultant that acts in one case: from the normal record or from the seismic one.
struct EarthPressureResultant {
    double Pv = 0, Ph = 0, x = 0, y = 0;
};
inline EarthPressureResultant ResultantOf(const ByBuoyancy<EarthPressureRecord>& normal,
                                          const ByBuoyancy<SeismicEarthPressureRecord>& seismic, LoadCondition c,
                                          Buoyancy b)
{
    if (c == Seismic)
        return {seismic[b].Pv, seismic[b].Ph, seismic[b].x, seismic[b].y};
    return {normal[b].Pv, normal[b].Ph, normal[b].x, normal[b].y};
}

struct SurchargeRecord {
    double length = 0, load = 0, x = 0, loadX = 0;
};

struct LoadSummary {
    // SelfWeight carries the inertia force as its horizontal component.
    enum Row : int { SelfWeight, BackWater, FrontWater, Uplift, Surcharge, EarthPressure, Other, Total, kRows };
    double V[kRows] = {}, H[kRows] = {}, x[kRows] = {}, y[kRows] = {}, Vx[kRows] = {}, Hy[kRows] = {};
    double sumV = 0, sumH = 0, M = 0, sumV2 = 0, sumH2 = 0, Mc = 0;
};

struct StabilityResult {
    double d = 0, ea = 0, e = 0, Fs = 0, x3d = 0, q1 = 0, q2 = 0;
};

// ---- L-type member design ----

struct WallWeightRecord {
    double area = 0, weight = 0, inertia = 0, x = 0, y = 0, weightX = 0, inertiaY = 0, xc = 0, yc = 0;
};

struct SectionForceTable {
    // SelfWeight carries the inertia force as its horizontal component; Other stays zero.
    enum Row : int { SelfWeight, BackWater, FrontWater, EarthPressure, Other, Total, kRows };
    double V[kRows] = {}, H[kRows] = {}, x[kRows] = {}, y[kRows] = {}, Vx[kRows] = {}, Hy[kRows] = {};
    double M = 0, S = 0;
};

// Also holds the water on the toe (area = volume).
struct SlabWeightRecord {
    double area = 0, weight = 0, x = 0, weightX = 0;
};

struct SlabWeightTable {
    // Load is the wet backfill on the heel or the water on the toe.
    enum Row : int { Slab, Load, BackfillBelowWater, Total, kRows };
    double weight[kRows] = {}, x[kRows] = {}, weightX[kRows] = {};
    double xg = 0;
};

struct SlabUpliftRecord {
    double heelPressure = 0, toePressure = 0, rootPressure = 0, force = 0, x = 0;
};

struct VerticalLoadRecord {
    double pv = 0, N = 0, x = 0;
};

struct ReactionRecord {
    double q3 = 0, Q = 0, arm = 0;
};

struct SlabForceTable {
    // EarthPressure is the vertical component only.
    enum Row : int { SelfWeight, Uplift, EarthPressure, Surcharge, GroundReaction, Total, kRows };
    double V[kRows] = {}, x[kRows] = {}, Vx[kRows] = {};
    double M = 0, S = 0;
};

// ---- reinforced-concrete sections (SI: N, mm, N/mm²; conventional: kgf, mm, kgf/mm²) ----

struct NomogramStressRecord {
    double moment = 0, shear = 0, width = 0, depth = 0, effectiveDepth = 0;
    std::int32_t diameter = 0, pitch = 0;
    double steelArea = 0, momentRatio = 0, steelRatio = 0, k = 0, j = 0, concreteFactor = 0, steelFactor = 0,
           steelStress = 0, concreteStress = 0, shearStress = 0;
};

struct GeneralStressRecord {
    double moment = 0, shear = 0, width = 0, depth = 0, effectiveDepth = 0;
    std::int32_t diameter = 0, pitch = 0;
    double steelArea = 0, steelStress = 0, concreteStress = 0, shearStress = 0, neutralAxis = 0;
};

struct ShearCheckRecord {
    double moment = 0, shear = 0, width = 0, depth = 0, reducedShear = 0, alpha = 0, shearSpan = 0, spanRatio = 0,
           effectiveDepth = 0, shearStress = 0;
};

// ---- U-type ----

struct FrameLoadRecord {
    double pSurcharge = 0, pCover = 0, pSoil = 0, pSubmerged = 0, pWater = 0, pInner = 0, sideWallWeight = 0,
           sideWallReaction = 0, wallShearPos = 0, slabShearPos = 0, pUplift = 0, wallInertiaLoad = 0,
           slabInertiaLoad = 0, innerWaterArea = 0, innerWaterLoad = 0, slabWeight = 0, pAxisDry = 0;
};

// Each group: at rest, seismic active, static active, total = at rest + seismic active - static active.
struct SeismicFramePressureRecord {
    double KA = 0, KE = 0, KEw = 0, theta = 0, thetaW = 0;
    double surchargeAtRest = 0, surchargeSeismicActive = 0, surchargeStaticActive = 0, surchargeTotal = 0;
    double coverAtRest = 0, coverSeismicActive = 0, coverStaticActive = 0, coverTotal = 0;
    double soilAtRest = 0, soilSeismicActive = 0, soilStaticActive = 0, soilTotal = 0;
    double submergedAtRest = 0, submergedSeismicActive = 0, submergedStaticActive = 0, submergedTotal = 0;
    double dryAtRest = 0, drySeismicActive = 0, dryStaticActive = 0, dryTotal = 0;  // soil to the slab axis, no water
};

constexpr int kFrameMemberSlots = 4;
constexpr int kFramePointCapacity = 50;

// Section forces at the stations of each frame member, one slot per member; the fourth slot is unused.
struct FrameResultRecord {
    enum Member : int { LeftWall, BaseSlab, RightWall };
    std::int32_t pointCount[kFrameMemberSlots] = {};
    double x[kFrameMemberSlots][kFramePointCapacity] = {};
    double N[kFrameMemberSlots][kFramePointCapacity] = {};
    double S[kFrameMemberSlots][kFramePointCapacity] = {};
    double M[kFrameMemberSlots][kFramePointCapacity] = {};
};

struct UpliftCheckRecord {
    double P = 0, U = 0, Fs = 0;
};

struct UShearFactors {
    double wallCorner = 0, wallAtCheck = 0, slabCorner = 0, slabAtCheck = 0;
};

// ---- the store ----

struct CalcResults {
    std::int32_t forceDigits = 2;

    BodyWeightTable bodyWeight;
    ByCondition<SoilWeightTable> soilWeight;  // [0] normal water level, [1] seismic
    FrontWaterTable frontWater;
    ByCase<WeightTable> weightTable;
    ByCondition<WaterPressureRecord> waterPressure;
    ByCondition<UpliftRecord> uplift;
    ByBuoyancy<EarthPressureRecord> earthPressure;
    ByBuoyancy<SeismicEarthPressureRecord> seismicEarthPressure;
    ByCondition<SurchargeRecord> surcharge;
    ByCase<LoadSummary> loadSummary;
    ByCase<StabilityResult> stability;

    WallWeightRecord wallWeight;
    ByBuoyancy<EarthPressureRecord> wallEarthPressure;
    ByBuoyancy<SeismicEarthPressureRecord> wallSeismicEarthPressure;
    ByCondition<WaterPressureRecord> wallWaterPressure;
    ByCase<SectionForceTable> wallForces;
    ByCase<NomogramStressRecord> wallNomogram;
    ByCase<GeneralStressRecord> wallGeneral;

    SlabWeightRecord heelSlabWeight, heelShearSlabWeight;
    ByCondition<SoilWeightTable> heelSoil, heelShearSoil;
    ByCase<SlabWeightTable> heelWeights, heelShearWeights;
    ByCondition<SlabUpliftRecord> heelUplift, heelShearUplift;
    ByBuoyancy<EarthPressureRecord> heelEarthPressure;
    ByBuoyancy<SeismicEarthPressureRecord> heelSeismicEarthPressure;
    ByCondition<SurchargeRecord> heelSurcharge, heelShearSurcharge;
    ByCase<VerticalLoadRecord> heelVerticalLoad, heelShearVerticalLoad;
    ByCase<ReactionRecord> heelReaction, heelShearReaction;
    ByCase<SlabForceTable> heelForces, heelShearForces;
    ByCase<NomogramStressRecord> heelNomogram;
    ByCase<GeneralStressRecord> heelGeneral;
    ByCase<ShearCheckRecord> heelShearCheck;

    SlabWeightRecord toeSlabWeight, toeShearSlabWeight;
    ByCondition<SlabWeightRecord> toeWater, toeShearWater;
    ByCase<SlabWeightTable> toeWeights, toeShearWeights;
    ByCondition<SlabUpliftRecord> toeUplift, toeShearUplift;
    ByCase<ReactionRecord> toeReaction, toeShearReaction;
    ByCase<SlabForceTable> toeForces, toeShearForces;
    ByCase<NomogramStressRecord> toeNomogram;
    ByCase<GeneralStressRecord> toeGeneral;
    ByCase<ShearCheckRecord> toeShearCheck;

    ByCondition<FrameLoadRecord> frameLoads;
    SeismicFramePressureRecord seismicFramePressure;
    ByCondition<FrameResultRecord> frameResults;
    ByCondition<UpliftCheckRecord> uUplift;
    std::array<ByCondition<NomogramStressRecord>, kUCheckPositions> uNomogram;  // [UCheckPosition][LoadCondition]
    std::array<ByCondition<GeneralStressRecord>, kUCheckPositions> uGeneral;
    UShearFactors uShearFactors;
};

}  // namespace ambo
