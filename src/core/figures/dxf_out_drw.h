// SPDX-License-Identifier: MIT
// CDxfOutDrw: the drawing vocabulary of the report figures over one DXF writer per figure.
#pragma once

#include "core/dxf/dxf_writer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ambo {

enum class DimensionSide : int { Above = 0, Below = 1, Left = 2, Right = 3 };
enum class TextPlacement : int {
    Centred = 0,
    BeforeStart = 1,
    AfterEnd = 2,
    CentredOpposite = 3,
    BeforeStartOpposite = 4,
    AfterEndOpposite = 5,
};
enum class TextAnchor : int {
    TopLeft = 0,
    TopCentre = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleCentre = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottomCentre = 7,
    BottomRight = 8,
};

// The length of a text in code page 932 bytes (a double-byte character counts as two).
int Cp932Length(std::string_view utf8);
// The width of a text at a height, as the writer and the viewer measure it (DxfTextWidth).
double TextWidth(std::string_view utf8, double height);

// printf of one real with a pattern that holds exactly one conversion (%f, %e or %g with flags, width and
// precision); any other pattern is refused and "%.3f" is used, so no pattern can read past its argument.
std::string FormatValue(std::string_view pattern, double value);

// The first failure of the writer during a figure is kept in error(); later calls of the same figure do
// nothing, and SaveAndClose then writes no file and returns false.
class CDxfOutDrw {
public:
    CDxfOutDrw() = default;
    CDxfOutDrw(const CDxfOutDrw&) = delete;
    CDxfOutDrw& operator=(const CDxfOutDrw&) = delete;
    virtual ~CDxfOutDrw() = default;

    void Create(bool withDefaults = true);
    [[nodiscard]] bool SaveAndClose(const std::string& path);
    bool HasWriter() const { return writer_ != nullptr; }
    const std::string& error() const { return error_; }
    // Every text drawn from now on (UTF-8, dimension texts included) is appended to log; null stops it.
    void SetTextLog(std::vector<std::string>* log) { textLog_ = log; }

    void SetArea(double x1, double y1, double x2, double y2);
    void DrawLine(double x1, double y1, double x2, double y2, int styleA = -1, int styleB = -1);
    void DrawPolyline(const DxfPoint* points, int count, int closed);
    void DrawText(double x, double y, std::string_view text, double height = 0);
    void DrawAnchoredText(double x, double y, std::string_view text, TextAnchor anchor);
    // A text that labels a point: if it has to move off a line, a leader joins it to the point. A height of 0 or
    // less is TextHeight.
    void DrawLabel(double x, double y, std::string_view text, DxfPoint point, double height = 0);
    // DrawAnchoredText of a text that labels the point (x, y).
    void DrawAnchoredLabel(double x, double y, std::string_view text, TextAnchor anchor);
    void DrawDimension(double x1, double y1, double x2, double y2, double offset, std::string_view text,
                       DimensionSide side, TextPlacement placement = TextPlacement::Centred);
    void DrawValueDimension(double x1, double y1, double x2, double y2, double offset, double value,
                            std::string_view format, DimensionSide side,
                            TextPlacement placement = TextPlacement::Centred);
    void DrawArrow(double x1, double y1, double x2, double y2);
    void DrawLevelMark(double x, double y, double width, double height);

    // Each setter returns the value it replaced.
    std::uint8_t LineStyleA();
    std::uint8_t SetLineStyleA(std::uint8_t v);
    std::uint8_t LineStyleB();
    std::uint8_t SetLineStyleB(std::uint8_t v);
    double TextAngle();
    double SetTextAngle(double v);
    double DimLengthA();
    double SetDimLengthA(double v);
    double DimLengthB();
    double SetDimLengthB(double v);
    double ArrowLength();
    double SetArrowLength(double v);
    double ArrowWidth();
    double SetArrowWidth(double v);
    double DimTextGap();
    double SetDimTextGap(double v);
    double DimTextHeight();
    double SetDimTextHeight(double v);
    double TextHeight() const { return textHeight_; }
    double SetTextHeight(double v);

private:
    // Where a text of the default height starts so that its anchor lies at the origin.
    DxfPoint AnchorShift(std::string_view text, TextAnchor anchor) const;
    // The writer when the figure may still draw, else null (and the failure recorded once).
    DxfWriter* Writer();
    void Check(bool ok);

    std::unique_ptr<DxfWriter> writer_;
    double textHeight_ = 0.09;
    std::string error_;
    std::vector<std::string>* textLog_ = nullptr;
};

}  // namespace ambo
