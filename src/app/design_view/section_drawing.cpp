// SPDX-License-Identifier: MIT
// The section to scale: world coordinates in m (x from the toe or the left outer face, y up from the underside
// of the base), fitted into the area with room for the dimensions around it.
#include "app/design_view/section_drawing.h"

#include "core/calc/wall_rules.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ambo::app {

namespace {

const QColor kOutline(30, 30, 30);
const QColor kConcrete(208, 208, 204);
const QColor kSoilLine(120, 84, 44);
const QColor kSoilFill(240, 230, 212);
const QColor kWaterLine(30, 100, 200);
const QColor kWaterFill(206, 226, 250, 200);
const QColor kDimension(90, 90, 90);
const QColor kLoad(60, 60, 60);
const QColor kReaction(190, 90, 20);
const QColor kReactionFill(250, 222, 196);

// Pixels kept around the structure for the dimensions and labels.
constexpr double kMarginLeft = 64, kMarginRight = 56, kMarginTop = 46, kMarginBottom = 66;

// Three decimals show metres down to the millimetre.
QString Length(double metres) { return QString::number(metres, 'f', 3); }
QString Pressure(double value) { return QString::number(value, 'f', 2); }
QString PressureUnit(const DesignData& design)
{
    // Only the unit's text depends on the design; the pressures are printed as they are stored,
    // without conversion.
    return IsConventional(design) ? QStringLiteral("tf/m²") : QStringLiteral("kN/m²");
}

// World (m) to widget pixels.
class Mapping {
public:
    Mapping(const QRectF& area, double x0, double x1, double y0, double y1)
    {
        const QRectF inner = area.adjusted(kMarginLeft, kMarginTop, -kMarginRight, -kMarginBottom);
        // The smaller of the two ratios fits both directions without distortion. An area of 520 by
        // 412 leaves 400 by 300 inside the margins; a world of 5 m by 3 m would allow 80 and 100
        // pixels per metre, so 80 is taken. The lower bound on the extents avoids a division by
        // zero.
        scale = std::min(inner.width() / std::max(x1 - x0, 1e-6), inner.height() / std::max(y1 - y0, 1e-6));
        // An area smaller than the margins gives a negative inner size; without this floor the
        // drawing would come out mirrored.
        scale = std::max(scale, 1e-6);
        // Centred in the inner area.
        left = inner.left() + (inner.width() - (x1 - x0) * scale) / 2 - x0 * scale;
        // This is the pixel height of world y = 0; since pixels grow downwards, world heights are
        // subtracted from it. In the example above, with y0 = 0, it is 46 + (300 + 240) / 2 = 316,
        // and the top at 3 m lands on 316 - 240 = 76, leaving 30 free above and below.
        base = inner.top() + (inner.height() + (y1 - y0) * scale) / 2 + y0 * scale;
    }
    QPointF operator()(double x, double y) const { return {left + x * scale, base - y * scale}; }
    double X(double x) const { return left + x * scale; }
    double Y(double y) const { return base - y * scale; }
    double Length(double l) const { return l * scale; }

private:
    // scale is in pixels per metre; left and base are the pixel position of the world's origin,
    // which may lie inside the drawing when x0 or y0 is negative.
    double scale = 1, left = 0, base = 0;
};

QPolygonF Polygon(const Mapping& m, std::initializer_list<std::pair<double, double>> points)
{
    QPolygonF polygon;
    for (const auto& [x, y] : points)
        polygon << m(x, y);
    return polygon;
}

void DrawArrowHead(QPainter& painter, QPointF tip, QPointF from, double length = 6)
{
    // The angle points from the tip back along the shaft, and the two barbs open 0.38 rad to
    // either side of it. A length of 6 gives a head about 5.6 long and 4.5 wide. Pen and brush are
    // the caller's.
    const double angle = std::atan2(from.y() - tip.y(), from.x() - tip.x());
    constexpr double spread = 0.38;
    QPolygonF head;
    head << tip << tip + QPointF(length * std::cos(angle + spread), length * std::sin(angle + spread))
         << tip + QPointF(length * std::cos(angle - spread), length * std::sin(angle - spread));
    painter.drawPolygon(head);
}

// A dimension line between two points with ticks at its ends and its value beside its middle (rotated along a
// vertical line).
void DrawDimension(QPainter& painter, QPointF a, QPointF b, const QString& text, bool flipWhenTight = false)
{
    // Lengths under a pixel are left out altogether, so a wall without a toe gets no ticks and no
    // "0.000" there.
    if (QLineF(a, b).length() < 1)
        return;
    painter.save();
    painter.setPen(QPen(kDimension, 1));
    painter.setBrush(kDimension);
    painter.drawLine(a, b);
    // The larger component decides the direction. The ticks and the text offset assume a line
    // parallel to an axis.
    const bool vertical = std::abs(a.x() - b.x()) < std::abs(a.y() - b.y());
    const QPointF tick = vertical ? QPointF(4, 0) : QPointF(0, 4);
    for (QPointF p : {a, b})
        painter.drawLine(p - tick, p + tick);
    const QFontMetricsF fm(painter.font());
    const double width = fm.horizontalAdvance(text);
    const QPointF mid = (a + b) / 2;
    // A value wider than its dimension goes to the line's other side, clear of its neighbours' values.
    const bool flip = flipWhenTight && width + 4 > QLineF(a, b).length();
    if (vertical) {
        // After the turn by -90 degrees the text reads upwards: local x runs up the line and
        // negative local y points to its left. Hence -descent puts the value left of the line, and
        // ascent + 6 puts it on the right.
        painter.translate(mid.x() - 3, mid.y());
        painter.rotate(-90);
        painter.drawText(QPointF(-width / 2, flip ? fm.ascent() + 6 : -fm.descent()), text);
    } else {
        painter.drawText(QPointF(mid.x() - width / 2, flip ? mid.y() + fm.ascent() + 2 : mid.y() - 3), text);
    }
    painter.restore();
}

// A thin line from the structure to a little past the dimension line.
void DrawExtension(QPainter& painter, QPointF from, QPointF to)
{
    painter.save();
    painter.setPen(QPen(QColor(170, 170, 170), 0.8));
    painter.drawLine(from, to);
    painter.restore();
}

// A water surface from x0 to x1: solid for the normal level, dashed for the seismic one, with its ▽ mark and
// its depth beside the mark; a markAt that is not a number draws the line alone.
void DrawWaterLevel(QPainter& painter, const Mapping& m, double x0, double x1, double level, bool seismic,
                    double markAt, const QString& text)
{
    // A level of zero or less means there is no such water, and neither line nor mark is drawn.
    // Callers rely on this and pass 0 to leave a surface out.
    if (level <= 0)
        return;
    painter.save();
    QPen pen(kWaterLine, 1.2);
    if (seismic)
        pen.setStyle(Qt::DashLine);
    painter.setPen(pen);
    painter.drawLine(m(x0, level), m(x1, level));
    if (std::isnan(markAt)) {
        painter.restore();
        return;
    }
    // The mark and its figure stay over their own water: a narrow one (in front of a wall without a toe) moves them
    // left, clear of the concrete.
    const double textWidth = QFontMetricsF(painter.font()).horizontalAdvance(text);
    // The figure starts 8 right of the tip, so holding the tip 10 plus the text's width before x1
    // ends it 2 short of the edge. With water from 100 to 160, a wish of 130 and a text of 40 the
    // tip moves to 110. The outer max comes last: if the water ends at 150, the tip stays at 106
    // rather than leaving the water on the left.
    const double tipX = std::max(std::min(m.X(markAt), m.X(x1) - 10 - textWidth), m.X(x0) + 6);
    const QPointF tip(tipX, m.Y(level));
    painter.setPen(QPen(kWaterLine, 1));
    // The hollow mark for the seismic level and the filled one for the normal level must agree
    // with DrawWaterLegend.
    painter.setBrush(seismic ? QBrush(Qt::white) : QBrush(kWaterLine));
    painter.drawPolygon(QPolygonF{{tip, tip + QPointF(-5, -8), tip + QPointF(5, -8)}});
    painter.setPen(kWaterLine);
    // The seismic depth under its line, the normal one over it: close levels keep their figures apart.
    painter.drawText(tip + QPointF(8, seismic ? QFontMetricsF(painter.font()).ascent() + 1 : -2), text);
    painter.restore();
}

// Arrows down onto a surface from x0 to x1 and the load beside them.
void DrawSurcharge(QPainter& painter, const Mapping& m, double x0, double x1, double surface, const DesignData& design,
                   const QRectF& area)
{
    const double normal = design.spec.surchargeNormal, seismic = design.spec.surchargeSeismic;
    // One positive load is enough to draw the arrows; the text then gives both values, a zero
    // included.
    if (normal <= 0 && seismic <= 0)
        return;
    painter.save();
    painter.setPen(QPen(kLoad, 1));
    painter.setBrush(kLoad);
    // The arrows have a fixed height of 18 pixels whatever the scale. With the text above them
    // they have to fit into kMarginTop.
    const double top = m.Y(surface) - 18;
    const double left = m.X(x0), right = m.X(x1);
    painter.drawLine(QPointF(left, top), QPointF(right, top));
    // The spacing is about 14 pixels with at least two intervals. The loop includes both ends, so
    // a width of 100 gives 7 intervals and 8 arrows.
    const int count = std::max(2, static_cast<int>((right - left) / 14));
    for (int i = 0; i <= count; ++i) {
        const double x = left + (right - left) * i / count;
        const QPointF tip(x, m.Y(surface) - 1);
        painter.drawLine(QPointF(x, top), tip);
        DrawArrowHead(painter, tip, QPointF(x, top), 4);
    }
    // The placeholders are filled by number, not by position: the unit is the third argument
    // though it stands second in the text.
    const QString text =
        QStringLiteral("q = %1 %3 (地震時 %2)").arg(Pressure(normal), Pressure(seismic), PressureUnit(design));
    const double width = QFontMetricsF(painter.font()).horizontalAdvance(text);
    // The text is centred over the load and then kept inside the area. If it is wider than the
    // area, the inner max stops the upper bound from falling below the lower one, which clamp does
    // not allow, and the text starts at the left edge.
    const double x = std::clamp((left + right - width) / 2, area.left(), std::max(area.left(), area.right() - width));
    painter.drawText(QPointF(x, top - 4), text);
    painter.restore();
}

void FillSoil(QPainter& painter, const QPolygonF& soil, const QPointF& surfaceFrom, const QPointF& surfaceTo)
{
    painter.save();
    // The soil's body has no outline, because its outer edges are only where the picture is cut
    // off; the surface alone gets a line.
    painter.setPen(Qt::NoPen);
    painter.setBrush(kSoilFill);
    painter.drawPolygon(soil);
    painter.setPen(QPen(kSoilLine, 1.6));
    painter.drawLine(surfaceFrom, surfaceTo);
    painter.restore();
}

void FillConcrete(QPainter& painter, const QPolygonF& outline)
{
    painter.save();
    painter.setPen(QPen(kOutline, 1.4));
    painter.setBrush(kConcrete);
    painter.drawPolygon(outline);
    painter.restore();
}

// The ground under the base: a line with short hatching below it.
void DrawGround(QPainter& painter, const Mapping& m, double x0, double x1, bool hatch)
{
    painter.save();
    painter.setPen(QPen(kSoilLine, 1.2));
    painter.drawLine(m(x0, 0), m(x1, 0));
    if (hatch) {
        painter.setPen(QPen(kSoilLine, 0.8));
        // The hatching is spaced in pixels, so it looks the same at every scale: a stroke each 9
        // pixels, slanting 5 down and to the left.
        for (double x = m.X(x0) + 4; x < m.X(x1); x += 9)
            painter.drawLine(QPointF(x, m.Y(0)), QPointF(x - 5, m.Y(0) + 5));
    }
    painter.restore();
}

void DrawReaction(QPainter& painter, const Mapping& m, const DesignData& design, const GroundReaction& r, double depth)
{
    // A figure that is not finite would spoil the whole polygon, so the reaction is then left out
    // and the section stays as drawn.
    if (!std::isfinite(r.q1) || !std::isfinite(r.q2) || !std::isfinite(r.x3d))
        return;
    const LShapeRecord& l = design.lShape;
    // The larger pressure is drawn at the full depth and the other in proportion; the tiny floor
    // prevents a division by zero when both are 0.
    const double peak = std::max({std::abs(r.q1), std::abs(r.q2), 1e-9});
    const double k = depth / peak;
    // If x3d reaches past the base, the whole width is loaded and the diagram is a trapezoid;
    // otherwise it is a triangle that ends at x3d. For a base of 3 and a depth of 1.2, x3d = 2.4
    // runs from 1.2 deep at the toe to 0 at 2.4. With x3d = 3.6, q1 = 120 and q2 = 60 it is 1.2
    // deep at the toe and 0.6 at the heel.
    const bool trapezoid = r.x3d > l.baseWidth;
    const double loaded = trapezoid ? l.baseWidth : std::clamp(r.x3d, 0.0, l.baseWidth);
    const double q2 = trapezoid ? r.q2 : 0;
    painter.save();
    painter.setPen(QPen(kReaction, 1.2));
    painter.setBrush(kReactionFill);
    // The pressures are negated to hang the diagram below the base line at y = 0, in the strip the
    // caller has reserved with depth.
    painter.drawPolygon(Polygon(m, {{0, 0}, {0, -r.q1 * k}, {loaded, -q2 * k}, {loaded, 0}}));
    painter.setPen(kReaction);
    const QFontMetricsF fm(painter.font());
    const QString q1Text = QStringLiteral("q₁ = %1").arg(Pressure(r.q1));
    painter.drawText(m(0, -r.q1 * k) + QPointF(-fm.horizontalAdvance(q1Text) - 4, fm.ascent() / 2), q1Text);
    const QString q2Text = QStringLiteral("q₂ = %1").arg(Pressure(q2));
    // In the triangular case this corner lies on the base line itself, so the text is moved 6
    // further down, clear of the ground line.
    painter.drawText(m(loaded, -q2 * k) + QPointF(4, fm.ascent() / 2 + (trapezoid ? 0 : 6)), q2Text);
    const QString caption = QStringLiteral("地盤反力 %1 (%2)").arg(r.loadCase, PressureUnit(design));
    painter.drawText(QPointF(m.X(l.baseWidth) + 8, m.Y(-depth) + fm.ascent()), caption);

    // The resultant: an arrow onto the base at d from the toe.
    if (std::isfinite(r.d) && r.d >= 0 && r.d <= l.baseWidth) {
        painter.setPen(QPen(kReaction, 2));
        painter.setBrush(kReaction);
        const QPointF tip = m(r.d, 0);
        // The arrow's length follows the section, from the base's underside up to 35 % of the
        // wall's height above the slab.
        const QPointF tail = m(r.d, l.baseThickness + 0.35 * l.wallHeight);
        painter.drawLine(tail, tip);
        DrawArrowHead(painter, tip, tail, 8);
        const QString label = QStringLiteral("R  d = %1").arg(Length(r.d));
        const QRectF box(tail.x() - fm.horizontalAdvance(label) / 2 - 3, tail.y() - fm.height() - 4,
                         fm.horizontalAdvance(label) + 6, fm.height());
        painter.setPen(Qt::NoPen);
        // A nearly opaque white box behind the label keeps it readable over soil, water and
        // concrete.
        painter.setBrush(QColor(255, 255, 255, 210));
        painter.drawRect(box);
        painter.setPen(kReaction);
        painter.drawText(box, Qt::AlignCenter, label);
    }
    painter.restore();
}

// What the two water marks mean, in the area's lower left corner.
void DrawWaterLegend(QPainter& painter, const QRectF& area)
{
    painter.save();
    const QFontMetricsF fm(painter.font());
    // The legend is placed from the area's corner in pixels and so does not move with the scale of
    // the section.
    const QPointF at(area.left() + 8, area.bottom() - 4);
    painter.setPen(QPen(kWaterLine, 1));
    painter.setBrush(kWaterLine);
    painter.drawPolygon(QPolygonF{{at + QPointF(0, -fm.ascent() / 2 + 4), at + QPointF(-5, -fm.ascent() / 2 - 4),
                                   at + QPointF(5, -fm.ascent() / 2 - 4)}});
    painter.drawText(at + QPointF(9, 0), QStringLiteral("常時"));
    // The first text starts at 9, so the second mark's left tip, at 15 plus the text's width,
    // stays 6 clear of it.
    const QPointF second = at + QPointF(20 + fm.horizontalAdvance(QStringLiteral("常時")), 0);
    painter.setBrush(Qt::white);
    painter.drawPolygon(
        QPolygonF{{second + QPointF(0, -fm.ascent() / 2 + 4), second + QPointF(-5, -fm.ascent() / 2 - 4),
                   second + QPointF(5, -fm.ascent() / 2 - 4)}});
    painter.drawText(second + QPointF(9, 0), QStringLiteral("地震時 (破線)"));
    painter.restore();
}

void DrawLSection(QPainter& painter, const QRectF& area, const DesignData& design,
                  const std::optional<GroundReaction>& reaction)
{
    const LShapeRecord& l = design.lShape;
    const double H = l.totalHeight, C = l.baseThickness, B = l.baseWidth;
    const double b1 = l.wallThickness, b3 = l.toeLength;
    // All x positions count from the toe's tip: the wall stands from b3 to wallBack, and the heel
    // runs on from there to B.
    const double wallBack = b3 + b1;
    // The strip of ground shown on either side is 30 % of the base, but at least 0.4 m: 0.9 for a
    // base of 3, 0.4 for a base of 1.
    const double ext = std::max(0.3 * B, 0.4);
    // Space below the base is set aside only when there is a reaction to draw; otherwise the
    // section gets the full height.
    const double depth = reaction ? 0.3 * H : 0;
    const Mapping m(area, -ext, B + ext, -depth, H);

    // Front water before the concrete, which covers what lies under it.
    if (l.frontWaterNormal > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(kWaterFill);
        painter.drawPolygon(Polygon(m, {{-ext, 0}, {b3, 0}, {b3, l.frontWaterNormal}, {-ext, l.frontWaterNormal}}));
    }
    // The back-fill rests on the heel and reaches down to the underside only beyond it. Its edges
    // along the concrete are then covered by the concrete's outline, which must be painted
    // afterwards.
    FillSoil(painter, Polygon(m, {{wallBack, C}, {B, C}, {B, 0}, {B + ext, 0}, {B + ext, H}, {wallBack, H}}),
             m(wallBack, H), m(B + ext, H));
    FillConcrete(painter, Polygon(m, {{0, 0}, {B, 0}, {B, C}, {wallBack, C}, {wallBack, H}, {b3, H}, {b3, C}, {0, C}}));
    // The hatching would run through the pressure diagram, so it gives way to the reaction.
    DrawGround(painter, m, -ext, B + ext, !reaction);

    // The normal level is marked beyond the heel and the seismic one above it, so their figures
    // stay apart even at equal levels. With B = 3, ext = 0.9 and wallBack = 1, the marks are
    // wished at 3.315 and 1.7.
    const double backMark = B + ext * 0.35;
    DrawWaterLevel(painter, m, wallBack, B + ext, l.backWaterNormal, false, backMark, Length(l.backWaterNormal));
    DrawWaterLevel(painter, m, wallBack, B + ext, l.backWaterSeismic, true, wallBack + 0.35 * (B - wallBack),
                   Length(l.backWaterSeismic));
    DrawWaterLevel(painter, m, -ext, b3, l.frontWaterNormal, false, -ext * 0.8, Length(l.frontWaterNormal));
    DrawWaterLevel(painter, m, -ext, b3, l.frontWaterSeismic, true, -ext * 0.8 + ext * 0.45 + b3 * 0.3,
                   Length(l.frontWaterSeismic));
    DrawSurcharge(painter, m, wallBack, B + ext, H, design, area);

    // Heights on the left, widths below.
    const double xOuter = m.X(-ext) - 40, xInner = m.X(-ext) - 18;
    DrawExtension(painter, m(b3, H), QPointF(xOuter - 4, m.Y(H)));
    DrawExtension(painter, m(0, C), QPointF(xInner - 4, m.Y(C)));
    DrawExtension(painter, m(0, 0), QPointF(xOuter - 4, m.Y(0)));
    // The outer line carries the total height; the inner one is split at the slab's top into wall
    // and base thickness.
    DrawDimension(painter, QPointF(xOuter, m.Y(0)), QPointF(xOuter, m.Y(H)), QStringLiteral("H₁ ") + Length(H));
    DrawDimension(painter, QPointF(xInner, m.Y(C)), QPointF(xInner, m.Y(H)),
                  QStringLiteral("H₂ ") + Length(l.wallHeight));
    DrawDimension(painter, QPointF(xInner, m.Y(0)), QPointF(xInner, m.Y(C)), Length(C));
    // The widths start below the pressure diagram, if there is one. The outer line lies 58 pixels
    // down and its extension lines reach 62, just inside kMarginBottom.
    const double yInner = m.Y(-depth) + 28, yOuter = yInner + 30;
    for (double x : {0.0, B})
        DrawExtension(painter, m(x, 0), QPointF(m.X(x), yOuter + 4));
    for (double x : {b3, wallBack})
        DrawExtension(painter, m(x, C), QPointF(m.X(x), yInner + 4));
    DrawDimension(painter, QPointF(m.X(0), yInner), QPointF(m.X(b3), yInner), Length(b3));
    // Only the wall's thickness may flip its value, as it is squeezed between toe and heel: 0.2 m
    // at 80 pixels per metre is 16 pixels, less than its text needs. Below the line it cannot run
    // into its neighbours' values.
    DrawDimension(painter, QPointF(m.X(b3), yInner), QPointF(m.X(wallBack), yInner), Length(b1), true);
    DrawDimension(painter, QPointF(m.X(wallBack), yInner), QPointF(m.X(B), yInner), Length(l.heelLength));
    DrawDimension(painter, QPointF(m.X(0), yOuter), QPointF(m.X(B), yOuter), QStringLiteral("B ") + Length(B));

    // Drawn last, the filled diagram covers the extension lines that pass through its strip.
    if (reaction)
        DrawReaction(painter, m, design, *reaction, depth);
}

void DrawUSection(QPainter& painter, const QRectF& area, const DesignData& design)
{
    const UShapeRecord& u = design.uShape;
    const double H = u.totalHeight, C = u.baseThickness, B = u.baseWidth, t = u.wallThickness, h = u.haunch;
    // The picture reaches up to the surface of the earth cover, which may lie above the walls.
    const double top = H + std::max(u.earthCover, 0.0);
    const double ext = std::max(0.25 * B, 0.4);
    const Mapping m(area, -ext, B + ext, 0, top);

    // Each side's back-fill, over the wall's top as well when the walls are covered.
    const double over = top > H ? t : 0;
    // With cover the fill steps over the wall's top to its inner face. Without it over is 0 and
    // top equals H, so the extra corners coincide and a plain rectangle remains.
    FillSoil(painter, Polygon(m, {{-ext, 0}, {0, 0}, {0, H}, {over, H}, {over, top}, {-ext, top}}), m(-ext, top),
             m(over, top));
    FillSoil(painter, Polygon(m, {{B, 0}, {B + ext, 0}, {B + ext, top}, {B - over, top}, {B - over, H}, {B, H}}),
             m(B - over, top), m(B + ext, top));
    // The inner water's depth counts from the slab's top, so the slab is added to get the level:
    // 0.3 + 1.2 = 1.5. The figure beside the mark remains the depth.
    const double inner = C + u.innerWaterNormal;
    if (u.innerWaterNormal > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(kWaterFill);
        painter.drawPolygon(Polygon(m, {{t, C}, {B - t, C}, {B - t, inner}, {t, inner}}));
    }
    // The outline goes once round the channel, with a slanted corner at each foot of the walls. A
    // haunch of 0 makes the two points of each corner coincide and leaves it square.
    FillConcrete(painter, Polygon(m, {{0, 0},
                                      {B, 0},
                                      {B, H},
                                      {B - t, H},
                                      {B - t, C + h},
                                      {B - t - h, C},
                                      {t + h, C},
                                      {t, C + h},
                                      {t, H},
                                      {0, H}}));
    DrawGround(painter, m, -ext, B + ext, true);

    // The back water on both sides: the normal level marked on the left, the seismic one on the right, so that
    // neither mark sits on the other's figure in the narrow back-fill.
    constexpr double kNoMark = std::numeric_limits<double>::quiet_NaN();
    for (const bool right : {false, true}) {
        const double x0 = right ? B : -ext, x1 = right ? B + ext : 0;
        DrawWaterLevel(painter, m, x0, x1, u.backWaterNormal, false, right ? kNoMark : x0 + ext * 0.25,
                       Length(u.backWaterNormal));
        DrawWaterLevel(painter, m, x0, x1, u.backWaterSeismic, true, right ? x0 + ext * 0.25 : kNoMark,
                       Length(u.backWaterSeismic));
    }
    // An absent inner water has to be passed as 0: the slab's thickness alone would count as a
    // level and draw a surface on the dry slab.
    DrawWaterLevel(painter, m, t, B - t, u.innerWaterNormal > 0 ? inner : 0, false, t + (B - 2 * t) * 0.15,
                   Length(u.innerWaterNormal));
    DrawWaterLevel(painter, m, t, B - t, u.innerWaterSeismic > 0 ? C + u.innerWaterSeismic : 0, true,
                   t + (B - 2 * t) * 0.6, Length(u.innerWaterSeismic));
    // The load stands on the ground outside each wall's outer face, at the height of the cover if
    // there is one.
    DrawSurcharge(painter, m, -ext, 0, top, design, area);
    DrawSurcharge(painter, m, B, B + ext, top, design, area);

    const double xOuter = m.X(-ext) - 40, xInner = m.X(-ext) - 18;
    DrawExtension(painter, m(0, H), QPointF(xOuter - 4, m.Y(H)));
    DrawExtension(painter, m(t, C), QPointF(xInner - 4, m.Y(C)));
    DrawExtension(painter, m(0, 0), QPointF(xOuter - 4, m.Y(0)));
    DrawDimension(painter, QPointF(xOuter, m.Y(0)), QPointF(xOuter, m.Y(H)), QStringLiteral("H₁ ") + Length(H));
    DrawDimension(painter, QPointF(xInner, m.Y(C)), QPointF(xInner, m.Y(H)),
                  QStringLiteral("H₂ ") + Length(u.wallHeight));
    DrawDimension(painter, QPointF(xInner, m.Y(0)), QPointF(xInner, m.Y(C)), Length(C));
    const double yB = m.Y(0) + 30;
    for (double x : {0.0, B})
        DrawExtension(painter, m(x, 0), QPointF(m.X(x), yB + 4));
    DrawDimension(painter, QPointF(m.X(0), yB), QPointF(m.X(B), yB), QStringLiteral("B ") + Length(B));
    // The wall thickness just under the left wall's top, its value inside the channel; the haunch at its corner.
    const double yT = m.Y(H) + 14;
    DrawDimension(painter, QPointF(m.X(0), yT), QPointF(m.X(t), yT), QString());
    painter.save();
    painter.setPen(kDimension);
    painter.drawText(QPointF(m.X(t) + 5, yT + QFontMetricsF(painter.font()).ascent() / 2 - 1), Length(t));
    painter.restore();
    if (h > 0) {
        painter.save();
        painter.setPen(kDimension);
        painter.drawText(m(t + h, C + h / 2) + QPointF(4, 0), QStringLiteral("ハンチ ") + Length(h));
        painter.restore();
    }
    if (u.earthCover > 0) {
        // The cover is dimensioned on the right, within kMarginRight, because the left side
        // already holds both height lines.
        const double x = m.X(B + ext) + 14;
        DrawExtension(painter, m(B, H), QPointF(x + 4, m.Y(H)));
        DrawDimension(painter, QPointF(x, m.Y(H)), QPointF(x, m.Y(top)), QStringLiteral("Hs ") + Length(u.earthCover));
    }
}

// A section is drawn only from dimensions that make one: a refused design may hold any numbers.
bool Drawable(const DesignData& design)
{
    // Zero is accepted, since a toe, a haunch or a water level may be absent; NaN, infinite and
    // negative values are not. Total height and base width are tested separately for being above
    // 0, as the section has no extent without them.
    const auto usable = [](std::initializer_list<double> values) {
        return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v) && v >= 0; });
    };
    if (IsUType(design)) {
        const UShapeRecord& u = design.uShape;
        return u.totalHeight > 0 && u.baseWidth > 0 &&
               usable({u.totalHeight, u.wallHeight, u.baseThickness, u.baseWidth, u.haunch, u.wallThickness,
                       u.backWaterNormal, u.backWaterSeismic, u.innerWaterNormal, u.innerWaterSeismic, u.earthCover,
                       design.spec.surchargeNormal, design.spec.surchargeSeismic});
    }
    const LShapeRecord& l = design.lShape;
    return l.totalHeight > 0 && l.baseWidth > 0 &&
           usable({l.totalHeight, l.wallHeight, l.baseThickness, l.baseWidth, l.wallThickness, l.heelLength,
                   l.toeLength, l.backWaterNormal, l.backWaterSeismic, l.frontWaterNormal, l.frontWaterSeismic,
                   design.spec.surchargeNormal, design.spec.surchargeSeismic});
}

}  // namespace

std::optional<GroundReaction> GoverningReaction(const CalcResults& results, const std::vector<Check>& checks)
{
    // The governing check of the whole list may be a member stress, which has no ground reaction,
    // so the stability checks are judged by themselves. The copy must live as long as governing is
    // in use.
    std::vector<Check> stability;
    for (const Check& check : checks)
        if (check.page == "安定計算")
            stability.push_back(check);
    const Check* governing = GoverningCheck(stability);
    if (!governing)
        return std::nullopt;
    for (const LoadCase& c : kLoadCases) {
        // The load case is found by its text, so the check's label has to equal LoadCaseLabel
        // exactly. If none matches, the result is empty and the section is drawn without a
        // reaction.
        if (LoadCaseLabel(c) != governing->label)
            continue;
        const StabilityResult& s = results.stability[c.condition][c.buoyancy];
        return GroundReaction{QString::fromStdString(governing->label), s.d, s.x3d, s.q1, s.q2};
    }
    return std::nullopt;
}

void DrawSection(QPainter& painter, const QRectF& area, const DesignData& design,
                 const std::optional<GroundReaction>& reaction)
{
    // The legend is left out too, so the area stays blank for such a design.
    if (!Drawable(design))
        return;
    // The helpers change pens, brushes and the render hint; restoring at the end gives the caller
    // its painter back as it was.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (IsUType(design))
        DrawUSection(painter, area, design);
    else
        DrawLSection(painter, area, design, reaction);
    DrawWaterLegend(painter, area);
    painter.restore();
}

}  // namespace ambo::app
