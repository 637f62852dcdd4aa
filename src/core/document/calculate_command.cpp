// SPDX-License-Identifier: MIT
// The calculate command without its message box.
#include "core/document/calculate_command.h"

#include "core/calc/driver.h"
#include "core/calc/errors.h"
#include "core/messages/messages.h"
#include "core/numeric/numeric.h"

#include <algorithm>

namespace ambo {

namespace {

// A cover at least as thick as its member leaves no effective depth: the section stresses would divide by
// zero or by a negative depth.
bool CoverFitsMembers(const DesignData& design)
{
    const bool u = IsUType(design);
    const double wall = u ? design.uShape.wallThickness : design.lShape.wallThickness;
    const double base = u ? design.uShape.baseThickness : design.lShape.baseThickness;
    auto fits = [](const RebarRecord& bar, double thickness) { return bar.cover / 1000.0 < thickness - 1e-9; };
    return fits(design.rebarWall, wall) && fits(design.rebarBaseTop, base) && fits(design.rebarBaseBottom, base);
}

}  // namespace

CalculateOutcome CalculateCommand(DesignData& design, CalcResults& results, CalcErrors& errors, DocumentState& doc,
                                  const CalcOptions& options)
{
    const double height = IsUType(design) ? design.uShape.totalHeight : design.lShape.totalHeight;
    if (IsZero(height))
        return {CalculateOutcome::Status::MissingHeight, kMsgSetTotalHeight};
    if (!CoverFitsMembers(design))
        return {CalculateOutcome::Status::CoverTooLarge, kMsgCoverTooLarge};

    RunCalculation(design, results, errors, options);

    if (errors.count != 0 && errors.codes[1] != 0) {
        // The driver cleared a store that held a value that is not finite: there are no results any more.
        if (std::find(errors.codes + 1, errors.codes + errors.count, kErrorNonFiniteResult) !=
                errors.codes + errors.count &&
            doc.calculated != 0)
            MarkInputsChanged(doc);
        return {CalculateOutcome::Status::Failed, JoinedErrorMessage(errors)};
    }

    if (doc.calculated == 0)
        doc.modified = true;
    doc.calculated = 1;
    return {CalculateOutcome::Status::Done, kMsgCalculationDone};
}

}  // namespace ambo
