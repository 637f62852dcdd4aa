// SPDX-License-Identifier: MIT
// Fuzz target: the .amb reader, then the report of its stored results when it holds some, and a fresh
// calculation (with its report when nothing was stored: one report an input keeps the target fast).
#include "fuzz_support.h"

#include "core/datafile/data_file.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace ambo;
    DesignData design;
    std::int32_t calculated = 0;
    auto results = std::make_unique<CalcResults>();
    if (ParseDataFile(fuzz::Bytes(data, size), design, calculated, *results) != DataFileStatus::Ok)
        return 0;
    if (calculated == 1)
        fuzz::WriteReportOf(design, *results);
    fuzz::CalculateAndReport(design, {}, calculated != 1);
    return 0;
}
