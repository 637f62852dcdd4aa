// SPDX-License-Identifier: MIT
// The unit texts of the report in the current unit system, in their plain, text-record and equation forms.
#include "core/report/unit_strings.h"

namespace ambo {

namespace {

// Builds the unit texts for one unit system, each unit in three spellings. Same serves the units
// without an exponent, whose three forms are alike. The others are spelled out, because the power
// is a bare digit in the plain form, @^{2} in text records and ^{2} in equations.
UnitString Same(const char* s) { return {s, s, s}; }

}  // namespace

UnitStrings FillUnitStrings(UnitSystem system)
{
    UnitStrings u;
    // A field has to be set in this branch and again below it. One set in a single branch would
    // stay empty for the other system, since the strings start empty.
    if (system == UnitSystem::Conventional) {
        u.force = Same("tf");
        u.forcePerLength = Same("tf/m");
        u.moment = Same("tf･m");
        u.momentPerLength = Same("tf･m/m");
        u.pressure = {"tf/m2", "tf/m@^{2}", "tf/m^{2}"};
        u.unitWeight = {"tf/m3", "tf/m@^{3}", "tf/m^{3}"};
        u.stress = {"kgf/cm2", "kgf/cm@^{2}", "kgf/cm^{2}"};
        u.sectionLength = Same("cm");
        u.area = {"cm2", "cm@^{2}", "cm^{2}"};
        u.sectionModulus = {"cm3", "cm@^{3}", "cm^{3}"};
        u.inertia = {"cm4", "cm@^{4}", "cm^{4}"};
        u.lengthPerMetre = Same("cm/m");
        u.areaPerMetre = {"cm2/m", "cm@^{2}/m", "cm^{2}/m"};
        u.sectionModulusPerMetre = {"cm3/m", "cm@^{3}/m", "cm^{3}/m"};
        u.inertiaPerMetre = {"cm4/m", "cm@^{4}/m", "cm^{4}/m"};
        // With force in kgf and lengths in cm, 5000 kgf on 100 cm2 is 50 kgf/cm2 without a
        // conversion factor.
        u.sectionForce = Same("kgf");
        u.sectionMoment = Same("kgf･cm");
        return u;
    }
    u.force = Same("kN");
    u.forcePerLength = Same("kN/m");
    u.moment = Same("kN･m");
    u.momentPerLength = Same("kN･m/m");
    u.pressure = {"kN/m2", "kN/m@^{2}", "kN/m^{2}"};
    u.unitWeight = {"kN/m3", "kN/m@^{3}", "kN/m^{3}"};
    u.stress = {"N/mm2", "N/mm@^{2}", "N/mm^{2}"};
    u.sectionLength = Same("mm");
    u.area = {"mm2", "mm@^{2}", "mm^{2}"};
    u.sectionModulus = {"mm3", "mm@^{3}", "mm^{3}"};
    u.inertia = {"mm4", "mm@^{4}", "mm^{4}"};
    u.lengthPerMetre = Same("mm/m");
    u.areaPerMetre = {"mm2/m", "mm@^{2}/m", "mm^{2}/m"};
    u.sectionModulusPerMetre = {"mm3/m", "mm@^{3}/m", "mm^{3}/m"};
    u.inertiaPerMetre = {"mm4/m", "mm@^{4}/m", "mm^{4}/m"};
    u.sectionForce = Same("N");
    u.sectionMoment = Same("N･mm");
    return u;
}

}  // namespace ambo
