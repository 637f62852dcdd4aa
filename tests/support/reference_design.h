// SPDX-License-Identifier: MIT
// Test support: the reference designs of tests/data/reference, loaded and calculated as the program would.
#pragma once

#include <string>
#include <vector>

#include "core/design/design_data.h"
#include "core/store/calc_results.h"

namespace ambo::testing {

// Reads "reference/<kind>/<name>.design.json". Returns false when the file is missing or malformed.
bool LoadReferenceDesign(const std::string& kind, const std::string& name, DesignData& design);

// Loads the design and calculates it with the reference rebar table; false when either step fails.
bool CalculateReference(const std::string& kind, const std::string& name, DesignData& design, CalcResults& results);
// Calculates a design (say, a changed reference design) as CalculateReference does; false when it fails.
bool CalculateDesign(const std::string& kind, DesignData& design, CalcResults& results);

std::string ReadFileBytes(const std::string& path);

// A private program folder holding the reference rebar table of a kind and the frame solver; removed with it.
class ReferenceProgramFolder {
public:
    explicit ReferenceProgramFolder(const std::string& kind);
    ~ReferenceProgramFolder();
    ReferenceProgramFolder(const ReferenceProgramFolder&) = delete;
    ReferenceProgramFolder& operator=(const ReferenceProgramFolder&) = delete;

    bool Ready() const { return ready_; }  // false when the rebar table could not be copied
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    bool ready_ = false;
};

// The names of the reference designs of a kind ("ltype", "utype") that have a file with this suffix
// (".design.json", ".verdicts.json"), sorted.
std::vector<std::string> ReferenceNames(const std::string& kind, const std::string& suffix);

}  // namespace ambo::testing
