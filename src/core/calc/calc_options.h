// SPDX-License-Identifier: MIT
// Where a calculation run finds its files.
#pragma once

#include <functional>
#include <string>

namespace ambo {

// Starts the solver on the control file (its full path the only argument) and waits; false when it could
// not be started or did not end with status 0.
using FrameSolverRunner = std::function<bool(const std::string& controlPath)>;

struct CalcOptions {
    std::string programFolder;    // the rebar table and the frame solver live here
    std::string keepExchangeDir;  // when set, the frame-solver exchange files of each run are copied here
    FrameSolverRunner frameSolver;  // when set, started instead of the solver in programFolder
};

}  // namespace ambo
