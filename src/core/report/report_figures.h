// SPDX-License-Identifier: MIT
// The figure set of a report: the DXF drawings its figure records name, written into the report folder.
#pragma once

#include <string>

#include "core/design/design_data.h"
#include "core/store/calc_results.h"

namespace ambo {

// Writes the figures of the design's wall type into the folder after the chapters have been written. Returns
// the message for the user when figures could not be written (the report goes on without them), else "".
std::string WriteReportFigures(const std::string& folder, const DesignData& design, const CalcResults& results);

}  // namespace ambo
