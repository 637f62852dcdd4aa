// SPDX-License-Identifier: MIT
// How the subcommands open their design file and list its failing checks and a refused calculation on a stream.
#pragma once

#include "core/design/design_check.h"
#include "core/document/calculate_command.h"
#include "core/document/design_file.h"

#include <ostream>
#include <string>
#include <vector>

namespace ambo::cli {

// Opens the design file of a subcommand: false with the reason on out; true, with the note of a data file
// whose stored results were cleared on out when there is one.
bool OpenInput(const std::string& path, DesignData& design, CalcResults& results, DocumentState& doc,
               std::ostream& out);

// One line per issue, "record.field: message", so that a script can tell the fields apart.
void PrintDesignIssues(const std::vector<DesignIssue>& issues, std::ostream& out);
// The refusal of the calculate command: its one message, or every issue of an invalid input.
void PrintRefusal(const CalculateOutcome& refusal, std::ostream& out);

}  // namespace ambo::cli
