// SPDX-License-Identifier: MIT
// Every figure of the L-type and U-type series, drawn at full size in metres through CDxfOutDrw.
#include "core/figures/report_figures.h"

#include "core/calc/wall_rules.h"
#include "core/figures/dxf_out_drw.h"
#include "core/numeric/numeric.h"
#include "core/report/unit_strings.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace ambo {
namespace {

// Draws the complete set of DXF figures for one L-type or U-type design and reports which files
// were saved and which failed. WriteLFigures and WriteUFigures build a Series for the target
// folder and hand it to WriteL or WriteU, which pass one drawing lambda per figure to
// Series::Figure. There a single writer is recreated, scaled to the structure's height, drawn on
// and saved, so sizes changed by one drawing do not reach the next. Coordinates come from the
// record through LOutline, LRefPoints, UOutline and UPoints, whose point indices the drawing code
// relies on. A failed save is recorded and the series goes on with the next figure.
constexpr const char* kDimFormat = "%.3f";

bool Conventional(const DesignData& d) { return IsConventional(d); }

UnitStrings Units(const DesignData& d)
{
    return FillUnitStrings(Conventional(d) ? UnitSystem::Conventional : UnitSystem::SI);
}

// Three decimals in conventional units, two in SI, followed by the force unit. The value goes to
// FormatValue as it is, without the RoundTo step that RoundedText takes first.
std::string ForceText(const DesignData& d, double v)
{
    return (Conventional(d) ? FormatValue("%.3f", v) : FormatValue("%.2f", v)) + " " + Units(d).force.plain;
}
// Same digits as ForceText but no unit, so that a caller can append another one, as GroundReaction
// does with the pressure unit.
std::string PlainText(const DesignData& d, double v)
{
    return Conventional(d) ? FormatValue("%.3f", v) : FormatValue("%.2f", v);
}
// Section forces are rounded half away from zero first, so the printed digits follow the report's rule.
std::string RoundedText(const DesignData& d, double v)
{
    // One digit count feeds both RoundTo and the format. If the format had fewer digits than the
    // rounding, the value would be rounded a second time when printed.
    const int digits = Conventional(d) ? 3 : 2;
    return FormatValue(digits == 3 ? "%.3f" : "%.2f", RoundTo(v, digits));
}

// One figure of a series: created with defaults and scaled, drawn by the caller, saved.
class Series {
public:
    // The design is held by reference and texts by pointer, so both must outlive the Series. A
    // null texts turns text logging off.
    Series(std::string folder, const DesignData& design, FigureTexts* texts)
        : folder_(std::move(folder)), design_(design), texts_(texts)
    {
    }

    // Runs draw before returning, so the lambdas passed in may capture locals and loop variables
    // by reference. The order matters: Create(true) restores the default sizes and
    // ScaleFigureSizes multiplies whatever sizes it finds; without the reset the factor would
    // compound from figure to figure.
    void Figure(const std::string& name, const std::function<void(CDxfOutDrw&)>& draw)
    {
        std::vector<std::string> log;
        drw_.Create(true);
        drw_.SetTextLog(texts_ ? &log : nullptr);
        ScaleFigureSizes(drw_, design_);
        draw(drw_);
        // The log is a local of this call, so the writer has to let go of its address before the
        // log is moved away or destroyed.
        drw_.SetTextLog(nullptr);
        // A name enters either written or failures, and the logged texts are kept only for a file
        // that was really saved.
        if (drw_.SaveAndClose(folder_ + name)) {
            result_.written.push_back(name);
            if (texts_)
                texts_->emplace_back(name, std::move(log));
        } else {
            result_.failures.push_back(name + ": " + drw_.error());
        }
    }

    FigureSetResult Result() const { return result_; }

private:
    std::string folder_;
    const DesignData& design_;
    FigureTexts* texts_;
    CDxfOutDrw drw_;
    FigureSetResult result_;
};

// An empty folder stays empty, so the bare file name is used; adding a slash there would point to
// the root directory. "out" becomes "out/", while "out/" and "out\" are left as they are.
std::string FolderWithSeparator(const std::string& folder)
{
    if (folder.empty() || folder.back() == '/' || folder.back() == '\\')
        return folder;
    return folder + '/';
}

// ---- L-type ----

struct LGeometry {
    // Origin at the foot of the wall's front face: x = 0 is that face and y = 0 the underside of
    // the base. The toe reaches left to -b3 and the heel right to xh = t + b2. With b3 = 0.5, t =
    // 0.4 and b2 = 1.5 the base runs from -0.5 to 1.9.
    double H1, Hw, tb, B, t, b2, b3, xh;
    bool hasToe, hasNoHeel;
    explicit LGeometry(const LShapeRecord& s)
        : H1(s.totalHeight), Hw(s.wallHeight), tb(s.baseThickness), B(s.baseWidth), t(s.wallThickness),
          b2(s.heelLength), b3(s.toeLength), xh(s.wallThickness + s.heelLength), hasToe(HasToe(s)),
          hasNoHeel(!HasHeel(s))
    {
    }
};

void DrawLOutline(CDxfOutDrw& drw, const LShapeRecord& s)
{
    const auto outline = LOutline(s);
    drw.DrawPolyline(outline.data(), static_cast<int>(outline.size()), 1);
}

// A region label centred on its region; a region too small for it gets it beside, with a leader.
void RegionLabel(CDxfOutDrw& drw, double x1, double y1, double x2, double y2, const char* label)
{
    // The midpoint serves twice, as the place of the text and as the target of the leader. Being a
    // midpoint, it comes out the same whichever opposite corners are given. Half the text's width
    // and height are taken off because DrawLabel places a text by its lower left corner.
    const DxfPoint centre{(x1 + x2) / 2, (y1 + y2) / 2};
    const double h = drw.TextHeight();
    drw.DrawLabel(centre.x - TextWidth(label, h) / 2, centre.y - h / 2, label, centre);
}

void SurchargeArrows(CDxfOutDrw& drw, DxfPoint p, double endX, double h)
{
    // The load line lies h above p and eleven arrows at ten equal spacings come down to p's level.
    // From p.x = 0.4 to endX = 2.4 they stand 0.2 apart, the first and the last on the ends of the
    // line.
    drw.DrawLine(p.x, p.y + h, endX, p.y + h);
    for (int k = 0; k <= 10; ++k) {
        const double x = p.x + k * (endX - p.x) / 10;
        drw.DrawArrow(x, p.y + h, x, p.y);
    }
}

// The two components of a resultant acting at R on a face: Ph from the right, its value beyond the tail; Pv from
// above, a little off the face so that it does not lie on it, its value right of the tail, outside the concrete.
void ResultantArrows(CDxfOutDrw& drw, DxfPoint r, double tb, const std::string& th, const std::string& tv, double s)
{
    // Both arrows are tb long whatever the forces are; the size is told by the labels, not by the
    // arrow length. Each label's leader point is the tail of its arrow, and s is the clearance
    // used for the texts and for the shift of Pv off the face.
    drw.DrawArrow(r.x + tb, r.y, r.x, r.y);
    drw.DrawLabel(r.x + tb + s, r.y - s, th, {r.x + tb, r.y});
    const double x = r.x + s;
    drw.DrawArrow(x, r.y + tb, x, r.y);
    drw.DrawLabel(x + s, r.y + tb - 2 * s, tv, {x, r.y + tb});
}

// A water label beside its mark, right of it or left of it, above the water line or (a second label of the same
// level) below it. Its kanji stand as tall as the digits of the dimensions.
void WaterLabel(CDxfOutDrw& drw, double markX, double level, const char* label, bool toTheLeft = false,
                bool below = false)
{
    // The mark is drawn as wide as TextHeight, so the label starts that far from markX plus a
    // quarter of its own height. To the left the text's width comes off as well, since the label
    // is placed by its left end. Below the line a label of height 0.1 starts 0.125 under the
    // level, which leaves its top 0.025 clear of the line.
    const double h = drw.DimTextHeight(), mark = drw.TextHeight();
    const double x = toTheLeft ? markX - mark - 0.25 * h - TextWidth(label, h) : markX + mark + 0.25 * h;
    drw.DrawLabel(x, below ? level - 1.25 * h : level + h / 4, label, {markX, level}, h);
}

// A water level outside the dimension rows: its mark and label.
void WaterMark(CDxfOutDrw& drw, double markX, double level, bool toTheLeft, const char* label)
{
    const double h = drw.TextHeight();
    drw.DrawLevelMark(markX, level, h, h);
    WaterLabel(drw, markX, level, label, toTheLeft);
}

// Where the level marks stand beyond a dimension row at x (its texts on the inner side of its line): clear of the
// row and of the mark's own water line.
double MarkBeyondRow(const CDxfOutDrw& drw, double rowX, double direction, int nth)
{
    // direction is -1 for the left side and 1 for the right; nth counts the marks outwards from 0.
    // With h = 0.2, a row at x = -1 and direction -1, the first mark stands at -1.25 and the
    // second at -1.75.
    const double h = drw.TextHeight();
    return rowX + direction * (1.25 * h + nth * 2.5 * h);
}

// The dimensions print the values handed to them from the record, not lengths measured in the
// drawing, so each call must pair its two points with the field that belongs to them.
void BodyL(CDxfOutDrw& drw, const DesignData& d)
{
    const LShapeRecord& s = d.lShape;
    const LGeometry g(s);
    const auto ref = LRefPoints(s, d.condition);
    const double H = drw.DimTextHeight();
    const double h = drw.TextHeight();
    DrawLOutline(drw, s);
    drw.DrawValueDimension(-g.b3, 0, 0, g.H1, 3 * g.tb, s.totalHeight, kDimFormat, DimensionSide::Left);

    // Left: the front water rows; the marks and labels outside the outermost row, the text column of which lies
    // left of its line.
    const bool frontEqual = IsEqual(s.frontWaterNormal, s.frontWaterSeismic);
    // Equal levels share one pair of dimensions, one mark and a joint label, and the seismic pass
    // is then skipped. A level of zero counts as no water and draws nothing.
    const bool frontBoth = s.frontWaterNormal > 0 && s.frontWaterSeismic > 0 && !frontEqual;
    // The outer edge of the text column of the total height row: the row's line lies 3 tb beyond
    // the toe end, and the gap and the height of its digits lie beyond that.
    const double leftRow = -g.b3 - 3 * g.tb - drw.DimTextGap() - H;
    // Levels less than one and a half text heights apart would put their marks and labels on each
    // other, so the seismic mark moves one step further out.
    const bool frontClose = frontBoth && std::fabs(s.frontWaterNormal - s.frontWaterSeismic) < 1.5 * h;
    // Dimensions one level in two parts, from the underside up to the water and from the water up
    // to the wall top. The upper part starts at the wall face x = 0 instead of the toe end, so b3
    // is added to its offset to bring both onto one line: with b3 = 0.5 and offset 0.4 both lie at
    // x = -0.9.
    auto front = [&](double level, double fromTop, double offset, int nth, const char* label) {
        drw.DrawValueDimension(-g.b3, 0, 0, level, offset, level, kDimFormat, DimensionSide::Left);
        drw.DrawValueDimension(0, level, 0, g.H1, g.b3 + offset, fromTop, kDimFormat, DimensionSide::Left);
        WaterMark(drw, MarkBeyondRow(drw, leftRow, -1, nth), level, true, label);
    };
    if (s.frontWaterNormal > 0)
        front(s.frontWaterNormal, s.frontWaterFromTopNormal, 2 * g.tb, 0,
              frontEqual ? "常時･地震時前面水位" : "常時前面水位");
    // The seismic row lies three digit heights inside the normal one, so that their texts do not
    // meet.
    if (s.frontWaterSeismic > 0 && !frontEqual)
        front(s.frontWaterSeismic, s.frontWaterFromTopSeismic, 2 * g.tb - 3 * H, frontClose ? 1 : 0, "地震時前面水位");

    // Right: the back water rows and the base thickness; the marks and labels beyond the outermost row.
    const bool backEqual = IsEqual(s.backWaterNormal, s.backWaterSeismic);
    const bool backBoth = s.backWaterNormal > 0 && s.backWaterSeismic > 0 && !backEqual;
    const bool backClose = backBoth && std::fabs(s.backWaterNormal - s.backWaterSeismic) < 1.5 * h;
    // Offsets from the heel end, with the normal water row at tb. For tb = 0.4 and H = 0.06 the
    // thickness row lies at 0.64 and the seismic row at 0.82.
    const double seismicRow = 2.5 * g.tb - 3 * H, thicknessRow = 2.5 * g.tb - 6 * H;
    // Starts from the thickness row, which is drawn in any case, and grows only by the water rows
    // really used. The marks therefore stand close to the drawing when there is no seismic row.
    double rightRow = thicknessRow;
    if (s.backWaterNormal > 0)
        rightRow = std::max(rightRow, g.tb);
    if (s.backWaterSeismic > 0 && !backEqual)
        rightRow = std::max(rightRow, seismicRow);
    // Up to here an offset from the heel end; adding xh makes it the x coordinate that
    // MarkBeyondRow expects.
    rightRow += g.xh;
    // The surface point comes from LRefPoints, which has already put it at the wall back or at the
    // heel end depending on the level. Both dimensions start at the heel end, so the same offset
    // puts them on one line.
    auto back = [&](DxfPoint surface, double fromTop, double offset, int nth, const char* label) {
        drw.DrawValueDimension(g.xh, 0, surface.x, surface.y, offset, surface.y, kDimFormat, DimensionSide::Right);
        drw.DrawValueDimension(g.xh, surface.y, g.t, g.H1, offset, fromTop, kDimFormat, DimensionSide::Right);
        WaterMark(drw, MarkBeyondRow(drw, rightRow, 1, nth), surface.y, false, label);
    };
    if (s.backWaterNormal > 0)
        back(ref[8], s.backWaterFromTopNormal, g.tb, 0, backEqual ? "背面水位" : "常時背面水位");
    if (s.backWaterSeismic > 0 && !backEqual)
        back(ref[9], s.backWaterFromTopSeismic, seismicRow, backClose ? 1 : 0, "地震時背面水位");

    drw.DrawValueDimension(g.xh, 0, g.xh, g.tb, thicknessRow, s.baseThickness, kDimFormat, DimensionSide::Right);
    drw.DrawValueDimension(-g.b3, 0, g.xh, 0, 2 * g.tb, s.baseWidth, kDimFormat, DimensionSide::Below);
    // The three part widths stand in a row of their own, three digit heights nearer the base than
    // the total width.
    const double row = 2 * g.tb - 3 * H;
    drw.DrawValueDimension(-g.b3, 0, 0, 0, row, s.toeLength, kDimFormat, DimensionSide::Below);
    drw.DrawValueDimension(0, 0, g.t, 0, row, s.wallThickness, kDimFormat, DimensionSide::Below);
    drw.DrawValueDimension(g.t, 0, g.xh, 0, row, s.heelLength, kDimFormat, DimensionSide::Below);
}

// Shared by the stability, wall and heel figures, which differ in the start of the surcharge, in
// the virtual back face and in the point where the resultant acts. caseNo counts from 1 and must
// lie in 1..4, as it indexes kLoadCases less one.
void EarthPressureFigure(CDxfOutDrw& drw, const DesignData& d, int caseNo, DxfPoint start, bool virtualBackFace,
                         DxfPoint resultant, double ph, double pv)
{
    const LGeometry g(d.lShape);
    // The larger arrows last for this figure only, because Series::Figure recreates the writer
    // with its defaults before the next one.
    drw.SetArrowWidth(drw.ArrowWidth() * 1.5);
    drw.SetArrowLength(drw.ArrowLength() * 1.5);
    DrawLOutline(drw, d.lShape);
    drw.DrawLine(g.t, g.H1, 2 * g.B, g.H1);
    const bool normal = kLoadCases[caseNo - 1].condition == Normal;
    // The load case's condition picks the surcharge; a value that is zero or within rounding of it
    // draws no arrows.
    const double surcharge = normal ? d.spec.surchargeNormal : d.spec.surchargeSeismic;
    if (surcharge > 1e-9)
        SurchargeArrows(drw, start, 2 * g.B, 0.7 * g.tb);
    // The vertical through the heel end, from the top of the base up to the ground line. The wall
    // figures leave it out, since their resultant acts on the wall itself.
    if (virtualBackFace)
        drw.DrawLine(g.xh, g.tb, g.xh, g.H1);
    ResultantArrows(drw, resultant, g.tb, ForceText(d, ph), ForceText(d, pv), drw.TextHeight() / 2);
}

void GroundReaction(CDxfOutDrw& drw, const DesignData& d, const StabilityResult& st)
{
    const LGeometry g(d.lShape);
    const double H = drw.DimTextHeight();
    // The middle of the base, halfway between -b3 and t + b2. With b3 = 0.5, t = 0.4 and b2 = 1.5
    // it lies at x = 0.7, which is 1.2 from either end.
    const double m = (g.t + g.b2 - g.b3) / 2;
    DrawLOutline(drw, d.lShape);
    drw.DrawValueDimension(-g.b3, 0, m, 0, 2 * g.tb, g.B / 2, kDimFormat, DimensionSide::Below);
    drw.DrawValueDimension(g.xh, 0, m, 0, 2 * g.tb, g.B / 2, kDimFormat, DimensionSide::Below);
    // The resultant from the toe end above the halves; its eccentricity, an offset from the base centre, below them,
    // where its text finds room beyond the base: lengths, never signed.
    drw.DrawValueDimension(-g.b3, 0, st.d - g.b3, 0, 2 * g.tb - 3 * H, st.d, kDimFormat, DimensionSide::Below);
    // st.d is measured from the toe end, so the resultant stands at x = d - b3. The text is built
    // here instead of by the value dimension because it carries the "e = " prefix.
    drw.DrawDimension(m, 0, st.d - g.b3, 0, 2 * g.tb + 3 * H, FormatValue("e = %.3f", std::fabs(st.e)),
                      DimensionSide::Below);

    // Depth of the upper line of the pressure diagram. The lowest dimension row lies at 2 tb + 3
    // H, so three more digit heights keep the diagram clear of it.
    const double Q = 2 * g.tb + 6 * H;
    // The pressure covers the whole base when x3d reaches B; otherwise it ends x3d from the toe
    // end.
    const double xr = st.x3d >= g.B ? g.xh : st.x3d - g.b3;
    // The q1 end is drawn tb deep whatever its value, and the q2 end in proportion to it. The
    // diagram thus shows the shape of the distribution, while the sizes are given by the labels.
    const double ratio = SafeDiv(st.q2, st.q1);
    drw.DrawLine(-g.b3, -Q, xr, -Q);
    drw.DrawLine(-g.b3, -Q - g.tb, xr, -Q - g.tb * ratio);
    // Ten equal spacings over the loaded length. With no positive length the step is not positive
    // either, and the loop draws no arrow.
    const double step = std::min(g.B, st.x3d) / 10;
    const double run = xr + g.b3;
    for (int k = 0; k <= 10 && step > 0; ++k) {
        const double x = -g.b3 + k * step;
        // Stops the arrows at the end of the diagram; the small tolerance keeps the last one when
        // rounding puts it a trace beyond xr.
        if (x > xr + 1e-9)
            break;
        // Linear between the two ends. With tb = 0.4 and a ratio of 0.5 the depth falls from 0.4
        // at the toe end through 0.3 in the middle to 0.2 at xr. The test on run avoids dividing
        // by a zero length.
        const double below = run > 0 ? g.tb + (g.tb * ratio - g.tb) * (x + g.b3) / run : g.tb;
        // Where the pressure falls to zero, as at the end of a triangular diagram, the arrow would
        // have no length and is left out.
        if (std::fabs(below) > 1e-9)
            drw.DrawArrow(x, -Q - below, x, -Q);
    }
    // The end pressures as tall as the dimensions' digits, so that the figure is no wider than it needs to be.
    const double h = H;
    const std::string unit = " " + Units(d).pressure.plain;
    const std::string q1 = "q1 = " + PlainText(d, st.q1) + unit, q2 = "q2 = " + PlainText(d, st.q2) + unit;
    // The q1 text ends half its height left of the diagram and q2 starts as far right of it; the
    // leader points are the middles of the diagram's two end sides.
    drw.DrawLabel(-g.b3 - TextWidth(q1, h) - 0.5 * h, -Q - h, q1, {-g.b3, -Q - g.tb / 2}, h);
    drw.DrawLabel(xr + h / 2, -Q - h, q2, {xr, -Q - g.tb * ratio / 2}, h);
}

// Case n = 1..4 in the order of kLoadCases.
LoadCondition CaseCondition(int n) { return kLoadCases[n - 1].condition; }
// n counts from 1 like the numbers in the file names, so 0 or 5 would read outside the four cases.
// CaseCondition has the same range.
Buoyancy CaseBuoyancy(int n) { return kLoadCases[n - 1].buoyancy; }

// The figures are written in a fixed order with those of the toe last, so that one early return
// can skip them together when there is no toe.
void WriteL(Series& series, const DesignData& d, const CalcResults& r)
{
    const LShapeRecord& s = d.lShape;
    const LGeometry g(s);
    const auto ref = LRefPoints(s, d.condition);
    // Puts the concrete outline under the lines of a region figure, so the lambdas below add only
    // the boundaries and labels of their region.
    auto regionFigure = [&](const std::string& name, const std::function<void(CDxfOutDrw&)>& lines) {
        series.Figure(name, [&](CDxfOutDrw& drw) {
            DrawLOutline(drw, s);
            lines(drw);
        });
    };
    auto label = [&](CDxfOutDrw& drw, double x1, double y1, double x2, double y2, const char* text = "1") {
        RegionLabel(drw, x1, y1, x2, y2, text);
    };

    series.Figure(FigureFileName("Kutai_L"), [&](CDxfOutDrw& drw) { BodyL(drw, d); });
    series.Figure(FigureFileName("Haimen_Dosya"), [&](CDxfOutDrw& drw) {
        DrawLOutline(drw, s);
        drw.DrawValueDimension(-g.b3, 0, 0, g.H1, 2 * g.tb, s.totalHeight, kDimFormat, DimensionSide::Left);
        drw.DrawValueDimension(-g.b3, 0, g.xh, 0, 2 * g.tb, s.baseWidth, kDimFormat, DimensionSide::Below);
        // The missing heel has to be tested first: with b2 = 0 the toe formula 2 b2 + t would end
        // the ground line at t, the very point where it starts. With a toe, b2 = 1.5 and t = 0.4
        // it runs to x = 3.4.
        const double end = g.hasNoHeel ? g.B : g.hasToe ? 2 * g.b2 + g.t : 2 * g.B;
        drw.DrawLine(g.t, g.H1, end, g.H1);
    });
    series.Figure(FigureFileName("Load_Case"), [&](CDxfOutDrw& drw) {
        DrawLOutline(drw, s);
        const double end = g.hasToe ? 1.5 * g.B : 2 * g.B;
        drw.DrawLine(g.t, g.H1, end, g.H1);
        // Point 10 is where the stability design starts its surcharge: the heel end, the wall back
        // or the wall front, as the condition record says.
        SurchargeArrows(drw, ref[10], end, g.tb);
    });

    regionFigure(FigureFileName("Antei_Kutai"), [&](CDxfOutDrw& drw) {
        drw.DrawLine(0, g.tb, g.t, g.tb);
        label(drw, 0, g.tb, g.t, g.H1);
        label(drw, -g.b3, 0, g.xh, g.tb, "2");
    });
    // x0 moves only the label. The boundary runs from the wall back to the heel end in either use;
    // the shear figure passes its section and draws the line there itself.
    auto soil = [&](CDxfOutDrw& drw, double x0) {
        drw.DrawLine(g.t, g.H1, g.xh, g.H1);
        drw.DrawLine(g.xh, g.tb, g.xh, g.H1);
        label(drw, x0, g.tb, g.xh, g.H1);
    };
    // Soil below the back water level; the label only when required (the level above tb) or always.
    auto soilBelowWater = [&](CDxfOutDrw& drw, int cond, double x0, bool alwaysLabel) {
        // cond 0 takes the normal back water and 1 the seismic one. If the level lies within the
        // base, the surface point is already at the heel end: the surface line then has no length
        // and the vertical falls on the heel's end face.
        const DxfPoint surface = ref[cond == 0 ? 8 : 9];
        drw.DrawLine(surface.x, surface.y, g.xh, surface.y);
        drw.DrawLine(g.xh, g.tb, g.xh, surface.y);
        if (alwaysLabel || surface.y > g.tb)
            label(drw, x0, g.tb, g.xh, surface.y);
    };
    regionFigure(FigureFileName("Antei_Dosya"), [&](CDxfOutDrw& drw) { soil(drw, g.t); });
    // The files are numbered from 1 because FigureFileName drops any number below 1.
    for (int c = 0; c < 2; ++c)
        regionFigure(FigureFileName("Antei_Dosya_Lw", c + 1),
                     [&](CDxfOutDrw& drw) { soilBelowWater(drw, c, g.t, false); });

    for (int n = 1; n <= 4; ++n) {
        const EarthPressureResultant p =
            ResultantOf(r.earthPressure, r.seismicEarthPressure, CaseCondition(n), CaseBuoyancy(n));
        // Stability takes the pressure on the virtual back face: the resultant acts at the heel
        // end, a third of the total height above the underside.
        series.Figure(FigureFileName("Antei_Doatu", n), [&](CDxfOutDrw& drw) {
            EarthPressureFigure(drw, d, n, ref[10], true, {g.xh, g.H1 / 3}, p.Ph, p.Pv);
        });
    }
    for (int n = 1; n <= 4; ++n) {
        const StabilityResult& st = r.stability[CaseCondition(n)][CaseBuoyancy(n)];
        series.Figure(FigureFileName("Antei_Jiban", n), [&](CDxfOutDrw& drw) { GroundReaction(drw, d, st); });
    }

    regionFigure(FigureFileName("Tatekabe_Wei"), [&](CDxfOutDrw& drw) {
        drw.DrawLine(0, g.tb, g.t, g.tb);
        label(drw, 0, g.tb, g.t, g.H1);
    });
    for (int n = 1; n <= 4; ++n) {
        const EarthPressureResultant p =
            ResultantOf(r.wallEarthPressure, r.wallSeismicEarthPressure, CaseCondition(n), CaseBuoyancy(n));
        // The member figures show the surcharge where the member design loads it, from its own start.
        series.Figure(FigureFileName("Tatekabe_Doatu", n), [&](CDxfOutDrw& drw) {
            // The wall's own pressure acts on its back face, a third of the wall height above the
            // top of the base: Hw = 2.4 and tb = 0.4 give y = 1.2.
            EarthPressureFigure(drw, d, n, ref[11], false, {g.t, g.Hw / 3 + g.tb}, p.Ph, p.Pv);
        });
    }

    regionFigure(FigureFileName("Kakatom_Wei"), [&](CDxfOutDrw& drw) {
        drw.DrawLine(g.t, 0, g.t, g.tb);
        label(drw, g.t, 0, g.xh, g.tb);
    });
    regionFigure(FigureFileName("Kakatom_Dosya"), [&](CDxfOutDrw& drw) { soil(drw, g.t); });
    for (int c = 0; c < 2; ++c)
        regionFigure(FigureFileName("Kakatom_Dosya_Lw", c + 1),
                     [&](CDxfOutDrw& drw) { soilBelowWater(drw, c, g.t, false); });
    for (int n = 1; n <= 4; ++n) {
        const EarthPressureResultant p =
            ResultantOf(r.heelEarthPressure, r.heelSeismicEarthPressure, CaseCondition(n), CaseBuoyancy(n));
        series.Figure(FigureFileName("Kakatom_Doatu", n), [&](CDxfOutDrw& drw) {
            // The heel uses the virtual back face and the height of the stability figures, but the
            // surcharge start of the member design, point 11.
            EarthPressureFigure(drw, d, n, ref[11], true, {g.xh, g.H1 / 3}, p.Ph, p.Pv);
        });
    }

    const double xs = g.t + g.tb / 2;  // the shear section of the heel
    regionFigure(FigureFileName("Kakatos_Wei"), [&](CDxfOutDrw& drw) {
        drw.DrawLine(xs, 0, xs, g.tb);
        label(drw, xs, 0, g.xh, g.tb);
    });
    regionFigure(FigureFileName("Kakatos_Dosya"), [&](CDxfOutDrw& drw) {
        drw.DrawLine(xs, g.tb, xs, g.H1);
        soil(drw, xs);
    });
    for (int c = 0; c < 2; ++c) {
        regionFigure(FigureFileName("Kakatos_Dosya_Lw", c + 1), [&](CDxfOutDrw& drw) {
            const double level = ref[c == 0 ? 8 : 9].y;
            drw.DrawLine(xs, g.tb, xs, level);
            // Here the region is labelled even when the water does not rise above the base, unlike
            // in the two other water series of the heel side.
            soilBelowWater(drw, c, xs, true);
        });
    }

    // Without a toe the figures below are neither written nor counted as failures, so the result
    // does not mention them.
    if (!g.hasToe)
        return;
    regionFigure(FigureFileName("Tumasakim_Wei"), [&](CDxfOutDrw& drw) {
        drw.DrawLine(0, 0, 0, g.tb);
        label(drw, -g.b3, 0, 0, g.tb);
    });
    for (int c = 0; c < 2; ++c) {
        const double level = c == 0 ? s.frontWaterNormal : s.frontWaterSeismic;
        // These files count from 0. The digit has to be part of the base name, because
        // FigureFileName would turn a number 0 into "Tumasakim_Suiju.dxf" instead of
        // "Tumasakim_Suiju0.dxf".
        regionFigure(FigureFileName("Tumasakim_Suiju" + std::to_string(c)), [&](CDxfOutDrw& drw) {
            // Water that does not stand above the toe leaves just the outline. The file is still
            // saved, so the number of figures does not depend on the water level.
            if (level <= g.tb)
                return;
            drw.DrawLine(0, level, -g.b3, level);
            drw.DrawLine(-g.b3, level, -g.b3, g.tb);
            label(drw, -g.b3, g.tb, 0, level);
        });
    }
    const double xt = -g.tb / 2;  // the shear section of the toe
    regionFigure(FigureFileName("Tumasakis_Wei"), [&](CDxfOutDrw& drw) {
        drw.DrawLine(xt, 0, xt, g.tb);
        label(drw, -g.b3, 0, xt, g.tb);
    });
    for (int c = 0; c < 2; ++c) {
        const double level = c == 0 ? s.frontWaterNormal : s.frontWaterSeismic;
        regionFigure(FigureFileName("Tumasakis_Suiju" + std::to_string(c)), [&](CDxfOutDrw& drw) {
            if (level <= g.tb)
                return;
            drw.DrawLine(xt, level, -g.b3, level);
            drw.DrawLine(-g.b3, level, -g.b3, g.tb);
            drw.DrawLine(xt, g.tb, xt, level);
            // Carries the water surface on from the section to the wall face. The labelled region
            // still ends at xt, as only the water beyond the section belongs to it.
            drw.DrawLine(xt, level, 0, level);
            label(drw, -g.b3, g.tb, xt, level);
        });
    }
}

// ---- U-type ----

struct UGeometry {
    // Origin at the lower left outer corner; x runs to W and y to A at the wall tops. The cover Hs
    // lies above A and is not part of it.
    double A, tb, W, t, Hs;
    explicit UGeometry(const UShapeRecord& s)
        : A(s.totalHeight), tb(s.baseThickness), W(s.baseWidth), t(s.wallThickness), Hs(s.earthCover)
    {
    }
};

void BodyU(CDxfOutDrw& drw, const DesignData& d)
{
    const UShapeRecord& s = d.uShape;
    const UGeometry g(s);
    const auto p = UPoints(s);
    // Its box on the page is bounded by its height: texts large against the drawing keep them legible there, and
    // labels as high as the dimension digits print all its texts at one height.
    drw.SetDimTextHeight(drw.DimTextHeight() * 1.5);
    // Has to follow the line above: the label height is read back from the dimension height after
    // that has been enlarged.
    drw.SetTextHeight(drw.DimTextHeight());
    drw.SetArrowWidth(drw.ArrowWidth() * 1.5);
    drw.SetArrowLength(drw.ArrowLength() * 1.5);
    const double H = drw.DimTextHeight(), h = drw.TextHeight();
    const double row = 3 * H;  // spacing of dimension rows

    const auto outline = UOutline(s);
    drw.DrawPolyline(outline.data(), static_cast<int>(outline.size()), 1);
    // The frame axis in centre lines: down the left wall, along the middle of the slab and up the
    // right wall.
    drw.DrawLine(p[8].x, p[8].y, p[9].x, p[9].y, kDxfLineStyleCentre);
    drw.DrawLine(p[9].x, p[9].y, p[10].x, p[10].y, kDxfLineStyleCentre);
    drw.DrawLine(p[10].x, p[10].y, p[11].x, p[11].y, kDxfLineStyleCentre);
    // The ground on either side: up from the wall's outer top corner by the cover, then outwards
    // by three wall thicknesses. Without cover the upright has no length and the ground starts at
    // the wall top.
    drw.DrawLine(p[1].x, p[1].y, p[15].x, p[15].y);
    drw.DrawLine(p[15].x, p[15].y, p[16].x, p[16].y);
    drw.DrawLine(p[6].x, p[6].y, p[17].x, p[17].y);
    drw.DrawLine(p[17].x, p[17].y, p[18].x, p[18].y);

    // Left: wall and slab, the frame height, the whole height with the cover.
    drw.DrawValueDimension(0, 0, 0, g.tb, row, s.baseThickness, kDimFormat, DimensionSide::Left);
    drw.DrawValueDimension(0, g.tb, 0, g.A, row, s.wallHeight, kDimFormat, DimensionSide::Left);
    // The frame height counts from the slab axis, hence the start at tb / 2 rather than at the
    // underside.
    drw.DrawValueDimension(0, g.tb / 2, 0, g.A, 2 * row, s.frameHeight, kDimFormat, DimensionSide::Left);
    drw.DrawValueDimension(0, 0, 0, g.A, 3 * row, s.totalHeight, kDimFormat, DimensionSide::Left);
    if (s.earthCover > 0)
        drw.DrawValueDimension(0, g.A, 0, g.A + g.Hs, 3 * row, s.earthCover, kDimFormat, DimensionSide::Left);

    // Below: walls and clear width, then the base width; above: the frame span.
    drw.DrawValueDimension(0, 0, g.t, 0, row, s.wallThickness, kDimFormat, DimensionSide::Below);
    drw.DrawValueDimension(g.t, 0, g.W - g.t, 0, row, g.W - 2 * g.t, kDimFormat, DimensionSide::Below);
    drw.DrawValueDimension(g.W - g.t, 0, g.W, 0, row, s.wallThickness, kDimFormat, DimensionSide::Below);
    drw.DrawValueDimension(0, 0, g.W, 0, 2 * row, s.baseWidth, kDimFormat, DimensionSide::Below);
    // Measured from the wall tops, so the cover is added to the offset to lift the row above the
    // ground lines.
    drw.DrawValueDimension(p[8].x, p[8].y, p[11].x, p[11].y, g.Hs + row, s.frameSpan, kDimFormat, DimensionSide::Above);

    // Right: the outer water levels, each its own row, mark and label outside the rows.
    const bool outerEqual = IsEqual(s.frameBackWaterNormal, s.frameBackWaterSeismic);
    // The normal level uses the first row and the seismic one the second, so a third row spacing
    // puts the marks outside both.
    const double markX = g.W + 3 * row;
    const bool outerBoth = s.frameBackWaterNormal > 0 && s.frameBackWaterSeismic > 0 && !outerEqual;
    // Two sets of levels are in play: the frame levels, printed from the slab axis, decide which
    // rows exist, while the backWater levels are the heights drawn. Closeness on the page is
    // therefore judged by the latter.
    const bool outerClose = outerBoth && std::fabs(s.backWaterNormal - s.backWaterSeismic) < 1.5 * h;
    const double seismicMarkX = markX + (outerClose ? 2.5 * h : 0.0);
    // Two dimensions on one line, from the slab axis up to the water and from the water up to the
    // wall top. x is passed separately because the mark may be shifted while the row is not.
    auto outer = [&](double level, double frameLevel, double fromTop, double offset, double x) {
        drw.DrawValueDimension(g.W, g.tb / 2, g.W, level, offset, frameLevel, kDimFormat, DimensionSide::Right);
        drw.DrawValueDimension(g.W, level, g.W, g.A, offset, fromTop, kDimFormat, DimensionSide::Right);
        drw.DrawLevelMark(x, level, h, h);
    };
    if (s.frameBackWaterNormal > 0) {
        outer(s.backWaterNormal, s.frameBackWaterNormal, s.backWaterFromTopNormal, row, markX);
        // With two levels, the lower one has its label under its line and the higher one above, so
        // the texts move apart. Should the drawn heights be equal, the seismic label goes below,
        // by the <= in its own call.
        WaterLabel(drw, markX, s.backWaterNormal, "常時外水位", false,
                   outerBoth && s.backWaterNormal < s.backWaterSeismic);
        // One mark carries both names here: normal above the line, seismic below it.
        if (outerEqual)
            WaterLabel(drw, markX, s.backWaterNormal, "地震時外水位", false, true);
    }
    if (s.frameBackWaterSeismic > 0 && !outerEqual) {
        outer(s.backWaterSeismic, s.frameBackWaterSeismic, s.backWaterFromTopSeismic, 2 * row, seismicMarkX);
        WaterLabel(drw, seismicMarkX, s.backWaterSeismic, "地震時外水位", false,
                   outerBoth && s.backWaterSeismic <= s.backWaterNormal);
    }

    // Inner water: a line across the channel, its mark, label and dimension from the top of the slab.
    const bool innerEqual = IsEqual(s.innerWaterNormal, s.innerWaterSeismic);
    // Near the left wall, at 15 % of the clear width; the dimensions of the inner water stand at
    // the right wall.
    const double innerMarkX = g.t + (g.W - 2 * g.t) * 0.15;
    const bool innerBoth = s.innerWaterNormal > 0 && s.innerWaterSeismic > 0 && !innerEqual;
    // Two marks of nearly the same level stand side by side rather than on each other.
    const bool innerClose = innerBoth && std::fabs(s.innerWaterNormal - s.innerWaterSeismic) < 1.5 * h;
    // Inner levels count from the top of the slab, so tb is added for drawing while the dimension
    // prints the level itself. A level of 1.2 over a slab of 0.4 is drawn at y = 1.6.
    auto inner = [&](double level, double offset, bool labelBelow, const char* text) {
        const double y = level + g.tb;
        // The exact comparison works because level is the record's own value, passed through
        // unchanged. The two levels cannot be equal here, as innerClose requires them to differ,
        // so only the seismic mark moves.
        const double x = innerMarkX + (innerClose && level == s.innerWaterSeismic ? 2.5 * h : 0.0);
        drw.DrawLine(g.t, y, g.W - g.t, y);
        drw.DrawLevelMark(x, y, h, h);
        WaterLabel(drw, x, y, text, false, labelBelow);
        drw.DrawValueDimension(g.W - g.t, g.tb, g.W - g.t, y, offset, level, kDimFormat, DimensionSide::Left);
    };
    if (s.innerWaterNormal > 0)
        inner(s.innerWaterNormal, row, innerBoth && s.innerWaterNormal < s.innerWaterSeismic,
              innerEqual ? "常時･地震時内水位" : "常時内水位");
    if (s.innerWaterSeismic > 0 && !innerEqual)
        inner(s.innerWaterSeismic, 2 * row, innerBoth && s.innerWaterSeismic < s.innerWaterNormal, "地震時内水位");

    // The normal surcharge alone decides whether arrows appear. They cover both ground lines, from
    // their outer end to the wall on the left and from the wall outwards on the right.
    if (d.spec.surchargeNormal > 1e-9) {
        SurchargeArrows(drw, p[16], p[15].x, g.tb);
        SurchargeArrows(drw, p[17], p[18].x, g.tb);
    }
}

// The order must match the columns of the names table in WriteU, which casts its column index to
// this type; a change here would save a diagram under another one's name.
enum class Force { M, S, N };

// Draws one force along the frame: the axis, then for each member the values set off at right
// angles to it, and finally the printed values, one for the slab and two for each wall.
void SectionForces(CDxfOutDrw& drw, const DesignData& d, const FrameResultRecord& fr, Force force)
{
    const UShapeRecord& s = d.uShape;
    const UGeometry g(s);
    const auto p = UPoints(s);
    auto value = [&](int slot, int i) {
        return force == Force::M ? fr.M[slot][i] : force == Force::S ? fr.S[slot][i] : fr.N[slot][i];
    };
    auto count = [&](int slot) { return fr.pointCount[slot]; };
    const UnitStrings units = Units(d);
    const std::string unit = " " + (force == Force::M ? units.moment.plain : units.force.plain);
    auto valueText = [&](double v) { return RoundedText(d, v) + unit; };
    using enum FrameResultRecord::Member;
    // The largest amount over all three members gives one common scale, so the diagrams of walls
    // and slab can be compared with each other.
    double largest = 0;
    for (int slot = LeftWall; slot <= RightWall; ++slot) {
        for (int i = 0; i < count(slot); ++i)
            largest = std::max(largest, std::fabs(value(slot, i)));
    }
    // The largest value is drawn tb long. With tb = 0.4 and a largest value of 20, a value of 10
    // is set off by 0.2.
    const double scale = SafeDiv(g.tb, largest);
    // The diagrams' boxes on the page are bounded by their height: values a little larger keep them legible there.
    drw.SetTextHeight(drw.TextHeight() * 1.25);

    // Depends on the geometry alone, so the M, S and N figures of a design get the same area: 3 tb
    // beyond the wall axes, tb above the walls and 2 tb below the slab axis.
    drw.SetArea(g.t / 2 - 3 * g.tb, g.A + g.tb, g.W - g.t / 2 + 3 * g.tb, g.tb / 2 - 2 * g.tb);
    drw.DrawLine(p[8].x, p[8].y, p[9].x, p[9].y);
    drw.DrawLine(p[9].x, p[9].y, p[10].x, p[10].y);
    drw.DrawLine(p[10].x, p[10].y, p[11].x, p[11].y);

    // Member 1 runs up the left wall from the slab axis, member 2 along the slab, member 3 up the right wall.
    struct Member {
        DxfPoint start, along, normal;
    };
    // Indexed by slot, so the order must be left wall, slab, right wall. The normals make positive
    // values point into the channel on both walls and upwards on the slab. A station 1.0 along the
    // left wall lies at y = tb / 2 + 1.0, and its value is set off to the right.
    const Member members[3] = {{p[9], {0, 1}, {1, 0}}, {p[9], {1, 0}, {0, 1}}, {p[10], {0, 1}, {-1, 0}}};
    for (int slot = LeftWall; slot <= RightWall; ++slot) {
        // A member without stations is skipped; front() and back() below need at least one point.
        const int n = count(slot);
        if (n < 1)
            continue;
        const Member& m = members[slot];
        std::vector<DxfPoint> axis(static_cast<std::size_t>(n)), curve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            const double x = fr.x[slot][i];
            const double v = scale * value(slot, i);
            axis[static_cast<std::size_t>(i)] = {m.start.x + m.along.x * x, m.start.y + m.along.y * x};
            curve[static_cast<std::size_t>(i)] = {axis[static_cast<std::size_t>(i)].x + m.normal.x * v,
                                                  axis[static_cast<std::size_t>(i)].y + m.normal.y * v};
        }
        // The curve joins the values only; the two lines after it tie its ends back to the
        // member's axis.
        drw.DrawPolyline(curve.data(), n, 0);
        drw.DrawLine(axis.front().x, axis.front().y, curve.front().x, curve.front().y);
        drw.DrawLine(axis.back().x, axis.back().y, curve.back().x, curve.back().y);

        if (slot == BaseSlab) {
            // The slab's extreme: the peak between its ends (the centre moment) when the diagram has one, else
            // the largest value.
            int top = -1, bottom = -1, biggest = 0;
            // top and bottom look at the stations between the ends and stay -1 when there are
            // none, while biggest takes in the ends as well.
            for (int i = 0; i < n; ++i) {
                if (std::fabs(value(slot, i)) > std::fabs(value(slot, biggest)))
                    biggest = i;
                if (i == 0 || i == n - 1)
                    continue;
                if (top < 0 || value(slot, i) > value(slot, top))
                    top = i;
                if (bottom < 0 || value(slot, i) < value(slot, bottom))
                    bottom = i;
            }
            // A peak must rise above both ends, or a trough fall below both, to be chosen; the
            // peak is tried first. With ends of -10 and a centre of 5 the centre is labelled
            // although -10 is larger in amount. A level diagram has neither, and its first station
            // is taken.
            const double ends[2] = {value(slot, 0), value(slot, n - 1)};
            int extreme = biggest;
            if (top > 0 && value(slot, top) > std::max(ends[0], ends[1]) + 1e-9)
                extreme = top;
            else if (bottom > 0 && value(slot, bottom) < std::min(ends[0], ends[1]) - 1e-9)
                extreme = bottom;
            const double v = value(slot, extreme);
            const DxfPoint at = curve[static_cast<std::size_t>(extreme)];
            const double gap = drw.TextHeight() / 4;
            // The text stands on the side away from the axis: above the curve for a positive
            // value, below it otherwise.
            drw.DrawAnchoredLabel(at.x, v > 0 ? at.y + gap : at.y - gap, valueText(v),
                                  v > 0 ? TextAnchor::BottomCentre : TextAnchor::TopCentre);
            continue;
        }
        // Wall values at the foot (first station) and the top (last), outside the wall on the far side.
        const bool left = slot == LeftWall;
        for (const int i : {0, n - 1}) {
            const DxfPoint a = axis[static_cast<std::size_t>(i)], c = curve[static_cast<std::size_t>(i)];
            const double gap = drw.TextHeight() / 4;
            // Measured from the axis or the curve, whichever lies further out, so the text clears
            // the diagram for either sign of the value.
            const double x = left ? std::min(a.x, c.x) - gap : std::max(a.x, c.x) + gap;
            const bool top = i == n - 1;
            // At the wall top the text hangs down from the station and at the foot it rises from
            // it, which keeps both within the height of the wall.
            const TextAnchor anchor = left ? (top ? TextAnchor::TopRight : TextAnchor::BottomRight)
                                           : (top ? TextAnchor::TopLeft : TextAnchor::BottomLeft);
            drw.DrawAnchoredLabel(x, a.y, valueText(value(slot, i)), anchor);
        }
    }
}

void WriteU(Series& series, const DesignData& d, const CalcResults& r)
{
    series.Figure(FigureFileName("Kutai_U"), [&](CDxfOutDrw& drw) { BodyU(drw, d); });
    // Rows follow the index into frameResults and columns the order of Force, so both orders must
    // be kept.
    const char* names[2][3] = {{"Danmen_M", "Danmen_S", "Danmen_N"}, {"Danmen_MJ", "Danmen_SJ", "Danmen_NJ"}};
    for (int c = 0; c < 2; ++c) {
        for (int f = 0; f < 3; ++f) {
            series.Figure(FigureFileName(names[c][f]), [&](CDxfOutDrw& drw) {
                SectionForces(drw, d, r.frameResults[static_cast<std::size_t>(c)], static_cast<Force>(f));
            });
        }
    }
}

}  // namespace

// A number below 1 means a figure without one: "Kutai_L" gives "Kutai_L.dxf", while "Antei_Doatu"
// with 3 gives "Antei_Doatu3.dxf".
std::string FigureFileName(const std::string& baseName, int number)
{
    return number < 1 ? baseName + ".dxf" : baseName + std::to_string(number) + ".dxf";
}

// An empty string means that nothing failed. Otherwise a heading is followed by one line per
// failure, made up in Series::Figure of the file name and the writer's error.
std::string FigureSetResult::Message() const
{
    if (failures.empty())
        return {};
    std::string text = "次の図を出力できませんでした。";
    for (const auto& f : failures)
        text += "\n" + f;
    return text;
}

// Nine corners, clockwise from the foot of the wall's front face, the first not repeated at the
// end. Without a toe the count stays the same and the toe corners fall onto the wall face.
std::array<DxfPoint, 9> LOutline(const LShapeRecord& s)
{
    const double H1 = s.totalHeight, tb = s.baseThickness, t = s.wallThickness, b3 = s.toeLength;
    const double xh = t + s.heelLength;
    return {{{0, 0}, {-b3, 0}, {-b3, tb}, {0, tb}, {0, H1}, {t, H1}, {t, tb}, {xh, tb}, {xh, 0}}};
}

// Callers pick these points by index, so the order is fixed: 0 to 5 corners, 6 and 7 front water,
// 8 and 9 back water, 10 and 11 the surcharge starts for stability and member design.
std::array<DxfPoint, 12> LRefPoints(const LShapeRecord& s, const ConditionRecord& c)
{
    const double H1 = s.totalHeight, tb = s.baseThickness, t = s.wallThickness;
    const double xh = t + s.heelLength;
    // Any code other than the two named ones starts the load at the wall's front edge.
    auto start = [&](std::int32_t code) {
        return code == kLoadFromHeelEnd    ? DxfPoint{xh, H1}
               : code == kLoadFromWallBack ? DxfPoint{t, H1}
                                           : DxfPoint{0, H1};
    };
    // Back water above the base begins at the wall back; at or below the top of the base it begins
    // at the heel end. With tb = 0.4 a level of exactly 0.4 still takes the heel end.
    return {{{0, 0},
             {0, H1},
             {t, H1},
             {t, tb},
             {xh, tb},
             {xh, 0},
             {0, s.frontWaterNormal},
             {0, s.frontWaterSeismic},
             {s.backWaterNormal > tb ? t : xh, s.backWaterNormal},
             {s.backWaterSeismic > tb ? t : xh, s.backWaterSeismic},
             start(c.lStabilityLoadStart),
             start(c.lMemberLoadStart)}};
}

std::vector<DxfPoint> UOutline(const UShapeRecord& s)
{
    const auto p = UPoints(s);
    // The haunch is limited to half the clear width and to the wall height, so the two triangles
    // cannot cross or rise above the walls. With W = 1.6 and t = 0.4 a haunch of 0.5 is cut to 0.4
    // if the wall is higher than that.
    const double hh = std::min({s.haunch, s.baseWidth / 2 - s.wallThickness, s.totalHeight - s.baseThickness});
    // Without a usable haunch the first eight points of UPoints are the outline as they stand.
    // This also covers a negative limit from a wall or clear width that is not positive.
    if (!(hh > 1e-9))
        return {p.begin(), p.begin() + 8};
    // The haunches: triangles of legs hh in the two inner corners.
    return {
        p[0], p[1], p[2], {p[3].x, p[3].y + hh}, {p[3].x + hh, p[3].y}, {p[4].x - hh, p[4].y}, {p[4].x, p[4].y + hh},
        p[5], p[6], p[7]};
}

// Used by index, so new points belong at the end: 0 to 7 outline, 8 to 11 frame axis, 12 to 14
// water levels, 15 to 18 ground. Outer water counts from the underside, inner water from the top
// of the slab.
std::array<DxfPoint, 19> UPoints(const UShapeRecord& s)
{
    const double A = s.totalHeight, tb = s.baseThickness, W = s.baseWidth, t = s.wallThickness, Hs = s.earthCover;
    return {{{0, 0},
             {0, A},
             {t, A},
             {t, tb},
             {W - t, tb},
             {W - t, A},
             {W, A},
             {W, 0},
             {t / 2, A},
             {t / 2, tb / 2},
             {W - t / 2, tb / 2},
             {W - t / 2, A},
             {W, s.backWaterNormal},
             {t, s.innerWaterNormal + tb},
             {W - t, s.innerWaterNormal + tb},
             {0, A + Hs},
             {-3 * t, A + Hs},
             {W, A + Hs},
             {W + 3 * t, A + Hs}}};
}

void ScaleFigureSizes(CDxfOutDrw& drw, const DesignData& design)
{
    // The default sizes fit a U-type 3 m high or an L-type 2 m high; an L-type of 5 m gets them
    // 2.5 times as large. The factor multiplies the current sizes, so it must be applied once
    // after each Create.
    const double f = IsUType(design) ? design.uShape.totalHeight / 3 : 0.5 * design.lShape.totalHeight;
    drw.SetTextHeight(drw.TextHeight() * f);
    drw.SetDimTextHeight(drw.DimTextHeight() * f);
    drw.SetDimTextGap(drw.DimTextGap() * f);
    drw.SetArrowWidth(drw.ArrowWidth() * f);
    drw.SetArrowLength(drw.ArrowLength() * f);
}

// The Series lives for this call alone and its result is returned by value, so nothing in it
// refers to the design afterwards. texts may be null; otherwise it gains one entry per saved
// figure, in drawing order.
FigureSetResult WriteLFigures(const std::string& folder, const DesignData& design, const CalcResults& results,
                              FigureTexts* texts)
{
    Series series(FolderWithSeparator(folder), design, texts);
    WriteL(series, design, results);
    return series.Result();
}

FigureSetResult WriteUFigures(const std::string& folder, const DesignData& design, const CalcResults& results,
                              FigureTexts* texts)
{
    Series series(FolderWithSeparator(folder), design, texts);
    WriteU(series, design, results);
    return series.Result();
}

// Same figures without collecting their texts.
FigureSetResult WriteLFigures(const std::string& folder, const DesignData& design, const CalcResults& results)
{
    return WriteLFigures(folder, design, results, nullptr);
}

FigureSetResult WriteUFigures(const std::string& folder, const DesignData& design, const CalcResults& results)
{
    return WriteUFigures(folder, design, results, nullptr);
}

}  // namespace ambo
