// SPDX-License-Identifier: MIT
// How the subcommands list a design's failing checks and a refused calculation on a stream.
#pragma once

#include "core/design/design_check.h"
#include "core/document/calculate_command.h"

#include <ostream>
#include <vector>

namespace ambo::cli {

// One line per issue, "record.field: message", so that a script can tell the fields apart.
void PrintDesignIssues(const std::vector<DesignIssue>& issues, std::ostream& out);
// The refusal of the calculate command: its one message, or every issue of an invalid input.
void PrintRefusal(const CalculateOutcome& refusal, std::ostream& out);

}  // namespace ambo::cli
