// SPDX-License-Identifier: MIT
// Every figure of every reference design, read back from its file: no text overlaps another text or crosses a line
// other than its own leader.
#include "core/dxf/dxf_reader.h"
#include "core/figures/dxf_out_drw.h"
#include "core/figures/report_figures.h"
#include "core/json/design_json.h"
#include "core/json/results_json.h"
#include "reference_design.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace ambo {
namespace {

namespace fs = std::filesystem;

// Texts are written upright or turned by 90 degrees, so their boxes are axis-aligned rectangles.
struct Rect {
    // The comparisons below need x0 <= x1 and y0 <= y1. LabelOf ensures this by taking the least
    // and greatest corner coordinates.
    double x0, y0, x1, y1;
    // True within a band of tol on either side of the edges: the point lies in the rectangle grown
    // by tol but not in the one shrunk by tol. For a box 0..4 by 0..1 and tol 0.1, (4.05, 0.5) is
    // on the boundary and (2, 0.5) is not.
    bool OnBoundary(double x, double y, double tol) const
    {
        const bool inside = x > x0 - tol && x < x1 + tol && y > y0 - tol && y < y1 + tol;
        const bool deep = x > x0 + tol && x < x1 - tol && y > y0 + tol && y < y1 - tol;
        return inside && !deep;
    }
};

// The box decides the checks; the text only names the label in a fault message.
struct Label {
    std::string text;
    Rect box;
};

struct Segment {
    double ax, ay, bx, by;
    // Set only for single lines on the layer "LEADER". Edges of polylines and solids can never be
    // excused as leaders.
    bool leader;
};

// Builds the box from the text's estimated width, its height and its rotation. (ux, uy) runs along
// the baseline and (nx, ny) is that direction turned by 90 degrees. A text 4 wide and 1 high,
// turned by 90 degrees at (0, 0), covers x from -1 to 0 and y from 0 to 4.
Label LabelOf(const DxfRecord& t)
{
    const double w = TextWidth(t.text, t.height), h = t.height;
    const double r = t.rotation * 3.14159265358979323846 / 180.0;
    const double ux = std::cos(r), uy = std::sin(r), nx = -std::sin(r), ny = std::cos(r);
    double ox = t.points[0].x, oy = t.points[0].y;
    // For a centred text the second point is the middle of the baseline, so the start lies half a
    // width back along it. Without a second point the first one serves as the start.
    if (t.hAlign == 1 && t.points.size() > 1) {
        ox = t.points[1].x - ux * w / 2;
        oy = t.points[1].y - uy * w / 2;
    }
    // The corners go round from the baseline start. After a turn a different corner is the lowest
    // or leftmost, hence the minimum and maximum over all four.
    const double xs[4] = {ox, ox + ux * w, ox + ux * w + nx * h, ox + nx * h};
    const double ys[4] = {oy, oy + uy * w, oy + uy * w + ny * h, oy + ny * h};
    return {t.text,
            {*std::min_element(xs, xs + 4), *std::min_element(ys, ys + 4), *std::max_element(xs, xs + 4),
             *std::max_element(ys, ys + 4)}};
}

// Whether the segment enters the rectangle shrunk by tol (clipping against its four sides).
bool Crosses(const Segment& s, const Rect& r, double tol)
{
    // The part of the segment still inside runs from t0 to t1, where 0 is end a and 1 is end b.
    // Each side can only shorten it.
    double t0 = 0, t1 = 1;
    const double dx = s.bx - s.ax, dy = s.by - s.ay;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {s.ax - (r.x0 + tol), (r.x1 - tol) - s.ax, s.ay - (r.y0 + tol), (r.y1 - tol) - s.ay};
    for (int i = 0; i < 4; ++i) {
        // The segment is parallel to this side, so there is no crossing point to divide for.
        // Either it lies outside or on the side and misses the rectangle, or the side does not
        // limit it.
        if (p[i] == 0) {
            if (q[i] <= 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        // A negative p means the segment enters across this side, a positive p that it leaves.
        // With no tolerance, a segment from (0, 1) to (4, 1) against a box 1..3 by 0..2 enters at
        // 0.25 and leaves at 0.75.
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    // The strict comparison lets a segment touch a corner of the shrunk rectangle without counting
    // as a crossing.
    return t0 < t1;
}

bool Overlap(const Rect& a, const Rect& b, double tol)
{
    return a.x0 + tol < b.x1 && b.x0 + tol < a.x1 && a.y0 + tol < b.y1 && b.y0 + tol < a.y1;
}

// The faults of one figure file, one line each.
std::vector<std::string> Faults(const fs::path& file)
{
    const DxfReadResult read = ReadDxfFile(file.string());
    // A file that cannot be read counts as a fault itself; an empty list would pass for a good
    // figure.
    if (!read.ok)
        return {"unreadable: " + read.message};
    std::vector<Label> labels;
    std::vector<Segment> segments;
    for (const DxfRecord& r : ExpandBlocks(read.drawing)) {
        const auto& p = r.points;
        switch (r.kind) {
        case DxfRecord::Kind::Text: labels.push_back(LabelOf(r)); break;
        case DxfRecord::Kind::Line: segments.push_back({p[0].x, p[0].y, p[1].x, p[1].y, r.layer == "LEADER"}); break;
        case DxfRecord::Kind::Polyline:
        case DxfRecord::Kind::Solid:
            // Writing the bound as i + 1 < size keeps an empty point list from wrapping the
            // unsigned count.
            for (std::size_t i = 0; i + 1 < p.size(); ++i)
                segments.push_back({p[i].x, p[i].y, p[i + 1].x, p[i + 1].y, false});
            // The closing edge from the last point to the first. With two points it would only
            // repeat the one edge already there.
            if (p.size() > 2 && (r.closed || r.kind == DxfRecord::Kind::Solid))
                segments.push_back({p.back().x, p.back().y, p.front().x, p.front().y, false});
            break;
        default: break;
        }
    }
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const Rect& box = labels[i].box;
        // The tolerance is 2 % of the box's shorter side, so it follows the drawing's scale: 0.003
        // for a text 0.15 high and wider than that.
        const double tol = 0.02 * std::min(box.x1 - box.x0, box.y1 - box.y0);
        // Starting after i compares each pair once and never a label with itself.
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
            if (Overlap(box, labels[j].box, tol))
                faults.push_back("\"" + labels[i].text + "\" overlaps \"" + labels[j].text + "\"");
        }
        for (const Segment& s : segments) {
            // A leader belongs to a label when one of its ends lies on that label's box. The
            // excuse holds for this label alone; the same leader is still checked against the
            // others.
            const bool ownLeader = s.leader && (box.OnBoundary(s.ax, s.ay, 1e-6) || box.OnBoundary(s.bx, s.by, 1e-6));
            if (!ownLeader && Crosses(s, box, tol))
                faults.push_back("\"" + labels[i].text + "\" at (" + std::to_string(box.x0) + ", " +
                                 std::to_string(box.y0) + ") is crossed by the line from (" + std::to_string(s.ax) +
                                 ", " + std::to_string(s.ay) + ") to (" + std::to_string(s.bx) + ", " +
                                 std::to_string(s.by) + ")");
        }
    }
    return faults;
}

// The parameter is the wall type's folder, "ltype" or "utype", and the name of the design in it.
class FigureOverlap : public ::testing::TestWithParam<std::pair<std::string, std::string>> {};

// Writes the whole figure series of one design from its stored results into a temporary folder,
// then passes each written file to Faults.
TEST_P(FigureOverlap, NoTextOverlapsATextOrCrossesALine)
{
    const auto& [kind, name] = GetParam();
    DesignData design;
    CalcResults results;
    std::string error;
    ASSERT_TRUE(testing::LoadReferenceDesign(kind, name, design)) << name;
    const std::string json =
        testing::ReadFileBytes(std::string(AMBO_TEST_DATA_DIR) + "/reference/" + kind + "/" + name + ".results.json");
    ASSERT_TRUE(ResultsFromJson(json, results, error)) << error;
    // The process id and the design name keep parallel runs and the other designs out of this
    // folder.
    const fs::path dir = fs::temp_directory_path() / ("ambo_overlap_" + std::to_string(::getpid())) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    const FigureSetResult written =
        kind == "utype" ? WriteUFigures(dir.string(), design, results) : WriteLFigures(dir.string(), design, results);
    ASSERT_TRUE(written.ok()) << written.Message();
    // With no files the loop below would check nothing and the test would pass.
    ASSERT_FALSE(written.written.empty());
    for (const std::string& file : written.written) {
        for (const std::string& fault : Faults(dir / file))
            ADD_FAILURE() << name << " " << file << ": " << fault;
    }
    // ADD_FAILURE does not leave the test, so the folder is removed even when faults were found. A
    // failed ASSERT above returns earlier and leaves it in place.
    fs::remove_all(dir);
}

// Lists the designs by their results files, because the test needs stored results as well as the
// design.
std::vector<std::pair<std::string, std::string>> AllReferenceDesigns()
{
    std::vector<std::pair<std::string, std::string>> all;
    for (const char* kind : {"ltype", "utype"}) {
        for (const std::string& name : testing::ReferenceNames(kind, ".results.json"))
            all.emplace_back(kind, name);
    }
    return all;
}

// Only the design name goes into the test name. GoogleTest needs it to be unique across both wall
// types and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(ReferenceDesigns, FigureOverlap, ::testing::ValuesIn(AllReferenceDesigns()),
                         [](const auto& info) { return info.param.second; });

}  // namespace
}  // namespace ambo
