// SPDX-License-Identifier: MIT
// Reads a figure's file from the report's folder: a DXF drawing, or a PNG picture.
#pragma once

#include <QSizeF>
#include <QString>
#include <memory>

#include "viewer/drawing.h"

namespace lumo {

// The figure named in the report, read from the folder; null with the reason when it cannot be read.
// A name with a folder part is refused: figures lie beside the report. A name ending in ".png" is a picture.
std::shared_ptr<const Drawing> LoadFigure(const QString& folder, const QString& name, QString* problem);

// Text heights of a figure on paper (mm): the smallest text, the dimension digits, aims at kFigureTextMm; the
// figure fills the size offered only while all its texts stay within the limits, else it is drawn smaller.
constexpr double kFigureTextMm = 2.75;
constexpr double kFigureTextMinMm = 2.0;
constexpr double kFigureTextMaxMm = 3.5;

// The size (page units) a figure takes inside the size offered, in the drawing's proportions: as large as the offer
// when that keeps every text between the limits, else the size that prints the smallest text kFigureTextMm high
// (and the largest no higher than the upper limit).
QSizeF FigureSizeOnPage(const Drawing& drawing, const QSizeF& offered);

}  // namespace lumo
