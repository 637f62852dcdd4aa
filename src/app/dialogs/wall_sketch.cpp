// SPDX-License-Identifier: MIT
// The wall sketch: both sections drawn as vector graphics in a fixed 320 x 480 frame scaled to the widget,
// labels in the markup of the dialog labels, unscaled so they stay legible.
#include "app/dialogs/wall_sketch.h"

#include "app/controls/script_markup.h"

#include <QPainter>
#include <QPolygonF>
#include <array>
#include <cmath>

namespace ambo::app {

namespace {

// Paints an L-type section above a U-type section and marks the dimension that belongs to the
// current grid row. Static tables hold labels, dimension lines and extension lines in frame units,
// each entry naming its half. A wall type and row become a symbol string, and a label or dimension
// lights up when its half and string both match, so the spelling must agree across the symbol
// arrays and tables. Painting runs in two passes: the sections under a scaled and clipped painter,
// then the labels in widget pixels so that their font keeps its size.
constexpr double kFrameWidth = 320;
constexpr double kFrameHeight = 480;
constexpr double kHalf = 240;  // the U-type section starts here

const QColor kOutline(20, 20, 20);
const QColor kConcrete(214, 214, 210);
const QColor kConcreteHatch(170, 170, 165);
const QColor kSoilLine(133, 94, 50);
const QColor kSoilFill(244, 236, 222);
const QColor kWaterLine(30, 105, 200);
const QColor kWaterFill(214, 232, 252);
const QColor kDimension(70, 70, 70);
const QColor kLoad(40, 40, 40);
const QColor kHighlight(215, 60, 0);
const QColor kHighlightBack(255, 240, 200);
const QColor kCaption(120, 120, 120);

// The symbol each grid row's dimension carries in the sketch.
constexpr std::array<const char*, 12> kLSymbols{"",    "H_1", "H_2",  "C",    "B",    "b_1",
                                                "b_2", "b_3", "h_w1", "h_w1", "h_w2", "h_w2"};
// The index is the grid row, and row 0 has no symbol. Rows 7 and 8 both give h_w, so either one
// lights the same dimension. Keep the length equal to kLSymbols, whose size is the only bound
// checked.
constexpr std::array<const char*, 12> kUSymbols{"",  "H_1", "H_2", "C",     "B",     "t_3",
                                                "h", "h_w", "h_w", "h_w_1", "h_w_1", "H_s"};

// Where a label sits relative to its anchor point.
enum class Side { Left, Right, Above, Below, AboveLeft, AboveRight };

// The half is compared directly with the highlighted wall type, and the markup doubles as the key
// compared with the row's symbol.
struct LabelSpec {
    int half;  // 0 L-type, 1 U-type
    QString markup;
    QPointF anchor;  // frame coordinates of the half
    Side side;
};

// The symbol is a lookup key only; the visible text comes from the LabelSpec with the same half
// and markup.
struct DimSpec {
    int half;
    QString symbol;
    QPointF from, to;  // frame coordinates of the half
};

// Extension lines from the object to a little past the dimension line.
struct LineSpec {
    int half;
    QPointF from, to;
};

// Built once, on the first call. The order matters because paintEvent walks this table and the
// result of Labels() with one index. Entries such as q or the water-level captions match no row
// symbol and so are never lit.
const std::vector<LabelSpec>& SketchLabels()
{
    static const std::vector<LabelSpec> labels{
        {0, QStringLiteral("H_1"), {18, 118}, Side::Left},
        {0, QStringLiteral("H_2"), {53, 107}, Side::Left},
        {0, QStringLiteral("C"), {53, 185}, Side::Left},
        {0, QStringLiteral("h_w1"), {83, 150}, Side::Left},
        {0, QStringLiteral("b_3"), {112.5, 212}, Side::Above},
        {0, QStringLiteral("b_1"), {143, 212}, Side::Above},
        {0, QStringLiteral("b_2"), {210.5, 212}, Side::Above},
        {0, QStringLiteral("B"), {180, 232}, Side::Above},
        {0, QStringLiteral("h_w2"), {292, 148}, Side::Right},
        {0, QStringLiteral("q"), {266, 20}, Side::Right},
        {0, QStringLiteral("背面水位"), {227, 98}, Side::AboveLeft},
        {1, QStringLiteral("q"), {20, 10}, Side::Left},
        {1, QStringLiteral("H_1"), {18, 126}, Side::Right},
        {1, QStringLiteral("H_2"), {46, 114}, Side::Right},
        {1, QStringLiteral("C"), {46, 184}, Side::Right},
        {1, QStringLiteral("B"), {160, 214}, Side::Above},
        {1, QStringLiteral("t_3"), {229, 44}, Side::Above},
        {1, QStringLiteral("h"), {126, 164}, Side::Right},
        {1, QStringLiteral("内水位"), {140, 118}, Side::AboveRight},
        {1, QStringLiteral("h_w_1"), {192, 146}, Side::Right},
        {1, QStringLiteral("背面水位"), {318, 118}, Side::AboveLeft},
        {1, QStringLiteral("h_w"), {302, 158}, Side::Left},
        {1, QStringLiteral("H_s"), {302, 45}, Side::Left},
    };
    return labels;
}

// The end points repeat corners of the section outlines, and the label anchors follow from them by
// hand. H_1 of the L-type runs from y 40 to 196 at x 20, so its label is anchored at the middle,
// 118, and at x 18. Moving a dimension means moving its label, extension lines and outline too.
const std::vector<DimSpec>& SketchDimensions()
{
    static const std::vector<DimSpec> dims{
        {0, QStringLiteral("H_1"), {20, 40}, {20, 196}},     {0, QStringLiteral("H_2"), {55, 40}, {55, 174}},
        {0, QStringLiteral("C"), {55, 174}, {55, 196}},      {0, QStringLiteral("h_w1"), {85, 120}, {85, 196}},
        {0, QStringLiteral("b_3"), {95, 214}, {130, 214}},   {0, QStringLiteral("b_1"), {130, 214}, {156, 214}},
        {0, QStringLiteral("b_2"), {156, 214}, {265, 214}},  {0, QStringLiteral("B"), {95, 234}, {265, 234}},
        {0, QStringLiteral("h_w2"), {290, 100}, {290, 196}}, {1, QStringLiteral("H_1"), {16, 56}, {16, 196}},
        {1, QStringLiteral("H_2"), {44, 56}, {44, 172}},     {1, QStringLiteral("C"), {44, 172}, {44, 196}},
        {1, QStringLiteral("B"), {80, 216}, {240, 216}},     {1, QStringLiteral("t_3"), {218, 46}, {240, 46}},
        {1, QStringLiteral("h"), {124, 156}, {124, 172}},    {1, QStringLiteral("h_w_1"), {190, 120}, {190, 172}},
        {1, QStringLiteral("h_w"), {304, 120}, {304, 196}},  {1, QStringLiteral("H_s"), {304, 34}, {304, 56}},
    };
    return dims;
}

// Each line starts 3 units off the concrete and ends 3 or 4 past the dimension line: the top of
// the L-type wall is at x 130, its line starts at 127 and reaches 16, beyond the H_1 line at 20.
// One line may serve several dimensions, as the one at y 196 does for H_1 and C.
const std::vector<LineSpec>& SketchExtensionLines()
{
    static const std::vector<LineSpec> lines{
        {0, {127, 40}, {16, 40}},    {0, {92, 196}, {16, 196}},   {0, {92, 174}, {51, 174}},
        {0, {95, 199}, {95, 237}},   {0, {130, 199}, {130, 217}}, {0, {156, 199}, {156, 217}},
        {0, {265, 199}, {265, 237}}, {0, {268, 196}, {294, 196}}, {1, {77, 56}, {12, 56}},
        {1, {77, 172}, {40, 172}},   {1, {77, 196}, {12, 196}},   {1, {80, 199}, {80, 219}},
        {1, {240, 199}, {240, 219}}, {1, {218, 53}, {218, 42}},   {1, {240, 53}, {240, 42}},
        {1, {105, 156}, {128, 156}}, {1, {243, 196}, {308, 196}}, {1, {243, 56}, {308, 56}},
    };
    return lines;
}

QFont SmallFontOf(const QFont& normal)
{
    QFont small = normal;
    // QFontInfo reports pixels even for a font set in points, where QFont::pixelSize would give
    // -1. A 13 pixel font yields 10.4, cut to 10; the lower bound of 1 keeps the size valid for
    // setPixelSize.
    small.setPixelSize(std::max(1, static_cast<int>(QFontInfo(normal).pixelSize() * 0.8)));
    return small;
}

// Adds up the same advances by which DrawMarkup moves along, so the box fits the drawn text. The
// height is that of the normal font even if there are only small runs.
QSizeF MarkupSize(const QString& markup, const QFont& normal)
{
    const QFontMetricsF nm(normal);
    const QFontMetricsF sm(SmallFontOf(normal));
    double width = 0;
    for (const ScriptRun& run : ParseScriptMarkup(markup))
        width += (run.mode == ScriptMode::Subscript || run.mode == ScriptMode::Superscript)
                     ? sm.horizontalAdvance(run.text)
                     : nm.horizontalAdvance(run.text);
    return {width, nm.height()};
}

// Normal runs on the base line, lowered runs with their bottom on the text's bottom, raised runs at its top.
void DrawMarkup(QPainter& painter, const QString& markup, const QRectF& box, const QFont& normal)
{
    const QFont small = SmallFontOf(normal);
    const QFontMetricsF nm(normal);
    const QFontMetricsF sm(small);
    double x = box.left();
    for (const ScriptRun& run : ParseScriptMarkup(markup)) {
        if (run.text.isEmpty())
            continue;
        if (run.mode == ScriptMode::Subscript) {
            painter.setFont(small);
            // drawText takes the base line, so the small font's descent is subtracted to put its
            // lowest point on the bottom of the box.
            painter.drawText(QPointF(x, box.top() + nm.height() - sm.descent()), run.text);
            x += sm.horizontalAdvance(run.text);
        } else if (run.mode == ScriptMode::Superscript) {
            painter.setFont(small);
            painter.drawText(QPointF(x, box.top() + sm.ascent()), run.text);
            x += sm.horizontalAdvance(run.text);
        } else {
            painter.setFont(normal);
            painter.drawText(QPointF(x, box.top() + nm.ascent()), run.text);
            x += nm.horizontalAdvance(run.text);
        }
    }
}

// Works in pixels: the anchor is already mapped and the size measured. An anchor at (100, 50) with
// a 20 x 16 text on the Left gives a box from (78, 42) to (98, 58). The three Above cases add no
// gap, so there the box rests on the anchor itself.
QRectF PlaceBox(QPointF anchor, QSizeF size, Side side)
{
    constexpr double gap = 2;
    const double w = size.width();
    const double h = size.height();
    switch (side) {
    case Side::Left: return {anchor.x() - gap - w, anchor.y() - h / 2, w, h};
    case Side::Right: return {anchor.x() + gap, anchor.y() - h / 2, w, h};
    case Side::Above: return {anchor.x() - w / 2, anchor.y() - h, w, h};
    case Side::Below: return {anchor.x() - w / 2, anchor.y() + gap, w, h};
    case Side::AboveLeft: return {anchor.x() - w, anchor.y() - h, w, h};
    case Side::AboveRight: return {anchor.x(), anchor.y() - h, w, h};
    }
    return {};
}

void DrawArrowHead(QPainter& painter, QPointF tip, QPointF from)
{
    // The angle points from the tip back along the shaft, and the two barbs open 0.42 radian to
    // either side of it. For a tip at (20, 40) with the shaft going down to y 196, the barbs end
    // near (18, 44.6) and (22, 44.6).
    const double angle = std::atan2(from.y() - tip.y(), from.x() - tip.x());
    constexpr double length = 5;
    constexpr double spread = 0.42;
    painter.drawLine(tip, tip + QPointF(length * std::cos(angle + spread), length * std::sin(angle + spread)));
    painter.drawLine(tip, tip + QPointF(length * std::cos(angle - spread), length * std::sin(angle - spread)));
}

// Swapping the ends for the second head makes both tips point outwards.
void DrawDimension(QPainter& painter, QPointF a, QPointF b)
{
    painter.drawLine(a, b);
    DrawArrowHead(painter, a, b);
    DrawArrowHead(painter, b, a);
}

// The water-level mark: a small downward triangle on the surface over two short bars below it.
void DrawWaterMark(QPainter& painter, QPointF surface)
{
    const double x = surface.x();
    const double y = surface.y();
    // The white brush stays set on return, so a shape filled afterwards must choose its own.
    painter.setBrush(Qt::white);
    painter.drawPolygon(QPolygonF{{x - 5, y - 8}, {x + 5, y - 8}, {x, y}});
    painter.drawLine(QPointF(x - 5, y + 3), QPointF(x + 5, y + 3));
    painter.drawLine(QPointF(x - 3, y + 6), QPointF(x + 3, y + 6));
}

void DrawGround(QPainter& painter, QPointF from, QPointF to)
{
    painter.drawLine(from, to);
    const double dx = to.x() - from.x();
    const double dy = to.y() - from.y();
    const double length = std::hypot(dx, dy);
    // Short ticks below the ground line, slanting back.
    for (double s = 6; s < length - 2; s += 9) {
        const QPointF p = from + QPointF(dx, dy) * (s / length);
        painter.drawLine(p, p + QPointF(-5, 5));
    }
}

void DrawSurcharge(QPainter& painter, double left, double right, std::initializer_list<double> arrows, double top,
                   double ground)
{
    painter.drawLine(QPointF(left, top), QPointF(right, top));
    for (double x : arrows) {
        // The tip stops 2 units above the ground so that the head does not run into the soil line.
        const QPointF tip(x, ground - 2);
        painter.drawLine(QPointF(x, top), tip);
        DrawArrowHead(painter, tip, QPointF(x, top));
    }
}

// Three passes over one outline: the hatch brush is transparent between its strokes and needs the
// solid fill beneath it, and the outline goes last so that no fill covers it. It returns with the
// outline pen and no brush set, so callers pick their next pen themselves.
void FillConcrete(QPainter& painter, const QPolygonF& outline)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(kConcrete);
    painter.drawPolygon(outline);
    painter.setBrush(QBrush(kConcreteHatch, Qt::BDiagPattern));
    painter.drawPolygon(outline);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kOutline, 1.2));
    painter.drawPolygon(outline);
}

// Uses the coordinates of its own half; paintEvent has already set up the translation, scale and
// clip. Soil and water are filled first, so the concrete outline covers the edges where they meet
// it.
void DrawLSection(QPainter& painter)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(kSoilFill);
    painter.drawPolygon(QPolygonF{{156, 40}, {318, 40}, {318, 196}, {265, 196}, {265, 174}, {156, 174}});
    painter.drawPolygon(QPolygonF{{62, 174}, {95, 174}, {95, 196}, {62, 196}});
    painter.setBrush(kWaterFill);
    painter.drawPolygon(QPolygonF{{62, 120}, {130, 120}, {130, 174}, {62, 174}});

    FillConcrete(painter,
                 QPolygonF{{95, 196}, {265, 196}, {265, 174}, {156, 174}, {156, 40}, {130, 40}, {130, 174}, {95, 174}});

    painter.setPen(QPen(kSoilLine, 1.4));
    DrawGround(painter, {156, 40}, {318, 40});
    DrawGround(painter, {62, 174}, {95, 174});

    painter.setPen(QPen(kWaterLine, 1.2));
    painter.drawLine(QPointF(62, 120), QPointF(130, 120));
    DrawWaterMark(painter, {112, 120});
    painter.setPen(QPen(kWaterLine, 1.2, Qt::DashLine));
    painter.drawLine(QPointF(156, 100), QPointF(318, 100));
    // Back to a solid pen, or the triangle and bars of the water mark would be dashed as well.
    painter.setPen(QPen(kWaterLine, 1.2));
    DrawWaterMark(painter, {236, 100});

    painter.setPen(QPen(kLoad, 1.1));
    DrawSurcharge(painter, 182, 262, {190, 222, 254}, 14, 40);
}

void DrawUSection(QPainter& painter)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(kSoilFill);
    painter.drawPolygon(QPolygonF{{0, 34}, {58, 34}, {80, 56}, {80, 196}, {0, 196}});
    painter.drawPolygon(QPolygonF{{240, 56}, {262, 34}, {320, 34}, {320, 196}, {240, 196}});
    painter.setBrush(kWaterFill);
    // The lower corners are cut by 16 units to follow the haunches of the concrete, from (102,
    // 156) to (118, 172) on the left.
    painter.drawPolygon(QPolygonF{{102, 120}, {218, 120}, {218, 156}, {202, 172}, {118, 172}, {102, 156}});

    FillConcrete(painter, QPolygonF{{80, 56},
                                    {102, 56},
                                    {102, 156},
                                    {118, 172},
                                    {202, 172},
                                    {218, 156},
                                    {218, 56},
                                    {240, 56},
                                    {240, 196},
                                    {80, 196}});

    painter.setPen(QPen(kSoilLine, 1.4));
    DrawGround(painter, {0, 34}, {58, 34});
    // The slopes are plain lines: the fixed (-5, 5) tick of DrawGround would lie along the
    // right-hand one, which rises from (240, 56) to (262, 34).
    painter.drawLine(QPointF(58, 34), QPointF(80, 56));
    painter.drawLine(QPointF(240, 56), QPointF(262, 34));
    DrawGround(painter, {262, 34}, {320, 34});

    painter.setPen(QPen(kWaterLine, 1.2));
    painter.drawLine(QPointF(102, 120), QPointF(218, 120));
    DrawWaterMark(painter, {130, 120});
    painter.setPen(QPen(kWaterLine, 1.2, Qt::DashLine));
    painter.drawLine(QPointF(240, 120), QPointF(320, 120));
    painter.setPen(QPen(kWaterLine, 1.2));
    DrawWaterMark(painter, {254, 120});

    painter.setPen(QPen(kLoad, 1.1));
    DrawSurcharge(painter, 22, 56, {26, 52}, 10, 34);
    DrawSurcharge(painter, 268, 298, {272, 294}, 10, 34);
}

}  // namespace

// Rows 1 to 11 have a symbol; row 0, negative and larger rows give an empty string, which matches
// no label or dimension. Wall type 1 selects the U-type symbols and any other value the L-type
// ones.
QString SketchSymbolForRow(int wallType, int row)
{
    if (row < 1 || row >= static_cast<int>(kLSymbols.size()))
        return {};
    return QString::fromUtf8(wallType == 1 ? kUSymbols[static_cast<size_t>(row)] : kLSymbols[static_cast<size_t>(row)]);
}

CWallSketch::CWallSketch(QWidget* parent) : QWidget(parent)
{
    // Tells Qt not to clear the background first, so paintEvent must cover the whole widget
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(sizeHint());
}

// The extra 8 pixels are the margin of 4 that FrameFor keeps on each side, so at 328 x 488 the
// frame is drawn at scale 1.
QSize CWallSketch::sizeHint() const { return {static_cast<int>(kFrameWidth) + 8, static_cast<int>(kFrameHeight) + 8}; }

// An unchanged pair causes no repaint. The wall type counts even when the row has no symbol,
// because it also decides which half is faded.
void CWallSketch::SetHighlight(int wallType, int row)
{
    if (wallType == highlightType && row == highlightRow)
        return;
    highlightType = wallType;
    highlightRow = row;
    update();
}

QString CWallSketch::HighlightedSymbol() const { return SketchSymbolForRow(highlightType, highlightRow); }

namespace {

struct Frame {
    double scale;
    QPointF origin;
    // The shift to the lower half is added before scaling: with scale 1 and origin (4, 4), the
    // corner (0, 0) of half 1 lands at (4, 244).
    QPointF Map(int half, QPointF p) const { return origin + QPointF(p.x(), p.y() + half * kHalf) * scale; }
};

Frame FrameFor(const QSize& size)
{
    constexpr double margin = 4;
    // The smaller ratio keeps the proportions, and the origin centres what is left over: a 648 x
    // 488 widget still gets scale 1, with its origin at (164, 4).
    const double scale =
        std::min((size.width() - 2 * margin) / kFrameWidth, (size.height() - 2 * margin) / kFrameHeight);
    const QPointF origin((size.width() - kFrameWidth * scale) / 2, (size.height() - kFrameHeight * scale) / 2);
    return {scale, origin};
}

// Labels() and paintEvent both take their font from here, so the measured boxes suit the text
// drawn into them.
QFont LabelFont(const QFont& base)
{
    QFont font = base;
    font.setPixelSize(13);
    return font;
}

}  // namespace

// Only the anchor is scaled; size and gap stay in pixels. Returns one label per table entry, in
// table order, as paintEvent requires.
std::vector<CWallSketch::Label> CWallSketch::Labels() const
{
    const Frame frame = FrameFor(size());
    const QFont font = LabelFont(this->font());
    std::vector<Label> result;
    for (const LabelSpec& spec : SketchLabels())
        result.push_back(
            {spec.markup, PlaceBox(frame.Map(spec.half, spec.anchor), MarkupSize(spec.markup, font), spec.side)});
    return result;
}

void CWallSketch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    const Frame frame = FrameFor(size());
    const QString highlighted = HighlightedSymbol();

    painter.setPen(QPen(QColor(160, 160, 160), 1));
    // The half-pixel inset puts the one-pixel border on pixel centres, where antialiasing does not
    // smear it over two rows.
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    painter.drawLine(frame.Map(0, {6, kHalf}), frame.Map(0, {kFrameWidth - 6, kHalf}));

    constexpr double kFaded = 0.45;
    for (int half = 0; half < 2; ++half) {
        // Saved for each half so that opacity, transform and clip do not add up or carry over to
        // the labels.
        painter.save();
        painter.setOpacity(half == highlightType ? 1.0 : kFaded);
        painter.translate(frame.Map(half, {0, 0}));
        painter.scale(frame.scale, frame.scale);
        // Set after the transform, so the clip is in the half's own units and keeps one section
        // from spilling into the other.
        painter.setClipRect(QRectF(0, 0, kFrameWidth, kHalf));
        if (half == 0)
            DrawLSection(painter);
        else
            DrawUSection(painter);
        painter.setPen(QPen(kDimension, 0.8));
        for (const LineSpec& line : SketchExtensionLines())
            if (line.half == half)
                painter.drawLine(line.from, line.to);
        for (const DimSpec& dim : SketchDimensions()) {
            if (dim.half != half)
                continue;
            // The half must match too, since symbols such as H_1, C and B occur in both sections.
            const bool lit = half == highlightType && dim.symbol == highlighted;
            painter.setPen(lit ? QPen(kHighlight, 2.2) : QPen(kDimension, 0.9));
            DrawDimension(painter, dim.from, dim.to);
        }
        painter.restore();
    }

    const QFont font = LabelFont(this->font());
    const std::vector<Label> labels = Labels();
    const std::vector<LabelSpec>& specs = SketchLabels();
    for (size_t i = 0; i < labels.size(); ++i) {
        const bool lit = specs[i].half == highlightType && specs[i].markup == highlighted;
        // The painter was restored after the sections, so the fading has to be set again for each
        // label.
        painter.setOpacity(specs[i].half == highlightType ? 1.0 : kFaded);
        if (lit) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(kHighlightBack);
            painter.drawRoundedRect(labels[i].rect.adjusted(-2, -1, 2, 1), 3, 3);
        }
        painter.setPen(lit ? kHighlight : kOutline);
        DrawMarkup(painter, labels[i].markup, labels[i].rect, font);
    }

    // Captions are drawn at full strength in both halves, including the faded one.
    painter.setOpacity(1.0);
    QFont captionFont = font;
    captionFont.setPixelSize(11);
    painter.setFont(captionFont);
    painter.setPen(kCaption);
    // The base line at 236 leaves 4 units above the lower edge of the half at 240.
    painter.drawText(frame.Map(0, {2, 236}), QStringLiteral("Ｌ型翼壁"));
    painter.drawText(frame.Map(1, {2, 236}), QStringLiteral("Ｕ型翼壁"));
}

}  // namespace ambo::app
