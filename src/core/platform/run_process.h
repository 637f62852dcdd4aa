// SPDX-License-Identifier: MIT
// Starting a helper program with arguments, without a shell, and waiting for it to end.
#pragma once

#include <string>
#include <vector>

namespace ambo {

// Starts program (a full path) with args, inherits the environment and the standard streams, and waits
// without time limit. True only when it started and exited normally with status 0.
bool RunProcessAndWait(const std::string& program, const std::vector<std::string>& args);

}  // namespace ambo
