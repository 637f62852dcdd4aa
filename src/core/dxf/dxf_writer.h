// SPDX-License-Identifier: MIT
// Our DXF writer: collects lines, polylines, texts, dimensions, arrows and level marks and saves them as DXF R12.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ambo {

struct DxfPoint {
    double x = 0, y = 0;
};

// The line types that LineStyleA selects; 7 is the centre line of frames.
constexpr int kDxfLineStyleCentre = 7;
constexpr int kDxfLineStyleDashed = 1;

// Width of a text in code page 932 at a height: a single-byte character is one height wide (as the figures place
// their digits), a double-byte one 1.2 heights (a kanji of a big font, about as wide as it is tall).
double DxfTextWidth(std::string_view cp932, double height);

// Texts come in as UTF-8 and are written in code page 932. Every operation returns false (and keeps a message in
// error()) when it cannot be carried out; a failed writer refuses to save.
class DxfWriter {
public:
    [[nodiscard]] bool SaveFile(const std::string& fileName);
    void AddAreaPoint(double x, double y);

    std::uint8_t LineStyleB() const { return lineStyleB_; }
    void SetLineStyleB(std::uint8_t v) { lineStyleB_ = v; }
    void Line(double x1, double y1, double x2, double y2);
    std::uint8_t LineStyleA() const { return lineStyleA_; }
    void SetLineStyleA(std::uint8_t v) { lineStyleA_ = v; }

    // Lower left corner at (x, y); without a height the dimension text height is used. Before the file is saved a
    // text that would cross a line or another text moves to the nearest free place (see text_placement.h).
    [[nodiscard]] bool Text(double x, double y, std::string_view text, std::optional<double> height = {});
    // A text that labels a point: when it has to move off a line or a text, a leader line joins it to the point.
    [[nodiscard]] bool Label(double x, double y, std::string_view text, std::optional<double> height, DxfPoint point);
    double TextAngle() const { return textAngle_; }
    void SetTextAngle(double degrees) { textAngle_ = degrees; }

    void BeginPolyline(int closed);
    // value is the bulge of the segment that starts at the vertex; last ends the polyline.
    void AddVertex(double x, double y, std::optional<double> value = {}, std::optional<bool> last = {});

    // A linear dimension between two points, measured along angle (0: x, 90: y). Its dimension line lies at the
    // signed distance offset from the first point in the direction angle + 90 degrees. format is a pattern in which
    // "%s" stands for the text; without a text the measured distance is written with three decimals. textPosition
    // is where the text starts, measured along the dimension from the smaller of the two coordinates; without it
    // the text is centred.
    [[nodiscard]] bool Dimension(double x1, double y1, double x2, double y2, double offset,
                                 std::optional<std::string_view> text = {}, std::optional<std::string_view> format = {},
                                 std::optional<double> textPosition = {}, std::optional<std::int16_t> angle = {});

    // Signed along the direction angle + 90 degrees, like the offset: A is how far the extension lines run beyond
    // the dimension line, B the gap between a measured point and the start of its extension line.
    double DimLengthA() const { return dimLengthA_; }
    void SetDimLengthA(double v) { dimLengthA_ = v; }
    double DimLengthB() const { return dimLengthB_; }
    void SetDimLengthB(double v) { dimLengthB_ = v; }
    double ArrowLength() const { return arrowLength_; }
    void SetArrowLength(double v) { arrowLength_ = v; }
    double ArrowWidth() const { return arrowWidth_; }
    void SetArrowWidth(double v) { arrowWidth_ = v; }
    // From the dimension line to the text baseline, signed like the dimension offset.
    double DimTextGap() const { return dimTextGap_; }
    void SetDimTextGap(double v) { dimTextGap_ = v; }

    // Tail at the first point, filled head at the second.
    void Arrow(double x1, double y1, double x2, double y2);
    // The water-level symbol: a triangle standing on its tip at (x, y) over the water line.
    void LevelMark(double x, double y, std::optional<double> width = {}, std::optional<double> height = {});

    double DimTextHeight() const { return dimTextHeight_; }
    void SetDimTextHeight(double v) { dimTextHeight_ = v; }

    const std::string& error() const { return error_; }

    // The parts of a drawing, as the file will hold them (texts already in code page 932).
    struct Entity {
        enum class Kind { Line, Polyline, Text, Solid, Dimension } kind = Kind::Line;
        std::string layer;
        int lineType = 0;  // LineStyleA
        int colour = 0;    // LineStyleB; 0 is by layer
        std::vector<DxfPoint> points;
        bool closed = false;
        std::vector<double> bulges;
        std::string text;
        double height = 0, rotation = 0;
        int hAlign = 0;  // 0 left, 1 centre
        int block = -1;  // dimension: index into blocks_
        double dimAngle = 0;
        std::optional<DxfPoint> leaderTo;  // text: the point it labels
    };

    // Where the text of a dimension may stand: along its dimension line (base + along·u, the line running from
    // along = lo to hi) on either side of it, gap away. entity is the dimension in the entities.
    struct DimensionText {
        std::size_t entity = 0;
        DxfPoint base, u, n;
        double lo = 0, hi = 0, gap = 0, arrowLength = 0;
    };

private:
    void Fail(std::string message);
    void EndPolyline();
    void AddSolidHead(std::vector<Entity>& into, DxfPoint tip, double dx, double dy) const;
    std::string Serialise() const;

    std::uint8_t lineStyleA_ = 0, lineStyleB_ = 0;
    double textAngle_ = 0;
    double dimLengthA_ = 0.04, dimLengthB_ = 0.06, arrowLength_ = 0.09, arrowWidth_ = 0.024, dimTextGap_ = 0.04,
           dimTextHeight_ = 0.09;

    std::vector<DxfPoint> area_;
    std::vector<Entity> entities_;
    std::vector<std::vector<Entity>> blocks_;
    std::vector<DimensionText> dimensionTexts_;
    std::optional<Entity> polyline_;
    std::string error_;
};

}  // namespace ambo
