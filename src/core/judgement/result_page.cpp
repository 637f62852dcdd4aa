// SPDX-License-Identifier: MIT
// Cells, verdicts and the plain-text form of a result page.
#include "core/judgement/result_page.h"

#include "core/numeric/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace ambo {
namespace {

// Builds the cells and rows that both wall types share, and prints a finished page as a text
// table. A row builder calls StartRow, appends cells in column order and takes the Verdict last,
// since that looks only at the cells already there. Whether a check passes is decided by the
// caller; the code here derives the sign, the failed mark and the utilisation around that
// decision. ResultPageText works on complete pages only: it collects all texts first, because
// column widths depend on every row, and then pads and joins them.
constexpr double kInfinite = std::numeric_limits<double>::infinity();

// A value that must not exceed its limit, as a share of it; a negative value uses none of it.
double UpperUtilisation(double value, double limit)
{
    // The first case also keeps 0 over 0 from becoming NaN: no load against no allowance uses
    // nothing. Otherwise 90 against 120 gives 0.75, and a positive value against a limit of 0
    // becomes infinite.
    const double u = value <= 0 && limit >= 0 ? 0 : value / limit;
    return std::isfinite(u) ? std::max(u, 0.0) : kInfinite;
}

// A value that must reach its limit: the limit as a share of the value; a value of 0 or less never reaches it.
double LowerUtilisation(double value, double limit)
{
    // A required 1.5 against a reached 2.0 gives 0.75, against 1.2 it gives 1.25. A NaN value
    // fails the comparison and so counts as infinite.
    const double u = value > 0 ? limit / value : kInfinite;
    return std::isfinite(u) ? std::max(u, 0.0) : kInfinite;
}

// printf's "%*s": the text after blanks up to the width.
std::string Padded(const std::string& text, int width)
{
    // A negative width counts as 0, since the cast would otherwise turn it into a huge one. The
    // width is counted in bytes, which suits the numbers padded here, and a longer text is never
    // cut.
    const auto w = static_cast<std::size_t>(std::max(width, 0));
    return text.size() < w ? std::string(w - text.size(), ' ') + text : text;
}

// The returned reference points into the vector and holds only until the next cell is added, so a
// builder that changes the text must do so at once.
ResultCell& AddCell(std::vector<ResultCell>& cells, double value, double limit, CellFormat format, bool failed,
                    const char* sign, double utilisation, PageDetail detail)
{
    ResultCell& cell = cells.emplace_back();
    cell.value = value;
    cell.limit = limit;
    cell.utilisation = utilisation;
    cell.check = true;
    // Taken from the caller's verdict and not from the utilisation, so a value right at its limit
    // follows the rule of its own check.
    cell.failed = failed;
    if (detail == PageDetail::Full) {
        cell.valueText = FormatC("%.*f", format.valuePrecision, value);
        cell.limitText = FormatC("%.*f", format.limitPrecision, limit);
        cell.text = Padded(cell.valueText, format.valueWidth) + sign + Padded(cell.limitText, format.limitWidth);
    }
    return cell;
}

// Columns a text takes in a terminal: East Asian wide characters take two.
std::size_t DisplayWidth(const std::string& text)
{
    // Decodes UTF-8 by its lead byte. "σ" is CF 83, which gives 0x3C3 and one column; "版" is
    // U+7248 and takes two. The bounds in the inner loop keep a sequence cut off at the end from
    // reading past the text.
    std::size_t width = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::uint32_t cp = lead;
        std::size_t length = 1;
        if (lead >= 0xF0) {
            length = 4;
            cp = lead & 0x07;
        } else if (lead >= 0xE0) {
            length = 3;
            cp = lead & 0x0F;
        } else if (lead >= 0xC0) {
            length = 2;
            cp = lead & 0x1F;
        }
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        width += cp >= 0x1100 ? 2 : 1;
        i += length;
    }
    return width;
}

// Gives at least one line, also for an empty text, and keeps empty lines between breaks.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

}  // namespace

void StartRow(ResultRow& row, int key, BarFace bars)
{
    row.key = key;
    row.group.clear();
    row.label.clear();
    // Clearing keeps the vector's capacity, which is what makes reusing one row worthwhile.
    row.cells.clear();
    row.verdict = ResultCell{};
    row.bars = bars;
}

ResultCell& AddUpperLimitCell(std::vector<ResultCell>& cells, double value, double limit, CellFormat format,
                              bool passes, PageDetail detail)
{
    // The sign follows the verdict, not a second comparison: a value equal to its limit prints " <
    // " if the check accepts it.
    return AddCell(cells, value, limit, format, !passes, passes ? " < " : " > ", UpperUtilisation(value, limit),
                   detail);
}

ResultCell& AddLowerLimitCell(std::vector<ResultCell>& cells, double value, double limit, CellFormat format,
                              bool passes, PageDetail detail)
{
    return AddCell(cells, value, limit, format, !passes, passes ? " > " : " < ", LowerUtilisation(value, limit),
                   detail);
}

ResultCell& AddFailedTextCell(std::vector<ResultCell>& cells, const std::string& text)
{
    ResultCell& cell = cells.emplace_back();
    cell.text = text;
    cell.valueText = text;
    // Value and limit stay 0, so a reader has to go by the failed flag and this infinite
    // utilisation, not by the numbers.
    cell.utilisation = kInfinite;
    cell.check = true;
    cell.failed = true;
    return cell;
}

// Cells that check nothing never count as failed, so a row with only such cells, or with none,
// comes out as "OK". A builder that wants "-" sets the verdict itself.
ResultCell Verdict(const std::vector<ResultCell>& cells)
{
    const bool failed = std::any_of(cells.begin(), cells.end(), [](const ResultCell& c) { return c.failed; });
    ResultCell verdict;
    verdict.text = failed ? "OUT" : "OK";
    return verdict;
}

ResultPage StressPageFrame(bool conventional)
{
    const std::string unit = conventional ? "(kgf/cm^2)" : "(N/mm^2)";
    ResultPage page;
    page.title = "応力度計算";
    page.headers = {"荷重ケース",
                    "部位",
                    "圧縮応力度\n" + unit + "\nσ_c          σ_ca",
                    "引張応力度\n" + unit + "\nσ_s          σ_sa",
                    "せん断応力度\n" + unit + "\nτ          τ_a",
                    "判定"};
    // These name the cells of a row by position, so they have to keep the order in which the
    // stress rows append them; the headers have two columns more in front and the verdict behind.
    page.checks = {"σc", "σs", "τ"};
    return page;
}

std::string ResultPageText(const ResultPage& page)
{
    // One row with a group is enough to give all rows the extra first column, matching headers
    // that name it.
    const bool grouped =
        std::any_of(page.rows.begin(), page.rows.end(), [](const ResultRow& r) { return !r.group.empty(); });
    std::vector<std::vector<std::string>> table;  // header lines first, then the rows
    std::size_t headerLines = 1;
    for (const std::string& header : page.headers)
        headerLines = std::max(headerLines, Lines(header).size());
    for (std::size_t line = 0; line < headerLines; ++line) {
        std::vector<std::string> cells;
        for (const std::string& header : page.headers) {
            const auto lines = Lines(header);
            cells.push_back(line < lines.size() ? lines[line] : "");
        }
        table.push_back(cells);
    }
    // Points into the page's own rows, which do not change here; null makes the first row print
    // its group.
    const std::string* previousGroup = nullptr;
    for (const ResultRow& row : page.rows) {
        std::vector<std::string> cells;
        if (grouped) {
            // Repeated groups are left blank, like a merged cell: three rows of one condition show
            // its name once.
            cells.push_back(previousGroup && *previousGroup == row.group ? "" : row.group);
            previousGroup = &row.group;
        }
        cells.push_back(row.label);
        for (const ResultCell& cell : row.cells)
            cells.push_back(cell.failed ? cell.text + "*" : cell.text);
        cells.push_back(row.verdict.text);
        table.push_back(cells);
    }

    std::vector<std::size_t> widths;
    for (const auto& cells : table) {
        // Grows to the longest line, so rows with fewer cells than the headers are allowed.
        widths.resize(std::max(widths.size(), cells.size()), 0);
        for (std::size_t i = 0; i < cells.size(); ++i)
            widths[i] = std::max(widths[i], DisplayWidth(cells[i]));
    }
    std::string text = page.title + "\n";
    for (std::size_t r = 0; r < table.size(); ++r) {
        std::string line;
        for (std::size_t i = 0; i < table[r].size(); ++i) {
            if (i > 0)
                line += " | ";
            line += table[r][i];
            // Padding goes by display columns, as std::string counts bytes. The difference cannot
            // go below zero, because the width is the largest of its column.
            if (i + 1 < table[r].size())
                line.append(widths[i] - DisplayWidth(table[r][i]), ' ');
        }
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        text += line + "\n";
        // The rule follows the last header line and spans the columns and their separators: widths
        // 4, 6 and 3 give 13 + 3 * 2 = 19 dashes.
        if (r + 1 == headerLines) {
            std::size_t total = 0;
            for (std::size_t w : widths)
                total += w;
            text += std::string(total + 3 * (widths.size() - 1), '-') + "\n";
        }
    }
    return text;
}

}  // namespace ambo
