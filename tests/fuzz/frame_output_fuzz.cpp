// SPDX-License-Identifier: MIT
// Fuzz target: the solver's output as the U-type calculation reads it, then the checks and the report on it.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace ambo;
    const std::string_view bytes = fuzz::Bytes(data, size);
    // The solver that answers every frame with the input bytes.
    const FrameSolve solve = [bytes](const std::string&, std::string& output) {
        output = std::string(bytes);
        return true;
    };
    fuzz::CalculateAndReport(fuzz::ReferenceDesign("reference/utype/u02_midwater_inner_cover_SI.design.json"), solve);
    return 0;
}
