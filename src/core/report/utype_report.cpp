// SPDX-License-Identifier: MIT
// The U-type report: design conditions, frame model, earth-pressure coefficients, loads, stresses and uplift.
#include "core/report/report_context.h"
#include "core/report/report_lines.h"

namespace ambo {

void WriteUTypeReport(CLumoFile& file, const ReportContext& ctx)
{
    ReportLines w(file, ctx);
    w.ReportTitle();
}

}  // namespace ambo
