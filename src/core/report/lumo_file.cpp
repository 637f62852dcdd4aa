// SPDX-License-Identifier: MIT
// The writer of the report markup that the report viewer lays out: headings, text, equations, tables, figures.
#include "core/report/lumo_file.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <type_traits>

#include "core/numeric/number_text.h"
#include "core/text/cp932.h"

namespace ambo {

namespace {

// One conversion, with "." as the decimal point whatever the locale.
std::string One(const char* spec, ...)
{
    va_list args;
    va_start(args, spec);
    std::string s = VFormatC(spec, args);
    va_end(args);
    return s;
}

// One conversion formatted on its own; a real that prints as a negative zero ("-0.000") is printed as the
// zero it rounds to.
template <typename T> void AppendOne(std::string& out, const std::string& spec, T value)
{
    // Formatting each value by itself makes it possible to look at the printed digits, which
    // depend on the precision in spec.
    std::string piece = One(spec.c_str(), value);
    if constexpr (std::is_floating_point_v<T>) {
        // With %.3f, -0.0004 prints as "-0.000" and is redone, while -0.0006 prints as "-0.001"
        // and stays. The search for a 0 leaves texts without digits, such as "-inf", alone.
        if (std::signbit(value) && piece.find_first_of("123456789") == std::string::npos &&
            piece.find_first_of("0") != std::string::npos) {
            // Printing 0.0 with the same spec, instead of cutting off the sign, keeps the field
            // width and so the alignment.
            piece = One(spec.c_str(), 0.0);
        }
    }
    out += piece;
}

}  // namespace

// Copies plain text and cuts out each conversion to format it separately through AppendOne. The
// conversion letter alone decides which type is taken from the list, so the arguments must match
// the format in type and order.
std::string VFmt(const char* format, va_list args)
{
    va_list ap;
    // Working on a copy leaves the caller's list where it was; the caller still ends its own.
    va_copy(ap, args);
    std::string out;
    for (const char* p = format; *p != '\0';) {
        if (*p != '%') {
            out += *p++;
            continue;
        }
        const char* q = p + 1;
        if (*q == '%') {
            out += '%';
            p = q + 1;
            continue;
        }
        // strchr also finds the terminating zero of its search string, so the end of the format
        // has to be tested first or the scan would run past it.
        while (*q != '\0' && std::strchr("-+ #0", *q) != nullptr) {
            ++q;
        }
        // Width and precision must be digits. A * is not read as an argument: it ends up in the
        // default case and is copied as text.
        while (std::isdigit(static_cast<unsigned char>(*q))) {
            ++q;
        }
        if (*q == '.') {
            ++q;
            while (std::isdigit(static_cast<unsigned char>(*q))) {
                ++q;
            }
        }
        int longs = 0;
        while (*q == 'l' || *q == 'h' || *q == 'z') {
            longs += *q == 'l' ? 1 : 0;
            ++q;
        }
        // The format ended inside a conversion, so the rest is kept as text and no argument is
        // taken.
        if (*q == '\0') {
            out.append(p);
            break;
        }
        const std::string spec(p, q + 1);
        switch (*q) {
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G': AppendOne(out, spec, va_arg(ap, double)); break;
        case 'd':
        case 'i':
            if (longs > 0) {
                AppendOne(out, spec, va_arg(ap, long long));
            } else {
                AppendOne(out, spec, va_arg(ap, int));
            }
            break;
        case 'u':
        case 'x':
        case 'X':
        case 'o':
        case 'c': AppendOne(out, spec, va_arg(ap, unsigned)); break;
        case 's': AppendOne(out, spec, va_arg(ap, const char*)); break;
        default:
            out += spec;  // not a conversion the chapter templates use
            break;
        }
        p = q + 1;
    }
    va_end(ap);
    return out;
}

namespace {

std::string Printf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string s = VFmt(format, args);
    va_end(args);
    return s;
}

// Moves a value slightly away from zero so that decimal halves round outwards. 1.005 is stored a
// little low and would print as 1.00 with two decimals; nudged, it prints as 1.01. The step is far
// below the decimals the reports show.
double Nudge(double x) { return x >= 0 ? x + 1e-10 : x - 1e-10; }

}  // namespace

// Formats the values as they are, without the nudge of FormatReal and FormatReals, so a value on a
// rounding boundary can come out differently here.
std::string Fmt(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string s = VFmt(format, args);
    va_end(args);
    return s;
}

std::string FormatReal(const char* format, double x) { return Printf(format, Nudge(x)); }
std::string FormatReals(const char* format, double a, double b, double c)
{
    return Printf(format, Nudge(a), Nudge(b), Nudge(c));
}
std::string FormatInt(const char* format, int n) { return Printf(format, n); }
std::string FormatInt(int n) { return Printf("%d", n); }
std::string FormatText(const char* format, const std::string& s) { return Printf(format, s.c_str()); }

_lumofont MakeLumoFont(const std::string& face, double pointSize, double scale, int externalLeading, int underline)
{
    _lumofont f;
    std::size_t n = std::min(face.size(), sizeof(f.faceName) - 1);
    // If the first byte left out is a continuation byte, the cut lies inside a character, and n
    // moves back to its lead byte. A three-byte character cut before its last byte is dropped
    // whole after two steps. A name that fits is not touched.
    while (n > 0 && n < face.size() && (static_cast<unsigned char>(face[n]) & 0xC0) == 0x80) {
        --n;  // never cut a UTF-8 sequence
    }
    std::memcpy(f.faceName, face.data(), n);
    f.faceName[n] = '\0';
    f.pointSize = pointSize;
    f.scale = scale;
    f.externalLeading = externalLeading;
    f.underline = underline;
    return f;
}

CLumoFile::CLumoFile() = default;

// A write error found at this point goes unreported; a caller that needs to know must call Close
// itself.
CLumoFile::~CLumoFile() { Close(); }

// folder comes before programFolder. With both empty the result is empty, and OpenReport then uses
// a path relative to the current directory.
std::string CLumoFile::GetReportFolder() const
{
    const std::string& f = folder.empty() ? programFolder : folder;
    if (f.empty()) {
        return {};
    }
    return f.back() == '/' ? f : f + "/";
}

std::string CLumoFile::OpenReport(const std::string& fileName)
{
    // An earlier report is finished first, so only one file is open at a time.
    Close();
    const std::string path = GetReportFolder() + fileName;
    // Binary mode, because Emit writes "\r\n" itself and text mode on Windows would add a second
    // carriage return.
    file_ = std::fopen(path.c_str(), "wb");
    if (file_ == nullptr) {
        return {};
    }
    failed_ = false;
    return path;
}

// May be called repeatedly: without an open file it just returns the last outcome.
bool CLumoFile::Close()
{
    if (file_ == nullptr) {
        return !failed_;
    }
    // fclose flushes the buffer, so a full disk may show up only here.
    if (std::fclose(file_) != 0) {
        failed_ = true;
    }
    file_ = nullptr;
    return !failed_;
}

// Each output line passes through here. Without an open file it does nothing, so the writers can
// be called after a failed OpenReport.
void CLumoFile::Emit(const std::string& utf8)
{
    if (file_ == nullptr) {
        return;
    }
    std::string bytes;
    if (auto encoded = ToCp932(utf8)) {
        bytes = std::move(*encoded);
    } else {
        // A character outside CP932 does not stop the report: the line is written with the lossy
        // conversion and the flag records it.
        unencodable_ = true;
        bytes = ToCp932Lossy(utf8);
    }
    bytes += "\r\n";
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        failed_ = true;
    }
}

// The slot numbers are fixed: 0 title, 1 text, 2 table, 3 equation. The writers below read them by
// these indices.
void CLumoFile::SetFonts(const _lumofont& title, const _lumofont& text, const _lumofont& table,
                         const _lumofont& equation)
{
    fonts_[0] = title;
    fonts_[1] = text;
    fonts_[2] = table;
    fonts_[3] = equation;
}

// Returns the font it replaces, so a caller can restore it with a second swap. A slot outside 0 to
// 3 changes nothing and yields a default font.
_lumofont CLumoFile::SwapFont(const _lumofont& font, int slot)
{
    if (slot < 0 || slot > 3) {
        return _lumofont{};
    }
    _lumofont previous = fonts_[slot];
    fonts_[slot] = font;
    return previous;
}

std::string CLumoFile::FontAttributes(const _lumofont& font, int leftMargin)
{
    std::string s;
    if (font.faceName[0] != '\0') {
        s += Printf("Name=%s;", font.faceName);
    }
    // The size counts as unset when it is below a tenth of a point, the smallest step the format
    // prints: 0.05×10 is cut to 0 and the attribute is left out.
    if (static_cast<long long>(font.pointSize * 10) != 0) {
        s += Printf("FontSize=%.1lf;", font.pointSize);
    }
    s += Printf("Scale=%.1lf;", font.scale);
    if (font.externalLeading > 0) {
        s += Printf("ExternalLeading=%d;", font.externalLeading);
    }
    s += Printf("LeftMargin=%d;", leftMargin);
    return s;
}

void CLumoFile::WriteLine(const std::string& text) { Emit(text); }

void CLumoFile::WriteTitle(int level, const std::string& text)
{
    const _lumofont& f = fonts_[0];
    Emit("@Title;" + FontAttributes(f, 0) + Printf("UnderLine=%d;Section=%d;", f.underline, level) + "Text=" + text +
         ";");
}

void CLumoFile::WriteText(int leftMargin, const std::string& text)
{
    const _lumofont& f = fonts_[1];
    Emit("@Font;" + FontAttributes(f, leftMargin) + Printf("UnderLine=%d;", f.underline) + "Text=" + text);
}

void CLumoFile::WriteBlankLines(int n)
{
    // A blank line is an empty text line, so it carries the attributes of the current text font.
    for (int i = 0; i < n; ++i) {
        WriteText(0, "");
    }
}

void CLumoFile::WriteEquation(int leftMargin, const std::string& body)
{
    Emit("@equation_Begin;" + FontAttributes(fonts_[3], leftMargin));
    Emit(body);
    Emit("@equation_End");
}

void CLumoFile::WritePageBreak(int n)
{
    for (int i = 0; i < n; ++i) {
        Emit("@f;");
    }
}

void CLumoFile::WriteFigure(const std::string& fileName, int width, int leftMargin, int leading)
{
    // Width 0 drops the whole figure here, while WriteFigureAt leaves out only the attribute.
    if (width == 0) {
        return;
    }
    std::string s = "@Grap=" + fileName + ";" + Printf("Width=%d;", width);
    if (leftMargin != 0) {
        s += Printf("LeftMargin=%d;", leftMargin);
    }
    s += "FontName=" + figureFontName + ";" + Printf("ExternalLeading=%d;", leading) + "Align=center";
    Emit(s);
}

void CLumoFile::WriteFigureAt(const std::string& fileName, int width, int height, int left, int top,
                              const std::string& align, const std::string& valign, int nextPos, int leading)
{
    std::string s = "@Grap=" + fileName + ";";
    if (width != 0) {
        s += Printf("Width=%d;", width);
    }
    if (height != 0) {
        s += Printf("Height=%d;", height);
    }
    if (left != 0) {
        // The sign is always written: 5 becomes "+5" and -3 stays "-3".
        s += Printf("Left=%+d;", left);
    }
    if (top != 0) {
        s += Printf("Top=%+d;", top);
    }
    if (!align.empty()) {
        s += "Align=" + align + ";";
    }
    if (!valign.empty()) {
        s += "Valign=" + valign + ";";
    }
    s += Printf("NextPos=%d;", nextPos) + "FontName=" + figureFontName + ";" + Printf("ExternalLeading=%d;", leading);
    Emit(s);
}

// Cells lie row after row: with 7 columns, column 3 of row 2 is index 3 + 2×7 = 17. Positions
// outside the table give null, and the rule and text setters skip those.
_celldata* CLumoFile::Cell(int c, int r)
{
    if (c < 0 || c >= columns_ || r < 0 || r >= rows_) {
        return nullptr;
    }
    return &cells_[static_cast<std::size_t>(c + r * columns_)];
}

// Discards the previous table and starts one of at least one cell. Cells store only a left and a
// bottom rule, so the frame set here is the left and bottom edge.
void CLumoFile::BeginTable(const std::vector<int>& widths, int columns, int rows)
{
    columns_ = std::max(columns, 1);
    rows_ = std::max(rows, 1);
    cells_.assign(static_cast<std::size_t>(columns_ * rows_), _celldata{});
    for (int c = 0; c < columns_; ++c) {
        // Widths are kept only in the cells of row 0, where TableLines reads them; a column
        // without an entry gets 0.
        Cell(c, 0)->width = c < static_cast<int>(widths.size()) ? widths[static_cast<std::size_t>(c)] : 0;
        Cell(c, rows_ - 1)->bottomRule = 1;
    }
    for (int r = 0; r < rows_; ++r) {
        Cell(0, r)->leftRule = 1;
    }
}

// Draws the left edge of the column; endRow is exclusive, and -1 stands for the first or the last
// row.
void CLumoFile::DrawVerticalRule(int column, int firstRow, int endRow)
{
    const int first = firstRow == -1 ? 0 : firstRow;
    const int end = endRow == -1 ? rows_ : std::min(endRow, rows_);
    for (int r = std::max(first, 0); r < end; ++r) {
        if (_celldata* cell = Cell(column, r)) {
            cell->leftRule = 1;
        }
    }
}

void CLumoFile::DrawHorizontalRule(int rule, int firstColumn, int endColumn)
{
    if (rule <= 0) {
        return;
    }
    const int first = firstColumn == -1 ? 0 : firstColumn;
    const int end = endColumn == -1 ? columns_ : std::min(endColumn, columns_);
    for (int c = std::max(first, 0); c < end; ++c) {
        // A rule belongs to the row above it, so rule 1 is the bottom of row 0. Rule 0 would be
        // the top edge, which no cell stores.
        if (_celldata* cell = Cell(c, rule - 1)) {
            cell->bottomRule = 1;
        }
    }
}

void CLumoFile::SetCell(int column, int row, const std::string& text, CellAlign align, int lastColumn, int lastRow)
{
    _celldata* cell = Cell(column, row);
    if (cell == nullptr) {
        return;
    }
    cell->text = text;
    cell->align = align;
    // The last column and row are inclusive: column 3 with lastColumn 4 spans two. The covered
    // cells remain in the grid and should be left without text.
    if (lastColumn != -1 && column < lastColumn) {
        cell->colSpan = lastColumn - column + 1;
    }
    if (lastRow != -1 && row < lastRow) {
        cell->rowSpan = lastRow - row + 1;
    }
}

// Builds one line of column widths and then one line per row, joined by "\n" for WriteTable to
// split.
std::string CLumoFile::TableLines() const
{
    std::string out = Printf("Column=%d;", columns_);
    for (int c = 0; c < columns_; ++c) {
        out += Printf("%d;", cells_[static_cast<std::size_t>(c)].width);
    }
    out += "Switch=4;";
    for (int r = 0; r < rows_; ++r) {
        std::string rules = "4";
        std::string texts;
        for (int c = 0; c < columns_; ++c) {
            const _celldata& cell = cells_[static_cast<std::size_t>(c + r * columns_)];
            // The list names the rules that are absent: 2c for the left edge and 2c + 1 for the
            // bottom edge of column c. Column 3 without either adds ",6,7".
            if (!cell.leftRule) {
                rules += Printf(",%d", 2 * c);
            }
            if (!cell.bottomRule) {
                rules += Printf(",%d", 2 * c + 1);
            }
            if (!cell.text.empty()) {
                const char letter = CellAlignLetter(cell.align);
                texts += cell.text;
                // In the suffix the column count stands before the alignment letter and the row
                // count after the slash.
                if (cell.colSpan > 1 && cell.rowSpan != 0) {
                    texts += Printf("@%d%c/%d", cell.colSpan, letter, cell.rowSpan);
                } else if (cell.colSpan > 1) {
                    texts += Printf("@%d%c", cell.colSpan, letter);
                } else if (cell.rowSpan > 1) {
                    texts += Printf("@%c/%d", letter, cell.rowSpan);
                } else {
                    texts += Printf("@%c", letter);
                }
            }
            // Empty cells write their semicolon too, since the position in the line tells which
            // column a text belongs to.
            texts += ";";
        }
        out += "\n" + rules + ";" + texts;
    }
    return out;
}

void CLumoFile::WriteTable(int leftMargin, int left, int top, int /*last*/)
{
    std::string begin = "@Chart_Begin;";
    // The position is written only when both coordinates are given.
    if (left != -1 && top != -1) {
        begin += Printf("Left=%d;Top=%d;", left, top);
    }
    Emit(begin + FontAttributes(fonts_[2], leftMargin) + "VAlign=center;TableBorder=0.4;CellBorder=0.4;");
    const std::string lines = TableLines();
    std::size_t start = 0;
    // Each piece goes through Emit separately to get its own "\r\n". A line break inside a cell
    // text would therefore split its row.
    while (start <= lines.size()) {
        const std::size_t end = lines.find('\n', start);
        Emit(lines.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    Emit("@Chart_End;");
}

}  // namespace ambo
