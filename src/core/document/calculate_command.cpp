// SPDX-License-Identifier: MIT
// The calculate command without its message box.
#include "core/document/calculate_command.h"

#include "core/calc/driver.h"
#include "core/messages/messages.h"
#include "core/numeric/numeric.h"
#include "core/store/calc_errors.h"

#include <algorithm>
#include <memory>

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

    // A calculated document's results still belong to its design when a run over it fails (a rebar table or
    // solver gone since): they are kept, not replaced by the failed run's.
    const std::unique_ptr<CalcResults> kept = doc.calculated != 0 ? std::make_unique<CalcResults>(results) : nullptr;
    RunCalculation(design, results, errors, options);

    if (errors.Failed()) {
        // The driver cleared a store that held a value that is not finite: there are no results any more.
        const auto& codes = errors.Codes();
        if (std::find(codes.begin(), codes.end(), kErrorNonFiniteResult) != codes.end()) {
            if (doc.calculated != 0)
                MarkInputsChanged(doc);
        } else if (kept) {
            results = *kept;
        }
        return {CalculateOutcome::Status::Failed, ErrorMessage(errors), {}, {}};
    }

    if (doc.calculated == 0)
        doc.modified = true;
    doc.calculated = 1;
    return {CalculateOutcome::Status::Done, kMsgCalculationDone, {}, {}};
}

}  // namespace ambo
