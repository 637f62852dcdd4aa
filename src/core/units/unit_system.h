// SPDX-License-Identifier: MIT
// The two unit systems: their defaults, the switching rule and the texts that name them.
#pragma once

#include "core/design/design_data.h"

#include <string>

namespace ambo {

// Sets the unit-dependent inputs to the defaults of design.condition.unitSystem.
void ApplyUnitDefaultValues(DesignData& design);

// The unit dialog closed with OK on a copy of the conditions. Nothing happens when the system is unchanged;
// otherwise the copy is taken over, the defaults of the new system applied and the text to show is returned
// in message. Returns whether the system was switched: the caller marks the inputs changed.
bool SwitchUnitSystem(const ConditionRecord& chosen, DesignData& design, std::string& message);

// "SI単位" or "従来単位", as the status bar shows it.
std::string UnitSystemName(int unitSystem);

}  // namespace ambo
