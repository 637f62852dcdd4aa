// SPDX-License-Identifier: MIT
// trabex: reads the control file, solves the plane frame of the input file it names, writes the output file.
#include "solver/frame_model.h"
#include "solver/frame_solve.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

namespace {

// Runs one solve as a process: finds the control file, takes the two paths from it, passes the
// input text to SolveFrameText and writes the returned text. A failing stage prints one line to
// stderr and ends the run with a status that tells the caller which kind of stage failed.
enum ExitStatus { kOk = 0, kUsage = 1, kControl = 2, kInput = 3, kAnalysis = 4, kOutput = 5 };

// An empty file counts as read: inserting nothing sets the fail bit on buffer, not on in, and only
// in is tested.
bool ReadWhole(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return !in.bad();
}

int Fail(int status, const std::string& message)
{
    std::cerr << "trabex: " << message << '\n';
    return status;
}

// The control file of the original protocol lies beside the executable.
std::string DefaultControlPath(const char* argv0)
{
    // The link gives the real location even when argv[0] is a bare name found through PATH. The
    // error_code overloads report failure without throwing, and argv[0] is the fallback.
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        self = std::filesystem::absolute(argv0, ec);
    return (self.parent_path() / "TrabexCtrl.dat").string();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 2)
        return Fail(kUsage, "usage: trabex [control file]");
    const std::string controlPath = argc == 2 ? argv[1] : DefaultControlPath(argv[0]);

    std::string text;
    if (!ReadWhole(controlPath, text))
        return Fail(kControl, "cannot read the control file " + controlPath);
    trabex::ControlFile control;
    std::string error;
    if (!trabex::ParseControlFile(text, control, error))
        return Fail(kControl, controlPath + ": " + error);
    // A stale output file must not pass for the result of this run.
    std::remove(control.outputPath.c_str());

    if (!ReadWhole(control.inputPath, text))
        return Fail(kInput, "cannot read the input file " + control.inputPath);
    std::string out;
    // Malformed text shares its status with an unreadable input file; only an unstable frame gives
    // kAnalysis.
    switch (trabex::SolveFrameText(text, out, error)) {
    case trabex::SolveStatus::Solved: break;
    case trabex::SolveStatus::Malformed: return Fail(kInput, control.inputPath + ": " + error);
    case trabex::SolveStatus::Unstable: return Fail(kAnalysis, control.inputPath + ": " + error);
    }
    std::FILE* file = std::fopen(control.outputPath.c_str(), "wb");
    if (!file)
        return Fail(kOutput, "cannot create the output file " + control.outputPath);
    const bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    // Buffered bytes may fail to reach the disk only at fclose, so both results count. Closing
    // comes first in the test so that it also happens after a short write, and the partial file is
    // then removed.
    if (std::fclose(file) != 0 || !written) {
        std::remove(control.outputPath.c_str());
        return Fail(kOutput, "cannot write the output file " + control.outputPath);
    }
    return kOk;
}
