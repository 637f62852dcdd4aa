// SPDX-License-Identifier: MIT
// A figure's drawing in its own coordinates (metres, y up) and how it is painted into a box on a page.
#include "viewer/drawing.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "viewer/page_items.h"

namespace lumo {

namespace {

// Pen of drawing lines on the page: 0.18 mm, the usual thin line of a printed drawing.
constexpr double kLineWidth = 0.18 * kUnitsPerMm;

}  // namespace

void Drawing::ComputeExtents() {
  QRectF r;
  const auto unite = [&r](const QRectF& b) { r = r.isNull() ? b : r.united(b); };
  for (const QLineF& l : lines) unite(QRectF(l.p1(), l.p2()).normalized());
  for (const Polyline& p : polylines) unite(p.points.boundingRect());
  for (const Text& t : texts) {
    // Width from the character count: half a height for a narrow character, a full height for a wide one.
    double w = 0;
    for (QChar c : t.text) w += c.unicode() < 0x100 ? t.height * 0.5 : t.height;
    QTransform rot;
    rot.translate(t.position.x(), t.position.y());
    rot.rotate(t.angleDeg);
    unite(rot.mapRect(QRectF(0, -t.height * 0.15, w, t.height * 1.15)));
  }
  // A drawing of one point or one straight line still gets an area.
  if (r.width() <= 0) r.adjust(-0.5, 0, 0.5, 0);
  if (r.height() <= 0) r.adjust(0, -0.5, 0, 0.5);
  extents = r;
}

QRectF Drawing::PlacedRect(const QRectF& box) const {
  if (extents.width() <= 0 || extents.height() <= 0) return box;
  const double scale = std::min(box.width() / extents.width(), box.height() / extents.height());
  const double w = extents.width() * scale;
  const double h = extents.height() * scale;
  return QRectF(box.left() + (box.width() - w) / 2, box.top() + (box.height() - h) / 2, w, h);
}

void Drawing::Paint(QPainter& painter, const QRectF& box, const QString& family) const {
  if (extents.width() <= 0 || extents.height() <= 0) return;
  const QRectF placed = PlacedRect(box);
  const double scale = placed.width() / extents.width();
  // Drawing coordinates (y up) to page coordinates (y down).
  const auto map = [&](QPointF p) {
    return QPointF(placed.left() + (p.x() - extents.left()) * scale, placed.bottom() - (p.y() - extents.top()) * scale);
  };
  painter.save();
  painter.setClipRect(box.adjusted(-kLineWidth, -kLineWidth, kLineWidth, kLineWidth));
  QPen pen(Qt::black, kLineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
  QPen dashed = pen;
  dashed.setStyle(Qt::CustomDashLine);
  dashed.setDashPattern({20, 4, 3, 4});  // centre line: long dash, gap, short dash, gap (in pen widths)
  painter.setBrush(Qt::NoBrush);
  for (size_t i = 0; i < lines.size(); ++i) {
    painter.setPen(i < dashedLines.size() && dashedLines[i] ? dashed : pen);
    painter.drawLine(map(lines[i].p1()), map(lines[i].p2()));
  }
  for (const Polyline& p : polylines) {
    QPolygonF mapped;
    for (QPointF q : p.points) mapped << map(q);
    painter.setPen(p.dashed ? dashed : pen);
    if (p.filled) {
      painter.setBrush(Qt::black);
      painter.drawPolygon(mapped);
      painter.setBrush(Qt::NoBrush);
    } else if (p.closed) {
      painter.drawPolygon(mapped);
    } else {
      painter.drawPolyline(mapped);
    }
  }
  painter.setPen(QPen(Qt::black));
  for (const Text& t : texts) {
    const double px = t.height * scale;
    if (px < 1.0 || t.text.isEmpty()) continue;
    QFont font(family);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(px))));
    font.setHintingPreference(QFont::PreferNoHinting);
    painter.setFont(font);
    painter.save();
    painter.translate(map(t.position));
    painter.rotate(-t.angleDeg);
    painter.drawText(QPointF(0, 0), t.text);
    painter.restore();
  }
  painter.restore();
}

}  // namespace lumo
