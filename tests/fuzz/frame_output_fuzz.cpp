// SPDX-License-Identifier: MIT
// Fuzz target: the solver's output as the U-type calculation reads it, then the checks and the report on it.
#include "fuzz_support.h"

#include "solver/frame_model.h"

#include <fstream>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace ambo;
    const std::string_view output = fuzz::Bytes(data, size);
    // The solver that answers every run with the input bytes.
    const FrameSolverRunner solver = [output](const std::string& controlPath) {
        std::ifstream in(controlPath, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        trabex::ControlFile control;
        std::string error;
        if (!trabex::ParseControlFile(text.str(), control, error))
            return false;
        std::ofstream(control.outputPath, std::ios::binary | std::ios::trunc)
            .write(output.data(), static_cast<std::streamsize>(output.size()));
        return true;
    };
    fuzz::CalculateAndReport(fuzz::ReferenceDesign("reference/utype/u02_midwater_inner_cover_SI.design.json"), solver);
    return 0;
}
