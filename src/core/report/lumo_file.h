// SPDX-License-Identifier: MIT
// The writer of the report markup that the report viewer lays out: headings, text, equations, tables, figures.
#pragma once

#include "core/report/cell_align.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace ambo {

struct _lumofont {
    char faceName[128] = {};  // empty: not stated
    double pointSize = 0;     // 0: not stated
    double scale = 1.0;
    int externalLeading = 0;
    int underline = 0;
};

// faceName is cut at a character boundary when it does not fit.
_lumofont MakeLumoFont(const std::string& face, double pointSize, double scale, int externalLeading, int underline);

struct _celldata {
    std::string text;
    int bottomRule = 0;
    int leftRule = 0;
    int colSpan = 0;
    int rowSpan = 0;
    int width = 0;  // row 0 only
    CellAlign align = AlignLeft;
};

// Texts are handed in as UTF-8 and converted to code page 932 once, when the record is written; every record
// ends with CR LF.
class CLumoFile {
public:
    CLumoFile();
    ~CLumoFile();
    CLumoFile(const CLumoFile&) = delete;
    CLumoFile& operator=(const CLumoFile&) = delete;

    std::string folder;
    std::string programFolder;  // where the report goes when folder is empty
    std::string figureFontName = "ＭＳ 明朝";

    std::string GetReportFolder() const;
    // Returns the full path, or an empty string when the file cannot be created.
    std::string OpenReport(const std::string& fileName);
    // Returns false when a write failed or the file could not be flushed to disk.
    bool Close();
    bool IsOpen() const { return file_ != nullptr; }
    // True when some text held a character that code page 932 lacks (written as '?').
    bool HadUnencodableText() const { return unencodable_; }

    void SetFonts(const _lumofont& title, const _lumofont& text, const _lumofont& table, const _lumofont& equation);
    _lumofont SwapFont(const _lumofont& font, int slot);

    void WriteLine(const std::string& text);
    void WriteTitle(int level, const std::string& text);
    void WriteText(int leftMargin, const std::string& text);
    void WriteBlankLines(int n);
    void WriteEquation(int leftMargin, const std::string& body);
    void WritePageBreak(int n);
    void WriteFigure(const std::string& fileName, int width, int leftMargin, int leading);
    // An empty alignment word means none.
    void WriteFigureAt(const std::string& fileName, int width, int height, int left, int top, const std::string& align,
                       const std::string& valign, int nextPos, int leading);

    // A table needs at least one column and one row; smaller sizes are raised to one.
    void BeginTable(const std::vector<int>& widths, int columns, int rows);
    void DrawVerticalRule(int column, int firstRow, int endRow);
    void DrawHorizontalRule(int rule, int firstColumn, int endColumn);
    void SetCell(int column, int row, const std::string& text, CellAlign align, int lastColumn = -1, int lastRow = -1);
    void WriteTable(int leftMargin, int left = -1, int top = -1, int last = 1);

    // The record lines as they would be written, in UTF-8 without line ends (for building and testing).
    static std::string FontAttributes(const _lumofont& font, int leftMargin);
    std::string TableLines() const;

private:
    void Emit(const std::string& utf8);
    _celldata* Cell(int c, int r);

    std::FILE* file_ = nullptr;
    bool failed_ = false;
    bool unencodable_ = false;
    _lumofont fonts_[4];
    int columns_ = 0;
    int rows_ = 0;
    std::vector<_celldata> cells_;
};

// printf-style formatting of one value into a string, independent of the locale. FormatReal and FormatReals
// move every real 1e-10 away from zero first, so that a decimal half prints rounded away from zero.
std::string FormatReal(const char* format, double x);
std::string FormatReals(const char* format, double a, double b, double c);
std::string FormatInt(const char* format, int n);
std::string FormatInt(int n);
std::string FormatText(const char* format, const std::string& s);

// printf-style formatting of a whole line, without any nudge, independent of the locale.
std::string Fmt(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The formatter under all of these: printf conversions, except that a real which rounds to zero never prints
// with a minus sign ("-0.000" prints as "0.000").
std::string VFmt(const char* format, va_list args);

}  // namespace ambo
