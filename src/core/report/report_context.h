// SPDX-License-Identifier: MIT
// What every chapter writer of the report reads: the design, the result store and the unit texts.
#pragma once

#include "core/design/design_data.h"
#include "core/report/lumo_file.h"
#include "core/report/unit_strings.h"
#include "core/store/calc_results.h"

namespace ambo {

struct ReportContext {
    const DesignData& design;
    const CalcResults& results;
    UnitStrings units;
    bool conventional = false;
};

void WriteLTypeReport(CLumoFile& file, const ReportContext& ctx);
void WriteUTypeReport(CLumoFile& file, const ReportContext& ctx);

}  // namespace ambo
