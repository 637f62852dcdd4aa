// SPDX-License-Identifier: MIT
// The calculation driver.
#include "core/calc/driver.h"

#include "core/calc/frame_exchange.h"
#include "core/calc/ltype.h"
#include "core/calc/rebar_table.h"
#include "core/calc/utype.h"
#include "core/store/calc_errors.h"
#include "core/store/result_checks.h"

namespace ambo {

bool OptionsForManyRuns(const std::string& programFolder, RebarTable& table, CalcOptions& options)
{
    options.programFolder = programFolder;
    options.solveFrame = SolveFrameInProcess;
    if (ReadRebarTable(RebarTablePath(programFolder), table) != 0)
        return false;
    options.rebarTable = &table;
    return true;
}

std::string RebarTableUnreadable(const std::string& programFolder)
{
    return "鉄筋表を読めません: " + RebarTablePath(programFolder);
}

void RunCalculation(DesignData& design, CalcResults& results, CalcErrors& errors, const CalcOptions& options)
{
    errors.Clear();

    RebarTable read;
    if (!options.rebarTable && ReadRebarTable(RebarTablePath(options.programFolder), read) != 0)
        errors.Add(kErrorRebarFile);
    const RebarTable& table = options.rebarTable ? *options.rebarTable : read;

    results.forceDigits = IsConventional(design) ? 3 : 2;

    if (IsUType(design))
        CalculateUType(design, table, results, errors, options);
    else
        CalculateLType(design, table, results);

    // Nothing downstream may show, judge or save a NaN or an infinity: such a store is not kept at all, so that
    // no stale record of it can reach a later run's pages.
    const bool finite =
        options.storeCleared && !IsUType(design) ? LTypeResultsFinite(results) : AllResultsFinite(results);
    if (!finite) {
        errors.Add(kErrorNonFiniteResult);
        ClearResults(results);
    }
}

}  // namespace ambo
