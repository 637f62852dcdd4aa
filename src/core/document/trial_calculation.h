// SPDX-License-Identifier: MIT
// A calculation of a design that is not the document's, for previews, searches and studies.
#pragma once

#include <string>
#include <vector>

#include "core/calc/calc_options.h"
#include "core/document/calculate_command.h"
#include "core/judgement/check_list.h"

namespace ambo {

struct Trial {
    CalculateOutcome::Status status = CalculateOutcome::Status::Done;
    std::string message;        // why the design was refused or the run failed; empty when it is Done
    std::vector<Check> checks;  // every check when Done, none otherwise

    bool Done() const { return status == CalculateOutcome::Status::Done; }
    // Calculated, and every check passes.
    bool Passes() const;
};

// Calculates a copy of the design as the calculate command would (the same refusals, the same run, the same
// verdicts) into results, without touching the document or the process-wide stores. With PageDetail::ValuesOnly
// the checks carry their keys instead of their names (CheckList).
Trial TryDesign(DesignData design, CalcResults& results, const CalcOptions& options,
                PageDetail detail = PageDetail::Full);
// The same into trial, over the checks it holds (CheckListInto): for a study's runs, one after another.
void TryDesignInto(DesignData design, CalcResults& results, const CalcOptions& options, PageDetail detail,
                   Trial& trial);

}  // namespace ambo
