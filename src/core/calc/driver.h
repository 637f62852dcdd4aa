// SPDX-License-Identifier: MIT
// The calculation driver: one run over the design, collecting error codes instead of stopping.
#pragma once

#include <string>

#include "core/calc/calc_options.h"
#include "core/design/design_data.h"
#include "core/store/calc_errors.h"
#include "core/store/calc_results.h"

namespace ambo {

inline constexpr const char* kRebarFileName = "使用鉄筋.dat";

// Where a program folder keeps its rebar table.
inline std::string RebarTablePath(const std::string& programFolder) { return programFolder + "/" + kRebarFileName; }

// Options for many runs from one program folder (searches, studies, the design view): the rebar table read once
// into table, which must outlive the runs, and frames solved in process. False when the table cannot be read.
bool OptionsForManyRuns(const std::string& programFolder, RebarTable& table, CalcOptions& options);
// What a search or a study says when the program folder's rebar table cannot be read.
std::string RebarTableUnreadable(const std::string& programFolder);

// Clears the error list and sets the start marker, reads the rebar table from the program folder (code 9001
// when missing; the run goes on with zero areas), sets forceDigits and runs the path of the wall type. A store
// left holding a value that is not finite raises 8003 and is cleared.
void RunCalculation(DesignData& design, CalcResults& results, CalcErrors& errors, const CalcOptions& options);

}  // namespace ambo
