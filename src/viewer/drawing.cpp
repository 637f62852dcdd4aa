// SPDX-License-Identifier: MIT
// A figure's drawing in its own coordinates (metres, y up) and how it is painted into a box on a page.
#include "viewer/drawing.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <vector>

#include "viewer/page_items.h"

namespace lumo {

namespace {

// Pen of drawing lines on the page: 0.18 mm, the usual thin line of a printed drawing.
constexpr double kLineWidth = 0.18 * kUnitsPerMm;

// A run of a text drawn in one font.
struct TextRun {
    QString text;
    bool wide = false;
    QFont font;
    double advance = 0.0;
};

// As in CAD with a big font, a kanji and a digit of the same text height are equally tall: narrow characters are
// sized so that a digit stands one text height high, wide ones so that a kanji does.
class TextFonts {
public:
    explicit TextFonts(const QString& family) : family_(family)
    {
        QFont probe(family);
        probe.setPixelSize(kProbe);
        probe.setHintingPreference(QFont::PreferNoHinting);
        const QFontMetricsF m(probe);
        const double digit = m.tightBoundingRect(QStringLiteral("0")).height();
        const double kanji = m.tightBoundingRect(QStringLiteral("国")).height();
        narrowPerHeight_ = digit > 0 ? kProbe / digit : 1.35;
        widePerHeight_ = kanji > 0 ? kProbe / kanji : 1.1;
    }

    std::vector<TextRun> Runs(const QString& text, double height) const
    {
        std::vector<TextRun> runs;
        for (int i = 0; i < text.size(); ++i) {
            const bool wide = !SingleByteInCp932(text[i].unicode());
            if (runs.empty() || runs.back().wide != wide)
                runs.push_back({QString(), wide, QFont(), 0.0});
            runs.back().text += text[i];
        }
        for (TextRun& r : runs) {
            r.font = QFont(family_);
            const double perHeight = r.wide ? widePerHeight_ : narrowPerHeight_;
            r.font.setPixelSize(std::max(1, static_cast<int>(std::lround(height * perHeight))));
            r.font.setHintingPreference(QFont::PreferNoHinting);
            r.advance = QFontMetricsF(r.font).horizontalAdvance(r.text);
        }
        return runs;
    }

private:
    static constexpr int kProbe = 200;
    QString family_;
    double narrowPerHeight_ = 1.35;
    double widePerHeight_ = 1.1;
};

}  // namespace

void Drawing::ComputeExtents()
{
    if (!picture.isNull()) {
        extents = QRectF(0, 0, picture.width(), picture.height());
        return;
    }
    QRectF r;
    const auto unite = [&r](const QRectF& b) { r = r.isNull() ? b : r.united(b); };
    for (const Line& l : lines)
        unite(QRectF(l.line.p1(), l.line.p2()).normalized());
    for (const Polyline& p : polylines)
        unite(p.points.boundingRect());
    for (const Text& t : texts) {
        QTransform rot;
        rot.translate(t.position.x(), t.position.y());
        rot.rotate(t.angleDeg);
        unite(rot.mapRect(QRectF(0, -t.height * 0.2, t.boxWidth, t.height * 1.2)));
    }
    // A drawing of one point or one straight line still gets an area.
    if (r.width() <= 0)
        r.adjust(-0.5, 0, 0.5, 0);
    if (r.height() <= 0)
        r.adjust(0, -0.5, 0, 0.5);
    extents = r;
}

double Drawing::ScaleIn(const QRectF& box) const
{
    if (extents.width() <= 0 || extents.height() <= 0)
        return 0.0;
    return std::min(box.width() / extents.width(), box.height() / extents.height());
}

QRectF Drawing::PlacedRect(const QRectF& box) const
{
    if (extents.width() <= 0 || extents.height() <= 0)
        return box;
    const double scale = ScaleIn(box);
    const double w = extents.width() * scale;
    const double h = extents.height() * scale;
    return QRectF(box.left() + (box.width() - w) / 2, box.top() + (box.height() - h) / 2, w, h);
}

void Drawing::Paint(QPainter& painter, const QRectF& box, const QString& family) const
{
    if (extents.width() <= 0 || extents.height() <= 0)
        return;
    const QRectF placed = PlacedRect(box);
    if (!picture.isNull()) {
        painter.drawImage(placed, picture);
        return;
    }
    const double scale = placed.width() / extents.width();
    // Drawing coordinates (y up) to page coordinates (y down).
    const auto map = [&](QPointF p) {
        return QPointF(placed.left() + (p.x() - extents.left()) * scale,
                       placed.bottom() - (p.y() - extents.top()) * scale);
    };
    painter.save();
    painter.setClipRect(box.adjusted(-kLineWidth, -kLineWidth, kLineWidth, kLineWidth));
    const QPen solid(Qt::black, kLineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    QPen dashed = solid;
    dashed.setDashPattern({12, 6});  // in pen widths
    QPen chain = solid;
    chain.setDashPattern({24, 5, 3, 5});
    const auto penFor = [&](Stroke s) -> const QPen& {
        return s == Stroke::Solid ? solid : s == Stroke::Dashed ? dashed : chain;
    };
    painter.setBrush(Qt::NoBrush);
    for (const Line& l : lines) {
        painter.setPen(penFor(l.stroke));
        painter.drawLine(map(l.line.p1()), map(l.line.p2()));
    }
    for (const Polyline& p : polylines) {
        QPolygonF mapped;
        for (QPointF q : p.points)
            mapped << map(q);
        painter.setPen(penFor(p.stroke));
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
    const TextFonts fonts(family);
    for (const Text& t : texts) {
        const double height = t.height * scale;
        if (height < 0.8 || t.text.isEmpty())
            continue;
        const std::vector<TextRun> runs = fonts.Runs(t.text, height);
        double natural = 0;
        for (const TextRun& r : runs)
            natural += r.advance;
        const double box = t.boxWidth * scale;
        // Very long texts are squeezed into their box rather than overrunning it.
        const double squeeze = natural > box && box > 0 ? box / natural : 1.0;
        painter.save();
        painter.translate(map(t.position));
        painter.rotate(-t.angleDeg);
        painter.translate((box - natural * squeeze) / 2, 0);
        painter.scale(squeeze, 1.0);
        double x = 0;
        for (const TextRun& r : runs) {
            painter.setFont(r.font);
            painter.drawText(QPointF(x, 0), r.text);
            x += r.advance;
        }
        painter.restore();
    }
    painter.restore();
}

}  // namespace lumo
