// SPDX-License-Identifier: MIT
// The folder of the running executable, where the program finds the files it ships with.
#pragma once

#include <string>

namespace ambo {

// The folder of the running executable, without a trailing separator; "." when it cannot be resolved.
std::string ProgramFolder();
// ProgramFolder() + "/" + name. No length limit.
std::string ProgramFolderPath(const std::string& name);

}  // namespace ambo
