// SPDX-License-Identifier: MIT
// Test support: the reference designs of tests/data/reference, loaded and calculated as the program would.
#include "reference_design.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "core/calc/driver.h"
#include "core/calc/frame_exchange.h"
#include "core/json/design_json.h"

namespace ambo::testing {

namespace fs = std::filesystem;

// Finds stored designs in the test data directory, parses them and calculates them in a throwaway
// program folder. CalculateReference chains the load and the calculation and stops at the first
// that fails. CalculateDesign keeps its ReferenceProgramFolder alive until it returns, because the
// options handed to the calculation refer to files in it. Loading and calculating report failure
// as false, without the reason.
std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::string> ReferenceNames(const std::string& kind, const std::string& suffix)
{
    std::vector<std::string> names;
    // Throws when the directory of this kind does not exist, since no error_code is passed.
    for (const auto& entry : fs::directory_iterator(fs::path(AMBO_TEST_DATA_DIR) / "reference" / kind)) {
        const std::string file = entry.path().filename().string();
        // The strict comparison skips a file named exactly like the suffix, which would give an
        // empty name.
        if (file.size() > suffix.size() && file.ends_with(suffix))
            names.push_back(file.substr(0, file.size() - suffix.size()));
    }
    // directory_iterator promises no order, so sorting keeps the test order stable.
    std::sort(names.begin(), names.end());
    return names;
}

bool LoadReferenceDesign(const std::string& kind, const std::string& name, DesignData& design)
{
    const std::string path = std::string(AMBO_TEST_DATA_DIR) + "/reference/" + kind + "/" + name + ".design.json";
    const std::string text = ReadFileBytes(path);
    std::string error;
    // ReadFileBytes returns an empty string for a file it can't open, so a missing design stops
    // here, before the parser.
    return !text.empty() && DesignFromJson(text, design, error);
}

bool CalculateReference(const std::string& kind, const std::string& name, DesignData& design, CalcResults& results)
{
    return LoadReferenceDesign(kind, name, design) && CalculateDesign(kind, design, results);
}

ReferenceProgramFolder::ReferenceProgramFolder(const std::string& kind)
{
    // The process id separates test programs running in parallel, the counter separates folders
    // made within one process.
    static int folders = 0;
    const fs::path folder = fs::temp_directory_path() / ("ambo_report_calc_" + kind + "_" + std::to_string(::getpid()) +
                                                         "_" + std::to_string(++folders));
    path_ = folder.string();
    std::error_code ec;
    fs::create_directories(folder, ec);
    // This call overwrites ec, so a directory that could not be created shows up as a failed copy.
    fs::copy_file(std::string(AMBO_TEST_DATA_DIR) + "/reference/" + kind + "/rebar.dat", folder / kRebarFileName,
                  fs::copy_options::overwrite_existing, ec);
    if (ec) {
        return;
    }
    const fs::path solver = fs::path(AMBO_PROGRAM_DIR) / kFrameSolverName;
    if (fs::exists(solver)) {
        fs::copy_file(solver, folder / kFrameSolverName, fs::copy_options::overwrite_existing, ec);
    }
    ready_ = true;
}

ReferenceProgramFolder::~ReferenceProgramFolder()
{
    // The error_code overload reports failure without a filesystem_error, which must not leave a
    // destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

bool CalculateDesign(const std::string& kind, DesignData& design, CalcResults& results)
{
    const ReferenceProgramFolder folder(kind);
    if (!folder.Ready()) {
        return false;
    }
    CalcErrors errors;
    CalcOptions options;
    options.programFolder = folder.Path();
    RunCalculation(design, results, errors, options);
    return !errors.Failed();
}

}  // namespace ambo::testing
