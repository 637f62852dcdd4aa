// SPDX-License-Identifier: MIT
// The rules of an L-type wall that the calculation, the judgement, the report and the figures all read.
#pragma once

#include <array>
#include <string>

#include "core/design/design_data.h"
#include "core/store/calc_results.h"

namespace ambo {

// A heel shorter than this is no heel: the wall is checked at its toe alone.
constexpr double kNoHeelBelow = 1e-10;

bool HasHeel(const LShapeRecord& shape);
bool HasToe(const LShapeRecord& shape);

// One of the four L-type load cases.
struct LoadCase {
    LoadCondition condition;
    Buoyancy buoyancy;
};

// The order in which the four cases are calculated for display, shown and reported.
constexpr std::array<LoadCase, 4> kLoadCases = {{
    {Normal, With},
    {Seismic, With},
    {Normal, Without},
    {Seismic, Without},
}};

const char* ConditionLabel(LoadCondition condition);  // "常時", "地震時"
const char* BuoyancyLabel(Buoyancy buoyancy);         // "浮力有り", "浮力無し"
// "浮力有り(常時)"
std::string LoadCaseLabel(const LoadCase& c);

// The sliding safety factor a case must reach: the normal condition with buoyancy has a value of its own.
double RequiredSlidingFactor(const DesignData& design, const LoadCase& c);
// The allowable values of a condition, for either wall type.
const AllowRecord& Allowables(const DesignData& design, LoadCondition condition);
// The allowable bearing pressure of a condition.
double AllowableBearing(const DesignData& design, LoadCondition condition);
// The base reaction checked against the allowable bearing: the larger of q1 and q2, or NaN when either is
// not a number (a plain max would hide it).
double GoverningBaseReaction(const StabilityResult& stability);
// The allowable eccentricity is B divided by this: B/6 in the normal condition without buoyancy, else B/3.
int EccentricityDivisor(const LoadCase& c);

// The safety factor against uplift a U-type wall must reach.
constexpr double kRequiredUpliftFactor = 4.0 / 3.0;

}  // namespace ambo
