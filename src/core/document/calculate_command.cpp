// SPDX-License-Identifier: MIT
// The calculate command without its message box.
#include "core/document/calculate_command.h"

#include "core/calc/driver.h"
#include "core/calc/errors.h"
#include "core/messages/messages.h"
#include "core/numeric/numeric.h"

namespace ambo {

RebarRecord DesignData::*CoverTooThick(const DesignData& design)
{
    const bool u = IsUType(design);
    const double wall = u ? design.uShape.wallThickness : design.lShape.wallThickness;
    const double base = u ? design.uShape.baseThickness : design.lShape.baseThickness;
    const struct {
        RebarRecord DesignData::*rebar;
        double thickness;
    } members[] = {{&DesignData::rebarWall, wall}, {&DesignData::rebarBaseTop, base}, {&DesignData::rebarBaseBottom, base}};
    for (const auto& m : members)
        if ((design.*m.rebar).cover / 1000.0 >= m.thickness - 1e-9)
            return m.rebar;
    return nullptr;
}

CalculateOutcome CalculateCommand(DesignData& design, CalcResults& results, CalcErrors& errors, DocumentState& doc,
                                  const CalcOptions& options)
{
    const double height = IsUType(design) ? design.uShape.totalHeight : design.lShape.totalHeight;
    if (IsZero(height))
        return {CalculateOutcome::Status::MissingHeight, kMsgSetTotalHeight};
    if (CoverTooThick(design))
        return {CalculateOutcome::Status::CoverTooLarge, kMsgCoverTooLarge};

    RunCalculation(design, results, errors, options);

    if (errors.count != 0 && errors.codes[1] != 0)
        return {CalculateOutcome::Status::Failed, JoinedErrorMessage(errors)};

    if (doc.calculated == 0)
        doc.modified = true;
    doc.calculated = 1;
    return {CalculateOutcome::Status::Done, kMsgCalculationDone};
}

}  // namespace ambo
