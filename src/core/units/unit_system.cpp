// SPDX-License-Identifier: MIT
// The two unit systems: their defaults and the switching rule.
#include "core/units/unit_system.h"

#include "core/messages/messages.h"

namespace ambo {

// Writes the material weights, surcharges, strengths and allowable stresses as one set picked by
// the unit system in design.condition, overwriting what the user had entered there.
// SwitchUnitSystem calls it only on a real change, so an OK without one keeps those inputs.
void ApplyUnitDefaultValues(DesignData& design)
{
    const bool si = !IsConventional(design);
    SpecRecord& s = design.spec;
    s.unitWeightConcrete = si ? 24.5 : 2.5;
    s.unitWeightSoilWet = si ? 18.6 : 1.8;
    s.unitWeightSoilSat = si ? 19.6 : 1.9;
    s.unitWeightWater = si ? 9.8 : 1.0;
    s.surchargeNormal = si ? 3.43 : 0.35;
    s.surchargeSeismic = si ? 3.43 : 0.35;
    // The same figure in both systems, unlike its neighbours.
    s.youngModulus = 2.5;
    s.concreteStrength = si ? 24 : 240;
    design.allowNormal.allowCompression = si ? 8.0 : 80;
    design.allowSeismic.allowCompression = si ? 12.0 : 120;
    design.allowNormal.allowShear = si ? 0.39 : 3.9;
    design.allowSeismic.allowShear = si ? 0.58 : 5.8;
    design.allowNormal.allowTension = si ? 160 : 1600;
    design.allowSeismic.allowTension = si ? 300 : 3000;
    design.allowNormal.allowBearing = si ? 300 : 30;
    design.allowSeismic.allowBearing = si ? 450 : 45;
}

bool SwitchUnitSystem(const ConditionRecord& chosen, DesignData& design, std::string& message)
{
    message.clear();
    if (chosen.unitSystem == design.condition.unitSystem)
        return false;
    // Must come before the defaults, which read the unit system from design.condition; the other
    // way round would apply those of the old system.
    design.condition = chosen;
    ApplyUnitDefaultValues(design);
    message = kMsgUnitSwitch;
    return true;
}

std::string UnitSystemName(int unitSystem)
{
    // Every value other than Conventional is named as SI.
    return unitSystem == static_cast<int>(UnitSystem::Conventional) ? "従来単位" : "SI単位";
}

}  // namespace ambo
