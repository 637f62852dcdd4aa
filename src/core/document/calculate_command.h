// SPDX-License-Identifier: MIT
// The calculate command without its message box: what to show and what happens to the document.
#pragma once

#include "core/calc/calc_options.h"
#include "core/design/design_data.h"
#include "core/document/document_state.h"
#include "core/store/calc_results.h"

#include <string>

namespace ambo {

struct CalculateOutcome {
    enum class Status {
        MissingHeight,  // nothing calculated; the front end sends the user to the shape inputs
        CoverTooLarge,  // nothing calculated; the front end sends the user to the 諸元 inputs
        Failed,         // the run raised error codes; calculated is untouched unless the store was cleared (8003)
        Done,
    };
    Status status = Status::Done;
    std::string message;  // the one message the front end shows

    bool Refused() const { return status == Status::MissingHeight || status == Status::CoverTooLarge; }
};

CalculateOutcome CalculateCommand(DesignData& design, CalcResults& results, CalcErrors& errors, DocumentState& doc,
                                  const CalcOptions& options);

}  // namespace ambo
