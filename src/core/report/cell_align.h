// SPDX-License-Identifier: MIT
// How the text of a table cell is aligned: in the report markup, the report viewer and the program's grids.
#pragma once

#include <optional>

namespace ambo {

enum CellAlign : int { AlignLeft = 0, AlignCentre = 1, AlignRight = 2 };

// The letter the report markup writes for an alignment ("text@2c/3").
constexpr char CellAlignLetter(CellAlign align) { return align == AlignCentre ? 'c' : align == AlignRight ? 'r' : 'l'; }

// None for a letter that names no alignment.
constexpr std::optional<CellAlign> CellAlignOfLetter(char letter)
{
    switch (letter) {
    case 'l': return AlignLeft;
    case 'c': return AlignCentre;
    case 'r': return AlignRight;
    default: return std::nullopt;
    }
}

}  // namespace ambo
