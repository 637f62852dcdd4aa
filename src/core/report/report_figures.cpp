// SPDX-License-Identifier: MIT
// The figure set of a report: the DXF drawings its figure records name, written into the report folder.
#include "core/report/report_figures.h"

namespace ambo {

// The drawings are not generated yet; the report still names them and the viewer shows what it finds.
void WriteReportFigures(const std::string& /*folder*/, const DesignData& /*design*/, const CalcResults& /*results*/)
{
}

}  // namespace ambo
