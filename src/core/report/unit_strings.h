// SPDX-License-Identifier: MIT
// The unit texts of the report in the current unit system, in their plain, text-record and equation forms.
#pragma once

#include <string>

#include "core/design/design_data.h"

namespace ambo {

struct UnitString {
    std::string plain;     // "kN/m2"
    std::string text;      // "kN/m@^{2}", for text records and table cells
    std::string equation;  // "kN/m^{2}", for equation bodies
};

struct UnitStrings {
    UnitString force, forcePerLength, moment, momentPerLength, pressure, unitWeight, stress, sectionLength, area,
        sectionModulus, inertia, lengthPerMetre, areaPerMetre, sectionModulusPerMetre, inertiaPerMetre;
    // The shear and moment of a section in the stress blocks, in the units of the stresses.
    UnitString sectionForce, sectionMoment;
};

UnitStrings FillUnitStrings(UnitSystem system);

}  // namespace ambo
