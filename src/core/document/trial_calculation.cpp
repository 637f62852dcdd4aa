// SPDX-License-Identifier: MIT
// The trial calculation: the calculate command's refusal and run, its verdicts as a check list.
#include "core/document/trial_calculation.h"

#include <algorithm>

#include "core/calc/driver.h"
#include "core/store/calc_errors.h"

namespace ambo {

// Runs a calculation on a copy of a design and gathers the outcome in a Trial. A design is first
// tested for refusal, then calculated, and its checks are listed only if the run raised no error.
// Passing needs both a finished run and no failing check.
bool Trial::Passes() const
{
    return Done() && std::all_of(checks.begin(), checks.end(), [](const Check& c) { return c.passes; });
}

Trial TryDesign(DesignData design, CalcResults& results, const CalcOptions& options, PageDetail detail)
{
    Trial trial;
    TryDesignInto(design, results, options, detail, trial);
    return trial;
}

// The design is taken by value because the run gets it by non-const reference.
void TryDesignInto(DesignData design, CalcResults& results, const CalcOptions& options, PageDetail detail, Trial& trial)
{
    trial.status = CalculateOutcome::Status::Done;
    trial.message.clear();
    if (const CalculateOutcome refusal = RefusalOf(design); refusal.Refused()) {
        trial.status = refusal.status;
        trial.message = refusal.message;
        // trial may be reused, so checks of an earlier run must not survive a refusal.
        trial.checks.clear();
        return;
    }
    CalcErrors errors;
    RunCalculation(design, results, errors, options);
    if (errors.Failed()) {
        trial.status = CalculateOutcome::Status::Failed;
        trial.message = ErrorMessage(errors);
        trial.checks.clear();
        return;
    }
    CheckListInto(design, results, detail, trial.checks);
}

}  // namespace ambo
