// SPDX-License-Identifier: MIT
// The input records of one design, in the field order the data file stores them.
#pragma once

#include <cstdint>

namespace ambo {

enum class WallType : std::int32_t { L = 0, U = 1 };
enum class UnitSystem : std::int32_t { SI = 0, Conventional = 1 };

struct GeneralRecord {
    std::int32_t wallType = 0;
    double reserved1 = 0, reserved2 = 0, reserved3 = 0, reserved4 = 0, reserved5 = 0;
};

// All lengths in m.
struct LShapeRecord {
    double totalHeight = 0;    // H1 = wallHeight + baseThickness
    double wallHeight = 0;     // H2
    double baseThickness = 0;  // C
    double baseWidth = 0;      // B = wallThickness + heelLength + toeLength
    double wallThickness = 0;  // b1
    double heelLength = 0;     // b2
    double toeLength = 0;      // b3
    double reserved1 = 0, reserved2 = 0, reserved3 = 0;
    double backWaterFromTopNormal = 0;
    double backWaterNormal = 0;
    double backWaterFromTopSeismic = 0;
    double backWaterSeismic = 0;
    double frontWaterFromTopNormal = 0;
    double frontWaterNormal = 0;
    double frontWaterFromTopSeismic = 0;
    double frontWaterSeismic = 0;
};

// All lengths in m.
struct UShapeRecord {
    double totalHeight = 0;
    double wallHeight = 0;
    double baseThickness = 0;
    double baseWidth = 0;
    double haunch = 0;
    double wallThickness = 0;
    double backWaterNormal = 0;
    double innerWaterNormal = 0;
    double earthCover = 0;
    double backWaterFromTopNormal = 0;
    double frameBackWaterNormal = 0;
    double backWaterNormalCopy = 0;
    double frameSpan = 0;
    double frameHeight = 0;
    double wallInertia = 0;
    double baseInertia = 0;
    double backWaterSeismic = 0;
    double innerWaterSeismic = 0;
    double backWaterFromTopSeismic = 0;
    double frameBackWaterSeismic = 0;
    double backWaterSeismicCopy = 0;
    double youngModulusWork = 0;  // not saved
};

struct SpecRecord {
    std::int32_t reservedCode = 0;
    char reservedText1[31] = {};  // 30 bytes saved
    char reservedText2[31] = {};
    double unitWeightConcrete = 0;
    double unitWeightSoilWet = 0;
    double unitWeightWater = 0;
    double unitWeightSoilSat = 0;
    double frictionAngle = 0;
    double seismicCoefAir = 0;
    double seismicCoefWater = 0;
    double baseFriction = 0;
    double cohesion = 0;
    double surchargeNormal = 0;
    double surchargeSeismic = 0;
    double earthPressureAtRest = 0;
    double youngModulus = 0;
    double concreteStrength = 0;
};

// All integers in mm.
struct RebarRecord {
    std::int32_t diameter = 0;
    std::int32_t pitch = 0;
    std::int32_t cover = 0;
};

// The cover is typed in mm; the section calculation works in m.
inline double CoverM(const RebarRecord& bar) { return bar.cover / 1000.0; }

struct AllowRecord {
    double allowCompression = 0;
    double allowTension = 0;
    double allowShear = 0;
    double allowBearing = 0;
    double slidingSafety = 0;
    double slidingSafetyBuoyant = 0;
};

// How the members' sections are checked. The values are the ones the data file stores.
enum SectionMethod : std::int32_t { kSectionRc = 0, kSectionNomogram = 1 };

// Where the surcharge on an L-type wall's heel starts, reaching back to the heel end. The values are the ones the
// data file stores.
enum LoadStart : std::int32_t { kLoadFromHeelEnd = 0, kLoadFromWallBack = 1, kLoadFromWallFront = 2 };

struct ConditionRecord {
    std::int32_t unitSystem = 0;
    std::int32_t sectionMethod = kSectionRc;  // a SectionMethod
    std::int32_t apparentSeismicFormula = 0;
    std::int32_t uShearPosition = 0;
    double uShearOffsetWall = 0;
    double uShearOffsetBase = 0;
    std::int32_t lStabilityLoadStart = kLoadFromHeelEnd;  // a LoadStart
    std::int32_t lMemberLoadStart = kLoadFromHeelEnd;     // a LoadStart
    std::int32_t reserved1 = 0;
    std::int32_t uSkipBaseOuterTension = 0;
    std::int32_t uSeismicInertia = 0;
    std::int32_t uUpliftInFrame = 0;
    std::int32_t uShearIncrease = 0;
    std::int32_t uAxialInBase = 0;
    std::int32_t reserved2 = 0;
    std::int32_t reserved3 = 0;
};

struct DesignData {
    GeneralRecord general;
    LShapeRecord lShape;
    UShapeRecord uShape;
    SpecRecord spec;
    RebarRecord rebarWall;
    RebarRecord rebarBaseBottom;
    RebarRecord rebarBaseTop;
    AllowRecord allowNormal;
    AllowRecord allowSeismic;
    ConditionRecord condition;
};

inline bool IsUType(const DesignData& d) { return d.general.wallType == static_cast<std::int32_t>(WallType::U); }
inline bool IsConventional(const DesignData& d)
{
    return d.condition.unitSystem == static_cast<std::int32_t>(UnitSystem::Conventional);
}

}  // namespace ambo
