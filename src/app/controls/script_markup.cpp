// SPDX-License-Identifier: MIT
// Splitting label and header texts into their typographic runs.
#include "app/controls/script_markup.h"

namespace ambo::app {

namespace {

// Turns marked-up text into runs, in two dialects. In labels a marker switches the mode until the
// next marker, and ModeOf tells markers from text; in grid cells a marker affects one character
// and the text then returns to normal.
bool ModeOf(QChar c, ScriptMode& mode)
{
    switch (c.unicode()) {
    case '`': mode = ScriptMode::Normal; return true;
    case '^': mode = ScriptMode::Superscript; return true;
    case '_': mode = ScriptMode::Subscript; return true;
    case '&': mode = ScriptMode::Underline; return true;
    case '~': mode = ScriptMode::Fraction; return true;
    default: return false;
    }
}

}  // namespace

std::vector<ScriptRun> ParseScriptMarkup(const QString& markup)
{
    std::vector<ScriptRun> runs;
    ScriptRun current;
    for (const QChar c : markup) {
        ScriptMode next;
        if (ModeOf(c, next)) {
            // The run is stored even when empty: "x^2" gives Normal "x" and Superscript "2", while
            // "^2" starts with an empty Normal run. An empty label therefore still yields one run.
            runs.push_back(current);
            current = ScriptRun{next, {}};
        } else {
            current.text.append(c);
        }
    }
    runs.push_back(current);
    return runs;
}

std::vector<CellRun> ParseCellMarkup(const QString& line)
{
    std::vector<CellRun> runs;
    QString normal;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        // A marker at the end of the line has nothing to modify and stays as ordinary text. "a_1b"
        // becomes "a", lowered "1", "b".
        if ((c == QLatin1Char('_') || c == QLatin1Char('^')) && i + 1 < line.size()) {
            if (!normal.isEmpty())
                runs.push_back({ScriptMode::Normal, normal});
            normal.clear();
            runs.push_back(
                {c == QLatin1Char('_') ? ScriptMode::Subscript : ScriptMode::Superscript, QString(line.at(i + 1))});
            ++i;
        } else {
            normal.append(c);
        }
    }
    if (!normal.isEmpty())
        runs.push_back({ScriptMode::Normal, normal});
    return runs;
}

}  // namespace ambo::app
