// SPDX-License-Identifier: MIT
// The label markup: runs of normal, raised, lowered, underlined-first-letter and fraction text.
#pragma once

#include <QString>
#include <vector>

namespace ambo::app {

enum class ScriptMode { Normal, Superscript, Subscript, Underline, Fraction };

struct ScriptRun {
    ScriptMode mode = ScriptMode::Normal;
    QString text;
};

// A markup character ("`", "^", "_", "&", "~") sets the mode of the run that follows it.
std::vector<ScriptRun> ParseScriptMarkup(const QString& markup);

// Grid header cells: "_" or "^" lower or raise the one character that follows.
struct CellRun {
    ScriptMode mode = ScriptMode::Normal;
    QString text;
};
std::vector<CellRun> ParseCellMarkup(const QString& line);

}  // namespace ambo::app
