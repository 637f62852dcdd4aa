// SPDX-License-Identifier: MIT
// Change detection after an input dialog.
#include "core/design/record_change.h"

#include "core/numeric/numeric.h"

#include <initializer_list>
#include <utility>

namespace ambo {

namespace {

using RealPair = std::pair<double, double>;
using IntPair = std::pair<std::int32_t, std::int32_t>;

// Returns true at the first pair that differs. Reals are compared through IsEqual and integers
// exactly, so an integer field belongs in the second list. An empty list contributes no
// difference.
bool Differ(std::initializer_list<RealPair> reals, std::initializer_list<IntPair> ints = {})
{
    for (const auto& [a, b] : reals)
        if (!IsEqual(a, b))
            return true;
    for (const auto& [a, b] : ints)
        if (a != b)
            return true;
    return false;
}

// Shared last step of every overload below: marks the document only when something changed and
// hands the result back to the caller. An unchanged record leaves the document state untouched, so
// a change noted earlier by another call is not undone here.
bool Note(bool changed, DocumentState& doc)
{
    if (changed)
        MarkInputsChanged(doc);
    return changed;
}

}  // namespace

// Only the wall type counts as a change; the reserved reals of the record are not compared.
bool NoteRecordChange(const GeneralRecord& a, const GeneralRecord& b, DocumentState& doc)
{
    return Note(a.wallType != b.wallType, doc);
}

// Compares every field, including the sums and the FromTop distances that UpdateShapeSums and
// UpdateShapeDerived compute. Both records should therefore be at the same stage of those updates:
// if only one has its FromTop values refreshed, this can report a change although no entry was
// edited.
bool NoteRecordChange(const LShapeRecord& a, const LShapeRecord& b, DocumentState& doc)
{
    return Note(Differ({{a.totalHeight, b.totalHeight},
                        {a.wallHeight, b.wallHeight},
                        {a.baseThickness, b.baseThickness},
                        {a.baseWidth, b.baseWidth},
                        {a.wallThickness, b.wallThickness},
                        {a.heelLength, b.heelLength},
                        {a.toeLength, b.toeLength},
                        {a.reserved1, b.reserved1},
                        {a.reserved2, b.reserved2},
                        {a.reserved3, b.reserved3},
                        {a.backWaterFromTopNormal, b.backWaterFromTopNormal},
                        {a.backWaterNormal, b.backWaterNormal},
                        {a.backWaterFromTopSeismic, b.backWaterFromTopSeismic},
                        {a.backWaterSeismic, b.backWaterSeismic},
                        {a.frontWaterFromTopNormal, b.frontWaterFromTopNormal},
                        {a.frontWaterNormal, b.frontWaterNormal},
                        {a.frontWaterFromTopSeismic, b.frontWaterFromTopSeismic},
                        {a.frontWaterSeismic, b.frontWaterSeismic}}),
                doc);
}

// Compares the dimensions and water levels but not the FromTop distances, frame water levels and
// copies, which UpdateShapeDerived computes from fields that are compared. The frame span and
// height, the inertias and youngModulusWork are left out too, so a difference in those alone
// returns false and does not mark the document.
bool NoteRecordChange(const UShapeRecord& a, const UShapeRecord& b, DocumentState& doc)
{
    return Note(Differ({{a.totalHeight, b.totalHeight},
                        {a.wallHeight, b.wallHeight},
                        {a.baseThickness, b.baseThickness},
                        {a.baseWidth, b.baseWidth},
                        {a.haunch, b.haunch},
                        {a.wallThickness, b.wallThickness},
                        {a.backWaterNormal, b.backWaterNormal},
                        {a.innerWaterNormal, b.innerWaterNormal},
                        {a.earthCover, b.earthCover},
                        {a.backWaterSeismic, b.backWaterSeismic},
                        {a.innerWaterSeismic, b.innerWaterSeismic}}),
                doc);
}

// Covers all the reals of the record. The reserved code and the two reserved texts are not
// compared, so a difference only there goes unnoticed.
bool NoteRecordChange(const SpecRecord& a, const SpecRecord& b, DocumentState& doc)
{
    return Note(Differ({{a.unitWeightConcrete, b.unitWeightConcrete},
                        {a.unitWeightSoilWet, b.unitWeightSoilWet},
                        {a.unitWeightWater, b.unitWeightWater},
                        {a.unitWeightSoilSat, b.unitWeightSoilSat},
                        {a.frictionAngle, b.frictionAngle},
                        {a.seismicCoefAir, b.seismicCoefAir},
                        {a.seismicCoefWater, b.seismicCoefWater},
                        {a.baseFriction, b.baseFriction},
                        {a.cohesion, b.cohesion},
                        {a.surchargeNormal, b.surchargeNormal},
                        {a.surchargeSeismic, b.surchargeSeismic},
                        {a.earthPressureAtRest, b.earthPressureAtRest},
                        {a.youngModulus, b.youngModulus},
                        {a.concreteStrength, b.concreteStrength}}),
                doc);
}

bool NoteRecordChange(const RebarRecord& a, const RebarRecord& b, DocumentState& doc)
{
    // The empty first list stands for the reals, as this record has only integers and Differ takes
    // them second. A pitch going from 250 to 200 is found by the exact comparison.
    return Note(Differ({}, {{a.diameter, b.diameter}, {a.pitch, b.pitch}, {a.cover, b.cover}}), doc);
}

// Handles one set of allowables per call, so the normal and the seismic record each need their own
// call. All six fields are compared; a field added to the record goes undetected until it gets a
// pair here.
bool NoteRecordChange(const AllowRecord& a, const AllowRecord& b, DocumentState& doc)
{
    return Note(Differ({{a.allowCompression, b.allowCompression},
                        {a.allowTension, b.allowTension},
                        {a.allowShear, b.allowShear},
                        {a.allowBearing, b.allowBearing},
                        {a.slidingSafety, b.slidingSafety},
                        {a.slidingSafetyBuoyant, b.slidingSafetyBuoyant}}),
                doc);
}

// Every field takes part, the reserved integers too. The two shear offsets are the only reals and
// go in the first list; the choices and flags go in the second. Switching the unit system from 0
// to 1 is enough on its own to mark the inputs as changed.
bool NoteRecordChange(const ConditionRecord& a, const ConditionRecord& b, DocumentState& doc)
{
    return Note(Differ({{a.uShearOffsetWall, b.uShearOffsetWall}, {a.uShearOffsetBase, b.uShearOffsetBase}},
                       {{a.unitSystem, b.unitSystem},
                        {a.sectionMethod, b.sectionMethod},
                        {a.apparentSeismicFormula, b.apparentSeismicFormula},
                        {a.uShearPosition, b.uShearPosition},
                        {a.lStabilityLoadStart, b.lStabilityLoadStart},
                        {a.lMemberLoadStart, b.lMemberLoadStart},
                        {a.reserved1, b.reserved1},
                        {a.uSkipBaseOuterTension, b.uSkipBaseOuterTension},
                        {a.uSeismicInertia, b.uSeismicInertia},
                        {a.uUpliftInFrame, b.uUpliftInFrame},
                        {a.uShearIncrease, b.uShearIncrease},
                        {a.uAxialInBase, b.uAxialInBase},
                        {a.reserved2, b.reserved2},
                        {a.reserved3, b.reserved3}}),
                doc);
}

}  // namespace ambo
