// SPDX-License-Identifier: MIT
// The shape checks: what counts as missing, the bounds of the water levels with their tolerance.
#include "core/design/shape_check.h"

#include <gtest/gtest.h>

namespace ambo {
namespace {

// The smallest L shape that passes: five dimensions set, with the toe and heel lengths and the
// water levels left at their initial values, none of which the check reports.
LShapeRecord ValidL()
{
    LShapeRecord l;
    l.totalHeight = 3.5;
    l.wallHeight = 3.0;
    l.baseThickness = 0.5;
    l.baseWidth = 2.5;
    l.wallThickness = 0.4;
    return l;
}

TEST(ShapeCheck, LMissingBaseWidthComesAfterTheWallThickness)
{
    LShapeRecord l = ValidL();
    EXPECT_EQ(LShapeInputError(l).message, "");
    // No error is a null member pointer together with an empty message.
    EXPECT_EQ(LShapeInputError(l).field, nullptr);
    l.baseWidth = 1e-9;
    EXPECT_EQ(LShapeInputError(l).message, "底版幅を設定してください。");
    EXPECT_EQ(LShapeInputError(l).field, &LShapeRecord::baseWidth);
    // The base width stays wrong, so the changed result proves that the wall thickness is tested
    // first. A tiny negative value counts as missing too.
    l.wallThickness = -1e-10;
    EXPECT_EQ(LShapeInputError(l).message, "翼壁厚を設定してください。");
    EXPECT_EQ(LShapeInputError(l).field, &LShapeRecord::wallThickness);
}

TEST(ShapeCheck, WaterBoundsHaveATolerance)
{
    LShapeRecord l = ValidL();
    // Over the total height by no more than the tolerance, so it still passes.
    l.frontWaterNormal = 3.5 + 1e-9;
    l.backWaterSeismic = -1e-9;
    EXPECT_EQ(LShapeInputError(l).message, "");
    l.backWaterSeismic = -1e-8;
    EXPECT_EQ(LShapeInputError(l).message, "翼壁全高以内で背面水位（地震時）を設定してください。");
    EXPECT_EQ(LShapeInputError(l).field, &LShapeRecord::backWaterSeismic);

    UShapeRecord u;
    u.totalHeight = 3.5;
    u.wallHeight = 3.0;
    u.baseThickness = 0.5;
    u.baseWidth = 4;
    u.wallThickness = 0.4;
    u.backWaterNormal = 3.5;
    u.innerWaterNormal = 3.0;
    // Far above the wall, yet the result stays empty: this function doesn't look at the seismic
    // inner level.
    u.innerWaterSeismic = 99;
    EXPECT_EQ(UShapeInputError(u).message, "");
    u.innerWaterNormal = 3.001;
    EXPECT_EQ(UShapeInputError(u).message, "翼壁壁高以内で内水位を設定してください。");
    EXPECT_EQ(UShapeInputError(u).field, &UShapeRecord::innerWaterNormal);
    // The back water limit is the total height of 3.5, and it is tested before the inner level,
    // which is still 3.001.
    u.backWaterNormal = 3.501;
    EXPECT_EQ(UShapeInputError(u).message, "翼壁壁高以内で背面水位を設定してください。");
    EXPECT_EQ(UShapeInputError(u).field, &UShapeRecord::backWaterNormal);
}

}  // namespace
}  // namespace ambo
