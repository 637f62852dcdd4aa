// SPDX-License-Identifier: MIT
// The comparison an input dialog makes between the design it opened on and the design it leaves.
#include "core/store/design_snapshot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/design/design_defaults.h"

namespace ambo {
namespace {

TEST(InputsDiffer, InputsAtAllDerivedFieldsNot)
{
    DesignData before;
    ResetDesignDefaults(before);
    struct Case {
        const char* what;
        // Makes one change to a copy of the default design, so that the verdict depends on this
        // field alone.
        std::function<void(DesignData&)> change;
        bool differs;
    };
    // The two heel lengths lie on either side of the tolerance of 1e-9. Fields that follow from
    // other inputs must not count as a difference, even when they change by a large amount.
    const Case cases[] = {
        {"nothing", [](DesignData&) {}, false},
        {"a real within 1e-9", [](DesignData& d) { d.lShape.heelLength += 5e-10; }, false},
        {"a real beyond 1e-9", [](DesignData& d) { d.lShape.heelLength += 2e-9; }, true},
        {"the wall type", [](DesignData& d) { d.general.wallType = 1; }, true},
        {"a rebar pitch", [](DesignData& d) { d.rebarBaseTop.pitch += 1; }, true},
        {"a sliding factor", [](DesignData& d) { d.allowSeismic.slidingSafety = 1.3; }, true},
        {"a reserved integer", [](DesignData& d) { d.condition.reserved3 = 1; }, true},
        {"a U-type water level", [](DesignData& d) { d.uShape.innerWaterSeismic = 0.1; }, true},
        {"the frame span the calculation fills", [](DesignData& d) { d.uShape.frameSpan = 3; }, false},
        {"a water level below the top", [](DesignData& d) { d.lShape.backWaterFromTopNormal = 9; }, false},
        {"a water level copy", [](DesignData& d) { d.uShape.backWaterSeismicCopy = 9; }, false},
        {"a value that is not a number", [](DesignData& d) { d.spec.cohesion = std::nan(""); }, true},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh copy; otherwise the changes would add up and hide a field
        // that is not compared.
        DesignData after = before;
        c.change(after);
        EXPECT_EQ(InputsDiffer(before, after), c.differs) << c.what;
        // The answer must not depend on the order of the arguments. The NaN case matters here,
        // since a bare test for a distance above the tolerance is false for NaN and would report
        // no difference.
        EXPECT_EQ(InputsDiffer(after, before), c.differs) << c.what;
    }
}

}  // namespace
}  // namespace ambo
