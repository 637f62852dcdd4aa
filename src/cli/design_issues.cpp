// SPDX-License-Identifier: MIT
// Opening a subcommand's design file with its note; a design's failing checks and a refusal, one line each.
#include "design_issues.h"

namespace ambo::cli {

bool OpenInput(const std::string& path, DesignData& design, CalcResults& results, DocumentState& doc, std::ostream& out)
{
    std::string message;
    const bool opened = OpenDesignFile(path, design, results, doc, message) == OpenStatus::Opened;
    if (!opened)
        out << message << '\n';
    else if (!message.empty())
        out << path << ": " << message << '\n';
    return opened;
}

void PrintDesignIssues(const std::vector<DesignIssue>& issues, std::ostream& out)
{
    for (const DesignIssue& issue : issues)
        out << (issue.field.empty() ? "" : issue.field + ": ") << issue.message << '\n';
}

void PrintRefusal(const CalculateOutcome& refusal, std::ostream& out)
{
    if (refusal.issues.empty())
        out << refusal.message << '\n';
    else
        PrintDesignIssues(refusal.issues, out);
}

}  // namespace ambo::cli
