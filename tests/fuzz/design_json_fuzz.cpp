// SPDX-License-Identifier: MIT
// Fuzz target: the JSON design reader, then the calculation and the report of what it read.
#include "fuzz_support.h"

#include "core/json/design_json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace ambo;
    DesignData design;
    std::string error;
    if (DesignFromJson(std::string(fuzz::Bytes(data, size)), design, error))
        fuzz::CalculateAndReport(design);
    return 0;
}
