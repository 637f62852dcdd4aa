// SPDX-License-Identifier: MIT
// The binary data file (.amb): the design, the calculated flag and the result store, versions 1 to 7.
#pragma once

#include "core/design/design_data.h"
#include "core/store/calc_results.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace ambo {

inline constexpr std::int32_t kDataFileVersion = 7;

// The bytes of the current layout. The surcharge records, forceDigits and the error list are not saved.
std::string DataFileBytes(const DesignData& design, std::int32_t calculated, const CalcResults& results);

enum class DataFileStatus {
    Ok,
    ForeignTag,  // not "AmboProject": nothing read
    Truncated,   // the file ends before its layout does
    // Read, but the stored results were not fit to show (a point count outside its array, or a value that is
    // not finite): the whole store is zero and calculated is 0.
    ResultsCleared,
};

// Reads a file of any version. Only on Ok and ResultsCleared are the outputs written: fields an older file
// lacks take their new-design values or the fixed values for old files; result members it lacks become zero;
// the records that are never saved keep their values. Input values are taken as they stand, whatever they are.
DataFileStatus ParseDataFile(std::string_view bytes, DesignData& design, std::int32_t& calculated,
                             CalcResults& results);

}  // namespace ambo
