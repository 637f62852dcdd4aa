// SPDX-License-Identifier: MIT
// The calculate command without its message box.
#include "core/document/calculate_command.h"

#include "core/calc/driver.h"
#include "core/calc/errors.h"
#include "core/messages/messages.h"
#include "core/numeric/numeric.h"

namespace ambo {

CalculateOutcome CalculateCommand(DesignData& design, CalcResults& results, CalcErrors& errors, DocumentState& doc,
                                  const CalcOptions& options)
{
    const double height = IsUType(design) ? design.uShape.totalHeight : design.lShape.totalHeight;
    if (IsZero(height))
        return {CalculateOutcome::Status::MissingHeight, kMsgSetTotalHeight};

    RunCalculation(design, results, errors, options);

    if (errors.count != 0 && errors.codes[1] != 0)
        return {CalculateOutcome::Status::Failed, JoinedErrorMessage(errors)};

    if (doc.calculated == 0)
        doc.modified = true;
    doc.calculated = 1;
    return {CalculateOutcome::Status::Done, kMsgCalculationDone};
}

}  // namespace ambo
