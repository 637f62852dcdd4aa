// SPDX-License-Identifier: MIT
// Fuzz target: the solver's input reader, then the analysis and the output text of what it read.
#include "fuzz_support.h"

#include "solver/frame_solve.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string output, error;
    trabex::SolveFrameText(std::string(ambo::fuzz::Bytes(data, size)), output, error);
    return 0;
}
