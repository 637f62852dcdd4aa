// SPDX-License-Identifier: MIT
// Frame model and load scheme of the U-type: a schematic frame of span 4 and height 3, not to the design's scale.
#include "core/figures/fixed_figures.h"

#include "core/figures/dxf_out_drw.h"

#include <cmath>

namespace ambo {
namespace {

constexpr double kSpan = 4.0, kHeight = 3.0;
constexpr double kPi = 3.14159265358979323846;

void Circle(CDxfOutDrw& drw, double cx, double cy, double r)
{
    DxfPoint p[16];
    for (int i = 0; i < 16; ++i)
        p[i] = {cx + r * std::cos(2 * kPi * i / 16), cy + r * std::sin(2 * kPi * i / 16)};
    drw.DrawPolyline(p, 16, 1);
}

void Triangle(CDxfOutDrw& drw, double apexX, double apexY, double halfWidth, double height)
{
    const DxfPoint p[] = {{apexX, apexY}, {apexX + halfWidth, apexY - height}, {apexX - halfWidth, apexY - height}};
    drw.DrawPolyline(p, 3, 1);
}

// A ground line with short hatching below it.
void Ground(CDxfOutDrw& drw, double x1, double x2, double y)
{
    drw.DrawLine(x1, y, x2, y);
    const double step = (x2 - x1) / 6;
    for (int i = 0; i < 6; ++i) {
        const double x = x1 + (i + 1) * step;
        drw.DrawLine(x, y, x - step, y - step);
    }
}

bool Finish(CDxfOutDrw& drw, const std::string& path, std::string& error)
{
    if (drw.SaveAndClose(path))
        return true;
    error = drw.error();
    return false;
}

// Arrows from an outer boundary onto a wall at x = wallX: the boundary is linear between (y1, w1) and (y2, w2),
// widths measured away from the wall in the direction side (-1 left, +1 right).
void PressureBlock(CDxfOutDrw& drw, double wallX, double y1, double w1, double y2, double w2, int side, int arrows,
                   int lineStyle = -1)
{
    drw.DrawLine(wallX + side * w1, y1, wallX + side * w2, y2, lineStyle);
    drw.DrawLine(wallX, y1, wallX + side * w1, y1, lineStyle);
    drw.DrawLine(wallX, y2, wallX + side * w2, y2, lineStyle);
    for (int i = 0; i <= arrows; ++i) {
        const double t = static_cast<double>(i) / arrows;
        const double y = y1 + t * (y2 - y1), w = w1 + t * (w2 - w1);
        if (w > 1e-9)
            drw.DrawArrow(wallX + side * w, y, wallX, y);
    }
}

}  // namespace

bool WriteFrameModelFigure(const std::string& path, std::string& error, std::vector<std::string>* texts)
{
    CDxfOutDrw drw;
    drw.Create(true);
    drw.SetTextLog(texts);
    drw.SetTextHeight(0.18);
    drw.SetDimTextHeight(0.18);
    drw.SetArrowLength(0.15);
    drw.SetArrowWidth(0.06);
    drw.SetDimTextGap(0.06);

    drw.DrawLine(0, 0, 0, kHeight);
    drw.DrawLine(0, 0, kSpan, 0);
    drw.DrawLine(kSpan, 0, kSpan, kHeight);
    for (const auto& [x, y] :
         {std::pair{0.0, kHeight}, std::pair{0.0, 0.0}, std::pair{kSpan, 0.0}, std::pair{kSpan, kHeight}})
        Circle(drw, x, y, 0.05);

    // Pin at B, roller at C.
    Triangle(drw, 0, -0.05, 0.2, 0.35);
    Ground(drw, -0.35, 0.35, -0.4);
    Triangle(drw, kSpan, -0.05, 0.2, 0.3);
    Circle(drw, kSpan - 0.1, -0.41, 0.06);
    Circle(drw, kSpan + 0.1, -0.41, 0.06);
    Ground(drw, kSpan - 0.35, kSpan + 0.35, -0.47);

    drw.DrawAnchoredText(-0.15, kHeight, "A", TextAnchor::MiddleRight);
    drw.DrawAnchoredText(-0.3, 0.1, "B", TextAnchor::BottomRight);
    drw.DrawAnchoredText(kSpan + 0.3, 0.1, "C", TextAnchor::BottomLeft);
    drw.DrawAnchoredText(kSpan + 0.15, kHeight, "D", TextAnchor::MiddleLeft);
    drw.DrawAnchoredText(0.15, kHeight / 2, "①", TextAnchor::MiddleLeft);
    drw.DrawAnchoredText(kSpan / 2, 0.12, "②", TextAnchor::BottomCentre);
    drw.DrawAnchoredText(kSpan - 0.15, kHeight / 2, "③", TextAnchor::MiddleRight);

    drw.DrawDimension(0, 0, kSpan, 0, 0.9, "L", DimensionSide::Below);
    drw.DrawDimension(0, 0, 0, kHeight, 0.8, "H", DimensionSide::Left);
    return Finish(drw, path, error);
}

bool WriteFrameLoadFigure(const std::string& path, std::string& error, std::vector<std::string>* texts)
{
    CDxfOutDrw drw;
    drw.Create(true);
    drw.SetTextLog(texts);
    drw.SetTextHeight(0.16);
    drw.SetArrowLength(0.12);
    drw.SetArrowWidth(0.05);

    drw.DrawLine(0, 0, 0, kHeight);
    drw.DrawLine(0, 0, kSpan, 0);
    drw.DrawLine(kSpan, 0, kSpan, kHeight);

    constexpr double water = 1.3, inner = 1.8;
    for (int side : {-1, 1}) {
        const double wallX = side < 0 ? 0.0 : kSpan;
        // Earth pressure from the surcharge and the cover at the top to the submerged soil at the foot.
        PressureBlock(drw, wallX, kHeight, 0.35, water, 0.85, side, 6);
        PressureBlock(drw, wallX, water, 0.85, 0, 1.05, side, 4);
        // Outer water pressure, dashed over the earth pressure.
        drw.DrawLine(wallX, water, wallX + side * 1.6, 0, 1);
        drw.DrawLine(wallX + side * 1.05, 0, wallX + side * 1.6, 0, 1);
        // Inner water pressure from inside.
        PressureBlock(drw, wallX, inner, 0.0, 0, 0.55, -side, 4);
        // Self weight of the side wall on the frame corner.
        drw.DrawArrow(wallX, kHeight + 0.6, wallX, kHeight + 0.02);
    }
    // Inner water on the bottom slab and the ground reaction under it.
    drw.DrawLine(0.75, 0.45, kSpan - 0.75, 0.45);
    for (int i = 0; i <= 5; ++i) {
        const double x = 0.75 + i * (kSpan - 1.5) / 5;
        drw.DrawArrow(x, 0.45, x, 0.02);
    }
    drw.DrawLine(0, -0.5, kSpan, -0.5);
    for (int i = 0; i <= 8; ++i) {
        const double x = i * kSpan / 8;
        drw.DrawArrow(x, -0.5, x, -0.02);
    }

    drw.DrawAnchoredText(-0.45, kHeight + 0.05, "土圧", TextAnchor::BottomRight);
    drw.DrawAnchoredText(kSpan + 0.45, kHeight + 0.05, "土圧", TextAnchor::BottomLeft);
    drw.DrawAnchoredText(-1.65, 0.05, "水圧", TextAnchor::BottomRight);
    drw.DrawAnchoredText(kSpan + 1.65, 0.05, "水圧", TextAnchor::BottomLeft);
    drw.DrawAnchoredText(0.1, kHeight + 0.3, "自重", TextAnchor::MiddleLeft);
    drw.DrawAnchoredText(kSpan - 0.1, kHeight + 0.3, "自重", TextAnchor::MiddleRight);
    drw.DrawAnchoredText(kSpan / 2, inner + 0.1, "内水圧", TextAnchor::BottomCentre);
    drw.DrawLine(0.6, inner, kSpan - 0.6, inner, 1);
    drw.DrawAnchoredText(kSpan / 2, 0.55, "内水重", TextAnchor::BottomCentre);
    drw.DrawAnchoredText(kSpan / 2, -0.6, "地盤反力", TextAnchor::TopCentre);
    drw.DrawLevelMark(-1.3, water, 0.16, 0.16);
    drw.DrawLevelMark(kSpan + 1.3, water, 0.16, 0.16);
    drw.DrawLevelMark(1.2, inner, 0.16, 0.16);
    return Finish(drw, path, error);
}

}  // namespace ambo
