// SPDX-License-Identifier: MIT
// The concrete table: strength, Young's modulus and allowable compression and shear in both unit systems.
#include "core/design/concrete_table.h"

#include "core/design/design_data.h"
#include "core/numeric/numeric.h"

namespace ambo {

namespace {

// Looks up the allowable values and the modulus that belong to a concrete strength. Each row of a
// small table holds both unit systems side by side, and the caller's unit system picks the column
// for the comparison and for the returned values alike. The seismic values are not in the table
// but are derived from the normal ones.
struct ConcreteRow {
    double strengthSi, strengthConventional;
    double youngModulus;
    double compressionSi, compressionConventional;
    double shearSi, shearConventional;
};

constexpr std::array<ConcreteRow, 4> kConcreteTable = {{
    {21, 210, 2.35, 7, 70, 0.36, 3.6},
    {24, 240, 2.5, 8, 80, 0.39, 3.9},
    {27, 270, 2.65, 9, 90, 0.42, 4.2},
    {30, 300, 2.8, 10, 100, 0.45, 4.5},
}};
// Index 1 is the row of 24 N/mm².
constexpr size_t kFallbackRow = 1;
constexpr double kSeismicFactor = 1.5;

bool Conventional(int unitSystem) { return unitSystem == static_cast<int>(UnitSystem::Conventional); }

}  // namespace

std::array<double, 4> ConcreteStrengths(int unitSystem)
{
    std::array<double, 4> strengths{};
    for (size_t i = 0; i < kConcreteTable.size(); ++i)
        strengths[i] = Conventional(unitSystem) ? kConcreteTable[i].strengthConventional : kConcreteTable[i].strengthSi;
    return strengths;
}

ConcreteAllowables ConcreteAllowablesFor(double strength, int unitSystem)
{
    const bool conventional = Conventional(unitSystem);
    // Starting from the fallback row means that a strength without a match needs no separate
    // branch.
    const ConcreteRow* row = &kConcreteTable[kFallbackRow];
    for (const ConcreteRow& candidate : kConcreteTable)
        if (IsEqual(conventional ? candidate.strengthConventional : candidate.strengthSi, strength))
            row = &candidate;
    const double compression = conventional ? row->compressionConventional : row->compressionSi;
    const double shear = conventional ? row->shearConventional : row->shearSi;
    // For 27 in SI units this gives 2.65, 9, 13.5, 0.42 and 0.63, in the order in which the struct
    // declares its members.
    return {row->youngModulus, compression, kSeismicFactor * compression, shear, kSeismicFactor * shear};
}

}  // namespace ambo
