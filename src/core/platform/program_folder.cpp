// SPDX-License-Identifier: MIT
// The folder of the running executable, resolved through /proc/self/exe.
#include "core/platform/program_folder.h"

#include <filesystem>
#include <system_error>

namespace ambo {

std::string ProgramFolder()
{
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || !exe.has_parent_path())
        return ".";
    return exe.parent_path().string();
}

std::string ProgramFolderPath(const std::string& name) { return ProgramFolder() + "/" + name; }

}  // namespace ambo
