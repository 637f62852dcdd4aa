// SPDX-License-Identifier: MIT
// A figure's drawing in its own coordinates (metres, y up), or a picture, and how it is painted into a box on a page.
#pragma once

#include <QImage>
#include <QLineF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;

namespace lumo {

// A character that takes one byte in code page 932 (ASCII and half-width katakana); the others take two.
inline bool SingleByteInCp932(char16_t u) { return u < 0x80 || (u >= 0xFF61 && u <= 0xFF9F); }

class Drawing {
public:
    enum class Stroke { Solid, Dashed, Chain };
    struct Line {
        QLineF line;
        Stroke stroke = Stroke::Solid;
    };
    struct Polyline {
        QPolygonF points;
        bool closed = false;
        bool filled = false;
        Stroke stroke = Stroke::Solid;
    };
    // A text's box is as wide as the writer measures it (ambo::DxfTextWidth); the text is drawn in its natural
    // proportions, centred in that box.
    struct Text {
        QPointF position;  // left end of the box's baseline
        double boxWidth = 0.0;
        double height = 0.0;
        double angleDeg = 0.0;
        QString text;
    };

    std::vector<Line> lines;
    std::vector<Polyline> polylines;
    std::vector<Text> texts;
    // A raster figure (a screenshot in a PNG file): painted in place of the entities, in its own proportions.
    QImage picture;
    QRectF extents;  // y up; empty until ComputeExtents

    // The drawing's extents from its entities (texts counted by an estimate of their width).
    void ComputeExtents();
    // Paints the drawing scaled uniformly and centred into the box (page units, y down).
    void Paint(QPainter& painter, const QRectF& box, const QString& family) const;
    // Where the drawing lands inside the box.
    QRectF PlacedRect(const QRectF& box) const;
    // Page units per drawing unit when the drawing is fitted into the box; 0 when it has no extent.
    double ScaleIn(const QRectF& box) const;
};

}  // namespace lumo
