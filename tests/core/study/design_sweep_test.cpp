// SPDX-License-Identifier: MIT
// The parameter study's values, field names and designs: the numbers a user would type, the shape kept whole.
#include "core/study/design_sweep.h"

#include <gtest/gtest.h>

#include "core/design/design_defaults.h"
#include "reference_design.h"

namespace ambo {
namespace {

// The reference design the sweeps start from. A load failure is recorded as a test failure, but
// the function still returns, so later checks in the same test may fail as a result.
DesignData Basic()
{
    DesignData design;
    EXPECT_TRUE(testing::LoadReferenceDesign("ltype", "si_01_toe_heel_basic", design));
    return design;
}

TEST(DesignSweep, ValuesAreTheTypedNumbersUpToTheEndInclusive)
{
    struct Case {
        const char* text;
        std::size_t count;
        // With fewer than three values there is no value 2; the entry for third is then a filler
        // that is not compared.
        double third, last;  // values 2 and count - 1, compared exactly
    };
    const Case cases[] = {
        {"lShape.heelLength=1.0:3.0:0.1", 21, 1.2, 3.0},  // 1.0 + 2 × 0.1 is 1.2000000000000002 unrounded
        {"lShape.heelLength=0:1:0.1", 11, 0.2, 1.0},      // 10 steps, though 1 / 0.1 falls short of 10 in doubles
        {"lShape.heelLength=1:2:0.3", 4, 1.6, 1.9},       // the end is not on the grid: the last value before it
        {"lShape.heelLength=0.05:0.15:5e-2", 3, 0.15, 0.15},
        {"rebarWall.pitch=125:250:25", 6, 175, 250},
        {"spec.frictionAngle=-5:5:5", 3, 5, 5},
        {"lShape.heelLength=2:2:0.5", 1, 0, 2},
    };
    const DesignData design = Basic();
    for (const Case& c : cases) {
        SweepAxis axis;
        std::string error;
        ASSERT_TRUE(ParseSweepAxis(c.text, design, axis, error)) << c.text << ": " << error;
        EXPECT_EQ(axis.count, c.count) << c.text;
        if (c.count > 2) {
            EXPECT_EQ(axis.Value(2), c.third) << c.text;
        }
        // Exact comparison holds only if values are rounded to the typed decimals. For 1:2:0.3
        // they are 1, 1.3, 1.6 and 1.9; the next, 2.2, would pass the end.
        EXPECT_EQ(axis.Value(c.count - 1), c.last) << c.text;
    }
}

TEST(DesignSweep, ARowIsTheDesignWithItsValuesAndTheShapeSumsOfTheDialog)
{
    const DesignData base = Basic();
    std::vector<SweepAxis> axes(2);
    std::string error;
    ASSERT_TRUE(ParseSweepAxis("lShape.heelLength=1:2:0.5", base, axes[0], error)) << error;
    ASSERT_TRUE(ParseSweepAxis("lShape.wallHeight=2.5:3:0.5", base, axes[1], error)) << error;
    DesignSweep sweep;
    ASSERT_TRUE(MakeDesignSweep(base, axes, sweep, error)) << error;
    // Three heel lengths times two wall heights. Row 3 splits into 3 / 2 = 1 for the heel, 1 + 0.5
    // = 1.5, and remainder 1 for the height, 2.5 + 0.5 = 3.0.
    ASSERT_EQ(sweep.Count(), 6u);

    // The first field varies slowest: row 3 is heel 1.5, wall height 3.0.
    const DesignData row = sweep.DesignAt(3);
    EXPECT_EQ(row.lShape.heelLength, 1.5);
    EXPECT_EQ(row.lShape.wallHeight, 3.0);
    // The sums must follow the swept values: the other two widths, 0.4 and 0.6, stay as in the
    // base design, and the width becomes 2.5.
    EXPECT_EQ(row.lShape.baseWidth, 0.4 + 1.5 + 0.6);
    EXPECT_EQ(row.lShape.totalHeight, 3.0 + 0.5);
    // The same row built by hand. The derived water levels are refreshed after the sums, and the
    // sweep must arrive at the same number.
    DesignData expected = base;
    expected.lShape.heelLength = 1.5;
    expected.lShape.wallHeight = 3.0;
    UpdateShapeSums(expected);
    UpdateShapeDerived(expected);
    EXPECT_EQ(row.lShape.backWaterFromTopNormal, expected.lShape.backWaterFromTopNormal);
    // Asking for row 3 first must leave no trace in row 0, which has wall height 2.5 and so a
    // total of 3.0.
    EXPECT_EQ(sweep.DesignAt(0).lShape.totalHeight, 2.5 + 0.5);
}

TEST(DesignSweep, UTypeFieldsAreTheirOwn)
{
    DesignData design;
    ASSERT_TRUE(testing::LoadReferenceDesign("utype", "u02_midwater_inner_cover_SI", design));
    SweepAxis axis;
    std::string error;
    EXPECT_TRUE(ParseSweepAxis("uShape.wallThickness=0.3:0.5:0.1", design, axis, error)) << error;
    // The design's type decides which fields can be varied: an L-type field is refused for a
    // U-type design.
    EXPECT_FALSE(ParseSweepAxis("lShape.heelLength=1:2:0.5", design, axis, error));
    for (const char* derived : {"uShape.frameSpan", "uShape.totalHeight", "uShape.frameBackWaterNormal"}) {
        EXPECT_FALSE(ParseSweepAxis(std::string(derived) + "=1:2:1", design, axis, error)) << derived;
        // The refusal names the field exactly as typed, then gives the reason, so a derived value
        // is told apart from an unknown name.
        EXPECT_EQ(error, std::string(derived) + ": 他の入力から求まる値なので、変化させられません。");
    }
}

}  // namespace
}  // namespace ambo
