// SPDX-License-Identifier: MIT
// The report folder, the files copied beside the report, and the start of the report viewer lumo.
#pragma once

#include <string>
#include <vector>

namespace ambo {

struct LumoCommand {
    std::vector<std::string> argv;  // empty when the viewer cannot be started
    std::string message;            // why not, for the user
};

struct LumoLaunch {
    bool started = false;
    std::string message;  // empty when started
};

class CExecuteLumo {
public:
    // The folder of the program's own executables and shipped files, where "lumo" lives.
    explicit CExecuteLumo(std::string programFolder);

    // A new private folder "Nex…" under the system's temporary folder, created atomically and never reused;
    // empty when it cannot be created.
    static std::string MakeReportFolder();
    // Copies every regular file whose name matches the pattern (one "*" at most, in the file name) into the
    // destination, overwriting; no message when nothing matches. Returns the number of files copied.
    static int CopyFiles(const std::string& pattern, const std::string& destination);
    static bool FileExists(const std::string& path);

    std::string ViewerPath() const;
    LumoCommand BuildCommandLine(const std::string& reportPath, const std::string& settingsPath = {}) const;
    // Starts the viewer detached, without a shell and without waiting for it.
    LumoLaunch Launch(const std::string& reportPath) const;

private:
    std::string programFolder_;
};

}  // namespace ambo
