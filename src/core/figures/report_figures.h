// SPDX-License-Identifier: MIT
// The report figures of both wall types: body, regions, loads, ground reaction and section-force diagrams.
#pragma once

#include "core/design/design_data.h"
#include "core/dxf/dxf_writer.h"
#include "core/store/calc_results.h"

#include <array>
#include <string>
#include <vector>

namespace ambo {

class CDxfOutDrw;

// "Kutai_L" -> "Kutai_L.dxf"; ("Antei_Doatu", 3) -> "Antei_Doatu3.dxf". Numbers below 1 are not written.
std::string FigureFileName(const std::string& baseName, int number = 0);

// The outcome of one figure series: the files written and, for each figure the writer failed on, one message.
struct FigureSetResult {
    std::vector<std::string> written;  // file names without the folder
    std::vector<std::string> failures;
    bool ok() const { return failures.empty(); }
    // All failures in one text for the user; empty when there were none.
    std::string Message() const;
};

// Write the figure series into folder (a separator is appended when missing). A figure the writer fails on is
// left out and reported; the series goes on. texts, when given, receives per written file every text drawn.
FigureSetResult WriteLFigures(const std::string& folder, const DesignData& design, const CalcResults& results);
FigureSetResult WriteUFigures(const std::string& folder, const DesignData& design, const CalcResults& results);

using FigureTexts = std::vector<std::pair<std::string, std::vector<std::string>>>;
FigureSetResult WriteLFigures(const std::string& folder, const DesignData& design, const CalcResults& results,
                              FigureTexts* texts);
FigureSetResult WriteUFigures(const std::string& folder, const DesignData& design, const CalcResults& results,
                              FigureTexts* texts);

// Geometry shared by the figures (metres; L-type x = 0 at the front face of the wall, U-type at the outer face
// of the left wall; y = 0 at the underside of the base slab).
std::array<DxfPoint, 9> LOutline(const LShapeRecord& s);
std::array<DxfPoint, 12> LRefPoints(const LShapeRecord& s, const ConditionRecord& c);
std::array<DxfPoint, 19> UPoints(const UShapeRecord& s);
// The closed outline of the U section: UPoints 0-7 with the haunches in the inner corners when the design has them.
std::vector<DxfPoint> UOutline(const UShapeRecord& s);

// Multiplies TextHeight, DimTextHeight, DimTextGap, ArrowWidth and ArrowLength by the figure's size factor. The
// viewer prints every figure at one text height on paper, so a text enlarged against its drawing only shrinks the
// drawing around it, unless the figure's box on the page is bounded by its height (the U-type figures).
void ScaleFigureSizes(CDxfOutDrw& drw, const DesignData& design);

}  // namespace ambo
