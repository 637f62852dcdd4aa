// SPDX-License-Identifier: MIT
// Design files of either format, told apart by the extension: ".amb" is the data file, anything else JSON.
#pragma once

#include "core/design/design_check.h"
#include "core/design/design_data.h"
#include "core/document/calculate_command.h"
#include "core/document/document_state.h"
#include "core/store/calc_results.h"

#include <ostream>
#include <string>
#include <vector>

namespace ambo::cli {

bool IsDataFilePath(const std::string& path);

// A JSON design leaves results and calculated as they are. A data file whose stored results were cleared
// opens with the note on standard error.
bool LoadDesignFile(const std::string& path, DesignData& design, CalcResults& results, DocumentState& doc,
                    std::string& error);
// A JSON design holds the inputs only.
bool SaveDesignFile(const std::string& path, const DesignData& design, const CalcResults& results,
                    DocumentState& doc, std::string& error);

// One line per issue, "record.field: message", so that a script can tell the fields apart.
void PrintDesignIssues(const std::vector<DesignIssue>& issues, std::ostream& out);
// The refusal of the calculate command: its one message, or every issue of an invalid input.
void PrintRefusal(const CalculateOutcome& refusal, std::ostream& out);

}  // namespace ambo::cli
