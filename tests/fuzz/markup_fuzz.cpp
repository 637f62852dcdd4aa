// SPDX-License-Identifier: MIT
// Fuzz target: the report markup reader on a code page 932 file, with every text and equation taken apart.
#include "fuzz_support.h"

#include "core/report/markup_reader.h"
#include "core/text/cp932.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace ambo::markup;
    const Document document = ParseDocument(ambo::FromCp932Lossy(ambo::fuzz::Bytes(data, size)));
    for (const Block& block : document.blocks) {
        if (block.kind == BlockKind::Equation)
            PlainText(ParseEquation(block.text));
        else if (block.kind == BlockKind::Text || block.kind == BlockKind::Heading)
            PlainText(ParseInlineText(block.text));
        if (block.table)
            for (const auto& row : block.table->rows)
                for (const TableCell& cell : row)
                    PlainText(ParseInlineText(cell.text));
    }
    return 0;
}
