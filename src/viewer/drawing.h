// SPDX-License-Identifier: MIT
// A figure's drawing in its own coordinates (metres, y up) and how it is painted into a box on a page.
#pragma once

#include <QLineF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;

namespace lumo {

class Drawing {
 public:
  struct Polyline {
    QPolygonF points;
    bool closed = false;
    bool filled = false;
    bool dashed = false;
  };
  struct Text {
    QPointF position;  // the insertion point after alignment: left end of the baseline
    double height = 0.0;
    double angleDeg = 0.0;
    QString text;
  };

  std::vector<QLineF> lines;
  std::vector<bool> dashedLines;  // parallel to lines
  std::vector<Polyline> polylines;
  std::vector<Text> texts;
  QRectF extents;  // y up; empty until ComputeExtents

  // The drawing's extents from its entities (texts counted by an estimate of their width).
  void ComputeExtents();
  // Paints the drawing scaled uniformly and centred into the box (page units, y down).
  void Paint(QPainter& painter, const QRectF& box, const QString& family) const;
  // Where the drawing lands inside the box.
  QRectF PlacedRect(const QRectF& box) const;
};

}  // namespace lumo
