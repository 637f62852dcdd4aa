// SPDX-License-Identifier: MIT
// Reads the report markup (line records of headings, texts, equations, tables and figures) into blocks.
#include "core/report/markup_reader.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

namespace ambo::markup {
namespace {

// Deeper nesting than any report writes is taken as literal text, which also bounds the recursion.
constexpr int kMaxNesting = 24;
// Tables wider or longer than this are not reports of ours; the rest of such a table is shown as text.
constexpr int kMaxColumns = 64;
constexpr int kMaxRows = 2000;
// Caps each table column width and each left margin, so an outsized number in a record is cut
// rather than passed on to layout.
constexpr int kMaxWidth = 400;

bool StartsWith(std::string_view s, std::string_view prefix)
{
    return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}

// Succeeds only when the entire string is one number: "12a", an empty string and a value too large
// for int all return false. On failure out keeps its old value, and Attributes::Int relies on that
// for its fallback.
bool ParseInt(std::string_view s, int& out)
{
    // std::from_chars accepts a minus sign but not a plus sign, so a leading '+' has to be removed
    // first.
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    if (s.empty())
        return false;
    int v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size())
        return false;
    out = v;
    return true;
}

// Follows the same contract as ParseInt: the whole string must parse, and out is untouched on
// failure.
bool ParseReal(std::string_view s, double& out)
{
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    if (s.empty())
        return false;
    double v = 0.0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // std::from_chars also reads "nan" and "inf". v == v is false for NaN, which std::clamp in the
    // callers would let through, and the range test turns away infinities and anything beyond a
    // million either way.
    if (ec != std::errc() || ptr != s.data() + s.size() || !(v == v) || v > 1e6 || v < -1e6)
        return false;
    out = v;
    return true;
}

// The result has at least one element, even for empty input, so callers may read parts[0]
// unchecked. A trailing separator yields a last empty part: "a;b;" gives "a", "b" and "". The
// parts are views into s and must not outlive its characters.
std::vector<std::string_view> Split(std::string_view s, char sep)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t pos = s.find(sep, start);
        if (pos == std::string_view::npos) {
            parts.push_back(s.substr(start));
            return parts;
        }
        parts.push_back(s.substr(start, pos - start));
        start = pos + 1;
    }
}

// "Key=Value;" pairs; "Text=" takes the rest of the line.
struct Attributes {
    // Views into the parsed line, in the order written. Repeated keys are all kept, and Find
    // returns the first.
    std::vector<std::pair<std::string_view, std::string_view>> pairs;
    bool hasText = false;
    std::string_view text;

    // A null result means the key is absent; a key written without a value gives a pointer to an
    // empty view. ParseFigure depends on that difference.
    const std::string_view* Find(std::string_view key) const
    {
        for (const auto& [k, v] : pairs)
            if (k == key)
                return &v;
        return nullptr;
    }
    // The fallback covers a missing key as well as a value that does not parse, because ParseInt
    // writes v only on success.
    int Int(std::string_view key, int fallback) const
    {
        int v = fallback;
        if (const auto* s = Find(key))
            ParseInt(*s, v);
        return v;
    }
    double Real(std::string_view key, double fallback) const
    {
        double v = fallback;
        if (const auto* s = Find(key))
            ParseReal(*s, v);
        return v;
    }
    std::string Str(std::string_view key) const
    {
        const auto* s = Find(key);
        return s ? std::string(*s) : std::string();
    }
};

Attributes ParseAttributes(std::string_view s)
{
    Attributes a;
    while (!s.empty()) {
        // Tested only at the start of an item and before looking for ';', so the text may itself
        // hold semicolons and equals signs: "Scale=2;Text=a;b=c" gives one pair and the text
        // "a;b=c".
        if (StartsWith(s, "Text=")) {
            a.hasText = true;
            a.text = s.substr(5);
            return a;
        }
        size_t end = s.find(';');
        std::string_view item = s.substr(0, end);
        size_t eq = item.find('=');
        // An item without '=' is kept as a key with an empty value. Otherwise the first '='
        // separates the two, so a value may contain further ones.
        if (eq == std::string_view::npos)
            a.pairs.emplace_back(item, std::string_view());
        else
            a.pairs.emplace_back(item.substr(0, eq), item.substr(eq + 1));
        if (end == std::string_view::npos)
            break;
        // After a trailing ';' nothing is left and the loop ends, so it adds no empty pair.
        s.remove_prefix(end + 1);
    }
    return a;
}

// Absent or unreadable values take the defaults given here, and each number is clamped to its
// range, so a malformed attribute cannot reject the record. The face name is taken from "Name"
// first and from "FontName" when that is missing or empty.
RecordFont FontFrom(const Attributes& a)
{
    RecordFont f;
    f.faceName = a.Str("Name");
    if (f.faceName.empty())
        f.faceName = a.Str("FontName");
    f.pointSize = std::clamp(a.Real("FontSize", 0.0), 0.0, 200.0);
    f.scale = std::clamp(a.Real("Scale", 1.0), 0.1, 10.0);
    // A missing leading becomes -1, which keeps it distinct from a stated 0.
    f.externalLeading = std::clamp(a.Int("ExternalLeading", -1), -1, 200);
    f.leftMargin = std::clamp(a.Int("LeftMargin", 0), 0, kMaxWidth);
    f.underline = a.Int("UnderLine", 0) != 0 ? 1 : 0;
    return f;
}

ContentsFont ContentsFontFrom(const Attributes& a)
{
    ContentsFont f;
    f.faceName = a.Str("FontName");
    f.pointSize = std::clamp(a.Real("FontSize", 0.0), 0.0, 200.0);
    f.line = std::clamp(a.Int("Line", 1), 0, 20);
    return f;
}

// Removes one terminator only, so a text that ends in a semicolon of its own keeps it: "a;;"
// becomes "a;".
std::string_view StripOneSemicolon(std::string_view s)
{
    if (!s.empty() && s.back() == ';')
        s.remove_suffix(1);
    return s;
}

// Splits "text@2c/3" into the text and its alignment code; a field without a code is left-aligned text.
TableCell ParseCell(std::string_view field)
{
    TableCell cell;
    // The last '@' is used because the text before it may contain others, as in the script markup
    // "@_{".
    size_t at = field.rfind('@');
    if (at != std::string_view::npos) {
        std::string_view code = field.substr(at + 1);
        size_t i = 0;
        int cols = 0;
        // Reading stops after four digits, so cols is at most 9999 and cannot overflow. A fifth
        // digit is then taken as the alignment letter.
        while (i < code.size() && code[i] >= '0' && code[i] <= '9' && i < 4)
            cols = cols * 10 + (code[i++] - '0');
        const std::optional<CellAlign> align = i < code.size() ? CellAlignOfLetter(code[i]) : std::nullopt;
        if (align) {
            ++i;
            int rows = 0;
            bool ok = true;
            if (i < code.size()) {
                // After the letter the code must either end or continue with '/' and a row count
                // that uses up the rest; otherwise the '@' is part of the text.
                ok = code[i] == '/' && ParseInt(code.substr(i + 1), rows) && rows >= 0;
            }
            if (ok) {
                cell.text = std::string(field.substr(0, at));
                cell.align = *align;
                // An omitted or zero span counts as one. For "Total@2c/3" cols is 2 and rows is 3;
                // for "Total@c" both are 0 here and become 1.
                cell.colSpan = std::clamp(cols, 1, kMaxColumns);
                cell.rowSpan = std::clamp(rows, 1, kMaxRows);
                return cell;
            }
        }
    }
    // No valid code was found, so the whole field is kept, including its '@'.
    cell.text = std::string(field);
    return cell;
}

// Also decides whether a line is a table row at all: the first item must be an integer, though its
// value is dropped, and the others must be rule numbers of zero or more. "1,4,5" leaves 4 and 5 in
// hidden. After a false return hidden may be partly filled.
bool ParseRuleList(std::string_view field, std::vector<int>& hidden)
{
    hidden.clear();
    auto parts = Split(field, ',');
    int first = 0;
    if (!ParseInt(parts[0], first))
        return false;
    for (size_t i = 1; i < parts.size(); ++i) {
        int n = 0;
        if (!ParseInt(parts[i], n) || n < 0)
            return false;
        hidden.push_back(n);
    }
    return true;
}

// Lets the block parsers notice that a block was never closed. They leave such a line unread so
// that ParseRecord handles it next. End markers are included, so one of another kind stops a block
// too.
bool IsRecordStart(std::string_view line)
{
    static constexpr std::string_view kStarts[] = {"@Font;",     "@Title;",       "@f;",
                                                   "@Grap=",     "@Chart_Begin;", "@equation_Begin;",
                                                   "@Chart_End", "@equation_End", "@Contents_"};
    for (auto s : kStarts)
        if (StartsWith(line, s))
            return true;
    // The bare form must be the whole line. As a prefix, "@f" would also match an equation line
    // beginning with "@frac{" and cut its block short.
    return line == "@f";
}

// Walks the lines once, with pos_ as the shared cursor: ParseRecord picks a handler by the line's
// prefix, and the block handlers move the cursor past the lines they use. The lines are views, so
// the input must stay alive until Run returns.
class Parser {
public:
    explicit Parser(std::string_view utf8)
    {
        lines_ = Split(utf8, '\n');
        // Input ending in a line feed makes Split return one extra empty piece. Just that one is
        // dropped, so blank lines before it still count; empty input ends up with no lines.
        if (!lines_.empty() && lines_.back().empty())
            lines_.pop_back();
        // Carriage returns must go before parsing, since comparisons such as the one with "@f"
        // need the exact line and values would otherwise end in '\r'.
        for (auto& l : lines_)
            if (!l.empty() && l.back() == '\r')
                l.remove_suffix(1);
    }

    Document Run()
    {
        while (pos_ < lines_.size())
            ParseRecord();
        // Moves the document out of the parser, so Run is meant for one call per object.
        return std::move(doc_);
    }

private:
    // Keeps a line that could not be interpreted as a block with its raw text, so that content
    // stays visible to the reader. index counts from 0, lineNumber from 1.
    void Unknown(size_t index)
    {
        Block b;
        b.kind = BlockKind::Unknown;
        b.lineNumber = static_cast<int>(index) + 1;
        b.text = std::string(lines_[index]);
        doc_.blocks.push_back(std::move(b));
    }

    void ParseRecord()
    {
        // The cursor advances before dispatch. Block handlers therefore start on the line after
        // their opening record, and Run makes progress whatever the line holds.
        const size_t index = pos_++;
        std::string_view line = lines_[index];
        Block b;
        b.lineNumber = static_cast<int>(index) + 1;
        if (StartsWith(line, "@Font;")) {
            Attributes a = ParseAttributes(line.substr(6));
            b.kind = BlockKind::Text;
            b.font = FontFrom(a);
            b.text = std::string(a.text);
        } else if (StartsWith(line, "@Title;")) {
            Attributes a = ParseAttributes(line.substr(7));
            b.kind = BlockKind::Heading;
            b.font = FontFrom(a);
            b.font.leftMargin = 0;
            b.level = std::clamp(a.Int("Section", 1), 1, 3);
            b.text = std::string(StripOneSemicolon(a.text));
        } else if (line == "@f;" || line == "@f") {
            b.kind = BlockKind::PageBreak;
        } else if (StartsWith(line, "@Grap=")) {
            b.kind = BlockKind::Figure;
            b.figure = ParseFigure(line.substr(6));
        } else if (StartsWith(line, "@equation_Begin;")) {
            // Handlers for multi-line records add their own blocks, or fill the contents, and
            // return, so b is dropped for them.
            ParseEquationBlock(index, line.substr(16));
            return;
        } else if (StartsWith(line, "@Chart_Begin;")) {
            ParseTable(index, line.substr(13));
            return;
        } else if (StartsWith(line, "@Contents_Begin;")) {
            ParseContents(line.substr(16));
            return;
        } else {
            Unknown(index);
            return;
        }
        doc_.blocks.push_back(std::move(b));
    }

    void ParseContents(std::string_view attrs)
    {
        Contents& c = doc_.contents;
        c.declared = true;
        c.headFont = ContentsFontFrom(ParseAttributes(attrs));
        while (pos_ < lines_.size()) {
            std::string_view line = lines_[pos_];
            // Must come before the IsRecordStart test, which also matches this line through the
            // prefix "@Contents_" and would leave it unread.
            if (StartsWith(line, "@Contents_End")) {
                ++pos_;
                return;
            }
            if (StartsWith(line, "@Head=")) {
                c.head = std::string(StripOneSemicolon(line.substr(6)));
            } else if (StartsWith(line, "@Section") && line.size() > 9 && line[8] >= '1' && line[8] <= '3' &&
                       line[9] == ';') {
                // The length test above makes positions 8 and 9 readable. The digits 1 to 3 map to
                // indexes 0 to 2, so "@Section2;" sets sections[1] from the attributes after
                // position 9.
                c.sections[line[8] - '1'] = ContentsFontFrom(ParseAttributes(line.substr(10)));
            } else if (IsRecordStart(line)) {
                return;  // the declaration was not closed: the records after it are the report
            } else {
                Unknown(pos_);
            }
            ++pos_;
        }
    }

    std::shared_ptr<const Figure> ParseFigure(std::string_view rest)
    {
        auto f = std::make_shared<Figure>();
        size_t semi = rest.find(';');
        f->fileName = std::string(rest.substr(0, semi));
        // Without a semicolon the whole rest is the file name. The check is needed because npos +
        // 1 wraps to 0 and would parse the name as attributes.
        Attributes a = ParseAttributes(semi == std::string_view::npos ? std::string_view() : rest.substr(semi + 1));
        // Presence alone counts, whatever the value: "Left=0" makes the figure positioned although
        // 0 is also the default.
        f->positioned = a.Find("NextPos") || a.Find("Height") || a.Find("Valign") || a.Find("Left") || a.Find("Top");
        f->width = std::clamp(a.Int("Width", 0), 0, 10000);
        f->height = std::clamp(a.Int("Height", 0), 0, 10000);
        f->left = std::clamp(a.Int("Left", 0), -1000, 1000);
        f->top = std::clamp(a.Int("Top", 0), -1000, 1000);
        f->leftMargin = std::clamp(a.Int("LeftMargin", 0), 0, kMaxWidth);
        f->align = a.Str("Align");
        f->valign = a.Str("Valign");
        f->nextPos = a.Int("NextPos", 0);
        f->fontName = a.Str("FontName");
        f->externalLeading = std::clamp(a.Int("ExternalLeading", 0), 0, 200);
        return f;
    }

    // Each body line becomes an equation block of its own, with its own line number and a copy of
    // the opening record's font.
    void ParseEquationBlock(size_t index, std::string_view attrs)
    {
        RecordFont font = FontFrom(ParseAttributes(attrs));
        bool any = false;
        while (pos_ < lines_.size()) {
            std::string_view line = lines_[pos_];
            if (StartsWith(line, "@equation_End")) {
                ++pos_;
                break;
            }
            // pos_ stays on this line, so ParseRecord reads it as the next record.
            if (IsRecordStart(line))
                break;
            Block b;
            b.kind = BlockKind::Equation;
            b.lineNumber = static_cast<int>(pos_) + 1;
            b.font = font;
            b.text = std::string(line);
            doc_.blocks.push_back(std::move(b));
            any = true;
            ++pos_;
        }
        if (!any) {
            // An equation record without a body: show the record itself rather than nothing.
            Unknown(index);
        }
    }

    void ParseTable(size_t index, std::string_view attrs)
    {
        auto table = std::make_shared<Table>();
        Attributes a = ParseAttributes(attrs);
        table->font = FontFrom(a);
        table->tableBorder = std::clamp(a.Real("TableBorder", 0.4), 0.0, 5.0);
        table->cellBorder = std::clamp(a.Real("CellBorder", 0.4), 0.0, 5.0);
        // Indexes of lines that did not fit the table. They are added as Unknown blocks after it,
        // because the table is a single block and cannot be interrupted.
        std::vector<size_t> strayLines;

        if (pos_ < lines_.size() && StartsWith(lines_[pos_], "Column=")) {
            auto parts = Split(lines_[pos_].substr(7), ';');
            int columns = 0;
            if (ParseInt(parts[0], columns) && columns > 0 && columns <= kMaxColumns) {
                for (size_t i = 1; i < parts.size() && static_cast<int>(table->widths.size()) < columns; ++i) {
                    int w = 0;
                    if (!ParseInt(parts[i], w))
                        break;
                    table->widths.push_back(std::clamp(w, 0, kMaxWidth));
                }
                // Widths that are missing, or that follow an unreadable one, become 10:
                // "Column=3;10;20;" gives 10, 20, 10.
                while (static_cast<int>(table->widths.size()) < columns)
                    table->widths.push_back(10);
            } else {
                // With an unusable column count the widths stay empty, and the first row decides
                // the number of columns.
                strayLines.push_back(pos_);
            }
            ++pos_;
        }

        std::vector<int> hidden;
        while (pos_ < lines_.size()) {
            std::string_view line = lines_[pos_];
            if (StartsWith(line, "@Chart_End")) {
                ++pos_;
                break;
            }
            if (IsRecordStart(line))
                break;  // the table was not closed
            auto fields = Split(line, ';');
            // Rows beyond kMaxRows take the same path as lines that are not rows: they are shown
            // as text, and the search for the table's end goes on.
            if (!ParseRuleList(fields[0], hidden) || static_cast<int>(table->rows.size()) >= kMaxRows) {
                strayLines.push_back(pos_++);
                continue;
            }
            if (table->widths.empty()) {
                // No column line: as many columns as the first row has cells, of one width.
                int n = std::clamp(static_cast<int>(fields.size()) - 2, 1, kMaxColumns);
                // The two fields not counted are the leading rule list and the empty piece after
                // the closing semicolon: "1;a;b;" splits into four fields and gives two columns.
                table->widths.assign(n, 10);
            }
            const size_t columns = table->widths.size();
            std::vector<TableCell> row(columns);
            bool overflow = false;
            for (size_t i = 1; i < fields.size(); ++i) {
                // Field 0 is the rule list, so field i belongs to column i - 1. An empty field
                // leaves the default cell.
                if (i - 1 < columns) {
                    if (!fields[i].empty())
                        row[i - 1] = ParseCell(fields[i]);
                } else if (!(i + 1 == fields.size() && fields[i].empty())) {
                    overflow = overflow || !fields[i].empty();
                }
            }
            for (int n : hidden) {
                // Rules are numbered two per column, even for the left side and odd for the
                // bottom: 4 hides the left rule of column 2 and 5 its bottom rule, counting
                // columns from 0. Numbers past the last column are ignored.
                size_t c = static_cast<size_t>(n / 2);
                if (c >= columns)
                    continue;
                (n % 2 == 0 ? row[c].leftRule : row[c].bottomRule) = false;
            }
            table->rows.push_back(std::move(row));
            // The row stays in the table without its surplus cells, and the full line is repeated
            // below so their text is not lost.
            if (overflow)
                strayLines.push_back(pos_);
            ++pos_;
        }

        if (table->rows.empty() && table->widths.empty()) {
            Unknown(index);
        } else {
            if (table->widths.empty())
                table->widths.assign(1, 10);
            Block b;
            b.kind = BlockKind::Table;
            b.lineNumber = static_cast<int>(index) + 1;
            // The font has to be copied before the table pointer is moved away on the next line.
            b.font = table->font;
            b.table = std::move(table);
            doc_.blocks.push_back(std::move(b));
        }
        for (size_t i : strayLines)
            Unknown(i);
    }

    std::vector<std::string_view> lines_;
    // Index of the next unread line.
    size_t pos_ = 0;
    Document doc_;
};

// For every "{" the index just past its closing "}", or npos; computed once so parsing stays linear.
std::vector<size_t> MatchBraces(std::string_view s)
{
    // Indexed by byte position; entries that are not a closed "{" stay npos.
    std::vector<size_t> match(s.size(), std::string_view::npos);
    std::vector<size_t> open;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '{') {
            open.push_back(i);
        } else if (s[i] == '}' && !open.empty()) {
            // A "}" closes the innermost open brace, and one with nothing open is ignored. In
            // "{a{b}}" entry 2 becomes 5 and entry 0 becomes 6.
            match[open.back()] = i + 1;
            open.pop_back();
        }
    }
    return match;
}

// Joins text to a preceding text node, so characters that only looked like markup do not break a
// run into pieces. Empty text adds no node.
void AppendText(MathNode& row, std::string_view text)
{
    if (text.empty())
        return;
    if (!row.children.empty() && row.children.back().kind == MathNode::Kind::Text) {
        row.children.back().text += text;
        return;
    }
    MathNode n;
    n.kind = MathNode::Kind::Text;
    n.text = std::string(text);
    row.children.push_back(std::move(n));
}

// Row and Group call each other, going one level deeper for each nested group, and both look up
// closing braces in match_. Plain text knows only the scripts "@_{" and "@^{"; an equation also
// has "_{", "^{", "@sqrt{" and "@frac{".
class RowParser {
public:
    RowParser(std::string_view s, bool equation) : s_(s), equation_(equation), match_(MatchBraces(s)) {}

    // Parses s[begin, end) into a row.
    MathNode Row(size_t begin, size_t end, int depth) const
    {
        MathNode row;
        size_t i = begin;
        size_t textStart = begin;
        // Characters from textStart up to i are text not yet stored. They are flushed before a
        // group is parsed so that the children keep the order of the source.
        const auto flush = [&](size_t upTo) { AppendText(row, s_.substr(textStart, upTo - textStart)); };
        while (i < end) {
            const std::string_view rest = s_.substr(i, end - i);
            size_t next = 0;
            bool matched = false;
            // At the limit no branch below matches, so the rest of this range, braces included,
            // becomes text.
            const bool canNest = depth < kMaxNesting;
            if (canNest && (StartsWith(rest, "@_{") || StartsWith(rest, "@^{"))) {
                flush(i);
                matched =
                    Group(i + 2, end, rest[1] == '_' ? MathNode::Kind::Sub : MathNode::Kind::Sup, depth, row, next);
            } else if (canNest && equation_ && (StartsWith(rest, "_{") || StartsWith(rest, "^{"))) {
                flush(i);
                matched =
                    Group(i + 1, end, rest[0] == '_' ? MathNode::Kind::Sub : MathNode::Kind::Sup, depth, row, next);
            } else if (canNest && equation_ && StartsWith(rest, "@sqrt{")) {
                flush(i);
                matched = Group(i + 5, end, MathNode::Kind::Sqrt, depth, row, next);
            } else if (canNest && equation_ && StartsWith(rest, "@frac{")) {
                flush(i);
                // The "{" is 5 characters after the '@', and the second group must follow the
                // first directly. For "@frac{a}{b}" at 0, numEnd is 8 and denEnd is 11, so the
                // rows cover [6, 7) and [9, 10).
                const size_t numEnd = match_[i + 5];
                if (numEnd != std::string_view::npos && numEnd < end && s_[numEnd] == '{') {
                    const size_t denEnd = match_[numEnd];
                    if (denEnd != std::string_view::npos && denEnd <= end) {
                        MathNode n;
                        n.kind = MathNode::Kind::Frac;
                        n.children.push_back(Row(i + 6, numEnd - 1, depth + 1));
                        n.children.push_back(Row(numEnd + 1, denEnd - 1, depth + 1));
                        row.children.push_back(std::move(n));
                        next = denEnd;
                        matched = true;
                    }
                }
            } else {
                ++i;
                continue;
            }
            if (matched) {
                i = next;
                textStart = i;
            } else {
                // Not markup after all: the characters stay in the text as written.
                textStart = i;
                // Only one character is skipped, so markup inside the failed group is still found.
                // The text before i was already flushed, hence the new textStart.
                ++i;
            }
        }
        flush(end);
        return row;
    }

private:
    // A script or root group whose "{" is at `open`; false when it is not closed before `end`.
    bool Group(size_t open, size_t end, MathNode::Kind kind, int depth, MathNode& row, size_t& next) const
    {
        const size_t close = match_[open];
        // match_ covers the whole string, so a closing brace may lie outside the range being
        // parsed; such a group counts as unclosed here.
        if (close == std::string_view::npos || close > end)
            return false;
        MathNode n;
        n.kind = kind;
        n.children.push_back(Row(open + 1, close - 1, depth + 1));
        row.children.push_back(std::move(n));
        next = close;
        return true;
    }

    std::string_view s_;
    bool equation_;
    std::vector<size_t> match_;
};

}  // namespace

Document ParseDocument(std::string_view utf8) { return Parser(utf8).Run(); }

// ParseDocument leaves the text of its blocks unsplit; scripts in it are separated only by this
// call, and equation bodies by ParseEquation.
MathNode ParseInlineText(std::string_view text) { return RowParser(text, false).Row(0, text.size(), 0); }

MathNode ParseEquation(std::string_view body) { return RowParser(body, true).Row(0, body.size(), 0); }

// Joins the text nodes depth first and drops the structure, so the fraction "@frac{a}{b}" comes
// out as "ab".
std::string PlainText(const MathNode& node)
{
    if (node.kind == MathNode::Kind::Text)
        return node.text;
    std::string out;
    for (const auto& c : node.children)
        out += PlainText(c);
    return out;
}

}  // namespace ambo::markup
