// SPDX-License-Identifier: MIT
// Parsing, formatting and the typing filter of the grid's cell formats.
#include "app/controls/grid_format.h"
#include "core/numeric/number_text.h"

#include <cmath>
#include <cstdio>

namespace ambo::app {

namespace {

// Interprets cell formats such as "+6.3f" and applies them to stored values, typing and pasting.
// ParseGridFormat splits the format for the other functions, and IsValidNumberText is the shared
// check for typed digits, decimal points and pastes. The functions keep no state: typing and
// pasting return a new text or a refusal, and the caller applies it.
bool IsAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Advances i past the digits it reads and gives -1 when there are none. Stopping once v reaches
// 1000 prevents overflow: "12345" yields 1234 and leaves i at the 5.
int DigitsAt(const QString& s, qsizetype& i)
{
    int v = 0;
    bool any = false;
    while (i < s.size() && IsAsciiDigit(s.at(i)) && v < 1000) {
        v = v * 10 + (s.at(i).unicode() - '0');
        ++i;
        any = true;
    }
    return any ? v : -1;
}

}  // namespace

// "+6.3f" gives nonNegative, maxChars 6, decimals 3 and kind 'f'. A point without digits, as in
// "6.f", means 0 decimals, unlike the -1 of a format with no point.
GridFormat ParseGridFormat(const QString& format)
{
    GridFormat f;
    if (format.isEmpty())
        return f;
    qsizetype i = 0;
    if (format.at(0) == QLatin1Char('+')) {
        f.nonNegative = true;
        ++i;
    }
    const int width = DigitsAt(format, i);
    f.maxChars = width < 0 ? 0 : width;
    if (i < format.size() && format.at(i) == QLatin1Char('.')) {
        ++i;
        const int d = DigitsAt(format, i);
        f.decimals = d < 0 ? 0 : d;
    }
    const QChar last = format.back();
    f.kind = last == QLatin1Char('d') ? 'd' : (last == QLatin1Char('f') ? 'f' : 's');
    return f;
}

// Unlike GridFormat::kind, which falls back to 's', this reports an unfamiliar last letter as
// Unknown.
GridValueType GridValueTypeOf(const QString& format)
{
    if (format.isEmpty())
        return GridValueType::Unknown;
    switch (format.back().unicode()) {
    case 'd': return GridValueType::Integer;
    case 'f': return GridValueType::Real;
    case 's': return GridValueType::Text;
    default: return GridValueType::Unknown;
    }
}

std::optional<QString> FormatCellValue(const QString& format, double value)
{
    const QString fmt = format.isEmpty() ? QStringLiteral("s") : format;
    const QChar last = fmt.back();
    std::string formatted;
    if (last == QLatin1Char('d') || last == QLatin1Char('f')) {
        // Written as a negation so that NaN is refused as well.
        if (fmt.at(0) == QLatin1Char('+') && !(value >= 0))
            return std::nullopt;
        const GridFormat g = ParseGridFormat(fmt);
        const int width = std::min(g.maxChars, 99);
        if (last == QLatin1Char('f')) {
            // Nudges the value away from zero so that decimal halves stored slightly low round up:
            // 1.005 with two decimals gives 1.01 instead of 1.00.
            const double moved = value >= 0 ? value + 1e-10 : value - 1e-10;
            const int decimals = g.decimals < 0 ? 6 : std::min(g.decimals, 20);
            formatted = FormatC("%*.*f", width, decimals, moved);
        } else {
            // Drops the fraction, so -2.7 becomes -2. The clamp keeps the conversion within long
            // long, where a larger double would be undefined.
            const double t = std::trunc(value);
            const long long v =
                t > 9e18 ? 9000000000000000000LL : (t < -9e18 ? -9000000000000000000LL : static_cast<long long>(t));
            formatted = FormatC("%*lld", width, v);
        }
    } else {
        formatted = FormatC("%f", value);
    }
    QString text = QString::fromStdString(formatted);
    qsizetype i = 0;
    // The width only pads and never shortens. 2.5 in "+6.3f" comes out as " 2.500" and is stored
    // as "2.500".
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    return text.mid(i);
}

// Unfinished input such as "-" or "." passes where the format allows the character, since the user
// may still be typing. Sign and point count towards maxChars: "+6.3f" takes "12.345" but refuses
// "1.2345" for its fourth decimal.
bool IsValidNumberText(const QString& format, const QString& text)
{
    if (format.isEmpty() || format.back() == QLatin1Char('s'))
        return true;
    if (text.isEmpty())
        return true;
    const GridFormat g = ParseGridFormat(format);
    if (g.maxChars > 0 && text.size() > g.maxChars)
        return false;
    bool seenPoint = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (IsAsciiDigit(c))
            continue;
        if (c == QLatin1Char('-') && i == 0 && !g.nonNegative)
            continue;
        if (c == QLatin1Char('.') && !seenPoint && g.kind != 'd') {
            seenPoint = true;
            continue;
        }
        return false;
    }
    if (g.decimals >= 0 && seenPoint) {
        const qsizetype after = text.size() - text.indexOf(QLatin1Char('.')) - 1;
        if (after > g.decimals)
            return false;
    }
    return true;
}

GridTyping TypeIntoGridCell(const QString& format, const QString& text, int selStart, int selEnd, QChar ch)
{
    // A refusal hands back the old text.
    const GridTyping refused{false, text, selStart};
    const GridFormat g = ParseGridFormat(format);
    QString replaced = text;
    replaced.replace(selStart, selEnd - selStart, ch);
    if (g.kind == 's' || format.isEmpty())
        return {true, replaced, selStart + 1};
    // A minus goes to the front wherever the caret stands: typed at the end of "12" it gives "-12"
    // with the caret at 3. A second one is refused unless the selection covers the first.
    if (ch == QLatin1Char('-')) {
        if (g.nonNegative)
            return refused;
        if (text.isEmpty())
            return {true, QStringLiteral("-"), 1};
        if (text.startsWith(QLatin1Char('-')) && !(selStart == 0 && selEnd > 0))
            return refused;
        QString rest = text;
        rest.remove(selStart, selEnd - selStart);
        if (rest.startsWith(QLatin1Char('-')))
            rest.remove(0, 1);
        const QString result = QLatin1Char('-') + rest;
        if (g.maxChars > 0 && result.size() > g.maxChars)
            return refused;
        return {true, result, selStart + 1};
    }
    if (IsAsciiDigit(ch)) {
        // An integer cell checks only the length here; a real one rechecks the whole text, because
        // the digit may be one decimal too many.
        if (g.kind == 'd')
            return (g.maxChars > 0 && replaced.size() > g.maxChars) ? refused
                                                                    : GridTyping{true, replaced, selStart + 1};
        return IsValidNumberText(format, replaced) ? GridTyping{true, replaced, selStart + 1} : refused;
    }
    // A point can be refused for what follows it: in "+8.3f", placing it after the 1 of "12345"
    // would leave four decimals.
    if (ch == QLatin1Char('.') && g.kind == 'f')
        return IsValidNumberText(format, replaced) ? GridTyping{true, replaced, selStart + 1} : refused;
    return refused;
}

std::optional<QString> PasteIntoGridCell(const QString& format, const QString& text, int selStart, int selEnd,
                                         const QString& pasted)
{
    // Text copied from a table or a line often carries blanks around the number.
    const GridValueType type = GridValueTypeOf(format);
    const bool number = type == GridValueType::Integer || type == GridValueType::Real;
    QString replaced = text;
    replaced.replace(selStart, selEnd - selStart, number ? pasted.trimmed() : pasted);
    // The paste is taken whole or not at all; the check covers the combined text, not just the
    // pasted part.
    if (!IsValidNumberText(format, replaced))
        return std::nullopt;
    return replaced;
}

}  // namespace ambo::app
