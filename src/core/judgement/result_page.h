// SPDX-License-Identifier: MIT
// The two result pages as plain rows of texts and verdicts, for the result dialog and the command-line tool.
#pragma once

#include <string>
#include <vector>

namespace ambo {

constexpr int kColourDefault = -1;
constexpr int kColourRed = 255;  // RGB(255, 0, 0) as the grid takes it

struct ResultCell {
    std::string text;
    double value = 0;  // the checked value as shown (conventional stresses already × 100)
    bool failed = false;
    int colour = kColourDefault;
};

struct ResultRow {
    std::string group;  // the merged first column of a row group; empty when the page has no groups
    std::string label;
    std::vector<ResultCell> cells;
    ResultCell verdict;  // "OK", "OUT" or "-"
};

struct ResultPage {
    std::string title;
    std::vector<std::string> headers;  // one per column; "\n" breaks a line inside the header cell
    std::vector<ResultRow> rows;
};

// How a value and its limit are printed ("%width.precisionlf").
struct CellFormat {
    int valueWidth, valuePrecision, limitWidth, limitPrecision;
};
// A value that must not exceed its limit, with the verdict of its check (verdicts.h): "v < limit", or
// "v > limit" and failed (red) when the check fails.
ResultCell UpperLimitCell(double value, double limit, CellFormat format, bool passes);
// A value that must reach its limit, with the verdict of its check: "v > limit", or "v < limit" and failed
// (red) when the check fails.
ResultCell LowerLimitCell(double value, double limit, CellFormat format, bool passes);
// A check that failed with a text instead of a value, in red.
ResultCell FailedTextCell(const std::string& text);
// printf's "%w.pf" without the process locale.
std::string FormatFixed(double value, int width, int precision);
// "OK" when no cell failed, else "OUT".
ResultCell Verdict(const std::vector<ResultCell>& cells);

// A page as a plain-text table: header lines, then one line per row; failed cells carry a trailing "*".
std::string ResultPageText(const ResultPage& page);

}  // namespace ambo
