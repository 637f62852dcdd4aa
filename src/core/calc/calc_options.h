// SPDX-License-Identifier: MIT
// Where a calculation run finds its files, and how it solves the U-type frame.
#pragma once

#include <functional>
#include <string>

namespace ambo {

// Solves one frame: from the text of the solver's input file to the text of its output file; false when the
// solver refuses the frame.
struct RebarTable;

using FrameSolve = std::function<bool(const std::string& input, std::string& output)>;

struct CalcOptions {
    std::string programFolder;    // the rebar table and the frame solver live here
    std::string keepExchangeDir;  // when set, the frame-solver exchange files of each run are copied here
    // When set, frames are solved by this, without exchange files (nothing to keep) or a solver process, for
    // previews and searches (SolveFrameInProcess); otherwise by the solver in programFolder through the files.
    FrameSolve solveFrame = {};
    // When set, the rebar table of every run, read once by the caller; otherwise each run reads it from
    // programFolder.
    const RebarTable* rebarTable = nullptr;
    // Set by a caller whose store holds zeros in every record the wall type never writes (a study that clears
    // its store before each run): the check for non-finite values leaves those records out.
    bool storeCleared = false;
};

}  // namespace ambo
