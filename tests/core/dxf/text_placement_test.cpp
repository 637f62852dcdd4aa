// SPDX-License-Identifier: MIT
// The placement pass as the saved file shows it: labels moved off lines with a leader, dimension texts beyond their
// arrows when they do not fit between the extension lines, texts that are clear left where they were drawn.
#include "core/dxf/dxf_reader.h"
#include "core/dxf/dxf_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace ambo {
namespace {

std::vector<DxfRecord> SaveAndExpand(DxfWriter& w)
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto path = std::filesystem::temp_directory_path() /
                      ("ambo_placement_" + std::to_string(::getpid()) + "_" + info->name() + ".dxf");
    EXPECT_TRUE(w.SaveFile(path.string())) << w.error();
    const DxfReadResult r = ReadDxfFile(path.string());
    EXPECT_TRUE(r.ok) << r.message;
    std::filesystem::remove(path);
    return ExpandBlocks(r.drawing);
}

const DxfRecord* Find(const std::vector<DxfRecord>& records, const std::string& text)
{
    for (const auto& r : records) {
        if (r.kind == DxfRecord::Kind::Text && r.text == text)
            return &r;
    }
    return nullptr;
}

TEST(TextPlacement, AClearTextStaysWhereItWasDrawn)
{
    DxfWriter w;
    w.Line(0, 0, 4, 0);
    ASSERT_TRUE(w.Label(1.0, 0.5, "ABC", 0.2, {1.0, 0.0}));
    const auto records = SaveAndExpand(w);
    const DxfRecord* t = Find(records, "ABC");
    ASSERT_NE(t, nullptr);
    EXPECT_DOUBLE_EQ(t->points[0].x, 1.0);
    EXPECT_DOUBLE_EQ(t->points[0].y, 0.5);
    for (const auto& r : records)
        EXPECT_NE(r.layer, "LEADER");
}

TEST(TextPlacement, ALabelAcrossALineMovesToTheNearestFreePlaceWithALeader)
{
    // A wall 0.2 wide and 2 high; the label (0.6 × 0.2) drawn across its middle.
    DxfWriter w;
    w.Line(0, 0, 0, 2);
    w.Line(0.2, 0, 0.2, 2);
    ASSERT_TRUE(w.Label(-0.2, 0.9, "ABC", 0.2, {0.1, 1.0}));
    const auto records = SaveAndExpand(w);
    const DxfRecord* t = Find(records, "ABC");
    ASSERT_NE(t, nullptr);
    // Nearest free place, in steps of 0.1: right of the wall, starting at 0.2 (0.4 away) or left, ending at 0
    // (0.4 away); either way clear of both lines.
    const double x0 = t->points[0].x, x1 = x0 + 0.6;
    EXPECT_TRUE(x0 >= 0.2 - 1e-9 || x1 <= 0.0 + 1e-9) << x0;
    EXPECT_NEAR(std::hypot(x0 + 0.2, t->points[0].y - 0.9), 0.4, 1e-9);
    int leaders = 0;
    for (const auto& r : records) {
        if (r.kind == DxfRecord::Kind::Line && r.layer == "LEADER") {
            ++leaders;
            EXPECT_DOUBLE_EQ(r.points[0].x, 0.1);
            EXPECT_DOUBLE_EQ(r.points[0].y, 1.0);
        }
    }
    EXPECT_EQ(leaders, 1);
}

TEST(TextPlacement, ADimensionTextTooWideForItsExtensionLinesGoesBeyondTheArrow)
{
    // 0.3 between the extension lines, a text 5 × 0.1 wide standing on the side the extension lines come from.
    DxfWriter w;
    w.SetDimTextHeight(0.1);
    w.SetArrowLength(0.05);
    w.SetDimLengthA(-0.04);
    w.SetDimLengthB(-0.06);
    ASSERT_TRUE(w.Dimension(0, 0, 0.3, 0, -0.5, std::string_view("0.300"), std::string_view("%s")));
    const auto records = SaveAndExpand(w);
    const DxfRecord* t = Find(records, "0.300");
    ASSERT_NE(t, nullptr);
    const double start = t->points[0].x;
    EXPECT_TRUE(start >= 0.3 || start + 0.5 <= 0.0) << start;
    // The dimension line runs on under the text.
    bool underline = false;
    for (const auto& r : records) {
        if (r.kind == DxfRecord::Kind::Line && std::fabs(r.points[0].y + 0.5) < 1e-9 &&
            std::fabs(r.points[1].y + 0.5) < 1e-9)
            underline = underline || std::max(r.points[0].x, r.points[1].x) >= start + 0.5 - 1e-9 ||
                        std::min(r.points[0].x, r.points[1].x) <= start + 1e-9;
    }
    EXPECT_TRUE(underline);
}

TEST(TextPlacement, TwoTextsAtOnePlaceEndApart)
{
    DxfWriter w;
    ASSERT_TRUE(w.Text(0, 0, "ABCD", 0.2));
    ASSERT_TRUE(w.Text(0.1, 0.05, "EFGH", 0.2));
    const auto records = SaveAndExpand(w);
    const DxfRecord* a = Find(records, "ABCD");
    const DxfRecord* b = Find(records, "EFGH");
    ASSERT_TRUE(a && b);
    EXPECT_DOUBLE_EQ(a->points[0].x, 0.0);  // the first keeps its place
    const bool apart =
        b->points[0].x >= 0.8 || b->points[0].x + 0.8 <= 0 || b->points[0].y >= 0.2 || b->points[0].y + 0.2 <= 0;
    EXPECT_TRUE(apart) << b->points[0].x << ", " << b->points[0].y;
}

}  // namespace
}  // namespace ambo
