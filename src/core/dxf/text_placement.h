// SPDX-License-Identifier: MIT
// The placement pass of a drawing: texts moved off the lines and off each other before the drawing is saved.
#pragma once

#include "core/dxf/dxf_writer.h"

#include <vector>

namespace ambo {

// The layer of the leader lines that join a moved label to the point it labels.
inline constexpr const char* kDxfLeaderLayer = "LEADER";

// Dimension texts first, then the other texts in the order they were drawn, each put where it crosses no line and
// keeps clear of every text placed before it:
// - a dimension text (those that fit between their extension lines first) stays where it was drawn when that place
//   is free; else one that fits goes to the other side of its line, one that does not beyond an arrow with its
//   dimension line drawn on under it; else it tries the other of these, then places further along the line;
// - any other text moves to the nearest free place, in steps of half its height; when it moved by more than its
//   height and labels a point, a leader line joins it to that point.
// A text that finds no free place stays where it was drawn.
void PlaceTexts(std::vector<DxfWriter::Entity>& entities, std::vector<std::vector<DxfWriter::Entity>>& blocks,
                const std::vector<DxfWriter::DimensionText>& dimensions);

}  // namespace ambo
