// SPDX-License-Identifier: MIT
// Reads a figure's file from the report's folder: a DXF drawing, or a PNG picture.
#include "viewer/dxf_figure.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/dxf/dxf_reader.h"
#include "core/dxf/dxf_writer.h"
#include "core/text/cp932.h"
#include "viewer/page_items.h"

namespace lumo {

namespace {

using ambo::DxfRecord;

// Arcs and circles become polylines of this many segments per full turn.
constexpr int kSegmentsPerTurn = 72;

QPointF P(const ambo::DxfReadPoint& p) { return QPointF(p.x, p.y); }

// Infinities and NaN fail here, so a damaged coordinate can be filtered out before it reaches the
// extents.
bool Finite(const ambo::DxfReadPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Resolves a record's line type to a stroke: an empty or BYLAYER type is looked up in the layer
// with the record's name, and a type that names nothing dashed ends as solid. An unknown type
// falls through to dashed, so it still differs from a plain line.
Drawing::Stroke StrokeOf(const ambo::DxfDrawing& d, const DxfRecord& r)
{
    std::string type = r.lineType;
    if (type.empty() || type == "BYLAYER") {
        for (const auto& layer : d.layers)
            if (layer.name == r.layer)
                type = layer.lineType;
    }
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // bytes above 0x7F have where char is signed.
    for (char& c : type)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (type.empty() || type == "CONTINUOUS" || type == "BYBLOCK")
        return Drawing::Stroke::Solid;
    // Matched as substrings so that scaled variants count too: CENTER2 and DASHDOT both become a
    // chain line, and DASHDOT has to be caught before the dashed fallback.
    if (type.find("CENTER") != std::string::npos || type.find("DOT") != std::string::npos)
        return Drawing::Stroke::Chain;
    return Drawing::Stroke::Dashed;
}

// Approximates a circle or arc by a polyline, angles in degrees counter-clockwise from the x axis.
// A quarter arc gets 90 / 360 * 72 = 18 segments and so 19 points.
void AddArc(Drawing& out, const DxfRecord& r, Drawing::Stroke stroke)
{
    // Written as a negated comparison so that a NaN radius is refused along with zero and negative
    // ones.
    if (r.points.empty() || !(r.radius > 0) || !std::isfinite(r.radius))
        return;
    const QPointF c = P(r.points[0]);
    const bool circle = r.kind == DxfRecord::Kind::Circle;
    double start = circle ? 0.0 : r.startAngle;
    double end = circle ? 360.0 : r.endAngle;
    if (!std::isfinite(start) || !std::isfinite(end))
        return;
    // An arc runs counter-clockwise and may cross zero: 350 to 10 becomes 350 to 370, a sweep of
    // 20 degrees. Equal angles give a full turn.
    while (end <= start)
        end += 360.0;
    const double sweep = std::min(end - start, 360.0);
    // At least two segments, so that a very short arc still has a point between its ends.
    const int steps = std::max(2, static_cast<int>(std::ceil(sweep / 360.0 * kSegmentsPerTurn)));
    Drawing::Polyline p;
    p.closed = circle;
    p.stroke = stroke;
    // A circle leaves out the last point, which would repeat the first: it has 72 points and the
    // closed flag joins them. An arc needs both of its ends.
    for (int i = 0; i <= steps - (circle ? 1 : 0); ++i) {
        const double a = (start + sweep * i / steps) * std::numbers::pi / 180.0;
        p.points << c + QPointF(r.radius * std::cos(a), r.radius * std::sin(a));
    }
    out.polylines.push_back(std::move(p));
}

// Turns a text record into a box given by the left end of its baseline, whatever point the record
// is aligned by. Records without a point, a text or a positive height are dropped.
void AddText(Drawing& out, const DxfRecord& r)
{
    if (r.points.empty() || r.text.empty() || !(r.height > 0) || !std::isfinite(r.height))
        return;
    Drawing::Text t;
    t.text = QString::fromStdString(r.text);
    t.height = r.height;
    t.angleDeg = std::isfinite(r.rotation) ? r.rotation : 0.0;
    // The width comes from the writer's own measure of the text in code page 932, so alignment
    // here agrees with it; a missing or invalid width factor counts as 1.
    t.boxWidth = ambo::DxfTextWidth(ambo::ToCp932Lossy(r.text), r.height) *
                 (r.widthFactor > 0 && std::isfinite(r.widthFactor) ? r.widthFactor : 1.0);
    const double a = t.angleDeg * std::numbers::pi / 180.0;
    const QPointF along(std::cos(a), std::sin(a));
    QPointF start = P(r.points[0]);
    // Aligned texts are placed by their alignment point: centred, right-aligned or centred on the middle.
    if (r.points.size() > 1 && r.hAlign > 0) {
        // The box is moved back from the alignment point along the rotated baseline. With a width
        // of 10 and an angle of 90 degrees, a centred text starts 5 below its anchor. Other
        // alignment values keep the first point as the start.
        const QPointF anchor = P(r.points[1]);
        if (r.hAlign == 1 || r.hAlign == 4)
            start = anchor - along * (t.boxWidth / 2);
        if (r.hAlign == 2)
            start = anchor - along * t.boxWidth;
    }
    t.position = start;
    out.texts.push_back(std::move(t));
}

}  // namespace

// Returns the finished drawing as shared and const, so several holders can use one copy. On
// failure the result is null and *problem holds the message, so the pointer must be valid; on
// success it is left untouched.
std::shared_ptr<const Drawing> LoadFigure(const QString& folder, const QString& name, QString* problem)
{
    // The name comes from the report, so separators and a leading dot, which covers "..", are
    // refused before it is joined to the folder.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.startsWith(QLatin1Char('.'))) {
        *problem = QStringLiteral("図のファイル名が正しくありません。");
        return nullptr;
    }
    const QString path = QDir(folder).filePath(name);
    if (!QFileInfo::exists(path)) {
        *problem = QStringLiteral("図のファイルが見つかりません。");
        return nullptr;
    }
    // Decided by the name alone; whatever does not end in .png is read as DXF.
    if (name.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
        auto picture = std::make_shared<Drawing>();
        if (!picture->picture.load(path, "PNG")) {
            *problem = QStringLiteral("図のファイルを読み込めません。");
            return nullptr;
        }
        picture->ComputeExtents();
        return picture;
    }
    const ambo::DxfReadResult read = ambo::ReadDxfFile(QFile::encodeName(path).toStdString());
    if (!read.ok) {
        *problem = QString::fromStdString(read.message);
        return nullptr;
    }
    auto drawing = std::make_shared<Drawing>();
    // Blocks are expanded first, so the loop sees plain entities and can ignore inserts and
    // dimensions.
    for (const DxfRecord& r : ambo::ExpandBlocks(read.drawing)) {
        // One bad point drops the whole record, while the rest of the drawing is still shown.
        bool finite = true;
        for (const auto& p : r.points)
            finite = finite && Finite(p);
        if (!finite)
            continue;
        const Drawing::Stroke stroke = StrokeOf(read.drawing, r);
        switch (r.kind) {
        case DxfRecord::Kind::Line:
            if (r.points.size() >= 2)
                drawing->lines.push_back({QLineF(P(r.points[0]), P(r.points[1])), stroke});
            break;
        case DxfRecord::Kind::Polyline: {
            Drawing::Polyline p;
            for (const auto& q : r.points)
                p.points << P(q);
            p.closed = r.closed;
            p.stroke = stroke;
            if (!p.points.isEmpty())
                drawing->polylines.push_back(std::move(p));
            break;
        }
        case DxfRecord::Kind::Solid: {
            // A solid's corners run 1, 2, 4, 3 around its outline.
            Drawing::Polyline p;
            p.filled = true;
            p.closed = true;
            if (r.points.size() >= 4)
                p.points << P(r.points[0]) << P(r.points[1]) << P(r.points[3]) << P(r.points[2]);
            else
                for (const auto& q : r.points)
                    p.points << P(q);
            // Fewer than three corners enclose no area to fill.
            if (p.points.size() >= 3)
                drawing->polylines.push_back(std::move(p));
            break;
        }
        case DxfRecord::Kind::Text: AddText(*drawing, r); break;
        case DxfRecord::Kind::Circle:
        case DxfRecord::Kind::Arc: AddArc(*drawing, r, stroke); break;
        case DxfRecord::Kind::Dimension:
        case DxfRecord::Kind::Insert: break;  // already replaced by their blocks
        }
    }
    // The extents must be computed before the declared area is joined to them below, since
    // computing them afterwards would lose that area. Entities reaching beyond the declared area
    // still widen the frame.
    drawing->ComputeExtents();
    // The drawing area the figure asked for frames it, so that the figures of one series share a scale.
    const auto& d = read.drawing;
    if (d.hasExtents && Finite(d.extMin) && Finite(d.extMax) && d.extMax.x > d.extMin.x && d.extMax.y > d.extMin.y)
        drawing->extents = drawing->extents.united(QRectF(P(d.extMin), P(d.extMax)));
    // Tested on what was really taken over, so a file that holds nothing but skipped records is
    // reported as empty.
    if (drawing->lines.empty() && drawing->polylines.empty() && drawing->texts.empty()) {
        *problem = QStringLiteral("図に描くものがありません。");
        return nullptr;
    }
    return drawing;
}

// Picks one scale for both directions, so the proportions hold. With texts 2.5 and 5 high and
// extents of 100 by 50, the limits are 275 / 2.5 = 110 and 350 / 5 = 70 units per drawing unit; 70
// wins and gives 7000 by 3500, or 70 by 35 mm, if the room allows it.
QSizeF FigureSizeOnPage(const Drawing& drawing, const QSizeF& offered, const QSizeF& room)
{
    const QRectF& e = drawing.extents;
    // Without extents there are no proportions to keep and the divisions below would fail.
    if (e.width() <= 0 || e.height() <= 0 || offered.width() <= 0 || offered.height() <= 0)
        return offered;
    double smallest = 0, largest = 0;
    for (const Drawing::Text& t : drawing.texts) {
        if (!(t.height > 0))
            continue;
        // Zero stands for "none found yet", so the first height is taken as it is instead of
        // losing to the start value.
        smallest = smallest > 0 ? std::min(smallest, t.height) : t.height;
        largest = std::max(largest, t.height);
    }
    const double mm = kUnitsPerMm;
    double scale = std::min(offered.width() / e.width(), offered.height() / e.height());
    if (largest > 0) {
        // The default room is an invalid size with negative sides; expanding it to the offer makes
        // the offer the limit in that case.
        const QSizeF r = room.expandedTo(offered);
        scale = std::min({kFigureTextMm * mm / smallest, kFigureTextMaxMm * mm / largest, r.width() / e.width(),
                          r.height() / e.height()});
    }
    return QSizeF(e.width() * scale, e.height() * scale);
}

}  // namespace lumo
