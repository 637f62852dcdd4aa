// SPDX-License-Identifier: MIT
// The figure set of a report: the DXF drawings its figure records name, written into the report folder.
#include "core/report/report_figures.h"

#include "core/figures/report_figures.h"

namespace ambo {

std::string WriteReportFigures(const std::string& folder, const DesignData& design, const CalcResults& results)
{
    const FigureSetResult figures =
        IsUType(design) ? WriteUFigures(folder, design, results) : WriteLFigures(folder, design, results);
    return figures.Message();
}

}  // namespace ambo
