// SPDX-License-Identifier: MIT
// The calculate command without its message box.
#include "core/document/calculate_command.h"

#include "core/calc/driver.h"
#include "core/messages/messages.h"
#include "core/numeric/numeric.h"
#include "core/store/calc_errors.h"

#include <algorithm>

namespace ambo {

CalculateOutcome RefusalOf(const DesignData& design)
{
    CalculateOutcome outcome;
    const double height = IsUType(design) ? design.uShape.totalHeight : design.lShape.totalHeight;
    if (IsZero(height)) {
        outcome.status = CalculateOutcome::Status::MissingHeight;
        outcome.message = kMsgSetTotalHeight;
        return outcome;
    }
    outcome.issues = CheckDesign(design);
    if (!outcome.issues.empty()) {
        outcome.status = CalculateOutcome::Status::InvalidInput;
        outcome.message = outcome.issues.front().message;
        outcome.dialog = DialogHolding(outcome.issues.front().field);
    }
    return outcome;
}

CalculateOutcome CalculateCommand(DesignData& design, CalcResults& results, CalcErrors& errors, DocumentState& doc,
                                  const CalcOptions& options)
{
    if (CalculateOutcome refusal = RefusalOf(design); refusal.Refused())
        return refusal;

    RunCalculation(design, results, errors, options);

    if (errors.Failed()) {
        // The driver cleared a store that held a value that is not finite: there are no results any more.
        const auto& codes = errors.Codes();
        if (std::find(codes.begin(), codes.end(), kErrorNonFiniteResult) != codes.end() && doc.calculated != 0)
            MarkInputsChanged(doc);
        return {CalculateOutcome::Status::Failed, ErrorMessage(errors), {}, {}};
    }

    if (doc.calculated == 0)
        doc.modified = true;
    doc.calculated = 1;
    return {CalculateOutcome::Status::Done, kMsgCalculationDone, {}, {}};
}

}  // namespace ambo
