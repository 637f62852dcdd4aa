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

// Text heights of a figure on paper (mm): the smallest text, the dimension digits, is printed kFigureTextMm high
// when there is room for it; no text ever exceeds the upper limit.
constexpr double kFigureTextMm = 2.75;
constexpr double kFigureTextMaxMm = 3.5;

// The size (page units) a figure takes, in the drawing's proportions. A figure with texts takes the size that prints
// the smallest kFigureTextMm high (and the largest no higher than the upper limit), the size the report offers
// being only a default: it shrinks below the offer, or grows beyond it as far as the room (at least the offer)
// allows. A figure without texts fits the offer.
QSizeF FigureSizeOnPage(const Drawing& drawing, const QSizeF& offered, const QSizeF& room = QSizeF());

}  // namespace lumo
