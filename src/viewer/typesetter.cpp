// SPDX-License-Identifier: MIT
// Typesets inline texts and equation bodies (scripts, fractions, square roots) into fragments.
#include "viewer/typesetter.h"

#include <algorithm>
#include <cmath>

namespace lumo {

using ambo::markup::MathNode;

// Turns plain texts and equation trees into fragments: texts, lines and paths placed around a
// baseline origin, with y growing downwards. Set picks a method by node kind. Row, Fraction and
// Root lay out their operands through Row, and Row calls Set again for children that are not
// scripts, so nesting is handled by recursion. A parent places a finished fragment with Append,
// which shifts copies of its items but leaves the receiver's width, ascent and descent for the
// caller to set. Text items store font indices from the FontTable that the typesetter holds by
// reference, so the table must outlive it.
void Fragment::Append(const Fragment& other, QPointF offset)
{
    for (TextItem t : other.texts) {
        t.baseline += offset;
        texts.push_back(std::move(t));
    }
    for (LineItem l : other.lines) {
        l.line.translate(offset);
        lines.push_back(l);
    }
    for (PathItem p : other.paths) {
        p.points.translate(offset);
        paths.push_back(std::move(p));
    }
}

// The size is rounded to whole pixels, so 9.6 and 10.4 share the 10 px font, and raised to at
// least 1 because QFont takes no pixel size of zero or less. That minimum also means the initial
// px of -1 in last_ can never match, so the first call goes on to IndexOf.
int FontTable::Index(const QString& family, double pixelSize, int stretch, bool underline)
{
    const int px = std::max(1, static_cast<int>(std::lround(pixelSize)));
    if (px == last_.px && stretch == last_.stretch && underline == last_.underline && family == last_.family)
        return last_.index;
    last_ = Last{family, px, stretch, underline, IndexOf(family, px, stretch, underline)};
    return last_.index;
}

int FontTable::IndexOf(const QString& family, int px, int stretch, bool underline)
{
    const QString key = QStringLiteral("%1|%2|%3|%4").arg(family).arg(px).arg(stretch).arg(underline);
    if (auto it = byKey_.constFind(key); it != byKey_.constEnd())
        return it.value();
    QFont font(family);
    font.setPixelSize(px);
    font.setStretch(stretch);
    font.setUnderline(underline);
    // Without hinting and kerning, widths do not snap to the pixel grid or depend on neighbouring
    // letters.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    // Fonts and metrics are added in pairs and never removed, so one index serves both vectors and
    // stays valid for the life of the table.
    fonts_.push_back(font);
    metrics_.emplace_back(font);
    const int index = static_cast<int>(fonts_.size()) - 1;
    byKey_.insert(key, index);
    return index;
}

double FontTable::Advance(int index, const QString& text) const { return Metrics(index).horizontalAdvance(text); }

// An empty text gives no item and zero width but keeps the font's ascent and descent, so an empty
// line still has its height.
Fragment Typesetter::Plain(const QString& text, const TextStyle& style)
{
    Fragment f;
    const int font = fonts_.Index(style.family, style.pixelSize, style.stretch, style.underline);
    const QFontMetricsF& m = fonts_.Metrics(font);
    f.ascent = m.ascent();
    f.descent = m.descent();
    if (!text.isEmpty()) {
        f.width = fonts_.Advance(font, text);
        f.texts.push_back(TextItem{QPointF(0, 0), font, text, f.width});
    }
    return f;
}

Fragment Typesetter::Set(const MathNode& node, const TextStyle& style)
{
    switch (node.kind) {
    case MathNode::Kind::Text: return Plain(QString::fromStdString(node.text), style);
    case MathNode::Kind::Frac: return Fraction(node, style);
    case MathNode::Kind::Sqrt: return Root(node, style);
    // A script node passed straight to Set also lands here and is set at full size; shrinking and
    // shifting happen only when Row meets it as a child.
    default: return Row(node, style);
    }
}

namespace {

bool IsBracket(QChar c)
{
    return c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char('[') || c == QLatin1Char(']');
}

bool IsOpening(QChar c) { return c == QLatin1Char('(') || c == QLatin1Char('['); }

// A bracket drawn as a stroke from top to bottom, inside the glyph's advance.
PathItem BracketPath(QChar c, double width, double top, double bottom, double pen)
{
    PathItem p;
    p.width = pen;
    // The stroke keeps to the middle half of the advance: for a width of 8 it lies between x = 2
    // and x = 6. An opening bracket has its stem or bulge at 2 and its ends at 6, a closing one
    // the reverse.
    const double inner = width * 0.25;
    const double outer = width * 0.75;
    const bool opening = IsOpening(c);
    if (c == QLatin1Char('[') || c == QLatin1Char(']')) {
        const double stem = opening ? inner : outer;
        const double tip = opening ? outer : inner;
        p.points << QPointF(tip, top) << QPointF(stem, top) << QPointF(stem, bottom) << QPointF(tip, bottom);
        return p;
    }
    // A flat arc: the ends at the inside, the middle bulging outwards.
    constexpr int kSteps = 16;
    for (int i = 0; i <= kSteps; ++i) {
        const double t = static_cast<double>(i) / kSteps;
        // This parabola is 0 at both ends and 1 at t = 0.5, so a "(" of width 8 runs from x = 6 to
        // 2 and back to 6.
        const double bulge = 4 * t * (1 - t);
        const double x = opening ? outer - (outer - inner) * bulge : inner + (outer - inner) * bulge;
        p.points << QPointF(x, top + (bottom - top) * t);
    }
    return p;
}

}  // namespace

// Works in passes: split the children into atoms, set them from left to right, grow the brackets,
// then append everything. Growing needs the finished heights and shifts of the atoms between a
// pair, and must come before the append, which copies the items. Only the children of the given
// node are read, so its own text would not appear.
Fragment Typesetter::Row(const MathNode& row, const TextStyle& style)
{
    const int baseFont = fonts_.Index(style.family, style.pixelSize, style.stretch, style.underline);
    // Kept as numbers, since setting the children can add fonts, and a growing vector would
    // invalidate a reference to its metrics.
    const double fontAscent = fonts_.Metrics(baseFont).ascent();
    const double fontDescent = fonts_.Metrics(baseFont).descent();
    const double size = style.pixelSize;

    // Each child, with brackets split out of the texts so that they can grow around tall material.
    struct Atom {
        const MathNode* node = nullptr;
        QString text;
        QChar bracket;
        Fragment f;
        double x = 0.0;
        double shift = 0.0;  // positive moves down
    };
    std::vector<Atom> atoms;
    // Only direct children count. Without a fraction or root among them the texts stay whole and
    // no atom has its bracket set, so the growing pass below skips them all.
    bool tall = false;
    for (const MathNode& child : row.children)
        tall = tall || child.kind == MathNode::Kind::Frac || child.kind == MathNode::Kind::Sqrt;
    for (const MathNode& child : row.children) {
        if (child.kind != MathNode::Kind::Text || !tall) {
            atoms.push_back(Atom{&child, {}, {}, {}, 0, 0});
            continue;
        }
        const QString text = QString::fromStdString(child.text);
        QString run;
        for (QChar c : text) {
            if (!IsBracket(c)) {
                run += c;
                continue;
            }
            if (!run.isEmpty())
                atoms.push_back(Atom{nullptr, run, {}, {}, 0, 0});
            run.clear();
            // The bracket is first set as an ordinary glyph, which gives it its width and serves
            // as the result when it need not grow.
            atoms.push_back(Atom{nullptr, QString(c), c, {}, 0, 0});
        }
        if (!run.isEmpty())
            atoms.push_back(Atom{nullptr, run, {}, {}, 0, 0});
    }

    double x = 0.0;
    bool previousTall = false;
    double previousAscent = fontAscent;
    double previousDescent = fontDescent;
    for (Atom& a : atoms) {
        const bool script = a.node && (a.node->kind == MathNode::Kind::Sub || a.node->kind == MathNode::Kind::Sup);
        if (script) {
            TextStyle small = style;
            // Nested scripts shrink again: 10 px gives 7, then 4.9, which the font table rounds to
            // 5.
            small.pixelSize = std::max(size * 0.7, 1.0);
            small.underline = false;
            a.f = Row(a.node->children.empty() ? MathNode{} : a.node->children.front(), small);
            if (a.node->kind == MathNode::Kind::Sub) {
                a.shift = size * 0.22;
                // After a fraction or root the script follows its lower edge. At size 10, a
                // descent of 9 and a script descent of 2 give a shift of 9 - 1 = 8 instead of 2.2.
                if (previousTall)
                    a.shift = std::max(a.shift, previousDescent - a.f.descent * 0.5);
            } else {
                a.shift = -size * 0.4;
                // The same towards the top, with negative shifts: an ascent of 18 and a script
                // ascent of 6 give -(18 - 3.6) = -14.4 instead of -4.
                if (previousTall)
                    a.shift = std::min(a.shift, -(previousAscent - a.f.ascent * 0.6));
            }
            previousTall = false;
        } else {
            a.f = a.node ? Set(*a.node, style) : Plain(a.text, style);
            previousTall = a.node && (a.node->kind == MathNode::Kind::Frac || a.node->kind == MathNode::Kind::Sqrt);
            previousAscent = a.f.ascent;
            previousDescent = a.f.descent;
        }
        a.x = x;
        x += a.f.width;
    }

    // Brackets around material taller than the text grow to its height; a superscript after a grown
    // closing bracket rises to its top.
    std::vector<size_t> open;
    // The stack pairs each closing bracket with the nearest open one, without comparing their
    // shapes, so "(" may pair with "]". A bracket without a partner keeps its glyph.
    for (size_t i = 0; i < atoms.size(); ++i) {
        if (atoms[i].bracket.isNull())
            continue;
        if (IsOpening(atoms[i].bracket)) {
            open.push_back(i);
            continue;
        }
        if (open.empty())
            continue;
        const size_t first = open.back();
        open.pop_back();
        double ascent = fontAscent;
        double descent = fontDescent;
        // Inner pairs close first and have already grown here, so an outer pair is at least as
        // tall as they are. Subtracting the shift counts a raised script towards the ascent.
        for (size_t k = first + 1; k < i; ++k) {
            ascent = std::max(ascent, atoms[k].f.ascent - atoms[k].shift);
            descent = std::max(descent, atoms[k].f.descent + atoms[k].shift);
        }
        // Small excesses keep the glyph: with a font ascent of 10, contents up to 11.5 do not make
        // the brackets grow.
        if (ascent <= fontAscent * 1.15 && descent <= fontDescent * 1.15)
            continue;
        const double pen = std::max(size * 0.05, 1.0);
        for (size_t k : {first, i}) {
            Atom& b = atoms[k];
            const double width = b.f.width;
            // The new fragment drops the glyph and keeps its width, because the x positions of the
            // later atoms are already fixed.
            b.f = Fragment{};
            b.f.width = width;
            b.f.ascent = ascent;
            b.f.descent = descent;
            b.f.paths.push_back(BracketPath(b.bracket, width, -ascent, descent, pen));
        }
        if (i + 1 < atoms.size() && atoms[i + 1].node && atoms[i + 1].node->kind == MathNode::Kind::Sup)
            atoms[i + 1].shift = std::min(atoms[i + 1].shift, -(ascent - atoms[i + 1].f.ascent * 0.6));
    }

    Fragment out;
    // Starting from the font's own measures gives an empty row, or one of low material, the height
    // of a normal line.
    out.ascent = fontAscent;
    out.descent = fontDescent;
    for (const Atom& a : atoms) {
        out.Append(a.f, QPointF(a.x, a.shift));
        out.ascent = std::max(out.ascent, a.f.ascent - a.shift);
        out.descent = std::max(out.descent, a.f.descent + a.shift);
    }
    out.width = x;
    return out;
}

// Numerator and denominator keep the full text size. A missing one counts as an empty fragment,
// and the rule is still drawn.
Fragment Typesetter::Fraction(const MathNode& node, const TextStyle& style)
{
    const double size = style.pixelSize;
    Fragment num = node.children.size() > 0 ? Row(node.children[0], style) : Fragment{};
    Fragment den = node.children.size() > 1 ? Row(node.children[1], style) : Fragment{};
    const double pad = size * 0.15;
    const double gap = size * 0.12;
    const double axis = size * 0.3;  // height of the rule above the baseline, about the middle of a digit
    const double rule = std::max(size * 0.05, 1.0);
    Fragment out;
    out.width = std::max(num.width, den.width) + 2 * pad;
    // At size 20 the axis is 6, the rule 1 and the gap 2.4. A numerator descent of 4 gives -6 -
    // 0.5 - 2.4 - 4 = -12.9, and a denominator ascent of 16 gives -6 + 0.5 + 2.4 + 16 = 12.9.
    const double numBaseline = -axis - rule / 2 - gap - num.descent;
    const double denBaseline = -axis + rule / 2 + gap + den.ascent;
    out.Append(num, QPointF((out.width - num.width) / 2, numBaseline));
    out.Append(den, QPointF((out.width - den.width) / 2, denBaseline));
    // The rule stops half a pad short of each side, so the rules of two adjacent fractions do not
    // merge into one.
    out.lines.push_back(LineItem{QLineF(pad * 0.5, -axis, out.width - pad * 0.5, -axis), rule});
    out.ascent = -numBaseline + num.ascent;
    out.descent = denBaseline + den.descent;
    return out;
}

Fragment Typesetter::Root(const MathNode& node, const TextStyle& style)
{
    const double size = style.pixelSize;
    Fragment inner = node.children.empty() ? Fragment{} : Row(node.children.front(), style);
    const double rule = std::max(size * 0.05, 1.0);
    const double gap = size * 0.12;
    // The centre line of the bar: at size 20 with an inner ascent of 16 it is -(16 + 2.4 + 0.5) =
    // -18.9.
    const double top = -(inner.ascent + gap + rule / 2);
    const double bottom = inner.descent;
    const double signWidth = size * 0.55;
    Fragment out;
    // The radical: a short rising tick, a stroke down to the bottom, the long stroke up to the bar.
    PathItem sign;
    sign.width = rule;
    const double mid = top + (bottom - top) * 0.62;
    sign.points << QPointF(0, mid + size * 0.05) << QPointF(signWidth * 0.22, mid) << QPointF(signWidth * 0.5, bottom)
                << QPointF(signWidth, top) << QPointF(signWidth + inner.width + size * 0.1, top);
    out.paths.push_back(sign);
    out.Append(inner, QPointF(signWidth + size * 0.05, 0));
    // The contents start 0.05 of the size after the sign and the bar runs the same distance past
    // them; the last 0.05 separates the bar from what follows.
    out.width = signWidth + inner.width + size * 0.15;
    out.ascent = -top + rule;
    out.descent = bottom + rule;
    return out;
}

}  // namespace lumo
