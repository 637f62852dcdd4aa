// SPDX-License-Identifier: MIT
// Switching the unit system resets the unit-dependent inputs and tells the user.
#include "core/units/unit_system.h"

#include "core/design/design_defaults.h"

#include <gtest/gtest.h>

#include <vector>

namespace ambo {
namespace {

// Collects the inputs that a switch of units resets, so that one comparison covers them all. An
// input that joins the reset has to be added here, or the way back is not checked for it.
std::vector<double> UnitFields(const DesignData& d)
{
    return {d.spec.unitWeightConcrete,
            d.spec.unitWeightSoilWet,
            d.spec.unitWeightSoilSat,
            d.spec.unitWeightWater,
            d.spec.surchargeNormal,
            d.spec.surchargeSeismic,
            d.spec.youngModulus,
            d.spec.concreteStrength,
            d.allowNormal.allowCompression,
            d.allowSeismic.allowCompression,
            d.allowNormal.allowShear,
            d.allowSeismic.allowShear,
            d.allowNormal.allowTension,
            d.allowSeismic.allowTension,
            d.allowNormal.allowBearing,
            d.allowSeismic.allowBearing};
}

TEST(SwitchUnitSystem, ToConventionalAndBack)
{
    DesignData d;
    ResetDesignDefaults(d);
    // Taken before any edit, this copy holds the defaults that the way back must restore.
    const DesignData fresh = d;
    // The first two edits are to unit-dependent inputs and must be lost; cohesion and the sliding
    // factor, edited next, must survive the switch.
    d.spec.unitWeightConcrete = 23;
    d.allowSeismic.allowBearing = 1;
    d.spec.cohesion = 10;
    d.allowNormal.slidingSafety = 2;
    // The new choice is made in a copy, because the switch compares it with the system still
    // stored in the design.
    ConditionRecord chosen = d.condition;
    chosen.unitSystem = 1;
    std::string message;
    ASSERT_TRUE(SwitchUnitSystem(chosen, d, message));
    EXPECT_EQ(message, "単位系に関わるデータをクリアしました。\n\n入力データを確認し、再計算してください。");
    EXPECT_EQ(d.condition.unitSystem, 1);
    // The edited 23 is replaced by the default of the new system and not converted; the same holds
    // for the bearing value edited to 1.
    EXPECT_EQ(d.spec.unitWeightConcrete, 2.5);
    EXPECT_EQ(d.spec.unitWeightWater, 1.0);
    EXPECT_EQ(d.spec.surchargeNormal, 0.35);
    EXPECT_EQ(d.spec.concreteStrength, 240);
    EXPECT_EQ(d.allowNormal.allowTension, 1600);
    EXPECT_EQ(d.allowSeismic.allowShear, 5.8);
    EXPECT_EQ(d.allowSeismic.allowBearing, 45);
    EXPECT_EQ(d.spec.cohesion, 10);
    EXPECT_EQ(d.allowNormal.slidingSafety, 2);

    chosen.unitSystem = 0;
    ASSERT_TRUE(SwitchUnitSystem(chosen, d, message));
    // Going back gives the defaults again, not the 23 typed before the first switch.
    EXPECT_EQ(UnitFields(d), UnitFields(fresh));
    EXPECT_EQ(d.spec.cohesion, 10);
}

TEST(SwitchUnitSystem, SameSystemChangesNothing)
{
    DesignData d;
    ResetDesignDefaults(d);
    d.spec.unitWeightConcrete = 23;
    // Filled beforehand to show that the call empties the message even when nothing is switched.
    std::string message = "x";
    EXPECT_FALSE(SwitchUnitSystem(d.condition, d, message));
    EXPECT_EQ(message, "");
    EXPECT_EQ(d.spec.unitWeightConcrete, 23);
}

TEST(UnitSystemName, StatusBarText)
{
    EXPECT_EQ(UnitSystemName(0), "SI単位");
    EXPECT_EQ(UnitSystemName(1), "従来単位");
}

}  // namespace
}  // namespace ambo
