// SPDX-License-Identifier: MIT
// Sections that the L-type stability chapters and the member chapters both write.
#include "core/report/ltype_report_parts.h"

#include <algorithm>
#include <cmath>

#include "core/numeric/numeric.h"

namespace ambo {

// Prints the calculation sections that several report chapters share: force, weight and soil
// tables, water pressure, earth pressure and uplift. The functions draw through one ReportLines,
// whose f holds a single table at a time: BeginTable clears it, rules and cells are set in memory,
// and WriteTable sends it out, while text lines go out through w. Pressures, forces, moments and
// centroids arrive already calculated; the code here prints them beside the formula and its
// inputs. A formula text, its arguments and the calculation that filled the records therefore have
// to change together.
double BackWater(const DesignData& d, LoadCondition c)
{
    return c == Seismic ? d.lShape.backWaterSeismic : d.lShape.backWaterNormal;
}

// Like BackWater, gives the normal level for every condition other than Seismic.
double FrontWater(const DesignData& d, LoadCondition c)
{
    return c == Seismic ? d.lShape.frontWaterSeismic : d.lShape.frontWaterNormal;
}

namespace {

// The padding puts the total under the volume of the rows above. Their "%6.3lf×%6.3lf = " takes 6
// + 2 + 6 + 3 = 17 half-width columns, and this text has 6 blanks, one full-width blank and 9
// blanks, also 17. A change to either format needs the other one changed too.
const char* const kSumArea = "      　         %6.3lf";

}  // namespace

// Leaves the table open: the caller fills the cells from row 2 on and then calls WriteTable. rows
// is the height of the whole table, so it includes the two header rows.
void BeginForceTable(ReportLines& w, int rows)
{
    CLumoFile& f = w.f;
    f.BeginTable({20, 10, 10, 9, 9, 9, 9}, 7, rows);
    DrawAllVertical(f, 7);
    // Rule 1 is the lower edge of row 0, and the end column is exclusive, so this draws under
    // columns 3 to 6 only. Columns 1 and 2 get no line here between a heading and its unit.
    f.DrawHorizontalRule(1, 3, 7);
    DrawRowsFrom(f, 2, rows);
    // A last row of 1 makes the cell span rows 0 and 1; -1 means no span in that direction.
    f.SetCell(0, 0, "区分", AlignCentre, -1, 1);
    f.SetCell(1, 0, "鉛直力", AlignCentre);
    f.SetCell(2, 0, "水平力", AlignCentre);
    // The last column is inclusive: from 3 to 4 gives a span of two columns, over the x and y
    // arms.
    f.SetCell(3, 0, "アーム長", AlignCentre, 4, -1);
    f.SetCell(5, 0, "モーメント(" + w.u.moment.text + ")", AlignCentre, 6, -1);
    f.SetCell(1, 1, "V@_{i}(" + w.u.force.text + ")", AlignCentre);
    f.SetCell(2, 1, "H@_{i}(" + w.u.force.text + ")", AlignCentre);
    f.SetCell(3, 1, "x@_{i}(m)", AlignCentre);
    f.SetCell(4, 1, "y@_{i}(m)", AlignCentre);
    f.SetCell(5, 1, "V@_{i}･x@_{i}", AlignCentre);
    f.SetCell(6, 1, "H@_{i}･y@_{i}", AlignCentre);
}

// Prints the rows as given and adds nothing up, so sum must already hold the totals. seismicMoment
// changes only the heading of the last column; weightY must come with the coefficient already
// multiplied in when it is set.
void WriteWeightElementTable(ReportLines& w, const ElementRow* rows, int n, const ElementRow& sum, bool withY,
                             bool seismicMoment)
{
    CLumoFile& f = w.f;
    const int columns = withY ? 7 : 5;
    // Two header rows, n elements and the sum. With n = 4 the table has 7 rows: elements in rows 2
    // to 5 and the sum in row 6.
    const int tableRows = n + 3;
    if (withY) {
        f.BeginTable({6, 24, 10, 9, 9, 11, 11}, columns, tableRows);
    } else {
        f.BeginTable({6, 24, 10, 9, 11}, columns, tableRows);
    }
    DrawAllVertical(f, columns);
    // Without y each top heading stands over a single column, so there is no group of columns to
    // separate from its heading.
    if (withY) {
        f.DrawHorizontalRule(1, 3, 7);
    }
    DrawRowsFrom(f, 2, tableRows);
    const std::string moment = "モーメント(" + w.u.moment.text + ")";
    f.SetCell(0, 0, "要素", AlignCentre, -1, 1);
    f.SetCell(1, 0, "要素の体積", AlignCentre);
    f.SetCell(2, 0, "重量", AlignCentre);
    f.SetCell(1, 1, "V@_{i}(m@^{3})", AlignCentre);
    f.SetCell(2, 1, "W@_{i}(" + w.u.force.text + ")", AlignCentre);
    if (withY) {
        f.SetCell(3, 0, "アーム長", AlignCentre, 4, -1);
        f.SetCell(5, 0, moment, AlignCentre, 6, -1);
        f.SetCell(3, 1, "x@_{i}(m)", AlignCentre);
        f.SetCell(4, 1, "y@_{i}(m)", AlignCentre);
        f.SetCell(5, 1, "W@_{i}･x@_{i}", AlignCentre);
        f.SetCell(6, 1, seismicMoment ? "K@_{h}･W@_{i}･y@_{i}" : "W@_{i}･y@_{i}", AlignCentre);
    } else {
        f.SetCell(3, 0, "アーム長", AlignCentre);
        f.SetCell(4, 0, moment, AlignCentre);
        f.SetCell(3, 1, "x@_{i}(m)", AlignCentre);
        f.SetCell(4, 1, "W@_{i}･x@_{i}", AlignCentre);
    }
    // The loop runs one step past the elements on purpose: at i == n it takes sum, so rows[n] is
    // never read. With n = 0 only the sum row is written.
    for (int i = 0; i <= n; ++i) {
        const bool total = i == n;
        const ElementRow& r = total ? sum : rows[i];
        const int row = i + 2;
        f.SetCell(0, row, total ? "Σ" : FormatInt(i + 1), AlignLeft);
        // The sum has no pair of dimensions, so its a and b are not read and only the volume is
        // shown.
        f.SetCell(1, row,
                  total ? FormatReal(kSumArea, r.volume) : FormatReals("%6.3lf×%6.3lf = %6.3lf", r.a, r.b, r.volume),
                  AlignCentre);
        f.SetCell(2, row, w.Cell("%7F", r.weight), AlignCentre);
        if (withY) {
            // The arm cells of the sum row stay blank, because moments can be added but arms
            // cannot. The resulting position is a matter for the centroid line.
            if (!total) {
                f.SetCell(3, row, FormatReal("%6.3lf", r.x), AlignCentre);
                f.SetCell(4, row, FormatReal("%6.3lf", r.y), AlignCentre);
            }
            f.SetCell(5, row, w.Cell("%7F", r.weightX), AlignCentre);
            f.SetCell(6, row, w.Cell("%7F", r.weightY), AlignCentre);
        } else {
            if (!total) {
                f.SetCell(3, row, FormatReal("%6.3lf", r.x), AlignCentre);
            }
            f.SetCell(4, row, w.Cell("%7F", r.weightX), AlignCentre);
        }
    }
    f.WriteTable(kIndentItem);
}

ElementRow BackfillRow(const SoilWeightTable& s, SoilWeightTable::Row row, double length, double height)
{
    // The values are matched to ElementRow by position, so reordering its fields would silently
    // shift them. length and height are only the printed factors; the volume comes from the table
    // and is not multiplied here, so the caller must pass dimensions that belong to that row. The
    // 0 is the weight, which the backfill table does not print.
    return {length, height, s.volume[row], 0, s.x[row], s.y[row], s.volumeX[row], s.volumeY[row]};
}

// Handles exactly one element, which is why the height is fixed at four rows: two of headings, the
// element and its sum. There is no weight column, so the arms start one column further left than
// in the weight table.
void WriteBackfillElementTable(ReportLines& w, const ElementRow& r, bool withY)
{
    CLumoFile& f = w.f;
    const int columns = withY ? 6 : 4;
    if (withY) {
        f.BeginTable({6, 24, 9, 9, 11, 11}, columns, 4);
    } else {
        f.BeginTable({6, 24, 9, 11}, columns, 4);
    }
    DrawAllVertical(f, columns);
    if (withY) {
        // Draws under the grouped arm and moment headings, columns 2 to 5.
        f.DrawHorizontalRule(1, 2, 6);
    }
    DrawRowsFrom(f, 2, 4);
    f.SetCell(0, 0, "要素", AlignCentre, -1, 1);
    f.SetCell(1, 0, "要素の体積", AlignCentre);
    f.SetCell(1, 1, "V@_{i}(m@^{3})", AlignCentre);
    if (withY) {
        f.SetCell(2, 0, "アーム長", AlignCentre, 3, -1);
        f.SetCell(4, 0, "モーメント", AlignCentre, 5, -1);
        f.SetCell(2, 1, "x@_{i}(m)", AlignCentre);
        f.SetCell(3, 1, "y@_{i}(m)", AlignCentre);
        f.SetCell(4, 1, "V@_{i}･x@_{i}", AlignCentre);
        f.SetCell(5, 1, "V@_{i}･y@_{i}", AlignCentre);
    } else {
        f.SetCell(2, 0, "アーム長", AlignCentre);
        f.SetCell(3, 0, "モーメント", AlignCentre);
        f.SetCell(2, 1, "x@_{i}(m)", AlignCentre);
        f.SetCell(3, 1, "V@_{i}･x@_{i}", AlignCentre);
    }
    // Both passes read the same r: with one element the sum equals it, and only the label, the
    // factors and the arms differ.
    for (int row = 2; row < 4; ++row) {
        const bool total = row == 3;
        f.SetCell(0, row, total ? "Σ" : "1", AlignLeft);
        f.SetCell(1, row,
                  total ? FormatReal(kSumArea, r.volume) : FormatReals("%6.3lf×%6.3lf = %6.3lf", r.a, r.b, r.volume),
                  AlignCentre);
        if (!total) {
            f.SetCell(2, row, FormatReal("%6.3lf", r.x), AlignCentre);
            if (withY) {
                f.SetCell(3, row, FormatReal("%6.3lf", r.y), AlignCentre);
            }
        }
        // The y arm takes column 3 when it is shown, which moves the first moment to column 4.
        f.SetCell(withY ? 4 : 3, row, w.Cell("%7F", r.weightX), AlignCentre);
        if (withY) {
            f.SetCell(5, row, w.Cell("%7F", r.weightY), AlignCentre);
        }
    }
    f.WriteTable(kIndentItem);
}

// The centroid is printed as passed and no division takes place here, so a zero sum has to be
// dealt with by the caller. axis and quantity are each used twice, in the order the formula names
// them.
void WriteCentroidLine(ReportLines& w, const char* axis, const char* quantity, double sumMoment, double sum,
                       double centroid)
{
    w.Text(kIndentDetail, "%s = Σ(%s@_{i}・%s@_{i}) / Σ%s@_{i} = %7F / %7F = %6.3lf m", axis, quantity, axis, quantity,
           sumMoment, sum, centroid);
}

// Shows the three soil rows that come before Sum in the table's row order. The height of 5 is two
// header rows plus these three.
void WriteVolumeTable(ReportLines& w, const SoilWeightTable& soil)
{
    CLumoFile& f = w.f;
    f.BeginTable({12, 12, 10, 10}, 4, 5);
    DrawAllVertical(f, 4);
    f.DrawHorizontalRule(1, 2, 4);
    DrawRowsFrom(f, 2, 5);
    f.SetCell(1, 0, "体積", AlignCentre);
    f.SetCell(2, 0, "重心位置", AlignCentre, 3, -1);
    f.SetCell(1, 1, "V(m@^{3})", AlignCentre);
    f.SetCell(2, 1, "x(m)", AlignCentre);
    f.SetCell(3, 1, "y(m)", AlignCentre);
    // The labels are matched to the rows by index: whole, below water, above water. A further row
    // before Sum would need its own label, since the array would otherwise hold a null pointer
    // there, and also a taller table, as SetCell ignores rows outside it.
    const char* labels[SoilWeightTable::Sum] = {"全　　体", "水位以下", "水位以上"};
    for (int i = 0; i < SoilWeightTable::Sum; ++i) {
        f.SetCell(0, i + 2, labels[i], AlignLeft);
        f.SetCell(1, i + 2, FormatReal("%6.3lf", soil.volume[i]), AlignCentre);
        f.SetCell(2, i + 2, FormatReal("%6.3lf", soil.x[i]), AlignCentre);
        f.SetCell(3, i + 2, FormatReal("%6.3lf", soil.y[i]), AlignCentre);
    }
    f.WriteTable(kIndentItem);
}

// Explains the subtraction in words and formulas, then shows the stored results; nothing is
// subtracted here. By the formulas, V1 = 10 at x1 = 2.0 less V2 = 4 at x2 = 1.25 leaves V3 = 6 at
// x3 = (20 - 5) / 6 = 2.5.
void WriteAboveWaterVolume(ReportLines& w, const SoilWeightTable& soil)
{
    w.Plain(kIndentItem, "水位以上の土砂体積は、全体の体積から水位下の体積を差し引いて求める。");
    w.Plain(kIndentDetail, "V@_{3} = V@_{1} - V@_{2}");
    w.Plain(kIndentDetail, "x@_{3} = (V@_{1}・x@_{1} - V@_{2}・x@_{2}) / V@_{3}");
    w.Plain(kIndentDetail, "y@_{3} = (V@_{1}・y@_{1} - V@_{2}・y@_{2}) / V@_{3}");
    w.Plain(kIndentDetail, "ここに、");
    w.Plain(kIndentDetail, "　　V@_{1},V@_{2},V@_{3} : 全体、水位以下及び水位以上の土砂体積 (m@^{3})");
    w.Plain(kIndentDetail, "　　x@_{1},x@_{2},x@_{3} : 全体、水位以下及び水位以上の重心位置 (m)");
    w.Plain(kIndentDetail, "　　y@_{1},y@_{2},y@_{3} : 　　　　　　　〃");
    w.Plain(kIndentItem, "水位以上の土砂体積");
    // Subscripts 1, 2 and 3 in the text above are the rows of this table from top to bottom, so
    // the two orders must stay the same.
    WriteVolumeTable(w, soil);
}

void WriteBelowWater(ReportLines& w, const LCase& k, const SoilWeightTable& s, double length, const char* item3,
                     const char* item4, const char* figure, bool withY)
{
    const DesignData& d = w.c.design;
    const double bw = BackWater(d, k.cond);
    w.Plain(kIndentSection, item3);
    w.Text(kIndentItem, "背面水位　%.3lf m", bw);
    // The condition is used as a number, so the figure file that is picked depends on the order of
    // the LoadCondition values.
    w.FramedFigure(FigureFileName(figure, k.cond + 1), 6, 15);
    w.Plain(kIndentItem, "水位以下の背面土砂の体積と重心位置");
    // The backfill is counted from the top of the base, so the base thickness comes off the water
    // level. A level of 2.5 with a base of 0.4 gives 2.1; a level of 0.3 lies inside the base and
    // gives 0 instead of -0.1. This is only the printed factor, and the stored volume has to
    // follow the same limit.
    const double height = std::fmax(0.0, bw - d.lShape.baseThickness);
    WriteBackfillElementTable(w, BackfillRow(s, SoilWeightTable::BelowWater, length, height), withY);
    w.Plain(kIndentSection, item4);
    WriteAboveWaterVolume(w, s);
}

namespace {

// Opens the frame that the weight and inertia summaries share and leaves headings, rows and
// WriteTable to them. Both rely on data starting in row 2 and the total standing in row n + 2.
void BeginSummaryTable(ReportLines& w, int n)
{
    CLumoFile& f = w.f;
    const int rows = n + 3;
    f.BeginTable({21, 26, 12, 13}, 4, rows);
    DrawAllVertical(f, 4);
    // -1, -1 means the full width. With n = 3 there are 6 rows: rule 2 closes the headings, and
    // rule 5 lies under row 4, the last data row, setting off the total in row 5.
    f.DrawHorizontalRule(2, -1, -1);
    f.DrawHorizontalRule(rows - 1, -1, -1);
}

}  // namespace

// The totals are passed in and not summed from the rows, so they must cover the same rows that are
// listed. Only the volume, weight and x fields of each row are read; the inertia fields may be
// left unset in value-initialised rows.
void WriteWeightSummary(ReportLines& w, const WeightSummaryRow* rows, int n, double totalWeight, double totalWeightX,
                        double centroid)
{
    CLumoFile& f = w.f;
    BeginSummaryTable(w, n);
    f.SetCell(1, 0, "体積×単重 = 重量", AlignCentre);
    f.SetCell(2, 0, "作用位置", AlignCentre);
    f.SetCell(3, 0, "モーメント", AlignCentre);
    f.SetCell(1, 1, "V(m@^{3})　γ(" + w.u.unitWeight.text + ")　W(" + w.u.force.text + ")", AlignCentre);
    f.SetCell(2, 1, "x(m)", AlignCentre);
    f.SetCell(3, 1, "W･x(" + w.u.moment.text + ")", AlignCentre);
    for (int i = 0; i < n; ++i) {
        const WeightSummaryRow& r = rows[i];
        f.SetCell(0, i + 2, r.label, AlignLeft);
        // FormatReals passes a conversion such as %6F on as it stands, so the template has to go
        // through w.Tpl first.
        f.SetCell(1, i + 2, FormatReals(w.Tpl("%6.3lf×%6F = %7F").c_str(), r.volume, r.unitWeight, r.weight),
                  AlignCentre);
        f.SetCell(2, i + 2, FormatReal("%6.3lf", r.x), AlignCentre);
        f.SetCell(3, i + 2, w.Cell("%7F", r.weightX), AlignCentre);
    }
    f.SetCell(0, n + 2, "合　　計", AlignCentre);
    f.SetCell(1, n + 2, w.Cell("%7F", totalWeight), AlignCentre);
    f.SetCell(2, n + 2, "---", AlignCentre);
    f.SetCell(3, n + 2, w.Cell("%7F", totalWeightX), AlignCentre);
    f.WriteTable(kIndentItem);
    w.Blank();
    w.Plain(kIndentItem, "作用位置");
    WriteCentroidLine(w, "x", "W", totalWeightX, totalWeight, centroid);
}

// Takes the same row type as the weight summary but reads weight, inertia, y and inertiaY. The
// totals again come from the caller.
void WriteInertiaSummary(ReportLines& w, const WeightSummaryRow* rows, int n, double totalInertia, double totalInertiaY,
                         double centroid)
{
    CLumoFile& f = w.f;
    BeginSummaryTable(w, n);
    f.SetCell(1, 0, "重量×震度 = 水平力", AlignCentre);
    f.SetCell(2, 0, "作用位置", AlignCentre);
    f.SetCell(3, 0, "モーメント", AlignCentre);
    f.SetCell(1, 1, "W(" + w.u.force.text + ")　 K@_{h}   H(" + w.u.force.text + ")", AlignCentre);
    f.SetCell(2, 1, "y(m)", AlignCentre);
    f.SetCell(3, 1, "H･y(" + w.u.moment.text + ")", AlignCentre);
    // One coefficient is printed for every row, so each r.inertia must have been calculated with
    // this same value or the printed product will not agree with its result.
    const double kh = w.c.design.spec.seismicCoefAir;
    for (int i = 0; i < n; ++i) {
        const WeightSummaryRow& r = rows[i];
        f.SetCell(0, i + 2, r.label, AlignLeft);
        f.SetCell(1, i + 2, FormatReals(w.Tpl("%7F×%.2lf = %7F").c_str(), r.weight, kh, r.inertia), AlignCentre);
        f.SetCell(2, i + 2, FormatReal("%6.3lf", r.y), AlignCentre);
        f.SetCell(3, i + 2, w.Cell("%7F", r.inertiaY), AlignCentre);
    }
    f.SetCell(0, n + 2, "合　　計", AlignCentre);
    f.SetCell(1, n + 2, w.Cell("%7F", totalInertia), AlignCentre);
    f.SetCell(2, n + 2, "---", AlignCentre);
    f.SetCell(3, n + 2, w.Cell("%7F", totalInertiaY), AlignCentre);
    f.WriteTable(kIndentItem);
    w.Blank();
    w.Plain(kIndentItem, "作用位置");
    WriteCentroidLine(w, "y", "H", totalInertiaY, totalInertia, centroid);
}

// Both sides run through the same three lines, and a side without water is still printed, with its
// depth as given. Pressure grows linearly with depth, so the force acts a third of the way up:
// with 9.8 and a depth of 3 m the formulas give an arm of 1 m and a force of 1/2×9.8×9 = 44.1.
void WriteWaterPressure(ReportLines& w, double backDepth, double frontDepth, const WaterPressureRecord& r)
{
    const double gw = w.c.design.spec.unitWeightWater;
    struct Side {
        const char* title;
        const char* name;
        int index;
        double depth, arm, force;
    };
    // Here 1 is the back and 2 the front. WriteUplift numbers the two levels the other way round,
    // so subscripts cannot be carried from one section to the other.
    const Side sides[2] = {{"背面側の水圧", "背面", 1, backDepth, r.backArm, r.backForce},
                           {"前面側の水圧", "前面", 2, frontDepth, r.frontArm, r.frontForce}};
    for (const Side& s : sides) {
        w.Plain(kIndentItem, s.title);
        w.Text(kIndentDetail, "%s水位 H@_{%d} = %6.3lf m", s.name, s.index, s.depth);
        w.Text(kIndentDetail, "作用位置 y@_{%d} = H@_{%d} / 3 = %6.3lf / 3 = %6.3lf m", s.index, s.index, s.depth,
               s.arm);
        w.Text(kIndentDetail, "%s水圧 P@_{%d} = 1 / 2・γ@_{w}・H@_{%d}@^{2} = 1 / 2×%5F×%6.3lf@^{2} = %6F %s", s.name,
               s.index, s.index, gw, s.depth, s.force, w.u.force.text.c_str());
    }
}

// Two choices shape the section: seismic or normal picks the record and the formula for K, and
// water on the face splits the backfill into two layers. The meaning of p2, p3 and p4 depends on
// both, so the records must have been calculated under the same choices.
void WriteEarthPressure(ReportLines& w, const LCase& k, const char* item, const EarthPressureFace& face,
                        const EarthPressureRecord& normal, const SeismicEarthPressureRecord& seismic)
{
    const DesignData& d = w.c.design;
    const SpecRecord& s = d.spec;
    // Limits the water to the face, so that ha below cannot become negative. For a height of 5,
    // water at 2 gives hb = 2 and ha = 3, and water at 6 gives hb = 5 and ha = 0. The height must
    // not be negative, because std::clamp needs its lower bound not to exceed the upper one.
    const double hb = k.withWater() ? std::clamp(face.waterDepth, 0.0, face.height) : 0.0;
    // Without water above the bottom of the face the backfill is one layer, as in the cases without buoyancy.
    const bool water = RoundTo(hb, 3) > 0;
    const bool sz = k.seismic();
    const double q = sz ? s.surchargeSeismic : s.surchargeNormal;
    const double ha = face.height - hb;
    const char* P = w.u.pressure.text.c_str();
    const char* F = w.u.force.text.c_str();

    // Common locals let the printing code below serve both records. p4 starts at 0 because it is
    // read only in the seismic lines, where the record's own value replaces it.
    double K = normal.K, p1 = normal.p1, p2 = normal.p2, p3 = normal.p3, p4 = 0, P1 = normal.P1, P2 = normal.P2,
           Pt = normal.P, Ph = normal.Ph, Pv = normal.Pv, M1 = normal.M1, M2 = normal.M2, H0 = normal.H0, x = normal.x,
           y = normal.y;
    if (sz) {
        K = seismic.K;
        p1 = seismic.p1;
        p2 = seismic.p2;
        p3 = seismic.p3;
        p4 = seismic.p4;
        P1 = seismic.P1;
        P2 = seismic.P2;
        Pt = seismic.P;
        Ph = seismic.Ph;
        Pv = seismic.Pv;
        M1 = seismic.M1;
        M2 = seismic.M2;
        H0 = seismic.H0;
        x = seismic.x;
        y = seismic.y;
    }

    w.Plain(kIndentSection, item);
    w.Plain(kIndentItem, sz ? "土圧は物部・岡部の式により求める。" : "土圧はクーロン式により求める。");
    w.Text(kIndentItem, "仮想背面の位置　　　　　　   x@_{p}= %6.3lf m", face.xp);
    // The offset of the face, α and β are written as literal zeros: a vertical face under level
    // ground. The cos, sin and tan lines further down repeat these zeros, so a sloping face or
    // ground would need changes in all of them.
    w.Text(kIndentItem, "　(つま先からの距離)　　　　 y@_{p}= %6.3lf m", 0.0);
    w.Text(kIndentItem, "仮想背面の高さ　　　　　　   H@_{ }= %6.3lf m", face.height);
    w.Text(kIndentItem, "仮想背面が鉛直面となす角度  α@_{ }= %6.1lf °", 0.0);
    w.Text(kIndentItem, "背面土砂の単位体積重量　　  γ@_{s}= %6F %s", s.unitWeightSoilWet, w.u.unitWeight.text.c_str());
    w.Text(kIndentItem, "背面土砂の内部摩擦角　　　  φ@_{ }= %6.1lf °", s.frictionAngle);
    w.Text(kIndentItem, "地表面が水平面となす角度　  β@_{ }= %6.1lf °", 0.0);
    w.Text(kIndentItem, "壁面摩擦角　　　　　　　　  δ@_{ }= %6.1lf °", face.delta);
    if (sz) {
        w.Text(kIndentItem, "水位以上の地震時合成角　θ = tan@^{-1}・K@_{h} = %6.3lf °", seismic.theta);
        // WriteEquation sends the body out unformatted, so the general formula goes first and the
        // value of K follows as a text line. Inside an equation the subscript and superscript
        // marks have no @, unlike in text lines.
        w.f.WriteEquation(kIndentDetail, "K  = @frac{cos^{2}(φ-θ-α)}{cosθcos^{2}αcos(α+θ+δ)"
                                         "[1+@sqrt{@frac{sin(φ+δ)sin(φ-β-θ)}{cos(α+θ+δ)cos(α-β)}}]^{2}}");
        w.Text(kIndentDetail, "   = %.3lf", K);
        w.Plain(kIndentItem, "ただし、(φ-β-θ) < 0 の時はsin(φ-β-θ) = 0 とする");
        // Soil below the water has its own coefficient K', taken from Kw, and is listed only when
        // there is such a layer.
        if (water) {
            w.f.WriteEquation(kIndentDetail, "K' = @frac{cos^{2}(φ-θ'-α)}{cosθ'cos^{2}αcos(α+θ'+δ)"
                                             "[1+@sqrt{@frac{sin(φ+δ)sin(φ-β-θ')}{cos(α+θ'+δ)cos(α-β)}}]^{2}}");
            w.Text(kIndentDetail, "   = %.3lf", seismic.Kw);
            w.Plain(kIndentItem, "ただし、(φ-β-θ') < 0 の時はsin(φ-β-θ') = 0 とする");
        }
    } else {
        // This is the seismic formula with θ = 0. For φ = 30° and δ = α = β = 0 it gives 0.75 / (1
        // + 0.5)^2 = 0.333.
        w.f.WriteEquation(kIndentDetail, "K  = @frac{cos^{2}(φ-α)}{cos^{2}αcos(α+δ)"
                                         "[1+@sqrt{@frac{sin(φ+δ)sin(φ-β)}{cos(α+δ)cos(α-β)}}]^{2}}");
        w.Text(kIndentDetail, "   = %.3lf", K);
    }

    if (water) {
        w.Text(kIndentItem, "水位以上の作用高さ          H@_{a} = %5.3lf m", ha);
        w.Text(kIndentItem, "水位以下の作用高さ          H@_{b} = %5.3lf m", hb);
        w.Blank();
        w.Plain(kIndentItem, "水位上面での土圧");
        w.Text(kIndentDetail, "p@_{1} = q・K = %F×%.3lf = %F %s", q, K, p1, P);
        w.Plain(kIndentItem, "水位面での土圧");
        w.Text(kIndentDetail, "p@_{2} = K・γ@_{s}・H@_{a} + p@_{1} = %.3lf×%F×%.3lf + %F = %F %s", K,
               s.unitWeightSoilWet, ha, p1, p2, P);
        // The coefficient jumps from K to K' at the water level, so that level has two pressures:
        // p2 just above and p3 just below, the latter rebuilt from the full load. With q = 10, γs
        // = 18, Ha = 2, K = 0.3 and K' = 0.4, p2 is 13.8 and p3 is 0.4×46 = 18.4. In the normal
        // condition K stays the same and p2 serves both layers.
        if (sz) {
            w.Plain(kIndentItem, "水位下面での土圧");
            w.Text(kIndentDetail, "p@_{3} = K'・(q + γ@_{s}・H@_{a}) = %.3lf×(%F + %F×%.3lf) = %F %s", seismic.Kw, q,
                   s.unitWeightSoilWet, ha, p3, P);
            w.Plain(kIndentItem, "土圧作用面の下端土圧");
            // Below the water only the saturated weight less that of water adds to the pressure.
            w.Plain(kIndentDetail, "p@_{4} = K'・(γ@_{t} - γ@_{w})・H@_{b} + p@_{3}");
            w.Text(kIndentDetail, " @_{ } = %.3lf×(%F - %F)×%.3lf + %F = %F %s", seismic.Kw, s.unitWeightSoilSat,
                   s.unitWeightWater, hb, p3, p4, P);
        } else {
            w.Plain(kIndentItem, "土圧作用面の下端土圧");
            w.Plain(kIndentDetail, "p@_{3} = K・(γ@_{t} - γ@_{w})・H@_{b} + p@_{2}");
            w.Text(kIndentDetail, " @_{ } = %.3lf×(%F - %F)×%.3lf + %F = %F %s", K, s.unitWeightSoilSat,
                   s.unitWeightWater, hb, p2, p3, P);
        }
        w.Plain(kIndentItem, "水位以上の土圧力");
        w.Text(kIndentDetail, "P@_{%d} = 1 / 2・(p@_{%d} + p@_{%d})・H@_{%s} = 1 / 2×(%F + %F)×%.3lf = %F %s", 1, 1, 2,
               "a", p1, p2, ha, P1, F);
        w.Plain(kIndentItem, "水位以下の土圧力");
        // The lower trapezoid runs from p3 to p4 in the seismic condition and from p2 to p3
        // otherwise. The subscripts passed to the line below make the same choice and must stay in
        // step.
        const double top = sz ? p3 : p2;
        const double bottom = sz ? p4 : p3;
        w.Text(kIndentDetail, "P@_{%d} = 1 / 2・(p@_{%d} + p@_{%d})・H@_{%s} = 1 / 2×(%F + %F)×%.3lf = %F %s", 2,
               sz ? 3 : 2, sz ? 4 : 3, "b", top, bottom, hb, P2, F);
        w.Plain(kIndentItem, "土圧力");
        w.Text(kIndentDetail, "P@_{ } = P@_{1} + P@_{2} = %F + %F = %F %s", P1, P2, Pt, F);
    } else {
        // With a single layer p2 is the pressure at the bottom of the face, not at a water level,
        // and P1, P2, M1 and M2 are not used.
        w.Plain(kIndentItem, "土圧作用面の上端土圧");
        w.Text(kIndentDetail, "p@_{1} = q・K = %F×%.3lf = %F %s", q, K, p1, P);
        w.Plain(kIndentItem, "土圧作用面の下端土圧");
        w.Text(kIndentDetail, "p@_{2} = K・γ@_{s}・H + p@_{1} = %.3lf×%F×%.3lf + %F = %F %s", K, s.unitWeightSoilWet,
               face.height, p1, p2, P);
        w.Plain(kIndentItem, "土圧力");
        w.Text(kIndentDetail, "P@_{ } = 1 / 2・(p@_{%d} + p@_{%d})・H = 1 / 2×(%F + %F)×%.3lf = %F %s", 1, 2, p1, p2,
               face.height, Pt, F);
    }

    w.Plain(kIndentItem, "このときの土圧分の水平成分、鉛直成分、作用位置は次のようになる。");
    w.Plain(kIndentItem, "水平成分");
    // With α = 0 the force is inclined by δ alone: P = 100 and δ = 20° give 94.0 horizontally here
    // and 34.2 vertically below.
    w.Text(kIndentDetail, "P@_{%s} = P・%s(α + δ) = %F×%s(%.1lf + %.1lf) = %F %s", "h", "cos", Pt, "cos", 0.0,
           face.delta, Ph, F);
    w.Plain(kIndentItem, "鉛直成分");
    w.Text(kIndentDetail, "P@_{%s} = P・%s(α + δ) = %F×%s(%.1lf + %.1lf) = %F %s", "v", "sin", Pt, "sin", 0.0,
           face.delta, Pv, F);
    w.Plain(kIndentItem, "作用位置");
    // Equations take the unit in its own markup form, not the text form used in the lines above.
    const char* Me = w.u.moment.equation.c_str();
    if (water) {
        // Moments are taken about the bottom of the face, so the upper trapezoid adds the height
        // of the lower layer to its own centroid. H1 and H2 in these equations are the Ha and Hb
        // printed earlier.
        w.Equation(kIndentDetail,
                   "M_{1} = P_{1}・(@frac{2・p_{1} + p_{2}}{p_{1} + p_{2}}・@frac{H_{1}}{3} + H_{2}) = %F %s", M1, Me);
        if (sz) {
            w.Equation(kIndentDetail,
                       "M_{2} = P_{2}・(@frac{2・p_{3} + p_{4}}{p_{3} + p_{4}}・@frac{H_{2}}{3}) = %F %s", M2, Me);
        } else {
            w.Equation(kIndentDetail,
                       "M_{2} = P_{2}・(@frac{2・p_{2} + p_{3}}{p_{2} + p_{3}}・@frac{H_{2}}{3}) = %F %s", M2, Me);
        }
        w.Equation(kIndentDetail, "H_{0} = @frac{M_{1} + M_{2}}{P_{1} + P_{2}} = @frac{%F + %F}{%F + %F} = %.3lf m", M1,
                   M2, P1, P2, H0);
    } else {
        // The centroid of one trapezoid above its base: p1 = 3, p2 = 30 and a height of 5 give 36
        // / 33×5 / 3 = 1.818. Without surcharge p1 is 0 and the result is a third of the height.
        w.Equation(
            kIndentDetail,
            "H_{0} = @frac{2・p_{1} + p_{2}}{p_{1} + p_{2}}・@frac{H}{3} = @frac{2×%F + %F}{%F + %F}×@frac{%.3lf}{3} "
            "= %.3lf m",
            p1, p2, p1, p2, face.height, H0);
    }
    // The two faces print x with opposite signs. As tan(0.0°) is 0, an xp of 3.2 reads -3.200 on
    // the wall's face and 3.200 otherwise, and x in the record must carry the matching sign.
    if (face.wallFace) {
        w.Text(kIndentDetail, "x = H@_{0}・tanα - x@_{p} = %.3lf×tan(0.0°) - %.3lf = %.3lf m", H0, face.xp, x);
    } else {
        w.Text(kIndentDetail, "x = x@_{p} - H@_{0}・tanα = %.3lf - %.3lf×tan(0.0°) = %.3lf m", face.xp, H0, x);
    }
    w.Text(kIndentDetail, "y = y@_{p} + H@_{0} = %.3lf + %.3lf = %.3lf m", 0.0, H0, y);
    w.FramedFigure(face.figure, 8, 12);
}

namespace {

// A named uplift pressure p_index.
struct UpliftPressure {
    int index;
    double value;
};

// The uplift of a trapezoid of pressures a, b over a width and where it acts.
void WriteUpliftResultant(ReportLines& w, UpliftPressure a, UpliftPressure b, const char* widthName, double width,
                          double force, double x)
{
    w.Plain(kIndentItem, "揚圧力");
    w.Text(kIndentDetail, "U = 1/2・(p@_{%d} + p@_{%d})・%s = 1/2×(%F + %F)×%.3lf = %F %s", a.index, b.index, widthName,
           a.value, b.value, width, force, w.u.force.text.c_str());
    w.Plain(kIndentItem, "揚圧力の作用位置");
    // The formula measures x from the edge where a acts. With a = 10, b = 40 and a width of 3, the
    // force is 75 and x is 90 / 50×1 = 1.8, nearer the higher pressure.
    w.Equation(
        kIndentDetail,
        "x = @frac{p_{%d} + 2・p_{%d}}{p_{%d} + p_{%d}}・@frac{%s}{3} = @frac{%F + 2×%F}{%F + %F}×@frac{%.3lf}{3} = "
        "%.3lf m",
        a.index, b.index, a.index, b.index, widthName, a.value, b.value, a.value, b.value, width, x);
}

}  // namespace

// Prints levels and edge pressures for every part, then either the whole base or one slab.
// rootPressure and length are not read for Base; for a slab, force and x must belong to the loaded
// length alone.
void WriteUplift(ReportLines& w, const char* item, LoadCondition cond, UpliftPart part, double pressureToe,
                 double pressureHeel, double rootPressure, double force, double x, double length)
{
    const DesignData& d = w.c.design;
    const double gw = d.spec.unitWeightWater;
    const double B = d.lShape.baseWidth;
    const char* P = w.u.pressure.text.c_str();
    w.Plain(kIndentSection, item);
    // The front level is 1 and the back level 2, so that each level shares its subscript with the
    // pressure it causes: p1 at the toe and p2 at the heel.
    w.Text(kIndentItem, "前面水位　　　　　 H@_{1} = %6.3lf m", FrontWater(d, cond));
    w.Text(kIndentItem, "背面水位　　　　　 H@_{2} = %6.3lf m", BackWater(d, cond));
    w.Text(kIndentItem, "%s p@_{%d} = γ@_{w}・H@_{%d} = %5F×%6.3lf = %6F %s", "つま先での揚圧力度", 1, 1, gw,
           FrontWater(d, cond), pressureToe, P);
    w.Text(kIndentItem, "%s p@_{%d} = γ@_{w}・H@_{%d} = %5F×%6.3lf = %6F %s", "かかとでの揚圧力度", 2, 2, gw,
           BackWater(d, cond), pressureHeel, P);
    w.Text(kIndentItem, "底版幅　　　　　　 B@_{ } = %6.3lf m", B);
    if (part == UpliftPart::Base) {
        WriteUpliftResultant(w, {1, pressureToe}, {2, pressureHeel}, "B", B, force, x);
        return;
    }
    const bool heel = part == UpliftPart::Heel;
    // The outer end of a slab is the heel or the toe, and o is the subscript of that same
    // pressure; both must change together.
    const double outer = heel ? pressureHeel : pressureToe;
    const int o = heel ? 2 : 1;
    w.Plain(kIndentItem, "設計断面位置より前方の揚圧力度の作用幅");
    w.Text(kIndentItem, "　　　　　　　　　 L@_{ } = %6.3lf m", length);
    w.Plain(kIndentItem, "設計断面位置での揚圧力度");
    // Pressure varies linearly over the base, and L is counted inwards from the slab's outer end.
    // With p1 = 10, p2 = 40, B = 3 and L = 1, the heel section gets 40 - 10 = 30 and the toe
    // section 10 + 10 = 20.
    if (heel) {
        w.Text(kIndentDetail, "p@_{3} = p@_{2} - (p@_{2} - p@_{1}) / B・L = %F - (%F - %F) / %.3lf×%.3lf = %F %s",
               pressureHeel, pressureHeel, pressureToe, B, length, rootPressure, P);
    } else {
        w.Text(kIndentDetail, "p@_{3} = p@_{1} + (p@_{2} - p@_{1}) / B・L = %F + (%F - %F) / %.3lf×%.3lf = %F %s",
               pressureToe, pressureHeel, pressureToe, B, length, rootPressure, P);
    }
    // The root pressure goes first, so the printed x counts from the design section outwards.
    // Swapping the two would measure it from the free end.
    WriteUpliftResultant(w, {3, rootPressure}, {o, outer}, "L", length, force, x);
}

}  // namespace ambo
