// SPDX-License-Identifier: MIT
// One solver run on text: read, analyse, write.
#include "solver/frame_solve.h"

#include "solver/frame_analysis.h"
#include "solver/frame_model.h"

#include <vector>

namespace trabex {

SolveStatus SolveFrameText(const std::string& input, std::string& output, std::string& error)
{
    output.clear();
    FrameModel model;
    if (!ParseFrameInput(input, model, error))
        return SolveStatus::Malformed;
    std::vector<MemberResult> results;
    if (!AnalyseFrame(model, results, error))
        return SolveStatus::Unstable;
    output = FormatFrameOutput(results);
    return SolveStatus::Solved;
}

}  // namespace trabex
