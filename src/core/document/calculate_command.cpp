// SPDX-License-Identifier: MIT
// The calculate command without its message box.
#include "core/document/calculate_command.h"

#include "core/calc/driver.h"
#include "core/store/calc_errors.h"
#include "core/messages/messages.h"
#include "core/numeric/numeric.h"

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

    if (errors.Failed())
        return {CalculateOutcome::Status::Failed, ErrorMessage(errors), {}, {}};

    if (doc.calculated == 0)
        doc.modified = true;
    doc.calculated = 1;
    return {CalculateOutcome::Status::Done, kMsgCalculationDone, {}, {}};
}

}  // namespace ambo
