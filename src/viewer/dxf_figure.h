// SPDX-License-Identifier: MIT
// Reads a figure's file from the report's folder: a DXF drawing, or a PNG picture.
#pragma once

#include <QString>
#include <memory>

#include "viewer/drawing.h"

namespace lumo {

// The figure named in the report, read from the folder; null with the reason when it cannot be read.
// A name with a folder part is refused: figures lie beside the report. A name ending in ".png" is a picture.
std::shared_ptr<const Drawing> LoadFigure(const QString& folder, const QString& name, QString* problem);

}  // namespace lumo
