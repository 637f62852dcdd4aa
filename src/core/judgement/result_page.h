// SPDX-License-Identifier: MIT
// The two result pages as plain rows of texts and verdicts, for the result dialog and the command-line tool.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ambo {

struct ResultCell {
    std::string text;
    // The value and its limit as the text prints them, without the padding; on a failed check without a value
    // the text alone. Empty on a values-only page and on a cell that checks nothing.
    std::string valueText, limitText;
    double value = 0;  // the checked value as shown (conventional stresses already × 100)
    double limit = 0;  // its limit, in the same unit
    // The value over its limit, turned so that 1 is the limit and more is worse (F_sa / F_s for a factor that
    // must reach its limit); infinite for a check that failed without a value or with one that is not finite.
    double utilisation = 0;
    bool check = false;   // false for a text cell that checks nothing ("-", "外水位なし")
    bool failed = false;  // the result dialog shows it in red
};

// The reinforcement a row's checks are judged with; none for checks of the dimensions alone.
enum class BarFace { None, Wall, BaseTop, BaseBottom };

struct ResultRow {
    // The row's place among every row its page can have, the same for every design; it tells the checks of one
    // design from another's without their names.
    int key = 0;
    std::string group;  // the merged first column of a row group; empty when the page has no groups
    std::string label;
    std::vector<ResultCell> cells;
    ResultCell verdict;  // "OK", "OUT" or "-"
    BarFace bars = BarFace::None;
};

// Takes the rows of a page one at a time as its builder makes them; the builder reuses the row for the next, so
// that a study of many designs allocates nothing per row.
using RowVisitor = std::function<void(const ResultRow& row)>;

// Empties a reused row and gives it its key and bars.
void StartRow(ResultRow& row, int key, BarFace bars = BarFace::None);

struct ResultPage {
    std::string title;
    std::vector<std::string> headers;  // one per column; "\n" breaks a line inside the header cell
    std::vector<std::string> checks;   // the short name of the check in each cell column ("σs", "滑動 F_s")
    std::vector<ResultRow> rows;
};

// What a page builder fills in: everything the result dialog shows, or only the values, limits, utilisations
// and verdicts of the cells (no title, headers, labels or cell texts) for studies that run many designs.
enum class PageDetail { Full, ValuesOnly };

// How a value and its limit are printed ("%width.precisionlf").
struct CellFormat {
    int valueWidth, valuePrecision, limitWidth, limitPrecision;
};

// The cells below are appended to a row's cells in place (a study's trials make a hundred a design) and returned
// for any text a builder adds.

// A value that must not exceed its limit, with the verdict of its check (verdicts.h): "v < limit", or
// "v > limit" and failed (red) when the check fails.
ResultCell& AddUpperLimitCell(std::vector<ResultCell>& cells, double value, double limit, CellFormat format,
                              bool passes, PageDetail detail = PageDetail::Full);
// A value that must reach its limit, with the verdict of its check: "v > limit", or "v < limit" and failed
// (red) when the check fails.
ResultCell& AddLowerLimitCell(std::vector<ResultCell>& cells, double value, double limit, CellFormat format,
                              bool passes, PageDetail detail = PageDetail::Full);
// A check that failed with a text instead of a value.
ResultCell& AddFailedTextCell(std::vector<ResultCell>& cells, const std::string& text);
// "OK" when no cell failed, else "OUT".
ResultCell Verdict(const std::vector<ResultCell>& cells);

// "応力度計算" with its headers and check names, without rows: the stress page of either wall type.
ResultPage StressPageFrame(bool conventional);

// A page as a plain-text table: header lines, then one line per row; failed cells carry a trailing "*".
std::string ResultPageText(const ResultPage& page);

}  // namespace ambo
