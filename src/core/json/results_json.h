// SPDX-License-Identifier: MIT
// The result store as one JSON object: members and fields by their names, indexed lists as in the store.
#pragma once

#include "core/store/calc_results.h"

#include <string>

namespace ambo {

// Records per case are nested [condition][buoyancy], U-type stress records [position][condition]. The frame
// results hold, per member slot up to the last one used, only the points the solver returned.
std::string ResultsToJson(const CalcResults& results);

// Reads what ResultsToJson writes, or any subset of its members (absent members keep their values). Unknown
// names and values of the wrong type or length are refused naming the member; results is then untouched.
bool ResultsFromJson(const std::string& json, CalcResults& results, std::string& error);

}  // namespace ambo
