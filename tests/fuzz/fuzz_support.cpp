// SPDX-License-Identifier: MIT
// The fuzz targets' program folder and calculate-then-report path.
#include "fuzz_support.h"

#include "core/calc/driver.h"
#include "core/calc/frame_exchange.h"
#include "core/document/calculate_command.h"
#include "core/json/design_json.h"
#include "core/platform/atomic_file.h"
#include "core/report/report_driver.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

namespace fs = std::filesystem;

namespace ambo::fuzz {

namespace {

// Removed when the run ends normally; a crashed run leaves it for a look.
struct Scratch {
    fs::path path;
    Scratch()
    {
        // mkdtemp writes the unique name over the XXXXXX in place, so the pattern must be writable
        // and the path is taken from it only after the call.
        std::string pattern = (fs::temp_directory_path() / "ambo-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        path = pattern;
    }
    ~Scratch()
    {
        // The error_code overload keeps a failed removal from throwing, which inside a destructor
        // would end the process.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

const fs::path& ScratchFolder()
{
    // Built on the first call and kept until exit, so the program copy and the reports of one run
    // share a single folder.
    static const Scratch scratch;
    return scratch.path;
}

}  // namespace

const std::string& ProgramFolder()
{
    static const std::string folder = [] {
        const fs::path copy = ScratchFolder() / "program";
        // Targets may overwrite files in the program folder, as the rebar table one does on each
        // input; the copy keeps the build's own folder unchanged.
        fs::copy(AMBO_PROGRAM_DIR, copy, fs::copy_options::recursive);
        return copy.string();
    }();
    return folder;
}

void WriteBytes(const std::string& path, std::string_view bytes)
{
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the caller goes on to read the file.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

const DesignData& ReferenceDesign(const std::string& relativePath)
{
    // Later insertions into a std::map do not move its elements, so references handed out earlier
    // stay valid.
    static std::map<std::string, DesignData> designs;
    auto found = designs.find(relativePath);
    if (found == designs.end()) {
        std::string text, error;
        DesignData design;
        if (!ReadWholeFile(std::string(AMBO_TEST_DATA_DIR) + "/" + relativePath, text, error) ||
            !DesignFromJson(text, design, error))
            std::abort();
        found = designs.emplace(relativePath, design).first;
    }
    return found->second;
}

void WriteReportOf(const DesignData& design, const CalcResults& results)
{
    ReportRequest request;
    request.hasDocument = true;
    request.documentPath = (ScratchFolder() / "fuzz.amb").string();
    request.programFolder = ProgramFolder();
    request.outFolder = (ScratchFolder() / "report").string();
    request.launchViewer = false;
    WriteReport(request, design, results);
}

void CalculateAndReport(const DesignData& loaded, const FrameSolve& solve, bool report)
{
    // The command works on a copy, so a cached reference design is the same for the next input.
    DesignData design = loaded;
    auto results = std::make_unique<CalcResults>();
    CalcErrors errors;
    DocumentState doc;
    CalcOptions options;
    options.programFolder = ProgramFolder();
    options.solveFrame = solve ? solve : FrameSolve(SolveFrameInProcess);
    if (CalculateCommand(design, *results, errors, doc, options).status == CalculateOutcome::Status::Done && report)
        WriteReportOf(design, *results);
}

}  // namespace ambo::fuzz
