// SPDX-License-Identifier: MIT
// The numeric field's character filter with its integer-digit and decimal-digit limits.
#include "app/controls/num_typing.h"

namespace ambo::app {

namespace {

// Judges one typed character. MaxInputLength derives the longest permitted text from the positions
// of point, caret and selection; TypeIntoNumField then corrects that limit for a minus, filters
// the character, makes the replacement in a copy and accepts it if the result fits. A refusal
// hands back the text unchanged.
struct Limit {
    int value = 0;
    bool refused = false;
    bool exact = false;  // the limit already counts the sign
};

Limit MaxInputLength(const NumFieldShape& s, const QString& text, int selStart, int selEnd, QChar ch, int minusPos)
{
    const int n = static_cast<int>(text.size());
    const int p = static_cast<int>(text.indexOf(QLatin1Char('.')));
    const int sign = minusPos >= 0 ? 1 : 0;
    if (s.decimals == 0)
        return {s.width, false, false};
    if (p >= 0 && ch == QLatin1Char('.')) {
        // A point typed over a selection that covers the old one leaves a single point.
        if (selStart != selEnd && selStart <= p && p < selEnd)
            return {s.width - 1, false, false};
        return {-1, true, false};
    }
    if (p >= 0 && p < selStart) {
        // With width 8 and 2 decimals, "12.3" gives 2 + 2 + 1 = 5: "12.34" fits, a third decimal
        // does not. p already includes a minus, hence exact.
        if (s.decimals < s.width - p)
            return {s.decimals + p + 1, false, true};
        return {s.width, false, false};
    }
    if (p >= 0) {
        // Integer part full: in the same shape "12345.67" keeps its limit of 8, so a sixth integer
        // digit would make 9.
        if (p - sign >= s.width - s.decimals - 1)
            return {n - sign, false, true};
        return {s.width, false, false};
    }
    return {ch == QLatin1Char('.') ? s.width : s.width - s.decimals - 1, false, false};
}

}  // namespace

NumTyping TypeIntoNumField(const NumFieldShape& shape, const QString& text, int selStart, int selEnd, QChar ch)
{
    NumTyping refused{false, text, selStart};
    const int minusPos = static_cast<int>(text.indexOf(QLatin1Char('-')));
    Limit limit = MaxInputLength(shape, text, selStart, selEnd, ch, minusPos);
    if (limit.refused)
        return refused;
    if (minusPos >= 0) {
        // Nothing may be inserted in front of the minus.
        if (selStart == selEnd && selStart == 0)
            return refused;
        if (ch == QLatin1Char('-') && selStart != 0)
            return refused;
        if (!limit.exact)
            ++limit.value;
    }
    if (ch == QLatin1Char('-')) {
        if (!shape.negativeAllowed)
            return refused;
        ++limit.value;
    }
    const bool pass = (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || (ch == QLatin1Char('-') && selStart == 0) ||
                      (ch == QLatin1Char('.') && shape.decimals > 0);
    if (!pass)
        return refused;
    QString result = text;
    result.replace(selStart, selEnd - selStart, ch);
    if (result.size() > limit.value)
        return refused;
    return {true, result, selStart + 1};
}

}  // namespace ambo::app
