// SPDX-License-Identifier: MIT
// Fuzz target: the solver's input reader, then the analysis and the output text of what it read.
#include "fuzz_support.h"

#include "solver/frame_analysis.h"
#include "solver/frame_model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    trabex::FrameModel model;
    std::string error;
    if (!trabex::ParseFrameInput(std::string(ambo::fuzz::Bytes(data, size)), model, error))
        return 0;
    std::vector<trabex::MemberResult> results;
    if (trabex::AnalyseFrame(model, results, error))
        trabex::FormatFrameOutput(results);
    return 0;
}
