// SPDX-License-Identifier: MIT
// The fields of every record by name, in declared order, for the file writers and readers.
#pragma once

#include <string_view>
#include <type_traits>

#include "core/design/design_data.h"
#include "core/store/calc_results.h"

namespace ambo {

// Each calls f(name, field) for every field in declared order. The reserved texts of SpecRecord and the
// frame arrays of FrameResultRecord are not plain numbers and are left to the callers.

template <class F> void Fields(GeneralRecord& r, F&& f)
{
    // The reserved fields go to f like any other. KindOf has no overload for this record, so
    // InputsDiffer treats them as inputs, and a change in one of them alone counts as a change of
    // the design.
    f("wallType", r.wallType);
    f("reserved1", r.reserved1);
    f("reserved2", r.reserved2);
    f("reserved3", r.reserved3);
    f("reserved4", r.reserved4);
    f("reserved5", r.reserved5);
}

// The four FromTop names are spelled out again in KindOf(const LShapeRecord&). Rename one here
// only and KindOf falls back to Input, so InputsDiffer starts comparing a derived value.
template <class F> void Fields(LShapeRecord& r, F&& f)
{
    f("totalHeight", r.totalHeight);
    f("wallHeight", r.wallHeight);
    f("baseThickness", r.baseThickness);
    f("baseWidth", r.baseWidth);
    f("wallThickness", r.wallThickness);
    f("heelLength", r.heelLength);
    f("toeLength", r.toeLength);
    f("reserved1", r.reserved1);
    f("reserved2", r.reserved2);
    f("reserved3", r.reserved3);
    f("backWaterFromTopNormal", r.backWaterFromTopNormal);
    f("backWaterNormal", r.backWaterNormal);
    f("backWaterFromTopSeismic", r.backWaterFromTopSeismic);
    f("backWaterSeismic", r.backWaterSeismic);
    f("frontWaterFromTopNormal", r.frontWaterFromTopNormal);
    f("frontWaterNormal", r.frontWaterNormal);
    f("frontWaterFromTopSeismic", r.frontWaterFromTopSeismic);
    f("frontWaterSeismic", r.frontWaterSeismic);
}

// Half of these 22 fields are derived: six are ShapeDerived and five CalcDerived. KindOf finds
// them by the strings given here, so a name must change in both places.
template <class F> void Fields(UShapeRecord& r, F&& f)
{
    f("totalHeight", r.totalHeight);
    f("wallHeight", r.wallHeight);
    f("baseThickness", r.baseThickness);
    f("baseWidth", r.baseWidth);
    f("haunch", r.haunch);
    f("wallThickness", r.wallThickness);
    f("backWaterNormal", r.backWaterNormal);
    f("innerWaterNormal", r.innerWaterNormal);
    f("earthCover", r.earthCover);
    f("backWaterFromTopNormal", r.backWaterFromTopNormal);
    f("frameBackWaterNormal", r.frameBackWaterNormal);
    f("backWaterNormalCopy", r.backWaterNormalCopy);
    f("frameSpan", r.frameSpan);
    f("frameHeight", r.frameHeight);
    f("wallInertia", r.wallInertia);
    f("baseInertia", r.baseInertia);
    f("backWaterSeismic", r.backWaterSeismic);
    f("innerWaterSeismic", r.innerWaterSeismic);
    f("backWaterFromTopSeismic", r.backWaterFromTopSeismic);
    f("frameBackWaterSeismic", r.frameBackWaterSeismic);
    f("backWaterSeismicCopy", r.backWaterSeismicCopy);
    f("youngModulusWork", r.youngModulusWork);
}

// Without the two reserved texts.
template <class F> void Fields(SpecRecord& r, F&& f)
{
    // This code is visited although it is reserved, and it counts as an input. Only the two
    // reserved texts are left out, so a caller that needs them must handle them itself.
    f("reservedCode", r.reservedCode);
    f("unitWeightConcrete", r.unitWeightConcrete);
    f("unitWeightSoilWet", r.unitWeightSoilWet);
    f("unitWeightWater", r.unitWeightWater);
    f("unitWeightSoilSat", r.unitWeightSoilSat);
    f("frictionAngle", r.frictionAngle);
    f("seismicCoefAir", r.seismicCoefAir);
    f("seismicCoefWater", r.seismicCoefWater);
    f("baseFriction", r.baseFriction);
    f("cohesion", r.cohesion);
    f("surchargeNormal", r.surchargeNormal);
    f("surchargeSeismic", r.surchargeSeismic);
    f("earthPressureAtRest", r.earthPressureAtRest);
    f("youngModulus", r.youngModulus);
    f("concreteStrength", r.concreteStrength);
}

// Field names are unique only within one record. A caller that needs to tell one set of bars from
// another has to combine them with the record name it gets from Records.
template <class F> void Fields(RebarRecord& r, F&& f)
{
    f("diameter", r.diameter);
    f("pitch", r.pitch);
    f("cover", r.cover);
}

template <class F> void Fields(AllowRecord& r, F&& f)
{
    f("allowCompression", r.allowCompression);
    f("allowTension", r.allowTension);
    f("allowShear", r.allowShear);
    f("allowBearing", r.allowBearing);
    f("slidingSafety", r.slidingSafety);
    f("slidingSafetyBuoyant", r.slidingSafetyBuoyant);
}

template <class F> void Fields(ConditionRecord& r, F&& f)
{
    f("unitSystem", r.unitSystem);
    f("sectionMethod", r.sectionMethod);
    f("apparentSeismicFormula", r.apparentSeismicFormula);
    f("uShearPosition", r.uShearPosition);
    f("uShearOffsetWall", r.uShearOffsetWall);
    f("uShearOffsetBase", r.uShearOffsetBase);
    f("lStabilityLoadStart", r.lStabilityLoadStart);
    f("lMemberLoadStart", r.lMemberLoadStart);
    f("reserved1", r.reserved1);
    f("uSkipBaseOuterTension", r.uSkipBaseOuterTension);
    f("uSeismicInertia", r.uSeismicInertia);
    f("uUpliftInFrame", r.uUpliftInFrame);
    f("uShearIncrease", r.uShearIncrease);
    f("uAxialInBase", r.uAxialInBase);
    f("reserved2", r.reserved2);
    f("reserved3", r.reserved3);
}

// The records of a design by the names the JSON design gives them.
template <class D, class F> void Records(D& d, F&& f)
{
    // D is deduced, so a const design can be walked too, but its records then arrive as const and
    // the Fields overloads, which take plain references, do not accept them. That is why
    // InputsDiffer walks a copy of the design.
    f("general", d.general);
    f("lShape", d.lShape);
    f("uShape", d.uShape);
    f("spec", d.spec);
    f("rebarWall", d.rebarWall);
    f("rebarBaseTop", d.rebarBaseTop);
    f("rebarBaseBottom", d.rebarBaseBottom);
    f("allowNormal", d.allowNormal);
    f("allowSeismic", d.allowSeismic);
    f("condition", d.condition);
}

// Where a design field's value comes from. The derived ones follow from the inputs, so a change in them alone
// is no change of the design.
enum class FieldKind {
    Input,
    ShapeDerived,  // filled by UpdateShapeDerived from the shape inputs
    CalcDerived,   // filled by the calculation
};

// The fallback for records without derived fields. It takes const R& just as the overloads below
// do, so for those two records the match is equal and the non-template function wins. A misspelt
// or unknown name also ends as Input, which means it is compared rather than skipped.
template <class R> FieldKind KindOf(const R&, std::string_view) { return FieldKind::Input; }

inline FieldKind KindOf(const LShapeRecord&, std::string_view name)
{
    // Names are compared whole: "backWaterNormal" is not in the list and stays Input, while
    // "backWaterFromTopNormal" is ShapeDerived.
    for (std::string_view derived :
         {"backWaterFromTopNormal", "backWaterFromTopSeismic", "frontWaterFromTopNormal", "frontWaterFromTopSeismic"})
        if (name == derived)
            return FieldKind::ShapeDerived;
    return FieldKind::Input;
}

// The record's type selects the list and its value is never read. Both shapes have a
// "backWaterFromTopNormal", so the name alone would not tell which record is meant.
inline FieldKind KindOf(const UShapeRecord&, std::string_view name)
{
    for (std::string_view derived : {"backWaterFromTopNormal", "frameBackWaterNormal", "backWaterNormalCopy",
                                     "backWaterFromTopSeismic", "frameBackWaterSeismic", "backWaterSeismicCopy"})
        if (name == derived)
            return FieldKind::ShapeDerived;
    // The calculation writes these into the design itself, so a run between two snapshots may
    // alter them without any input having changed.
    for (std::string_view derived : {"frameSpan", "frameHeight", "wallInertia", "baseInertia", "youngModulusWork"})
        if (name == derived)
            return FieldKind::CalcDerived;
    return FieldKind::Input;
}

// The member of b that sits where x sits in a (a and b of one type).
template <class R, class T> const T& Counterpart(const R& a, const R& b, const T& x)
{
    // Measures in bytes, hence the char pointers. x must be a reference to the member inside a
    // itself; a copy of the value would give a meaningless offset. In BodyWeightTable, for
    // example, weight follows the three doubles of area, so its offset is 24 and the result is the
    // weight array of b.
    const auto offset = reinterpret_cast<const char*>(&x) - reinterpret_cast<const char*>(&a);
    // The result refers into b and is valid only as long as b is. T fits what lies at that offset
    // only because a and b have the same type.
    return *reinterpret_cast<const T*>(reinterpret_cast<const char*>(&b) + offset);
}

// Calls f(name, a.field, b.field) for every field of two records of one type, in declared order.
template <class R, class F> void FieldPairs(R& a, const R& b, F&& f)
{
    // Only a is walked. b is const and cannot go through Fields, so its field is found by its
    // offset. InputsDiffer uses the same step twice: first to find the matching record in the
    // other design, then here for the fields within it.
    Fields(a, [&](const char* name, auto& x) { f(name, x, Counterpart(a, b, x)); });
}

// ---- result records ----

template <class F> void Fields(BodyWeightTable& r, F&& f)
{
    // An array field is handed over whole, as a reference to double[3], in one call. The reference
    // keeps the length, which lets ForEachNumber walk the rows: six arrays of three plus xg and yg
    // make 20 numbers.
    f("area", r.area);
    f("weight", r.weight);
    f("x", r.x);
    f("y", r.y);
    f("weightX", r.weightX);
    f("weightY", r.weightY);
    f("xg", r.xg);
    f("yg", r.yg);
}

template <class F> void Fields(SoilWeightTable& r, F&& f)
{
    // The arrays include the Sum row, so its values are checked for being finite along with the
    // printed ones.
    f("volume", r.volume);
    f("weight", r.weight);
    f("x", r.x);
    f("y", r.y);
    f("volumeX", r.volumeX);
    f("volumeY", r.volumeY);
    f("weightX", r.weightX);
}

template <class F> void Fields(FrontWaterTable& r, F&& f)
{
    // The unused third slot is visited as well, which makes 18 numbers here and not 12. Code that
    // pairs numbers by position has to count it.
    f("volume", r.volume);
    f("weight", r.weight);
    f("x", r.x);
    f("y", r.y);
    f("weightX", r.weightX);
    f("weightY", r.weightY);
}

template <class F> void Fields(WeightTable& r, F&& f)
{
    f("weight", r.weight);
    f("inertia", r.inertia);
    f("x", r.x);
    f("y", r.y);
    f("weightX", r.weightX);
    f("inertiaY", r.inertiaY);
    f("xg", r.xg);
    f("yg", r.yg);
}

template <class F> void Fields(WaterPressureRecord& r, F&& f)
{
    f("backForce", r.backForce);
    f("frontForce", r.frontForce);
    f("backArm", r.backArm);
    f("frontArm", r.frontArm);
}

template <class F> void Fields(UpliftRecord& r, F&& f)
{
    f("heelPressure", r.heelPressure);
    f("toePressure", r.toePressure);
    f("force", r.force);
    f("x", r.x);
}

template <class F> void Fields(EarthPressureRecord& r, F&& f)
{
    // p1 and P1, and likewise p2 and P2, differ only in case, so the names must be matched with
    // case kept.
    f("K", r.K);
    f("p1", r.p1);
    f("p2", r.p2);
    f("p3", r.p3);
    f("P1", r.P1);
    f("P2", r.P2);
    f("P", r.P);
    f("Ph", r.Ph);
    f("Pv", r.Pv);
    f("M1", r.M1);
    f("M2", r.M2);
    f("H0", r.H0);
    f("x", r.x);
    f("y", r.y);
}

// The order is not that of EarthPressureRecord with fields added at the end: p1 comes second there
// and fifth here. Values of the two records can be paired by name but not by position.
template <class F> void Fields(SeismicEarthPressureRecord& r, F&& f)
{
    f("K", r.K);
    f("Kw", r.Kw);
    f("theta", r.theta);
    f("thetaW", r.thetaW);
    f("p1", r.p1);
    f("p2", r.p2);
    f("p3", r.p3);
    f("p4", r.p4);
    f("P1", r.P1);
    f("P2", r.P2);
    f("P", r.P);
    f("Ph", r.Ph);
    f("Pv", r.Pv);
    f("M1", r.M1);
    f("M2", r.M2);
    f("H0", r.H0);
    f("x", r.x);
    f("y", r.y);
}

template <class F> void Fields(SurchargeRecord& r, F&& f)
{
    f("length", r.length);
    f("load", r.load);
    f("x", r.x);
    f("loadX", r.loadX);
}

template <class F> void Fields(LoadSummary& r, F&& f)
{
    // Numbers come column by column: V for the eight rows, then H for the eight rows, and so on.
    // With the six single values at the end that makes 54.
    f("V", r.V);
    f("H", r.H);
    f("x", r.x);
    f("y", r.y);
    f("Vx", r.Vx);
    f("Hy", r.Hy);
    f("sumV", r.sumV);
    f("sumH", r.sumH);
    f("M", r.M);
    f("sumV2", r.sumV2);
    f("sumH2", r.sumH2);
    f("Mc", r.Mc);
}

template <class F> void Fields(StabilityResult& r, F&& f)
{
    // One value that is infinite or not a number, such as an Fs divided by zero, is enough to make
    // AllResultsFinite return false for the whole store.
    f("d", r.d);
    f("ea", r.ea);
    f("e", r.e);
    f("Fs", r.Fs);
    f("x3d", r.x3d);
    f("q1", r.q1);
    f("q2", r.q2);
}

template <class F> void Fields(WallWeightRecord& r, F&& f)
{
    f("area", r.area);
    f("weight", r.weight);
    f("inertia", r.inertia);
    f("x", r.x);
    f("y", r.y);
    f("weightX", r.weightX);
    f("inertiaY", r.inertiaY);
    f("xc", r.xc);
    f("yc", r.yc);
}

template <class F> void Fields(SectionForceTable& r, F&& f)
{
    f("V", r.V);
    f("H", r.H);
    f("x", r.x);
    f("y", r.y);
    f("Vx", r.Vx);
    f("Hy", r.Hy);
    f("M", r.M);
    f("S", r.S);
}

template <class F> void Fields(SlabWeightRecord& r, F&& f)
{
    f("area", r.area);
    f("weight", r.weight);
    f("x", r.x);
    f("weightX", r.weightX);
}

template <class F> void Fields(SlabWeightTable& r, F&& f)
{
    f("weight", r.weight);
    f("x", r.x);
    f("weightX", r.weightX);
    f("xg", r.xg);
}

template <class F> void Fields(SlabUpliftRecord& r, F&& f)
{
    f("heelPressure", r.heelPressure);
    f("toePressure", r.toePressure);
    f("rootPressure", r.rootPressure);
    f("force", r.force);
    f("x", r.x);
}

template <class F> void Fields(VerticalLoadRecord& r, F&& f)
{
    f("pv", r.pv);
    f("N", r.N);
    f("x", r.x);
}

template <class F> void Fields(ReactionRecord& r, F&& f)
{
    f("q3", r.q3);
    f("Q", r.Q);
    f("arm", r.arm);
}

template <class F> void Fields(SlabForceTable& r, F&& f)
{
    f("V", r.V);
    f("x", r.x);
    f("Vx", r.Vx);
    f("M", r.M);
    f("S", r.S);
}

template <class F> void Fields(NomogramStressRecord& r, F&& f)
{
    // diameter and pitch are 32-bit integers among doubles, so f must accept both types. They also
    // split the double runs of LTypeDoubleRuns: five doubles fill bytes 0 to 39, the two integers
    // 40 to 47, and the doubles resume at 48.
    f("moment", r.moment);
    f("shear", r.shear);
    f("width", r.width);
    f("depth", r.depth);
    f("effectiveDepth", r.effectiveDepth);
    f("diameter", r.diameter);
    f("pitch", r.pitch);
    f("steelArea", r.steelArea);
    f("momentRatio", r.momentRatio);
    f("steelRatio", r.steelRatio);
    f("k", r.k);
    f("j", r.j);
    f("concreteFactor", r.concreteFactor);
    f("steelFactor", r.steelFactor);
    f("steelStress", r.steelStress);
    f("concreteStress", r.concreteStress);
    f("shearStress", r.shearStress);
}

template <class F> void Fields(GeneralStressRecord& r, F&& f)
{
    f("moment", r.moment);
    f("shear", r.shear);
    f("width", r.width);
    f("depth", r.depth);
    f("effectiveDepth", r.effectiveDepth);
    f("diameter", r.diameter);
    f("pitch", r.pitch);
    f("steelArea", r.steelArea);
    f("steelStress", r.steelStress);
    f("concreteStress", r.concreteStress);
    f("shearStress", r.shearStress);
    f("neutralAxis", r.neutralAxis);
}

template <class F> void Fields(ShearCheckRecord& r, F&& f)
{
    // Here effectiveDepth comes near the end, not after depth as in the two stress records. Each
    // list follows its own struct.
    f("moment", r.moment);
    f("shear", r.shear);
    f("width", r.width);
    f("depth", r.depth);
    f("reducedShear", r.reducedShear);
    f("alpha", r.alpha);
    f("shearSpan", r.shearSpan);
    f("spanRatio", r.spanRatio);
    f("effectiveDepth", r.effectiveDepth);
    f("shearStress", r.shearStress);
}

template <class F> void Fields(FrameLoadRecord& r, F&& f)
{
    f("pSurcharge", r.pSurcharge);
    f("pCover", r.pCover);
    f("pSoil", r.pSoil);
    f("pSubmerged", r.pSubmerged);
    f("pWater", r.pWater);
    f("pInner", r.pInner);
    f("sideWallWeight", r.sideWallWeight);
    f("sideWallReaction", r.sideWallReaction);
    f("wallShearPos", r.wallShearPos);
    f("slabShearPos", r.slabShearPos);
    f("pUplift", r.pUplift);
    f("wallInertiaLoad", r.wallInertiaLoad);
    f("slabInertiaLoad", r.slabInertiaLoad);
    f("innerWaterArea", r.innerWaterArea);
    f("innerWaterLoad", r.innerWaterLoad);
    f("slabWeight", r.slabWeight);
    f("pAxisDry", r.pAxisDry);
}

template <class F> void Fields(SeismicFramePressureRecord& r, F&& f)
{
    f("KA", r.KA);
    f("KE", r.KE);
    f("KEw", r.KEw);
    f("theta", r.theta);
    f("thetaW", r.thetaW);
    // The totals are passed on as stored and not recomputed from the three values before them. At
    // rest 10, seismic active 6 and static active 4 belong with a total of 12.
    f("surchargeAtRest", r.surchargeAtRest);
    f("surchargeSeismicActive", r.surchargeSeismicActive);
    f("surchargeStaticActive", r.surchargeStaticActive);
    f("surchargeTotal", r.surchargeTotal);
    f("coverAtRest", r.coverAtRest);
    f("coverSeismicActive", r.coverSeismicActive);
    f("coverStaticActive", r.coverStaticActive);
    f("coverTotal", r.coverTotal);
    f("soilAtRest", r.soilAtRest);
    f("soilSeismicActive", r.soilSeismicActive);
    f("soilStaticActive", r.soilStaticActive);
    f("soilTotal", r.soilTotal);
    f("submergedAtRest", r.submergedAtRest);
    f("submergedSeismicActive", r.submergedSeismicActive);
    f("submergedStaticActive", r.submergedStaticActive);
    f("submergedTotal", r.submergedTotal);
    f("dryAtRest", r.dryAtRest);
    f("drySeismicActive", r.drySeismicActive);
    f("dryStaticActive", r.dryStaticActive);
    f("dryTotal", r.dryTotal);
}

template <class F> void Fields(UpliftCheckRecord& r, F&& f)
{
    f("P", r.P);
    f("U", r.U);
    f("Fs", r.Fs);
}

template <class F> void Fields(UShearFactors& r, F&& f)
{
    f("wallCorner", r.wallCorner);
    f("wallAtCheck", r.wallAtCheck);
    f("slabCorner", r.slabCorner);
    f("slabAtCheck", r.slabAtCheck);
}

// Every member of the store by name, in declared order.
template <class F> void Members(CalcResults& r, F&& f)
{
    // An int32 that stands before the L-type block: ClearLTypeResults starts at bodyWeight and
    // leaves it alone. LTypeDoubleRuns does reach it, as its address is below frameLoads, but
    // drops it because it is not a double.
    f("forceDigits", r.forceDigits);
    f("bodyWeight", r.bodyWeight);
    // Members with several cases arrive as one std::array, not record by record. ForEachNumber
    // takes them apart, and any other visitor has to do so itself.
    f("soilWeight", r.soilWeight);
    f("frontWater", r.frontWater);
    f("weightTable", r.weightTable);
    f("waterPressure", r.waterPressure);
    f("uplift", r.uplift);
    f("earthPressure", r.earthPressure);
    f("seismicEarthPressure", r.seismicEarthPressure);
    f("surcharge", r.surcharge);
    f("loadSummary", r.loadSummary);
    f("stability", r.stability);
    f("wallWeight", r.wallWeight);
    f("wallEarthPressure", r.wallEarthPressure);
    f("wallSeismicEarthPressure", r.wallSeismicEarthPressure);
    f("wallWaterPressure", r.wallWaterPressure);
    f("wallForces", r.wallForces);
    f("wallNomogram", r.wallNomogram);
    f("wallGeneral", r.wallGeneral);
    f("heelSlabWeight", r.heelSlabWeight);
    f("heelShearSlabWeight", r.heelShearSlabWeight);
    f("heelSoil", r.heelSoil);
    f("heelShearSoil", r.heelShearSoil);
    f("heelWeights", r.heelWeights);
    f("heelShearWeights", r.heelShearWeights);
    f("heelUplift", r.heelUplift);
    f("heelShearUplift", r.heelShearUplift);
    f("heelEarthPressure", r.heelEarthPressure);
    f("heelSeismicEarthPressure", r.heelSeismicEarthPressure);
    f("heelSurcharge", r.heelSurcharge);
    f("heelShearSurcharge", r.heelShearSurcharge);
    f("heelVerticalLoad", r.heelVerticalLoad);
    f("heelShearVerticalLoad", r.heelShearVerticalLoad);
    f("heelReaction", r.heelReaction);
    f("heelShearReaction", r.heelShearReaction);
    f("heelForces", r.heelForces);
    f("heelShearForces", r.heelShearForces);
    f("heelNomogram", r.heelNomogram);
    f("heelGeneral", r.heelGeneral);
    f("heelShearCheck", r.heelShearCheck);
    f("toeSlabWeight", r.toeSlabWeight);
    f("toeShearSlabWeight", r.toeShearSlabWeight);
    f("toeWater", r.toeWater);
    f("toeShearWater", r.toeShearWater);
    f("toeWeights", r.toeWeights);
    f("toeShearWeights", r.toeShearWeights);
    f("toeUplift", r.toeUplift);
    f("toeShearUplift", r.toeShearUplift);
    f("toeReaction", r.toeReaction);
    f("toeShearReaction", r.toeShearReaction);
    f("toeForces", r.toeForces);
    f("toeShearForces", r.toeShearForces);
    f("toeNomogram", r.toeNomogram);
    f("toeGeneral", r.toeGeneral);
    f("toeShearCheck", r.toeShearCheck);
    // The address of this member ends the L-type block for IsLTypeRecord and ClearLTypeResults. A
    // new L-type record must be declared before it in CalcResults, or it is neither cleared nor
    // scanned with the others. It must also be listed here, or the finite checks miss it.
    f("frameLoads", r.frameLoads);
    f("seismicFramePressure", r.seismicFramePressure);
    // FrameResultRecord has no Fields overload, so a visitor that calls Fields on each record
    // needs a separate branch for this member.
    f("frameResults", r.frameResults);
    f("uUplift", r.uUplift);
    // Ten records, position by position: WallBase normal, WallBase seismic, WallShear normal and
    // so on.
    f("uNomogram", r.uNomogram);
    f("uGeneral", r.uGeneral);
    f("uShearFactors", r.uShearFactors);
}

// Calls f(v) for every double and int32 of a record, a list of records or the whole store, in declared order
// (frame results: the counts, then x, N, S and M slot by slot).
template <class R, class F> void ForEachNumber(R& record, F&& f);
// Declared ahead because the overloads call one another. A double or int32 brings no namespace to
// the lookup, so their overloads stand above the bodies that reach them instead of relying on the
// type of f.
template <class T, std::size_t N, class F> void ForEachNumber(T (&values)[N], F&& f);
template <class T, std::size_t N, class F> void ForEachNumber(std::array<T, N>& values, F&& f);

// The recursion ends here or at the int32 overload. A field of another plain type, such as float
// or bool, would fall to the general overload and fail to compile for want of a Fields function,
// so it cannot be skipped unnoticed.
template <class F> void ForEachNumber(double& v, F&& f) { f(v); }
template <class F> void ForEachNumber(std::int32_t& v, F&& f) { f(v); }
template <class T, std::size_t N, class F> void ForEachNumber(T (&values)[N], F&& f)
{
    // f is passed on as an lvalue and not forwarded, since the same object is called again for the
    // next element.
    for (auto& v : values)
        ForEachNumber(v, f);
}
template <class T, std::size_t N, class F> void ForEachNumber(std::array<T, N>& values, F&& f)
{
    // For a ByCase member the outer index is the load condition, so the order is normal with
    // buoyancy, normal without, seismic with, seismic without.
    for (auto& v : values)
        ForEachNumber(v, f);
}
template <class F> void ForEachNumber(FrameResultRecord& r, F&& f)
{
    // The arrays are walked to their full capacity whatever the counts say: 4 counts and 4 times
    // 200 doubles, 804 numbers in all. A wrong count cannot lead the walk out of bounds, but
    // values past the last used point must be finite too.
    ForEachNumber(r.pointCount, f);
    ForEachNumber(r.x, f);
    ForEachNumber(r.N, f);
    ForEachNumber(r.S, f);
    ForEachNumber(r.M, f);
}
template <class F> void ForEachNumber(CalcResults& r, F&& f)
{
    // The generic lambda picks the overload by the type of each member: number, array, frame
    // record or plain record.
    Members(r, [&](const char*, auto& member) { ForEachNumber(member, f); });
}
template <class R, class F> void ForEachNumber(R& record, F&& f)
{
    // Reached by records that have no closer overload. A new record type works once it has a
    // Fields function, and a field left out of that function is invisible to every walk over the
    // numbers.
    Fields(record, [&](const char*, auto& field) { ForEachNumber(field, f); });
}

}  // namespace ambo
