// SPDX-License-Identifier: MIT
// Reads the report markup (line records of headings, texts, equations, tables and figures) into blocks.
#pragma once

#include "core/report/cell_align.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ambo::markup {

// The font attributes a record carries; a field left out of the record keeps its "not stated" value.
struct RecordFont {
    std::string faceName;    // empty: not stated
    double pointSize = 0.0;  // 0: not stated
    double scale = 1.0;
    int externalLeading = -1;  // -1: not stated
    int leftMargin = 0;        // in half-width character widths of the record's font
    int underline = 0;
};

// One node of an inline text or an equation body: a row of children, a plain text run, a subscript, a
// superscript, a fraction (numerator, denominator) or a square root.
struct MathNode {
    enum class Kind { Row, Text, Sub, Sup, Frac, Sqrt };
    Kind kind = Kind::Row;
    std::string text;  // Text only
    std::vector<MathNode> children;
};

struct TableCell {
    std::string text;  // may hold inline markup
    CellAlign align = AlignLeft;
    int colSpan = 1;
    int rowSpan = 1;
    bool leftRule = true;    // the vertical rule on the cell's left edge is drawn
    bool bottomRule = true;  // the horizontal rule under the cell is drawn
};

struct Table {
    RecordFont font;
    std::vector<int> widths;                   // per column, in half-width character widths
    std::vector<std::vector<TableCell>> rows;  // every row holds exactly widths.size() cells
    double tableBorder = 0.4;                  // mm
    double cellBorder = 0.4;                   // mm
};

struct Figure {
    std::string fileName;  // as written: a name in the report's folder
    bool positioned = false;
    int width = 0;       // centred: cm; positioned: mm
    int height = 0;      // positioned only, mm; 0 means not stated
    int left = 0;        // positioned only, mm from the left edge of the text area
    int top = 0;         // positioned only, mm
    int leftMargin = 0;  // centred only, half-width character widths
    std::string align;   // "center", "left", "right" or empty
    std::string valign;
    int nextPos = 0;
    std::string fontName;
    int externalLeading = 0;
};

enum class BlockKind { Text, Heading, Equation, PageBreak, Figure, Table, Unknown };

struct Block {
    BlockKind kind = BlockKind::Unknown;
    int lineNumber = 0;  // 1-based line of the record in the file
    RecordFont font;
    int level = 0;     // Heading: 1 to 3
    std::string text;  // Text, Heading: inline markup; Equation: the body; Unknown: the line as read
    std::shared_ptr<const Table> table;
    std::shared_ptr<const Figure> figure;
};

struct ContentsFont {
    std::string faceName;
    double pointSize = 0.0;
    int line = 1;  // blank lines that follow an entry of this level
};

struct Contents {
    bool declared = false;
    ContentsFont headFont;  // the contents page's title
    std::string head;
    ContentsFont sections[3];
};

struct Document {
    Contents contents;
    std::vector<Block> blocks;
};

// Parses the report as UTF-8 text (already converted from code page 932). Never fails: a line that is
// not a known record becomes an Unknown block holding the line, so that nothing is dropped.
Document ParseDocument(std::string_view utf8);

// Splits a text record's text into runs: "@_{...}" subscript, "@^{...}" superscript.
MathNode ParseInlineText(std::string_view text);
// Parses an equation body: "_{...}", "^{...}", "@frac{...}{...}", "@sqrt{...}", nested.
MathNode ParseEquation(std::string_view body);

// The plain text of a node with its markup removed (for search texts and the contents pane).
std::string PlainText(const MathNode& node);

}  // namespace ambo::markup
