// SPDX-License-Identifier: MIT
// The calculate command without its message box: what to show and what happens to the document.
#pragma once

#include "core/calc/calc_options.h"
#include "core/design/design_check.h"
#include "core/design/design_data.h"
#include "core/document/document_state.h"
#include "core/store/calc_errors.h"
#include "core/store/calc_results.h"

#include <string>
#include <vector>

namespace ambo {

struct CalculateOutcome {
    enum class Status {
        MissingHeight,  // nothing calculated; the front end sends the user to the shape inputs
        InvalidInput,   // nothing calculated; the front end sends the user to the dialog of the first issue
        Failed,         // the run raised error codes; calculated is untouched unless the store was cleared (8003)
        Done,
    };
    Status status = Status::Done;
    std::string message;                      // the one message the front end shows
    InputDialog dialog = InputDialog::Shape;  // where a refused design is mended
    std::vector<DesignIssue> issues;          // every failing check of an invalid input

    bool Refused() const { return status == Status::MissingHeight || status == Status::InvalidInput; }
};

// Why the design cannot be calculated, before anything runs: a missing total height, then the design checks.
// Status Done when it can.
CalculateOutcome RefusalOf(const DesignData& design);

CalculateOutcome CalculateCommand(DesignData& design, CalcResults& results, CalcErrors& errors, DocumentState& doc,
                                  const CalcOptions& options);

}  // namespace ambo
