// SPDX-License-Identifier: MIT
// The calculation driver.
#include "core/calc/driver.h"

#include "core/store/calc_errors.h"
#include "core/calc/ltype.h"
#include "core/calc/rebar_table.h"
#include "core/calc/utype.h"

namespace ambo {

void RunCalculation(DesignData& design, CalcResults& results, CalcErrors& errors, const CalcOptions& options)
{
    errors.Clear();

    RebarTable table;
    if (ReadRebarTable(options.programFolder + "/" + kRebarFileName, table) != 0)
        errors.Add(kErrorRebarFile);

    results.forceDigits = IsConventional(design) ? 3 : 2;

    if (IsUType(design))
        CalculateUType(design, table, results, errors, options);
    else
        CalculateLType(design, table, results);
}

}  // namespace ambo
