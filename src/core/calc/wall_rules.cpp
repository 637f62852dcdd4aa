// SPDX-License-Identifier: MIT
// The rules of an L-type wall: heel and toe, the load cases and their limits.
#include "core/calc/wall_rules.h"

#include <cmath>
#include <limits>

namespace ambo {

// Derives the facts and limits of an L-type wall from its shape, a load case and the design's
// allowable values. The functions keep no state and work from their arguments alone; the bearing
// limit takes its record from the same choice by condition as the other allowables. The heel test
// is a negated comparison, so a NaN length counts as a heel.
bool HasHeel(const LShapeRecord& shape) { return !(shape.heelLength < kNoHeelBelow); }
bool HasToe(const LShapeRecord& shape) { return shape.toeLength > 0; }

const char* ConditionLabel(LoadCondition condition) { return condition == Normal ? "常時" : "地震時"; }
const char* BuoyancyLabel(Buoyancy buoyancy) { return buoyancy == With ? "浮力有り" : "浮力無し"; }

std::string LoadCaseLabel(const LoadCase& c)
{
    return std::string(BuoyancyLabel(c.buoyancy)) + "(" + ConditionLabel(c.condition) + ")";
}

double RequiredSlidingFactor(const DesignData& design, const LoadCase& c)
{
    // Seismic is tested first because its single factor holds with and without buoyancy.
    if (c.condition == Seismic)
        return design.allowSeismic.slidingSafety;
    return c.buoyancy == With ? design.allowNormal.slidingSafetyBuoyant : design.allowNormal.slidingSafety;
}

const AllowRecord& Allowables(const DesignData& design, LoadCondition condition)
{
    return condition == Seismic ? design.allowSeismic : design.allowNormal;
}

double AllowableBearing(const DesignData& design, LoadCondition condition)
{
    return Allowables(design, condition).allowBearing;
}

double GoverningBaseReaction(const StabilityResult& s)
{
    if (std::isnan(s.q1) || std::isnan(s.q2))
        return std::numeric_limits<double>::quiet_NaN();
    return s.q1 >= s.q2 ? s.q1 : s.q2;
}

// For a base 6 m wide this allows 1 m, or 2 m with the divisor 3.
int EccentricityDivisor(const LoadCase& c) { return c.condition == Normal && c.buoyancy == Without ? 6 : 3; }

}  // namespace ambo
