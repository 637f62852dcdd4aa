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
    // Set by a caller that clears the store before every run (a study): the records the wall type never writes
    // are zero then, and the check for non-finite values leaves them out.
    bool storeCleared = false;
};

}  // namespace ambo
