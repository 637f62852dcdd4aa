// SPDX-License-Identifier: MIT
// Where a calculation run finds its files.
#pragma once

#include <string>

namespace ambo {

struct CalcOptions {
    std::string programFolder;    // the rebar table and the frame solver live here
    std::string keepExchangeDir;  // when set, the frame-solver exchange files of each run are copied here
};

}  // namespace ambo
