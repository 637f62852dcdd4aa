// SPDX-License-Identifier: MIT
// Fuzz target: the solver's output as the U-type calculation reads it, then the checks and the report on it.
#include "fuzz_support.h"

#include "core/platform/atomic_file.h"
#include "solver/frame_model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace ambo;
    const std::string_view output = fuzz::Bytes(data, size);
    // The solver that answers every run with the input bytes.
    const FrameSolverRunner solver = [output](const std::string& controlPath) {
        std::string text, error;
        trabex::ControlFile control;
        if (!ReadWholeFile(controlPath, text, error) || !trabex::ParseControlFile(text, control, error))
            return false;
        fuzz::WriteBytes(control.outputPath, output);
        return true;
    };
    fuzz::CalculateAndReport(fuzz::ReferenceDesign("reference/utype/u02_midwater_inner_cover_SI.design.json"), solver);
    return 0;
}
