// SPDX-License-Identifier: MIT
// What the fuzz targets share: a private program folder and the path from a loaded
// design through the calculate command to the report, as the command line takes it.
#pragma once

#include "core/calc/calc_options.h"
#include "core/design/design_data.h"
#include "core/store/calc_results.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ambo::fuzz {

// A copy of the build's program folder in a private temporary folder, made on first use.
const std::string& ProgramFolder();

// Writes bytes as the whole file (a failure shows as a missing or short file to its reader).
void WriteBytes(const std::string& path, std::string_view bytes);

// A design of the tree's reference set, read once (the target aborts when it cannot be read).
const DesignData& ReferenceDesign(const std::string& relativePath);

// The report of a design whose results are already in the store.
void WriteReportOf(const DesignData& design, const CalcResults& results);

// The calculate command with frames solved by solve (the solver's library in this process when empty), then
// the report when it succeeded and report is set.
void CalculateAndReport(const DesignData& design, const FrameSolve& solve = {}, bool report = true);

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace ambo::fuzz
