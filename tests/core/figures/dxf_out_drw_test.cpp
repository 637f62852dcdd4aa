// SPDX-License-Identifier: MIT
// CDxfOutDrw: the defaults of a figure, restored settings, dimension placement, anchored texts, failures.
#include "core/dxf/dxf_reader.h"
#include "core/figures/dxf_out_drw.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

namespace ambo {
namespace {

// Draws single figures through CDxfOutDrw, saves them and reads them back to check positions,
// styles and texts. Create starts a writer and sets the defaults, drawing calls use the current
// settings, and SaveAndClose ends the writer, so a further figure needs another Create. The first
// error is kept and blocks the save until Create clears it. Expected coordinates are worked out
// from the defaults checked in the first test, so changing a default shifts results in later ones.
std::string TempPath(const std::string& name)
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto dir = std::filesystem::temp_directory_path() /
                     ("ambo_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

// The writer must be gone after the save, which is why loops build a new object for each case.
DxfDrawing SaveAndRead(CDxfOutDrw& drw, const std::string& name)
{
    const std::string path = TempPath(name);
    EXPECT_TRUE(drw.SaveAndClose(path)) << drw.error();
    EXPECT_FALSE(drw.HasWriter());
    const DxfReadResult r = ReadDxfFile(path);
    EXPECT_TRUE(r.ok) << r.message;
    return r.drawing;
}

TEST(DxfOutDrw, CreateSetsTheDefaultsOfAFigure)
{
    CDxfOutDrw drw;
    // Before Create the text height is 0.09; Create raises it to 0.12, the height the anchored
    // text cases count with.
    EXPECT_DOUBLE_EQ(drw.TextHeight(), 0.09);
    drw.Create(true);
    EXPECT_EQ(drw.LineStyleA(), 0);
    EXPECT_EQ(drw.LineStyleB(), 0);
    EXPECT_DOUBLE_EQ(drw.TextAngle(), 0);
    EXPECT_DOUBLE_EQ(drw.DimLengthA(), 0.04);
    EXPECT_DOUBLE_EQ(drw.DimLengthB(), 0.06);
    EXPECT_DOUBLE_EQ(drw.ArrowLength(), 0.09);
    EXPECT_DOUBLE_EQ(drw.ArrowWidth(), 0.024);
    EXPECT_DOUBLE_EQ(drw.DimTextGap(), 0.04);
    EXPECT_DOUBLE_EQ(drw.DimTextHeight(), 0.09);
    EXPECT_DOUBLE_EQ(drw.TextHeight(), 0.12);
    EXPECT_DOUBLE_EQ(drw.SetDimTextGap(0.5), 0.04);  // a setter returns the value it replaced
    EXPECT_TRUE(drw.error().empty());
}

TEST(DxfOutDrw, DrawLineRestoresBothLineStyles)
{
    CDxfOutDrw drw;
    drw.Create(true);
    drw.SetLineStyleB(3);
    // The two styles passed here hold for this line alone. The next call passes none and so draws
    // with the current settings, where style B, 3, comes back as the colour.
    drw.DrawLine(0, 0, 1, 0, 7, -1);
    EXPECT_EQ(drw.LineStyleA(), 0);
    EXPECT_EQ(drw.LineStyleB(), 3);
    drw.DrawLine(0, 0, 0, 1);
    const DxfDrawing d = SaveAndRead(drw, "lines.dxf");
    ASSERT_EQ(d.entities.size(), 2u);
    EXPECT_EQ(d.entities[0].lineType, "CENTER");
    EXPECT_EQ(d.entities[1].lineType, "");
    EXPECT_EQ(d.entities[1].colour, 3);
}

struct BelowCase {
    double x1, y1, x2, y2;
};

TEST(DxfOutDrw, BelowDimensionLiesTheOffsetUnderTheLowerPoint)
{
    // The same two points in both orders: the lower one is at y = -1, so an offset of 0.5 puts the
    // line at -1.5 whichever point comes first.
    for (const BelowCase c : {BelowCase{0, 0, 2, -1}, BelowCase{2, -1, 0, 0}}) {
        CDxfOutDrw drw;
        drw.Create(true);
        drw.DrawValueDimension(c.x1, c.y1, c.x2, c.y2, 0.5, 2.0, "%.3f", DimensionSide::Below);
        const DxfDrawing d = SaveAndRead(drw, "below.dxf");
        ASSERT_EQ(d.entities.size(), 1u);
        EXPECT_NEAR(d.entities[0].points[2].y, -1.5, 1e-12);
        EXPECT_EQ(d.entities[0].text, "2.000");
    }
}

struct SideCase {
    DimensionSide side;
    double x1, y1, x2, y2;
    double lineX, lineY;  // where the dimension line lies (NaN: not fixed in that axis)
};

TEST(DxfOutDrw, DimensionLineLiesTheOffsetBeyondTheOutermostPoint)
{
    const double any = std::nan("");
    // Each side appears with its points in both orders. Above takes the highest y, 1 + 0.5 = 1.5;
    // Left takes the lowest x, -1 - 0.5 = -1.5; Right takes the highest x, 1 + 0.5 = 1.5.
    const SideCase cases[] = {
        {DimensionSide::Above, 0, 0, 2, 1, any, 1.5},  {DimensionSide::Above, 0, 1, 2, 0, any, 1.5},
        {DimensionSide::Left, 0, 0, -1, 2, -1.5, any}, {DimensionSide::Left, -1, 0, 0, 2, -1.5, any},
        {DimensionSide::Right, 0, 0, 1, 2, 1.5, any},  {DimensionSide::Right, 1, 0, 0, 2, 1.5, any},
    };
    for (const auto& c : cases) {
        CDxfOutDrw drw;
        drw.Create(true);
        drw.DrawDimension(c.x1, c.y1, c.x2, c.y2, 0.5, "x", c.side);
        const DxfDrawing d = SaveAndRead(drw, "side.dxf");
        ASSERT_EQ(d.entities.size(), 1u);
        // NaN compares unequal to everything, itself included, so the free axis has to be
        // recognised with isnan and skipped.
        if (!std::isnan(c.lineX)) {
            EXPECT_NEAR(d.entities[0].points[2].x, c.lineX, 1e-12) << static_cast<int>(c.side);
        }
        if (!std::isnan(c.lineY)) {
            EXPECT_NEAR(d.entities[0].points[2].y, c.lineY, 1e-12) << static_cast<int>(c.side);
        }
    }
}

TEST(DxfOutDrw, DimensionRestoresEverySettingItChanged)
{
    // Covers 4 sides times 6 placements, 24 combinations. The bounds are plain numbers, so an
    // enumerator added to either type is not covered until they are raised.
    for (int side = 0; side < 4; ++side) {
        for (int placement = 0; placement < 6; ++placement) {
            CDxfOutDrw drw;
            drw.Create(true);
            drw.DrawDimension(0, 0, 1, 1, 0.3, "1.000", static_cast<DimensionSide>(side),
                              static_cast<TextPlacement>(placement));
            EXPECT_DOUBLE_EQ(drw.DimLengthA(), 0.04);
            EXPECT_DOUBLE_EQ(drw.DimLengthB(), 0.06);
            EXPECT_DOUBLE_EQ(drw.DimTextGap(), 0.04);
            EXPECT_DOUBLE_EQ(drw.DimTextHeight(), 0.09);
        }
    }
}

TEST(DxfOutDrw, ZeroLengthDimensionDrawsNothing)
{
    CDxfOutDrw drw;
    drw.Create(true);
    // The length counts along the axis the side measures. These points are 5 apart vertically but
    // have no horizontal distance, so Above and Below draw nothing; the Left and Right calls below
    // are the same with the axes swapped.
    drw.DrawDimension(1, 0, 1, 5, 0.3, "0.000", DimensionSide::Above);
    drw.DrawDimension(1, 0, 1, 5, 0.3, "0.000", DimensionSide::Below);
    drw.DrawDimension(0, 2, 5, 2, 0.3, "0.000", DimensionSide::Left);
    drw.DrawDimension(0, 2, 5, 2, 0.3, "0.000", DimensionSide::Right);
    // Drawing nothing must not leave temporary extension line lengths behind either.
    EXPECT_DOUBLE_EQ(drw.DimLengthA(), 0.04);
    EXPECT_DOUBLE_EQ(drw.DimLengthB(), 0.06);
    EXPECT_TRUE(SaveAndRead(drw, "zero.dxf").entities.empty());
}

TEST(DxfOutDrw, AfterEndTextStartsHalfATextHeightPastTheEnd)
{
    CDxfOutDrw drw;
    drw.Create(true);
    drw.DrawDimension(0, 0, 2, 0, 0.5, "0.250", DimensionSide::Above, TextPlacement::AfterEnd);
    const DxfDrawing d = SaveAndRead(drw, "afterend.dxf");
    const auto& block = d.blocks.at("*D1");
    for (const auto& e : block) {
        if (e.kind == DxfRecord::Kind::Text) {
            // The dimension ends at x = 2 and its text height is 0.09, so the text starts at
            // 2.045. Vertically it stands the text gap of 0.04 above the line at 0.5. The general
            // text height of 0.12 plays no part.
            EXPECT_NEAR(e.points[0].x, 2 + 0.045, 1e-12);
            EXPECT_NEAR(e.points[0].y, 0.5 + 0.04, 1e-12);
        }
    }
}

// dx and dy are the shift from the given point to where the text starts, its lower left corner.
struct AnchorCase {
    TextAnchor anchor;
    std::string text;
    double dx, dy;
};

TEST(DxfOutDrw, AnchoredTextMovesByTheCodePageByteLength)
{
    // Each byte counts as wide as the text is high, 0.12. "1.25" is 4 bytes or 0.48 wide, so
    // centring moves it by 0.24; the two Japanese characters are also 4 bytes and move equally.
    // Right alignment moves "12" by its full 0.24. A value outside the enum moves nothing, like
    // BottomLeft.
    const AnchorCase cases[] = {
        {TextAnchor::MiddleCentre, "1.25", -0.24, -0.06},
        {TextAnchor::MiddleCentre, "水位", -0.24, -0.06},
        {TextAnchor::TopRight, "12", -0.24, -0.12},
        {TextAnchor::BottomLeft, "12", 0, 0},
        {TextAnchor::TopLeft, "12", 0, -0.12},
        {static_cast<TextAnchor>(9), "12", 0, 0},
    };
    for (const auto& c : cases) {
        CDxfOutDrw drw;
        drw.Create(true);
        drw.DrawAnchoredText(1, 1, c.text, c.anchor);
        const DxfDrawing d = SaveAndRead(drw, "anchor.dxf");
        ASSERT_EQ(d.entities.size(), 1u);
        EXPECT_NEAR(d.entities[0].points[0].x, 1 + c.dx, 1e-12) << c.text;
        EXPECT_NEAR(d.entities[0].points[0].y, 1 + c.dy, 1e-12) << c.text;
        EXPECT_DOUBLE_EQ(d.entities[0].height, 0.12);
        EXPECT_EQ(d.entities[0].text, c.text);
    }
}

TEST(DxfOutDrw, TextWithoutHeightUsesTheTextHeight)
{
    CDxfOutDrw drw;
    drw.Create(true);
    // Zero and negative heights both fall back to the current text height, 0.12 after Create; only
    // a positive one is used as given.
    drw.DrawText(0, 0, "a", 0);
    drw.DrawText(0, 0, "b", -1);
    drw.DrawText(0, 0, "c", 0.3);
    const DxfDrawing d = SaveAndRead(drw, "height.dxf");
    ASSERT_EQ(d.entities.size(), 3u);
    EXPECT_DOUBLE_EQ(d.entities[0].height, 0.12);
    EXPECT_DOUBLE_EQ(d.entities[1].height, 0.12);
    EXPECT_DOUBLE_EQ(d.entities[2].height, 0.3);
}

TEST(DxfOutDrw, LevelMarkWithoutAWidthTakesTheWritersSize)
{
    CDxfOutDrw drw;
    drw.Create(true);
    // A width of 0 discards the given height as well: the mark comes out 0.09 high, not 0.5.
    drw.DrawLevelMark(0, 0, 0, 0.5);
    drw.DrawLevelMark(3, 0, 0.2, 0.2);
    const DxfDrawing d = SaveAndRead(drw, "marks.dxf");
    // Each mark also draws lines, so only the polylines are collected. Their first point is the
    // tip and the second an upper corner, which makes the difference the height.
    std::vector<double> heights;
    for (const auto& e : d.entities) {
        if (e.kind == DxfRecord::Kind::Polyline)
            heights.push_back(e.points[1].y - e.points[0].y);
    }
    ASSERT_EQ(heights.size(), 2u);
    EXPECT_DOUBLE_EQ(heights[0], 0.09);
    EXPECT_DOUBLE_EQ(heights[1], 0.2);
}

TEST(DxfOutDrw, PolylineOfOneOrNoVertexIsHarmless)
{
    CDxfOutDrw drw;
    drw.Create(true);
    // The array holds a single point, so 1 is the largest count that may be passed. Neither call
    // draws anything or records an error.
    const DxfPoint p[] = {{0, 0}};
    drw.DrawPolyline(p, 0, 1);
    drw.DrawPolyline(p, 1, 0);
    EXPECT_TRUE(drw.error().empty());
    EXPECT_TRUE(SaveAndRead(drw, "poly.dxf").entities.empty());
}

TEST(DxfOutDrw, AFailureIsKeptOnceAndTheFigureIsNotWritten)
{
    CDxfOutDrw drw;
    drw.DrawLine(0, 0, 1, 1);  // before Create
    EXPECT_FALSE(drw.error().empty());
    drw.Create(true);
    EXPECT_TRUE(drw.error().empty());
    drw.DrawText(0, 0, "m\u00B2");
    // The message quotes the refused text. The second failure uses a different character, so its
    // message would differ if it replaced the first.
    const std::string first = drw.error();
    EXPECT_NE(first.find("m\u00B2"), std::string::npos);
    drw.DrawText(0, 0, "x\u00B3");
    EXPECT_EQ(drw.error(), first);
    const std::string path = TempPath("failed.dxf");
    std::filesystem::remove(path);
    EXPECT_FALSE(drw.SaveAndClose(path));
    EXPECT_FALSE(std::filesystem::exists(path));
    // Starting again after a failed save clears the error, and the same path can then be written.
    drw.Create(true);
    drw.DrawLine(0, 0, 1, 1);
    EXPECT_TRUE(drw.SaveAndClose(path));
}

TEST(DxfOutDrw, SaveIntoAMissingFolderFails)
{
    CDxfOutDrw drw;
    drw.Create(true);
    drw.DrawLine(0, 0, 1, 1);
    // TempPath creates only the test's own folder, so the nested ones do not exist and the file
    // cannot be opened.
    EXPECT_FALSE(drw.SaveAndClose(TempPath("no/such/folder/x.dxf")));
    EXPECT_FALSE(drw.error().empty());
}

TEST(FormatValue, AcceptsOneRealConversionOnly)
{
    // A format with exactly one real conversion is used as given; the others fall back to three
    // decimals, because printf with a double for %s or %d is undefined and a second conversion
    // would have no argument. 2.25 is exact in binary, so one decimal is a tie and rounds to the
    // even 2.2, padded to width 8 by five spaces.
    EXPECT_EQ(FormatValue("%.3f", 1.2346), "1.235");
    EXPECT_EQ(FormatValue("%.2f", 0.126), "0.13");
    EXPECT_EQ(FormatValue("%8.1lf m", 2.25), "     2.2 m");
    EXPECT_EQ(FormatValue("%s", 1.5), "1.500");
    EXPECT_EQ(FormatValue("%.2f %.2f", 1.5), "1.500");
    EXPECT_EQ(FormatValue("%d", 1.5), "1.500");
    EXPECT_EQ(FormatValue("100%%", 1.5), "1.500");
}

}  // namespace
}  // namespace ambo
