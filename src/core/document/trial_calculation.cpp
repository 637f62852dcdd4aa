// SPDX-License-Identifier: MIT
// The trial calculation: the calculate command's refusal and run, its verdicts as a check list.
#include "core/document/trial_calculation.h"

#include <algorithm>

#include "core/calc/driver.h"
#include "core/store/calc_errors.h"

namespace ambo {

bool Trial::Passes() const
{
    return Done() && std::all_of(checks.begin(), checks.end(), [](const Check& c) { return c.passes; });
}

Trial TryDesign(DesignData design, CalcResults& results, const CalcOptions& options, PageDetail detail)
{
    Trial trial;
    if (const CalculateOutcome refusal = RefusalOf(design); refusal.Refused()) {
        trial.status = refusal.status;
        trial.message = refusal.message;
        return trial;
    }
    CalcErrors errors;
    RunCalculation(design, results, errors, options);
    if (errors.Failed()) {
        trial.status = CalculateOutcome::Status::Failed;
        trial.message = ErrorMessage(errors);
        return trial;
    }
    trial.checks = CheckList(design, results, detail);
    return trial;
}

}  // namespace ambo
