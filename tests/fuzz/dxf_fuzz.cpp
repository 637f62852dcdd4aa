// SPDX-License-Identifier: MIT
// Fuzz target: the DXF reader, then every block placed as the viewer draws the figure.
#include "fuzz_support.h"

#include "core/dxf/dxf_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const ambo::DxfReadResult read = ambo::ReadDxf(ambo::fuzz::Bytes(data, size));
    if (read.ok)
        ambo::ExpandBlocks(read.drawing);
    return 0;
}
