// SPDX-License-Identifier: MIT
// Lays the blocks of a report out onto A4 pages: cover, contents, headings, texts, equations, tables, figures.
#include "viewer/page_layout.h"

#include <QRegularExpression>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "viewer/drawing.h"
#include "viewer/dxf_figure.h"
#include "viewer/typesetter.h"

namespace lumo {

namespace markup = ambo::markup;
using markup::Block;
using markup::BlockKind;
using markup::MathNode;

namespace {

// Aspect of the frame drawn in place of a figure whose file cannot be read.
constexpr double kMissingFigureAspect = 0.5;
// A run of blocks that keep with the next one longer than this is let go: it would pull too much along.
constexpr size_t kMaxKeepChain = 8;
// Marks "no block" in current_; no real block index can reach the largest size_t.
constexpr size_t kNone = static_cast<size_t>(-1);

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Wraps a string as a text node without parsing it, so characters that mean something in markup
// are set as they are.
MathNode TextNode(const QString& text)
{
    MathNode n;
    n.kind = MathNode::Kind::Text;
    n.text = text.toStdString();
    return n;
}

// Judges by what is drawn and ignores the list of placed blocks. Page breaks, dropped blank lines
// and the guard against endless new pages all rest on this test.
bool PageIsEmpty(const Page& p) { return p.texts.empty() && p.lines.empty() && p.paths.empty() && p.figures.empty(); }

// One line of typeset material with the room it takes.
struct SetLine {
    Fragment f;
    // Left edge on the page; the fragment itself is relative to its own baseline origin.
    double x = 0.0;
    double ascent = 0.0;
    double descent = 0.0;
    double leading = 0.0;
    // The full advance to the next line, with the leading counted once; half of it is put above
    // the text when the line is placed.
    double Height() const { return ascent + descent + leading; }
};

// A table's geometry: column edges, row heights, which cell owns each grid position, the typeset cell texts.
struct TableGeometry {
    std::vector<double> xs;
    std::vector<double> heights;
    // The row and column of the cell that a position belongs to. Two neighbours with the same
    // owner have no rule between them and, if one is above the other, no page break.
    std::vector<std::vector<std::pair<size_t, size_t>>> owner;
    // True for positions hidden under a spanning cell, but not for the spanning cell's own corner.
    std::vector<std::vector<bool>> covered;
    std::vector<bool> breakAfter;                           // no spanning cell crosses the boundary under the row
    size_t headerRows = 0;                                  // repeated on every page the table continues on
    std::vector<std::vector<std::vector<Fragment>>> cells;  // [row][column] -> lines
    std::vector<std::vector<double>> lineSteps;             // [row][column] -> baseline distance of its lines
    double frameWidth = 0.0;
    double ruleWidth = 0.0;
    double pad = 0.0;  // between a cell's edge and its text
    double textAscent = 0.0;
    double textDescent = 0.0;

    // Sum of the rows first to end - 1; an empty range gives 0.
    double Height(size_t first, size_t end) const
    {
        double h = 0.0;
        for (size_t r = first; r < end; ++r)
            h += heights[r];
        return h;
    }
};

// Blank means empty or ASCII spaces alone; a line of full-width spaces does not count.
bool IsBlankText(const Block& b)
{
    return b.kind == BlockKind::Text && b.text.find_first_not_of(" ") == std::string::npos;
}

// Decides whether a block announces the one after it: a heading, a sentence ending in the set
// phrase, or a short numbered item line. Cheap byte tests come first, so that the parser and the
// regular expressions run on few lines.
bool IntroducesNext(const Block& block)
{
    if (block.kind == BlockKind::Heading)
        return true;
    if (block.kind != BlockKind::Text)
        return false;
    // Most lines are neither: they start with a kanji and say something else.
    size_t first = 0;
    // Skips leading blanks by bytes: a space is one, a full-width space three in UTF-8. The same
    // width of 3 is used for the full-width bracket below.
    while (first < block.text.size() && (block.text[first] == ' ' || block.text.compare(first, 3, "　") == 0))
        first += block.text[first] == ' ' ? 1 : 3;
    // A coarse filter that may let too much through but must not stop a line the item pattern
    // would accept; a new way of numbering has to be added in both places.
    const bool itemStart = first < block.text.size() &&
                           (std::isalnum(static_cast<unsigned char>(block.text[first])) ||
                            block.text.compare(first, 1, "(") == 0 || block.text.compare(first, 3, "（") == 0);
    if (!itemStart && block.text.find("次のようになる") == std::string::npos)
        return false;
    const QString text = Q(markup::PlainText(markup::ParseInlineText(block.text))).trimmed();
    static const QRegularExpression intro(QStringLiteral("次のようになる。?$"));
    static const QRegularExpression item(
        QStringLiteral("^([a-z][.．]|[0-9]+[)）]|[(（][0-9]+[)）]|[0-9]+(-[0-9]+)+\\s)\\s*\\S"));
    if (intro.match(text).hasMatch())
        return true;
    // An item heading is short and states nothing; "a = 1.0" is not one.
    return text.size() <= 30 && !text.contains(QLatin1Char('=')) && item.match(text).hasMatch();
}

}  // namespace

// True if no page should end between this block and the next. Besides lines that introduce
// something, this holds for a text standing directly before a table or figure, such as its
// caption.
bool KeepsWithNext(const markup::Document& document, size_t index)
{
    const std::vector<Block>& blocks = document.blocks;
    if (index >= blocks.size())
        return false;
    const Block& block = blocks[index];
    if (IntroducesNext(block))
        return true;
    if (block.kind != BlockKind::Text || IsBlankText(block))
        return false;
    size_t next = index + 1;
    // Looks past at most two blank lines, so a text with three blanks before a table does not keep
    // with it.
    while (next < blocks.size() && next <= index + 2 && IsBlankText(blocks[next]))
        ++next;
    return next < blocks.size() && (blocks[next].kind == BlockKind::Table || blocks[next].kind == BlockKind::Figure);
}

namespace {

// Lays the report out in one pass: Run walks the blocks, each Place method writes to the last page
// at y_ and moves y_ down, and NewPage starts the next one. KeepHeight measures ahead through the
// same caches that placing uses, so nothing measured is typeset differently later. The front pages
// are built after the body because they print its page numbers, and headers and footers come last
// because they need the page count. An object serves for one Run, which moves its results out.
class Layouter {
public:
    // Keeps references to its arguments, which must outlive it, and works out the text area in
    // layout units.
    Layouter(const markup::Document& doc, const ViewerSettings& settings, const FigureLoader& loader,
             const ReportFacts& facts)
        : doc_(doc), settings_(settings), facts_(facts), loader_(loader), typesetter_(fonts_)
    {
        left_ = settings.marginLeftMm * kUnitsPerMm;
        right_ = kPageWidth - settings.marginRightMm * kUnitsPerMm;
        top_ = settings.marginTopMm * kUnitsPerMm;
        bottom_ = kPageHeight - settings.marginBottomMm * kUnitsPerMm;
        // Margins that leave less than 50 mm of width are replaced as a pair by 25 and 20 mm,
        // giving 165 mm; the vertical pair is treated alike below 80 mm. Later divisions and
        // clamps rely on a text area of sensible size.
        if (right_ - left_ < 50 * kUnitsPerMm) {
            left_ = 25 * kUnitsPerMm;
            right_ = kPageWidth - 20 * kUnitsPerMm;
        }
        if (bottom_ - top_ < 80 * kUnitsPerMm) {
            top_ = 25 * kUnitsPerMm;
            bottom_ = kPageHeight - 20 * kUnitsPerMm;
        }
    }

    // The order of the steps is fixed: body, trimming and numbering, front pages, headers and
    // footers, then handing the results over.
    ReportLayout Run()
    {
        // Current() and PageEmpty() use the last page, so one has to exist before the first block.
        NewPage();
        for (size_t i = 0; i < doc_.blocks.size(); ++i) {
            const Block& b = doc_.blocks[i];
            current_ = i;
            // Looks ahead only from a block that keeps with its successor, and not at the head of
            // a page, where a break would gain nothing.
            if (Keeps(i) && !PageEmpty()) {
                const double need = KeepHeight(i);
                // A group taller than a page cannot be kept together, so it starts here and breaks
                // where it must. The 0.5 is a tolerance of 0.005 mm against rounding, the same as
                // in EnsureRoom.
                if (need <= bottom_ - top_ && y_ + need > bottom_ + 0.5)
                    NewPage();
            }
            switch (b.kind) {
            case BlockKind::Text: PlaceLines(TextLines(i)); break;
            case BlockKind::Heading: PlaceHeading(b); break;
            case BlockKind::Equation: PlaceLines(TextLines(i)); break;
            case BlockKind::PageBreak:
                // A break on a page that holds nothing yet adds no page.
                if (!PageEmpty())
                    NewPage();
                break;
            case BlockKind::Figure:
                PlaceFigure(*b.figure);
                // Figures do not go through Put, which marks the page for typeset material, so the
                // mark is set here, after a possible page break inside PlaceFigure.
                Mark();
                break;
            case BlockKind::Table: PlaceTable(i); break;
            case BlockKind::Unknown: PlaceUnknown(Q(b.text)); break;
            }
        }
        // From here on, material belongs to no block of the report, and Mark must not list it.
        current_ = kNone;
        // A break at the very end adds nothing either.
        while (pages_.size() > 1 && PageIsEmpty(pages_.back()))
            pages_.pop_back();
        // Numbered before the front pages exist, so the body starts at 1 however many pages are
        // put before it.
        for (size_t i = 0; i < pages_.size(); ++i)
            pages_[i].number = static_cast<int>(i) + 1;
        if (doc_.contents.declared)
            BuildFrontPages();
        AddHeadersAndFooters();
        ReportLayout out;
        out.fonts = fonts_.Fonts();
        out.title = ReportTitle();
        out.coverPages = coverPages_;
        out.contentsPages = contentsPages_;
        out.smallestTextScale = smallestScale_;
        // The pages are moved out last, once headers and footers are on them; the layouter is
        // empty afterwards.
        out.pages = std::move(pages_);
        out.headings = std::move(headings_);
        out.links = std::move(links_);
        return out;
    }

private:
    // Fills the gaps of a font record from the settings: an empty face takes the title face for
    // titles, and a size of zero or less takes the default for its kind. The size becomes layout
    // units, so 10.5 pt is 10.5 * 35.28 = 370 units or 3.7 mm high.
    TextStyle StyleOf(const markup::RecordFont& f, bool title = false) const
    {
        TextStyle s;
        const QString face = f.faceName.empty() && title ? settings_.titleFace : Q(f.faceName);
        s.family = ResolveFamily(settings_, face);
        const double pt = f.pointSize > 0 ? f.pointSize : title ? settings_.titlePointSize : settings_.defaultPointSize;
        s.pixelSize = pt * kUnitsPerPoint;
        // The record's scale is a factor and the stretch a percentage; 0.8 becomes 80. The clamp
        // keeps a wrong scale from giving a font without width.
        s.stretch = std::clamp(static_cast<int>(std::lround(f.scale * 100)), 10, 400);
        s.underline = f.underline != 0;
        return s;
    }
    // Goes through StyleOf, so an empty face or a size of zero still ends in the settings'
    // defaults.
    TextStyle FaceStyle(const QString& face, double pointSize) const
    {
        markup::RecordFont f;
        f.faceName = face.toStdString();
        f.pointSize = pointSize;
        return StyleOf(f);
    }
    // A negative leading in the record means "not given" and takes the default; zero is a real
    // value and sets lines solid.
    double LeadingOf(const markup::RecordFont& f) const
    {
        return (f.externalLeading >= 0 ? f.externalLeading : settings_.defaultLeading) * settings_.leadingUnitMm *
               kUnitsPerMm;
    }
    // Width of one half-width character: the unit of left margins and column widths.
    static double HalfWidth(const TextStyle& s) { return s.pixelSize * 0.5 * s.stretch / 100.0; }
    const QFontMetricsF& MetricsOf(const TextStyle& s)
    {
        return fonts_.Metrics(fonts_.Index(s.family, s.pixelSize, s.stretch));
    }
    double LineHeight(const TextStyle& s, double leading)
    {
        const auto& m = MetricsOf(s);
        return m.ascent() + m.descent() + leading;
    }

    Page& Current() { return pages_.back(); }
    bool PageEmpty() const { return PageIsEmpty(pages_.back()); }
    // The one place that adds a page and resets y_, which keeps the two in step.
    void NewPage()
    {
        pages_.emplace_back();
        y_ = top_;
    }
    // Does nothing on an empty page, even if the height does not fit: material taller than a page
    // then runs over its end instead of causing one new page after another.
    void EnsureRoom(double height)
    {
        if (y_ + height > bottom_ + 0.5 && !PageEmpty())
            NewPage();
    }
    // Notes that the block being laid out shows on the current page.
    void Mark(size_t firstRow = 0, size_t endRow = 0)
    {
        if (current_ == kNone)
            return;
        // A block that puts several lines on a page is listed once there, by comparing with the
        // last entry. A row range is listed each time.
        auto& blocks = Current().blocks;
        if (blocks.empty() || blocks.back().block != current_ || endRow > 0)
            blocks.push_back(Placement{current_, firstRow, endRow});
    }

    // Places material of the current block on the current page and records that it shows there; an
    // empty fragment leaves no record.
    void Put(const Fragment& f, QPointF origin)
    {
        PutOn(Current(), f, origin);
        if (!f.texts.empty() || !f.lines.empty() || !f.paths.empty())
            Mark();
    }
    // Static and without a mark, so it can also write headers and footers onto pages that are long
    // finished. The items are copied and moved from the fragment's origin to the page, and the
    // fragment can be placed again.
    static void PutOn(Page& p, const Fragment& f, QPointF origin)
    {
        for (TextItem t : f.texts) {
            t.baseline += origin;
            p.texts.push_back(std::move(t));
        }
        for (LineItem l : f.lines) {
            l.line.translate(origin);
            p.lines.push_back(l);
        }
        for (PathItem path : f.paths) {
            path.points.translate(origin);
            p.paths.push_back(std::move(path));
        }
    }

    // Breaks a row of inline material into rows no wider than the width: between characters of its texts,
    // preferably after a blank or a comma or before "=", never inside a script, fraction or root.
    std::vector<MathNode> SplitToWidth(const MathNode& node, const TextStyle& style, double width)
    {
        // The smallest piece that may not be divided: a character with the scripts hanging on it,
        // or a whole fraction or root.
        struct Unit {
            std::vector<MathNode> nodes;
            double width = 0.0;
            bool breakAfter = false;
            bool blank = false;
        };
        // A single node is treated as a row of one, so the loop below has one case.
        MathNode row;
        if (node.kind == MathNode::Kind::Row)
            row = node;
        else
            row.children.push_back(node);
        const int font = fonts_.Index(style.family, style.pixelSize, style.stretch, style.underline);
        std::vector<Unit> units;
        for (const MathNode& child : row.children) {
            if (child.kind != MathNode::Kind::Text) {
                MathNode alone;
                alone.children.push_back(child);
                const double w = typesetter_.Set(alone, style).width;
                const bool script = child.kind == MathNode::Kind::Sub || child.kind == MathNode::Kind::Sup;
                // A script stays with the character before it and widens that unit. One at the
                // very start has nothing to hang on and becomes a unit of its own.
                if (script && !units.empty()) {
                    units.back().nodes.push_back(child);
                    units.back().width += w;
                } else {
                    units.push_back(Unit{{child}, w, false, false});
                }
                continue;
            }
            const QString text = Q(child.text);
            for (qsizetype i = 0; i < text.size(); ++i) {
                // A surrogate pair is two code units but one character, and cutting between them
                // would leave two broken halves.
                const qsizetype len = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
                const QString ch = text.mid(i, len);
                i += len - 1;
                const bool blank = ch == QStringLiteral(" ") || ch == QStringLiteral("　");
                // An equation breaks before its equals sign, so the permission goes on the unit in
                // front.
                if (ch == QStringLiteral("=") && !units.empty())
                    units.back().breakAfter = true;
                units.push_back(
                    Unit{{TextNode(ch)},
                         fonts_.Advance(font, ch),
                         blank || ch == QStringLiteral("、") || ch == QStringLiteral(",") || ch == QStringLiteral("，"),
                         blank});
            }
        }
        std::vector<MathNode> out;
        // Joins neighbouring characters back into one text node, so that a line is typeset as
        // running text and not character by character.
        const auto addLine = [&](size_t from, size_t to) {
            MathNode line;
            for (size_t k = from; k < to; ++k)
                for (const MathNode& n : units[k].nodes) {
                    if (n.kind == MathNode::Kind::Text && !line.children.empty() &&
                        line.children.back().kind == MathNode::Kind::Text)
                        line.children.back().text += n.text;
                    else
                        line.children.push_back(n);
                }
            out.push_back(std::move(line));
        };
        size_t start = 0;
        double lineWidth = 0.0;
        for (size_t i = 0; i < units.size(); ++i) {
            // The test on start lets a unit wider than the line stand alone instead of producing
            // empty lines; SetWithin shrinks such a line afterwards.
            if (lineWidth + units[i].width > width && i > start) {
                // Back up to the last good break in the second half of the line, else break here.
                size_t cut = i;
                double w = 0.0;
                for (size_t k = start; k < i; ++k) {
                    w += units[k].width;
                    // A good break before the middle would leave the line too short. With a width
                    // of 50 and six characters of 10 each, a comma in third place (30) is used and
                    // the line ends after it; a comma in second place (20) is ignored and five
                    // characters fill the line.
                    if (units[k].breakAfter && w >= width * 0.5)
                        cut = k + 1;
                }
                addLine(start, cut);
                start = cut;
                // Blanks at the cut are dropped, and the characters carried over to the new line
                // are measured again.
                while (start < i && units[start].blank)
                    ++start;
                lineWidth = 0.0;
                for (size_t k = start; k < i; ++k)
                    lineWidth += units[k].width;
            }
            // A blank at the head of a continuation line is skipped, but not on the first line,
            // where it may be meant as an indent.
            if (i == start && units[i].blank && !out.empty()) {
                ++start;
                continue;
            }
            lineWidth += units[i].width;
        }
        // Empty material still gives one empty line, so callers can count on a result that is not
        // empty.
        if (start < units.size() || out.empty())
            addLine(start, units.size());
        return out;
    }

    // Gives the line at least the font's own ascent and descent, so lines of plain text are evenly
    // spaced; a fraction or a script reaching further makes its line taller.
    SetLine MakeLine(Fragment f, double x, const TextStyle& style, double leading)
    {
        const auto& m = MetricsOf(style);
        SetLine line;
        line.ascent = std::max(m.ascent(), f.ascent);
        line.descent = std::max(m.descent(), f.descent);
        line.leading = leading;
        line.x = x;
        line.f = std::move(f);
        return line;
    }

    // Typesets material at its size within the width. Slightly too wide, it is drawn a little smaller (never
    // below kMinTextScale); else it is broken into lines.
    std::vector<Fragment> SetWithin(const MathNode& node, const TextStyle& style, double width)
    {
        return SetWithin(node, style, width, typesetter_.Set(node, style));
    }
    // The same with the material already typeset at its size.
    std::vector<Fragment> SetWithin(const MathNode& node, const TextStyle& style, double width, Fragment f)
    {
        if (f.width <= width)
            return {std::move(f)};
        // The 0.999 leaves a little air, since a font at a smaller size need not scale exactly in
        // width.
        const double factor = width / f.width * 0.999;
        if (factor >= kMinTextScale)
            return {Shrunk(node, style, factor)};
        std::vector<Fragment> lines;
        for (const MathNode& piece : SplitToWidth(node, style, width)) {
            Fragment line = typesetter_.Set(piece, style);
            // A single fraction wider than the page is all that is left to shrink.
            if (line.width > width)
                line = Shrunk(piece, style, width / line.width * 0.999);
            lines.push_back(std::move(line));
        }
        return lines;
    }
    // Sets the material again in a smaller size instead of scaling the finished fragment, and
    // keeps the smallest factor used for the report on the layout.
    Fragment Shrunk(const MathNode& node, TextStyle style, double factor)
    {
        smallestScale_ = std::min(smallestScale_, factor);
        style.pixelSize *= factor;
        return typesetter_.Set(node, style);
    }

    // A left margin in the settings' unit, else in half-width characters of the record's font.
    double MarginWidth(int margin, const TextStyle& style) const
    {
        return margin * (settings_.leftMarginUnitMm > 0 ? settings_.leftMarginUnitMm * kUnitsPerMm : HalfWidth(style));
    }
    double Indent(const markup::RecordFont& f, const TextStyle& style) const
    {
        // An indent may take up to three quarters of the text width; with 165 mm at least 41 mm
        // stay for the text, however large the margin in the record.
        return std::min(left_ + MarginWidth(f.leftMargin, style), right_ - (right_ - left_) * 0.25);
    }

    // The lines of a text, heading or equation record. A line too wide at its indent that would fit the
    // text width moves left rather than shrink or break.
    std::vector<SetLine> SetLines(const markup::RecordFont& font, const MathNode& node, bool title)
    {
        const TextStyle style = StyleOf(font, title);
        const double leading = LeadingOf(font);
        double x = Indent(font, style);
        std::vector<SetLine> out;
        Fragment whole = typesetter_.Set(node, style);
        // Three conditions must hold: the line is too wide at its indent, even the smallest
        // permitted size would not help, and the full text width can hold it. It then ends at the
        // right margin, and its start moves left as little as needed.
        if (whole.width > right_ - x && whole.width * kMinTextScale > right_ - x && whole.width <= right_ - left_)
            x = right_ - whole.width;
        for (Fragment& f : SetWithin(node, style, right_ - x, std::move(whole)))
            out.push_back(MakeLine(std::move(f), x, style, leading));
        return out;
    }

    // The lines of block i, typeset once whether measured first or placed directly.
    const std::vector<SetLine>& TextLines(size_t i)
    {
        // Measuring ahead and placing share this cache. The returned reference stays valid while
        // other blocks are added, because a map does not move its entries.
        auto it = lines_.find(i);
        if (it != lines_.end())
            return it->second;
        const Block& b = doc_.blocks[i];
        std::vector<SetLine> lines;
        if (b.kind == BlockKind::Equation)
            lines = SetLines(b.font, markup::ParseEquation(b.text), false);
        else
            lines = SetLines(b.font, markup::ParseInlineText(b.text), false);
        return lines_.emplace(i, std::move(lines)).first->second;
    }

    // Breaks pages between lines, so a long text may run over several pages. Whatever has to stay
    // together must be checked by the caller beforehand.
    void PlaceLines(const std::vector<SetLine>& lines)
    {
        for (const SetLine& line : lines) {
            // Blank lines at the head of a page are dropped: they would only push the page's material down.
            if (line.f.texts.empty() && line.f.lines.empty() && line.f.paths.empty()) {
                if (!PageEmpty())
                    y_ += line.Height();
                continue;
            }
            // Must come before y_ is read for the baseline, since it may start a new page and
            // reset it.
            EnsureRoom(line.Height());
            Put(line.f, QPointF(line.x, y_ + line.leading / 2 + line.ascent));
            y_ += line.Height();
        }
    }

    // Shows a line the parser did not recognise as plain text in the default font, so it stays
    // visible in the output.
    void PlaceUnknown(const QString& line)
    {
        const markup::RecordFont font;
        const TextStyle style = StyleOf(font);
        std::vector<SetLine> lines;
        for (Fragment& f : SetWithin(TextNode(line), style, right_ - left_))
            lines.push_back(MakeLine(std::move(f), left_, style, LeadingOf(font)));
        PlaceLines(lines);
    }

    // The room that block i and the blocks it keeps with take before the first place where a page may end:
    // headings and item lines with what they introduce, blank lines between them, and the first line of a
    // text, the first piece of a table or a whole figure.
    double KeepHeight(size_t i)
    {
        double need = 0.0;
        for (size_t k = i; k < doc_.blocks.size(); ++k) {
            const Block& b = doc_.blocks[k];
            if (b.kind == BlockKind::PageBreak)
                break;
            if (b.kind == BlockKind::Heading) {
                // A heading counts as one line. It is not taken from TextLines because its number
                // is part of the text and is given out only when it is placed.
                need += LineHeight(StyleOf(b.font, true), LeadingOf(b.font));
            } else if (b.kind == BlockKind::Text || b.kind == BlockKind::Equation) {
                const std::vector<SetLine>& lines = TextLines(k);
                // A blank line or a text that itself keeps with the next counts in full and the
                // chain goes on; an ordinary text or equation adds its first line and ends the
                // chain, as a page may end after that line.
                const bool whole =
                    b.kind == BlockKind::Text && (lines.empty() || lines.front().f.texts.empty() || Keeps(k));
                for (const SetLine& l : lines) {
                    need += l.Height();
                    if (!whole)
                        break;
                }
                if (!whole)
                    break;
            } else if (b.kind == BlockKind::Table) {
                // The geometry and the figure measured here are cached and used again when the
                // block is placed.
                need += FirstPieceHeight(k);
                break;
            } else if (b.kind == BlockKind::Figure) {
                const markup::Figure& f = *b.figure;
                need +=
                    f.positioned ? (std::max(f.top, 0) + std::max(f.height, 0)) * kUnitsPerMm : CentredFigureHeight(f);
                break;
            } else {
                break;
            }
            // Ends the sum once the chain has reached kMaxKeepChain blocks beyond the first.
            if (k - i >= kMaxKeepChain)
                break;
        }
        return need;
    }

    // Whether block i keeps with the next, worked out once.
    bool Keeps(size_t i)
    {
        // Worked out for the whole document on the first call, because KeepHeight asks for the
        // same blocks again from different starting points. The index must be that of an existing
        // block.
        if (keeps_.empty()) {
            keeps_.reserve(doc_.blocks.size());
            for (size_t k = 0; k < doc_.blocks.size(); ++k)
                keeps_.push_back(KeepsWithNext(doc_, k));
        }
        return keeps_[i];
    }

    // Counts up the given level, which must be 1 to 3, and resets the deeper ones. Counters
    // skipped on the way are set to 1: after "1", a heading of level 3 becomes "1.1.1", and a
    // following one of level 2 becomes "1.2".
    QString NextHeadingNumber(int level)
    {
        counters_[level - 1] += 1;
        for (int i = level; i < 3; ++i)
            counters_[i] = 0;
        QString number;
        for (int i = 0; i < level; ++i) {
            if (counters_[i] == 0)
                counters_[i] = 1;
            number += (i ? QStringLiteral(".") : QString()) + QString::number(counters_[i]);
        }
        return number;
    }

    // Must be called in document order, as it gives out the heading numbers, and records where the
    // heading lands for the contents page and its links.
    void PlaceHeading(const Block& b)
    {
        HeadingEntry entry;
        entry.level = b.level;
        entry.number = NextHeadingNumber(b.level);
        entry.text = Q(markup::PlainText(markup::ParseInlineText(b.text)));
        const MathNode numbered = markup::ParseInlineText((entry.number + QStringLiteral("　")).toStdString() + b.text);
        const std::vector<SetLine> lines = SetLines(b.font, numbered, true);
        // Room is made before page and y_ are recorded; otherwise the entry could point to the
        // foot of the page before. The page is an index into the body for now, and BuildFrontPages
        // shifts it.
        if (!lines.empty())
            EnsureRoom(lines.front().Height());
        entry.page = static_cast<int>(pages_.size()) - 1;
        entry.y = y_;
        PlaceLines(lines);
        headings_.push_back(entry);
    }

    // Loads each file name once and remembers failures too, so a missing file is tried once and
    // gives the same message at each use.
    std::shared_ptr<const Drawing> Load(const QString& name, QString* problem)
    {
        auto it = cache_.find(name);
        if (it != cache_.end()) {
            *problem = it->second.second;
            return it->second.first;
        }
        QString why;
        std::shared_ptr<const Drawing> d = loader_ ? loader_(name, &why) : nullptr;
        // Without a loader, or when it fails silently, a message is filled in, so a null drawing
        // comes with a reason.
        if (!d && why.isEmpty())
            why = QStringLiteral("図を読み込めません");
        cache_[name] = {d, why};
        *problem = why;
        return d;
    }

    // Height over width. The clamp keeps a nearly flat or nearly upright drawing from giving a box
    // without extent or dividing to extremes; an unreadable figure gets the fixed aspect of its
    // frame.
    static double Aspect(const std::shared_ptr<const Drawing>& d)
    {
        if (!d || d->extents.width() <= 0 || d->extents.height() <= 0)
            return kMissingFigureAspect;
        return std::clamp(d->extents.height() / d->extents.width(), 0.02, 50.0);
    }

    // Measures what PlaceFigure will use for a figure without a position. The rules for margin,
    // width and page limit stand in both methods and must be changed together, or the room kept
    // with a heading will not match the figure.
    double CentredFigureHeight(const markup::Figure& f)
    {
        QString problem;
        const double aspect = Aspect(Load(Q(f.fileName), &problem));
        const TextStyle style = StyleOf(markup::RecordFont{});
        const double areaLeft = std::min(left_ + MarginWidth(f.leftMargin, style), right_ - (right_ - left_) * 0.25);
        // The width is multiplied by 10 before it is taken as millimetres, unlike that of a
        // positioned figure, which is in millimetres already. Zero or less means half of the
        // available width.
        double width = std::min(f.width * 10.0 * kUnitsPerMm, right_ - areaLeft);
        if (width <= 0)
            width = (right_ - areaLeft) * 0.5;
        if (const auto d = Load(Q(f.fileName), &problem))
            return FigureSizeOnPage(*d, QSizeF(width, bottom_ - top_), QSizeF(right_ - areaLeft, bottom_ - top_))
                .height();
        return std::min(width * aspect, bottom_ - top_);
    }

    // Two kinds of figure: one without a position is centred in the room right of its margin and
    // moves the text down; a positioned one stands at its own offsets from the margin and y_, and
    // moves the text down only if nextPos says so.
    void PlaceFigure(const markup::Figure& f)
    {
        FigureItem item;
        item.fileName = Q(f.fileName);
        item.family = ResolveFamily(settings_, Q(f.fontName));
        item.drawing = Load(item.fileName, &item.problem);
        const double aspect = Aspect(item.drawing);
        const double pageHeight = bottom_ - top_;
        const double leading = f.externalLeading * settings_.leadingUnitMm * kUnitsPerMm;
        QRectF box;
        if (!f.positioned) {
            const TextStyle style = StyleOf(markup::RecordFont{});
            const double areaLeft =
                std::min(left_ + MarginWidth(f.leftMargin, style), right_ - (right_ - left_) * 0.25);
            double width = std::min(f.width * 10.0 * kUnitsPerMm, right_ - areaLeft);
            if (width <= 0)
                width = (right_ - areaLeft) * 0.5;
            double height = width * aspect;
            // Limited by the page's height, the width follows, so the proportions hold for the
            // frame of a missing figure as well.
            if (height > pageHeight) {
                height = pageHeight;
                width = height / aspect;
            }
            if (item.drawing) {
                // The readable size of the drawing's texts may now change the offered size in
                // either direction, up to the whole area right of the margin.
                const QSizeF fit =
                    FigureSizeOnPage(*item.drawing, QSizeF(width, height), QSizeF(right_ - areaLeft, pageHeight));
                width = fit.width();
                height = fit.height();
            }
            // Called before box is made, because a new page changes y_.
            EnsureRoom(height);
            box = QRectF(areaLeft + (right_ - areaLeft - width) / 2, y_, width, height);
            y_ += height + leading;
        } else {
            // Keeps the left edge inside the text area with at least 10 mm to its right, so the
            // widths computed from it stay positive.
            const double x = std::clamp(left_ + f.left * kUnitsPerMm, left_, right_ - 10 * kUnitsPerMm);
            double width = f.width > 0 ? std::min(f.width * kUnitsPerMm, right_ - x) : right_ - x;
            double height = f.height > 0 ? f.height * kUnitsPerMm : width * aspect;
            height = std::min(height, pageHeight);
            // The offset is reduced as far as needed for the given height to fit on one page below
            // it.
            const double offset = std::clamp(f.top * kUnitsPerMm, 0.0, pageHeight - height);
            // The drawing keeps its proportions inside the box, placed by the alignment words. A figure growing to
            // print its texts legibly takes the room to the right and, when the text after it follows it, below its
            // box.
            const QSizeF fit =
                item.drawing ? FigureSizeOnPage(*item.drawing, QSizeF(width, height),
                                                QSizeF(right_ - x, f.nextPos != 0 ? pageHeight - offset : height))
                             : QSizeF(std::min(width, height / aspect), std::min(width, height / aspect) * aspect);
            const double fitW = fit.width();
            const double fitH = fit.height();
            // Counts the larger of the given box and the grown figure, so neither runs over the
            // page's end when an empty page could hold both.
            EnsureRoom(offset + std::max(height, fitH));
            double fx = x;
            // A figure that has grown wider than its box starts at the box's left edge; the
            // maximum with 0 keeps it from moving left past it. The vertical alignment below works
            // alike.
            if (f.align == "center")
                fx += std::max(0.0, (width - fitW) / 2);
            if (f.align == "right")
                fx += std::max(0.0, width - fitW);
            double fy = y_ + offset;
            if (f.valign == "middle" || f.valign == "center")
                fy += std::max(0.0, (height - fitH) / 2);
            if (f.valign == "bottom")
                fy += std::max(0.0, height - fitH);
            // With nextPos at 0, y_ stays where it was and the next text is set beside or over the
            // figure. Otherwise it goes on below the box or the figure, whichever ends lower, and
            // not beyond the page's end.
            if (f.nextPos != 0)
                y_ = std::min(std::max(y_ + offset + height, fy + fitH) + leading, bottom_);
            box = QRectF(fx, fy, fitW, fitH);
        }
        item.box = box;
        Current().figures.push_back(std::move(item));
    }

    // Column edges and row heights of a table, its cells typeset. A column too narrow for its texts takes
    // room from columns that have some to spare, then grows the table up to the text width; only then are
    // texts made a little smaller or broken into lines.
    const TableGeometry& Geometry(size_t block)
    {
        auto it = tables_.find(block);
        if (it != tables_.end())
            return it->second;
        const markup::Table& t = *doc_.blocks[block].table;
        TableGeometry g;
        const size_t columns = t.widths.size();
        const size_t rows = t.rows.size();
        const TextStyle style = StyleOf(t.font);
        const double leading = LeadingOf(t.font);
        // Half of a half-width character on either side; both sides together take the room of one.
        const double pad = HalfWidth(style) * 0.5;
        g.pad = pad;
        g.textAscent = MetricsOf(style).ascent();
        g.textDescent = MetricsOf(style).descent();
        // A border of zero width still gives a line of one unit, 0.01 mm.
        g.frameWidth = std::max(t.tableBorder * kUnitsPerPoint, 1.0);
        g.ruleWidth = std::max(t.cellBorder * kUnitsPerPoint, 1.0);

        // Which spanning cell owns each grid position; a position is owned by itself unless covered.
        g.owner.assign(rows, std::vector<std::pair<size_t, size_t>>(columns));
        g.covered.assign(rows, std::vector<bool>(columns, false));
        for (size_t r = 0; r < rows; ++r)
            for (size_t c = 0; c < columns; ++c)
                g.owner[r][c] = {r, c};
        for (size_t r = 0; r < rows; ++r) {
            for (size_t c = 0; c < columns; ++c) {
                if (g.covered[r][c])
                    continue;
                const auto& cell = t.rows[r][c];
                // Spans are cut at the table's edge, and values below 1 count as 1.
                const size_t rEnd = std::min(rows, r + static_cast<size_t>(std::max(cell.rowSpan, 1)));
                const size_t cEnd = std::min(columns, c + static_cast<size_t>(std::max(cell.colSpan, 1)));
                for (size_t rr = r; rr < rEnd; ++rr)
                    for (size_t cc = c; cc < cEnd; ++cc)
                        if ((rr != r || cc != c) && !g.covered[rr][cc]) {
                            g.covered[rr][cc] = true;
                            g.owner[rr][cc] = {r, c};
                        }
            }
        }
        g.breakAfter.assign(rows, true);
        // A cell that reaches over the boundary under a row forbids a page break there.
        for (size_t r = 0; r + 1 < rows; ++r)
            for (size_t c = 0; c < columns; ++c)
                if (g.owner[r][c] == g.owner[r + 1][c])
                    g.breakAfter[r] = false;
        // The header: the rows above the first rule drawn across the whole table, when that leaves a body.
        for (size_t r = 0; r + 1 < rows && g.headerRows == 0; ++r) {
            bool full = g.breakAfter[r];
            for (size_t c = 0; c < columns && full; ++c)
                full = t.rows[r][c].bottomRule;
            if (full)
                g.headerRows = r + 1;
        }
        // A header of more than half the rows is not one: 2 of 3 rows are given up, 2 of 4 stay.
        // Repeating it would cost more room than the body.
        if (g.headerRows * 2 > rows)
            g.headerRows = 0;

        // Natural widths of the cell texts, and what each column needs for them.
        std::vector<std::vector<MathNode>> nodes(rows, std::vector<MathNode>(columns));
        // The fragments typeset for measuring are kept and later handed to SetWithin, so a text
        // that fits is typeset once.
        std::vector<std::vector<Fragment>> set(rows, std::vector<Fragment>(columns));
        std::vector<std::vector<double>> natural(rows, std::vector<double>(columns, 0.0));
        for (size_t r = 0; r < rows; ++r)
            for (size_t c = 0; c < columns; ++c)
                if (!t.rows[r][c].text.empty()) {
                    nodes[r][c] = markup::ParseInlineText(t.rows[r][c].text);
                    set[r][c] = typesetter_.Set(nodes[r][c], style);
                    natural[r][c] = set[r][c].width + 2 * pad;
                }
        std::vector<double> given(columns);
        double total = 0.0;
        for (size_t c = 0; c < columns; ++c)
            total += given[c] = std::max(t.widths[c], 0) * HalfWidth(style);
        double x0 = Indent(t.font, style);
        // A table wider than the room right of its indent moves left before anything is made narrower.
        if (total > right_ - x0)
            x0 = std::max(left_, right_ - total);
        // Still too wide when starting at the left margin: the columns shrink in proportion to the
        // text width.
        if (total > right_ - x0)
            for (double& w : given)
                w *= (right_ - x0) / total;
        std::vector<double> need(columns, 0.0);
        // Even an empty column keeps two half-width characters, unless it was given less.
        for (size_t c = 0; c < columns; ++c)
            need[c] = std::min(given[c], 2 * HalfWidth(style));
        for (size_t r = 0; r < rows; ++r)
            for (size_t c = 0; c < columns; ++c)
                if (!g.covered[r][c] && t.rows[r][c].colSpan <= 1)
                    need[c] = std::max(need[c], natural[r][c]);
        // Runs after the single cells, so a spanning cell asks only for what its columns lack.
        // With needs of 100 and 100, given widths of 300 and 100 and a text of 260, the missing 60
        // is split 45 to 15.
        for (size_t r = 0; r < rows; ++r)
            for (size_t c = 0; c < columns; ++c) {
                const size_t cEnd = std::min(columns, c + static_cast<size_t>(std::max(t.rows[r][c].colSpan, 1)));
                if (g.covered[r][c] || cEnd == c + 1)
                    continue;
                double have = 0.0;
                double share = 0.0;
                for (size_t k = c; k < cEnd; ++k) {
                    have += need[k];
                    share += given[k];
                }
                if (have >= natural[r][c])
                    continue;
                // Shared by the given widths, or evenly when these are all zero, which also avoids
                // a division by zero.
                for (size_t k = c; k < cEnd; ++k)
                    need[k] +=
                        (natural[r][c] - have) * (share > 0 ? given[k] / share : 1.0 / static_cast<double>(cEnd - c));
            }
        double tableWidth = 0.0;
        double needed = 0.0;
        double slack = 0.0;
        for (size_t c = 0; c < columns; ++c) {
            tableWidth += given[c];
            needed += need[c];
            slack += std::max(given[c] - need[c], 0.0);
        }
        std::vector<double> widths(columns);
        // The total width stays and narrow columns are served from the spare room of others. Given
        // 500, 300, 200 and needed 300, 400, 100, the spare 300 is cut to the 200 left over, and
        // the widths become 433, 400 and 167, again 1000.
        if (needed <= tableWidth) {
            const double keep = slack > 0 ? (tableWidth - needed) / slack : 0.0;
            for (size_t c = 0; c < columns; ++c)
                widths[c] = need[c] + std::max(given[c] - need[c], 0.0) * keep;
        } else {
            // The table may now grow past its given width, first to the right and then by moving
            // its left edge as far as the margin.
            if (needed > right_ - x0)
                x0 = std::max(left_, right_ - needed);
            // Still too wide: the columns that need the most are cut to one width, the others keep their need.
            std::vector<double> sorted = need;
            std::sort(sorted.begin(), sorted.end());
            double room = right_ - x0;
            double cap = sorted.back();
            // Goes from the smallest need up, giving each column that needs less than an equal
            // share what it asks for. With room for 1000 and needs of 100, 500 and 800, the first
            // keeps 100, the next finds a share of 450, and that becomes the cap: 100 + 450 + 450.
            for (size_t k = 0; k < sorted.size(); ++k) {
                const double share = room / static_cast<double>(sorted.size() - k);
                if (sorted[k] >= share) {
                    cap = share;
                    break;
                }
                room -= sorted[k];
            }
            for (size_t c = 0; c < columns; ++c)
                widths[c] = std::min(need[c], cap);
        }
        g.xs.assign(columns + 1, x0);
        for (size_t c = 0; c < columns; ++c)
            g.xs[c + 1] = g.xs[c] + widths[c];

        // The cell texts in their final widths; a row grows to hold a cell broken into lines.
        const double rowHeight = g.textAscent + g.textDescent + leading;
        // A row is at least one line of the table's font with its leading, even if it has no text.
        g.heights.assign(rows, rowHeight);
        g.cells.assign(rows, std::vector<std::vector<Fragment>>(columns));
        g.lineSteps.assign(rows, std::vector<double>(columns, g.textAscent + g.textDescent));
        for (size_t r = 0; r < rows; ++r)
            for (size_t c = 0; c < columns; ++c) {
                if (t.rows[r][c].text.empty())
                    continue;
                // A covered position that holds text is confined to its own column; an uncovered
                // cell gets the width of all the columns it spans.
                const size_t cEnd = g.covered[r][c]
                                        ? c + 1
                                        : std::min(columns, c + static_cast<size_t>(std::max(t.rows[r][c].colSpan, 1)));
                // A floor of one unit keeps the width positive in a column narrower than its
                // padding, since SetWithin divides by the text's width and scales by this one.
                const double width = std::max(g.xs[cEnd] - g.xs[c] - 2 * pad, 1.0);
                std::vector<Fragment> lines = SetWithin(nodes[r][c], style, width, std::move(set[r][c]));
                double step = LineStep(lines, g);
                // A text so long that its lines would not leave room for other rows on a page is drawn smaller:
                // only damaged or foreign markup has such a cell.
                TextStyle smaller = style;
                // Goes down by 30 % at a time until the cell's lines take at most a quarter of the
                // page. The second condition ends the loop at about a twentieth of the size if
                // that does not help.
                while (step * static_cast<double>(lines.size()) > (bottom_ - top_) / 4 &&
                       smaller.pixelSize > style.pixelSize / 20) {
                    smaller.pixelSize *= 0.7;
                    smallestScale_ = std::min(smallestScale_, smaller.pixelSize / style.pixelSize);
                    lines = SetWithin(nodes[r][c], smaller, width);
                    step = LineStep(lines, g);
                }
                g.cells[r][c] = std::move(lines);
                g.lineSteps[r][c] = step;
                // A cell spanning several rows does not raise any of them, because its text is
                // centred over their joint height.
                const bool oneRow = g.covered[r][c] || t.rows[r][c].rowSpan <= 1;
                if (oneRow)
                    g.heights[r] = std::max(g.heights[r], step * static_cast<double>(g.cells[r][c].size()) + leading);
            }
        return tables_.emplace(block, std::move(g)).first->second;
    }

    // Baseline distance of a cell's lines: a line of the table's font, or taller for taller material, or less
    // for a text drawn smaller.
    static double LineStep(const std::vector<Fragment>& lines, const TableGeometry& g)
    {
        double step = 0.0;
        bool smaller = true;
        for (const Fragment& f : lines) {
            step = std::max(step, f.ascent + f.descent);
            smaller = smaller && f.ascent + f.descent < g.textAscent + g.textDescent;
        }
        return smaller ? step : std::max(step, g.textAscent + g.textDescent);
    }

    // The part of the table that has to go onto one page: all of a short table, else its header with the first
    // rows up to where it may be split.
    double FirstPieceHeight(size_t block)
    {
        const TableGeometry& g = Geometry(block);
        const size_t rows = g.heights.size();
        if (rows <= kMaxUnsplitTableRows)
            return g.Height(0, rows);
        size_t end = std::min(rows, g.headerRows + kMinRowsOfSplitTable);
        // Moves the end past rows tied together by a spanning cell, if need be to the end of the
        // table.
        while (end < rows && !g.breakAfter[end - 1])
            ++end;
        return g.Height(0, end);
    }

    // Whether a piece of a split table may end before row `end`.
    bool CanEndPiece(const TableGeometry& g, size_t bodyStart, size_t end)
    {
        const size_t rows = g.heights.size();
        if (end == rows)
            return true;
        // Neither the piece nor the rest may become too short; for the first piece the header rows
        // are not counted, as bodyStart lies after them.
        return g.breakAfter[end - 1] && end - bodyStart >= kMinRowsOfSplitTable && rows - end >= kMinRowsOfSplitTable;
    }

    // Puts a short table on one page and splits a long one, or one taller than a page, at
    // permitted rows with its header repeated.
    void PlaceTable(size_t block)
    {
        const markup::Table& t = *doc_.blocks[block].table;
        if (t.widths.empty() || t.rows.empty())
            return;
        const TableGeometry& g = Geometry(block);
        const size_t rows = g.heights.size();
        const double total = g.Height(0, rows);
        if (rows <= kMaxUnsplitTableRows && total <= bottom_ - top_) {
            EnsureRoom(total);
            PlaceTablePiece(t, g, 0, rows, false);
            return;
        }
        size_t next = 0;
        while (next < rows) {
            const bool continued = next > 0;
            const double header = continued ? g.Height(0, g.headerRows) : 0.0;
            // In the first piece the header is part of the rows themselves, so the body starts
            // after it; in later ones the repeated header is added to the height instead.
            const size_t bodyStart = continued ? next : g.headerRows;
            size_t end = 0;
            size_t fits = next;
            // Remembers two ends: the last row that fits at all, and the last that fits and is a
            // good place to split. The test against bodyStart keeps a header from standing alone
            // on a page.
            for (size_t e = next + 1; e <= rows; ++e) {
                if (y_ + header + g.Height(next, e) > bottom_ + 0.5)
                    break;
                fits = e;
                if (e > bodyStart && CanEndPiece(g, bodyStart, e))
                    end = e;
            }
            // No good split on this page: try again on a fresh one. Since that page is empty, the
            // second attempt cannot end up here again, and the loop does not hang.
            if (end == 0) {
                if (!PageEmpty()) {
                    NewPage();
                    continue;
                }
                // Not even the smallest piece fits on an empty page: cut where the page ends.
                end = std::max(fits, next + 1);
            }
            PlaceTablePiece(t, g, next, end, continued);
            next = end;
            if (next < rows)
                NewPage();
        }
    }

    // Draws rows first..end-1 of the table at the current position, after its header rows when the table
    // continues from an earlier page.
    void PlaceTablePiece(const markup::Table& t, const TableGeometry& g, size_t first, size_t end, bool withHeader)
    {
        std::vector<size_t> order;
        for (size_t r = 0; withHeader && r < g.headerRows; ++r)
            order.push_back(r);
        for (size_t r = first; r < end; ++r)
            order.push_back(r);
        const size_t columns = g.xs.size() - 1;
        std::vector<double> tops(order.size() + 1, y_);
        for (size_t k = 0; k < order.size(); ++k)
            tops[k + 1] = tops[k] + g.heights[order[k]];
        const double top = tops.front();
        const double bottom = tops.back();
        Page& page = Current();
        // Has to be listed before the cell texts are placed: their Put then finds the block as the
        // last entry and adds no second one without a row range.
        if (current_ != kNone)
            page.blocks.push_back(Placement{current_, first, end});
        // The top and right edges are drawn here as single lines; the left and bottom edges come
        // from the cells below.
        page.lines.push_back(LineItem{QLineF(g.xs.front(), top, g.xs.back(), top), g.frameWidth});
        page.lines.push_back(LineItem{QLineF(g.xs.back(), top, g.xs.back(), bottom), g.frameWidth});
        for (size_t k = 0; k < order.size(); ++k) {
            const size_t r = order[k];
            // After a repeated header, the next row on the page is not the next row of the table,
            // so cells may not be joined across that place.
            const bool nextIsBelow = k + 1 < order.size() && order[k + 1] == r + 1;
            for (size_t c = 0; c < columns; ++c) {
                const auto& cell = t.rows[r][c];
                // No rule inside a spanning cell: one whose left neighbour has the same owner is
                // left out.
                if (cell.leftRule && (c == 0 || g.owner[r][c] != g.owner[r][c - 1]))
                    page.lines.push_back(
                        LineItem{QLineF(g.xs[c], tops[k], g.xs[c], tops[k + 1]), c == 0 ? g.frameWidth : g.ruleWidth});
                // The last row of a piece is closed with the frame's width even if the table goes
                // on overleaf.
                const bool last = k + 1 == order.size();
                const bool sameOwnerBelow = nextIsBelow && g.owner[r][c] == g.owner[r + 1][c];
                if ((cell.bottomRule && !sameOwnerBelow) || last)
                    page.lines.push_back(LineItem{QLineF(g.xs[c], tops[k + 1], g.xs[c + 1], tops[k + 1]),
                                                  last ? g.frameWidth : g.ruleWidth});
            }
        }
        for (size_t k = 0; k < order.size(); ++k) {
            const size_t r = order[k];
            for (size_t c = 0; c < columns; ++c) {
                const auto& cell = t.rows[r][c];
                if (g.cells[r][c].empty())
                    continue;
                size_t kEnd = k + 1;
                size_t cEnd = c + 1;
                if (!g.covered[r][c]) {
                    const size_t span = static_cast<size_t>(std::max(cell.rowSpan, 1));
                    // A cell's area ends with its span or with this piece, whichever comes first,
                    // so its text is centred in the rows that are really on the page.
                    while (kEnd < order.size() && order[kEnd] == order[kEnd - 1] + 1 && order[kEnd] < r + span)
                        ++kEnd;
                    cEnd = std::min(columns, c + static_cast<size_t>(std::max(cell.colSpan, 1)));
                }
                const QRectF rect(g.xs[c], tops[k], g.xs[cEnd] - g.xs[c], tops[kEnd] - tops[k]);
                PlaceCellText(g, r, c, cell.align, rect);
            }
        }
        y_ = bottom;
    }

    // With an ascent of 300 and a descent of 100, a single line in a cell 600 high gets its
    // baseline at 300 + 100 = 400 from the top, leaving 100 free above and below.
    void PlaceCellText(const TableGeometry& g, size_t r, size_t c, ambo::CellAlign align, const QRectF& rect)
    {
        const std::vector<Fragment>& lines = g.cells[r][c];
        const double step = g.lineSteps[r][c];
        // The lines as one block centred in the cell's height, each line aligned on its own.
        double baseline =
            rect.center().y() - step * static_cast<double>(lines.size() - 1) / 2 + (g.textAscent - g.textDescent) / 2;
        for (const Fragment& f : lines) {
            double x = rect.left() + g.pad;
            if (align == ambo::AlignCentre)
                x = rect.left() + (rect.width() - f.width) / 2;
            // Other alignments than centre and right fall back to the left edge with its padding.
            if (align == ambo::AlignRight)
                x = rect.right() - g.pad - f.width;
            Put(f, QPointF(x, baseline));
            baseline += step;
        }
    }

    // The report's own title: its first text line before the first heading.
    QString ReportTitle() const
    {
        for (const Block& b : doc_.blocks) {
            if (b.kind == BlockKind::Heading)
                break;
            if (b.kind != BlockKind::Text)
                continue;
            const QString text = Q(markup::PlainText(markup::ParseInlineText(b.text))).trimmed();
            if (!text.isEmpty())
                return text;
        }
        return {};
    }

    // A line centred between the margins, its baseline at y.
    void PlaceCentred(const QString& text, const TextStyle& style, double y)
    {
        if (text.isEmpty())
            return;
        for (const Fragment& f : SetWithin(TextNode(text), style, right_ - left_)) {
            Put(f, QPointF(left_ + (right_ - left_ - f.width) / 2, y));
            y += LineHeight(style, 0);
        }
    }

    // The heights are distances of the baselines from the paper's top edge and do not depend on
    // the margins. A missing fact leaves its place free and moves nothing else. y_ is not
    // advanced, so the contents must start on a new page.
    void PlaceCover()
    {
        const QString gothic = settings_.titleFace;
        PlaceCentred(ReportTitle(), FaceStyle(gothic, 24.0), 100 * kUnitsPerMm);
        PlaceCentred(facts_.wallType, FaceStyle(gothic, 16.0), 122 * kUnitsPerMm);
        PlaceCentred(facts_.designName, FaceStyle(settings_.defaultFace, 12.0), 140 * kUnitsPerMm);
        PlaceCentred(facts_.date, FaceStyle(settings_.defaultFace, 12.0), 235 * kUnitsPerMm);
    }

    // The cover and the contents pages go before the body; the headings' pages move along.
    void BuildFrontPages()
    {
        // The body is set aside so that the placing methods, which write to the last of pages_,
        // can build the front pages in the same vector.
        std::vector<Page> body = std::move(pages_);
        pages_.clear();
        if (settings_.coverPage) {
            NewPage();
            PlaceCover();
            coverPages_ = 1;
        }
        NewPage();
        const markup::Contents& c = doc_.contents;
        const TextStyle headStyle = FaceStyle(Q(c.headFont.faceName), c.headFont.pointSize);
        const double leading = settings_.defaultLeading * settings_.leadingUnitMm * kUnitsPerMm;
        Fragment head = typesetter_.Set(markup::ParseInlineText(c.head), headStyle);
        // An empty line's height follows the head and separates it from the entries.
        PlaceLines({MakeLine(head, left_ + std::max(0.0, (right_ - left_ - head.width) / 2), headStyle, leading)});
        y_ += LineHeight(headStyle, leading);

        for (const HeadingEntry& h : headings_) {
            const markup::ContentsFont& cf = c.sections[std::clamp(h.level, 1, 3) - 1];
            const TextStyle style = FaceStyle(Q(cf.faceName), cf.pointSize);
            if (h.level == 1 && &h != &headings_.front())
                y_ += leading;
            // Two full-width characters of indent per level, starting at the margin for level 1.
            const double x = left_ + (h.level - 1) * 2 * HalfWidth(style) * 2;
            // The printed number is read from the body's page. The indices in headings_ still
            // count from the body's first page, so they may not be shifted before this loop is
            // done.
            Fragment numberText = typesetter_.Plain(QString::number(body[static_cast<size_t>(h.page)].number), style);
            const double numberX = right_ - numberText.width;
            const double gap = HalfWidth(style);
            std::vector<SetLine> lines;
            for (Fragment& f : SetWithin(TextNode(h.number + QStringLiteral("　") + h.text), style, numberX - gap - x))
                lines.push_back(MakeLine(std::move(f), x, style, leading));
            double height = 0.0;
            for (const SetLine& l : lines)
                height += l.Height();
            // Keeps an entry of several lines together on one page, which its link area needs,
            // being a single rectangle on that page.
            EnsureRoom(height);
            const double top = y_;
            PlaceLines(lines);
            // The page number and the leader stand on the entry's last line.
            const SetLine& last = lines.back();
            // y_ already stands below the entry, so the last line's baseline is worked out
            // backwards with the formula PlaceLines uses.
            const double baseline = y_ - last.Height() + last.leading / 2 + last.ascent;
            Put(numberText, QPointF(numberX, baseline));
            const double from = x + last.f.width + gap;
            const double to = numberX - gap;
            // A line style of 0 means no leader, 1 a solid one, and other positive values a dotted
            // one. A title reaching up to the number leaves no room for one.
            if (cf.line > 0 && to > from) {
                const double ly = baseline - style.pixelSize * 0.25;
                Current().lines.push_back(
                    LineItem{QLineF(from, ly, to, ly), std::max(style.pixelSize * 0.04, 1.0), cf.line != 1});
            }
            links_.push_back(
                LinkArea{static_cast<int>(pages_.size()) - 1, QRectF(x, top, right_ - x, y_ - top), h.page, h.y});
        }
        // Known only now, since the contents may fill several pages. With a cover and one contents
        // page, body page 0 becomes page 2 in the layout but still prints the number 1.
        const int front = static_cast<int>(pages_.size());
        contentsPages_ = front - coverPages_;
        for (Page& p : pages_)
            p.number = 0;
        for (HeadingEntry& h : headings_)
            h.page += front;
        for (LinkArea& l : links_)
            l.targetPage += front;
        for (Page& p : body)
            pages_.push_back(std::move(p));
    }

    // Every page after the cover names the design at its head; the numbered pages carry "n / N" at the foot.
    void AddHeadersAndFooters()
    {
        // The highest number is the count of body pages; with 2 front pages and 12 of the body,
        // the third page shows 1 out of 12.
        int count = 0;
        for (const Page& p : pages_)
            count = std::max(count, p.number);
        const TextStyle footStyle = StyleOf(markup::RecordFont{});
        const TextStyle headStyle = FaceStyle(settings_.defaultFace, settings_.headerPointSize);
        const double footBaseline = kPageHeight - settings_.footerMm * kUnitsPerMm;
        const double headBaseline = settings_.headerMm * kUnitsPerMm;
        const bool header = settings_.runningHeader && !facts_.designName.isEmpty();
        for (size_t i = static_cast<size_t>(coverPages_); i < pages_.size(); ++i) {
            Page& p = pages_[i];
            if (header) {
                const Fragment f = typesetter_.Plain(facts_.designName, headStyle);
                // Set flush right, but a long design name starts at the left margin and may run
                // over on the right.
                PutOn(p, f, QPointF(std::max(left_, right_ - f.width), headBaseline));
                const double ruleY = headBaseline + MetricsOf(headStyle).descent() + 0.5 * kUnitsPerMm;
                // The rule is left out if it would come closer than 1 mm to the text area.
                if (ruleY < top_ - 1 * kUnitsPerMm)
                    p.lines.push_back(LineItem{QLineF(left_, ruleY, right_, ruleY), 0.15 * kUnitsPerMm});
            }
            if (p.number > 0 && settings_.pageNumbers) {
                // A format without one of the two markers is printed as it stands, so the total
                // can be left out through the settings.
                QString label = settings_.pageNumberFormat;
                label.replace(QStringLiteral("%1"), QString::number(p.number))
                    .replace(QStringLiteral("%2"), QString::number(count));
                const Fragment f = typesetter_.Plain(label, footStyle);
                PutOn(p, f, QPointF((kPageWidth - f.width) / 2, footBaseline));
            }
        }
    }

    const markup::Document& doc_;
    const ViewerSettings& settings_;
    const ReportFacts& facts_;
    const FigureLoader& loader_;
    // Must stay declared before typesetter_, which is constructed from it; members are initialised
    // in the order of their declaration.
    FontTable fonts_;
    Typesetter typesetter_;
    std::vector<Page> pages_;
    std::vector<HeadingEntry> headings_;
    std::vector<LinkArea> links_;
    // Drawing and reason by file name; a null drawing in here is a remembered failure.
    std::map<QString, std::pair<std::shared_ptr<const Drawing>, QString>> cache_;
    std::map<size_t, std::vector<SetLine>> lines_;
    std::map<size_t, TableGeometry> tables_;
    std::vector<bool> keeps_;
    size_t current_ = kNone;  // the block being laid out
    // The smallest factor a text was reduced by, 1 if none was; handed on as smallestTextScale.
    double smallestScale_ = 1.0;
    int counters_[3] = {0, 0, 0};
    int coverPages_ = 0;
    int contentsPages_ = 0;
    double left_ = 0, right_ = 0, top_ = 0, bottom_ = 0;
    // Top of the free room on the last page, growing downwards; the Place methods leave it below
    // what they placed.
    double y_ = 0;
};

}  // namespace

// The layouter lives for this one call, so its references to the arguments do not outlast them.
ReportLayout LayoutReport(const markup::Document& document, const ViewerSettings& settings,
                          const FigureLoader& loadFigure, const ReportFacts& facts)
{
    return Layouter(document, settings, loadFigure, facts).Run();
}

// Returns a null rectangle for a page without items.
QRectF ContentBounds(const ReportLayout& layout, const Page& page)
{
    QRectF r;
    const auto unite = [&r](const QRectF& b) { r = r.isNull() ? b : r.united(b); };
    for (const TextItem& t : page.texts) {
        const QFont& f = layout.fonts[static_cast<size_t>(t.font)];
        const double size = f.pixelSize();
        // Estimates a text's height from its font size instead of asking for metrics: at 400
        // units, 352 lie above the baseline and 48 below.
        unite(QRectF(t.baseline.x(), t.baseline.y() - size * 0.88, t.width, size));
    }
    for (const LineItem& l : page.lines) {
        const double h = l.width / 2;
        // Normalised because a line may run in any direction; half its width is added on all
        // sides, which also gives a level or upright rule an area.
        unite(QRectF(l.line.p1(), l.line.p2()).normalized().adjusted(-h, -h, h, h));
    }
    for (const PathItem& p : page.paths) {
        const double h = p.width / 2;
        unite(p.points.boundingRect().adjusted(-h, -h, h, h));
    }
    for (const FigureItem& f : page.figures)
        unite(f.box);
    return r;
}

}  // namespace lumo
