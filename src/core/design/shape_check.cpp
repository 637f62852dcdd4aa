// SPDX-License-Identifier: MIT
// The shape dialog's checks of missing dimensions and of water levels above the wall.
#include "core/design/shape_check.h"

#include <cmath>

namespace ambo {

namespace {

// Finds the first problem in the shape dialog's inputs and returns its message with a pointer to
// the member at fault. Each check function runs down a fixed list and returns at the first
// failure, so dimensions are known to be present before a water level is compared with them. Both
// functions share the two predicates below, and with them one tolerance.
constexpr double kTolerance = 1e-9;

// An input left at 0 counts as missing, and so does anything up to 1e-9 from it.
bool IsMissing(double x) { return std::fabs(x) <= kTolerance; }
// Both ends are inclusive: with top 3.0, levels 0 and 3.0 pass and 3.01 fails. A NaN fails the
// comparisons and is refused.
bool IsWithin(double x, double top) { return -kTolerance <= x && x <= top + kTolerance; }

}  // namespace

ShapeInputIssue<LShapeRecord> LShapeInputError(const LShapeRecord& s)
{
    if (IsMissing(s.totalHeight))
        return {"翼壁全高を設定してください。", &LShapeRecord::totalHeight};
    if (IsMissing(s.baseThickness))
        return {"底版高を設定してください。", &LShapeRecord::baseThickness};
    if (IsMissing(s.wallHeight))
        return {"翼壁壁高を設定してください。", &LShapeRecord::wallHeight};
    if (IsMissing(s.wallThickness))
        return {"翼壁厚を設定してください。", &LShapeRecord::wallThickness};
    if (IsMissing(s.baseWidth))
        return {"底版幅を設定してください。", &LShapeRecord::baseWidth};
    // From here on totalHeight is known not to be 0, so it can serve as the upper bound.
    if (!IsWithin(s.frontWaterNormal, s.totalHeight))
        return {"翼壁全高以内で前面水位（常時）を設定してください。", &LShapeRecord::frontWaterNormal};
    if (!IsWithin(s.frontWaterSeismic, s.totalHeight))
        return {"翼壁全高以内で前面水位（地震時）を設定してください。", &LShapeRecord::frontWaterSeismic};
    if (!IsWithin(s.backWaterNormal, s.totalHeight))
        return {"翼壁全高以内で背面水位（常時）を設定してください。", &LShapeRecord::backWaterNormal};
    if (!IsWithin(s.backWaterSeismic, s.totalHeight))
        return {"翼壁全高以内で背面水位（地震時）を設定してください。", &LShapeRecord::backWaterSeismic};
    // An empty message and a null field mean that every check passed.
    return {};
}

ShapeInputIssue<UShapeRecord> UShapeInputError(const UShapeRecord& s)
{
    if (IsMissing(s.totalHeight))
        return {"翼壁全高を設定してください。", &UShapeRecord::totalHeight};
    if (IsMissing(s.baseThickness))
        return {"底版高を設定してください。", &UShapeRecord::baseThickness};
    if (IsMissing(s.wallHeight))
        return {"翼壁壁高を設定してください。", &UShapeRecord::wallHeight};
    if (IsMissing(s.baseWidth))
        return {"底版幅を設定してください。", &UShapeRecord::baseWidth};
    if (IsMissing(s.wallThickness))
        return {"翼壁厚を設定してください。", &UShapeRecord::wallThickness};
    // The back water is measured from the underside of the slab, so the whole height is its bound.
    if (!IsWithin(s.backWaterNormal, s.totalHeight))
        return {"翼壁壁高以内で背面水位を設定してください。", &UShapeRecord::backWaterNormal};
    // With a wall height of 2.5 and a total height of 3.0, an inner water level of 2.8 is refused
    // while the same back water level passes.
    if (!IsWithin(s.innerWaterNormal, s.wallHeight))
        return {"翼壁壁高以内で内水位を設定してください。", &UShapeRecord::innerWaterNormal};
    return {};
}

}  // namespace ambo
