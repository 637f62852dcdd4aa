// SPDX-License-Identifier: MIT
// Fuzz target: the rebar table in the program folder, read by the calculation of an L-type and a U-type design;
// the report of the U-type one (the L-type report takes four times as long and prints the same areas).
#include "fuzz_support.h"

#include "core/calc/driver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace ambo;
    fuzz::WriteBytes(RebarTablePath(fuzz::ProgramFolder()), fuzz::Bytes(data, size));
    fuzz::CalculateAndReport(fuzz::ReferenceDesign("reference/ltype/si_01_toe_heel_basic.design.json"), {}, false);
    fuzz::CalculateAndReport(fuzz::ReferenceDesign("reference/utype/u13_conv_top_water_inertia.design.json"));
    return 0;
}
