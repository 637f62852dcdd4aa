// SPDX-License-Identifier: MIT
// Painting the label markup: small raised and lowered runs, an underlined first letter, stacked fractions.
#include "app/controls/script_static.h"

#include "app/controls/script_markup.h"

#include <QPainter>

namespace ambo::app {

// Keeps the label as raw markup and parses it afresh both for measuring and for painting. sizeHint
// reserves the height that paintEvent uses up, so the vertical offsets in the two must change
// together. paintEvent walks the runs from left to right, drawing each one at x and then moving x
// on by its width.
CScriptStatic::CScriptStatic(const QString& text, QWidget* parent) : QWidget(parent), markup(text)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void CScriptStatic::SetLabelText(const QString& text)
{
    markup = text;
    // A new text can need another size, so the layout has to ask for sizeHint again; update alone
    // would just repaint the old rectangle.
    updateGeometry();
    update();
}

QFont CScriptStatic::SmallFont() const
{
    QFont small = font();
    // QFontInfo gives the pixel size really used, as QFont::pixelSize is -1 for a font set in
    // points. The lower bound of 1 keeps setPixelSize valid for tiny fonts or factors.
    const int pixels = QFontInfo(font()).pixelSize();
    small.setPixelSize(std::max(1, static_cast<int>(pixels * smallFontFactor)));
    return small;
}

QSize CScriptStatic::sizeHint() const
{
    const QFontMetrics normal(font());
    const QFontMetrics small(SmallFont());
    int width = 0;
    for (const ScriptRun& run : ParseScriptMarkup(markup)) {
        if (run.mode == ScriptMode::Superscript || run.mode == ScriptMode::Subscript)
            width += small.horizontalAdvance(run.text);
        else
            width += normal.horizontalAdvance(run.text);
    }
    const int h = normal.height();
    // With a line height of 16, a fraction adds 24 and a raised run adds 4. The fraction wins when
    // both occur, as its extra room is the larger.
    const int extra = markup.contains(QLatin1Char('~')) ? 3 * h / 2 : (markup.contains(QLatin1Char('^')) ? h / 4 : 0);
    return {width + 2, h + extra + 2};
}

void CScriptStatic::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFont normalFont = font();
    const QFont smallFont = SmallFont();
    const QFontMetrics nm(normalFont);
    const QFontMetrics sm(smallFont);
    const int H = nm.height();
    int x = 0;
    // y0 is the top of the normal line, moved down to leave room above it. For height 16 it is 12
    // with a fraction, so the numerator starts at 0 and the denominator at 24, ending at 40, which
    // is the 16 + 24 of sizeHint.
    int y0 = 0;
    if (markup.contains(QLatin1Char('~')))
        y0 += 3 * H / 4;
    else if (markup.contains(QLatin1Char('^')))
        y0 += H / 4;

    const bool enabled = isEnabled();
    auto drawRun = [&](const QFont& f, int left, int top, const QString& s) {
        painter.setFont(f);
        // drawText expects a baseline, while the callers pass the top of the run; the ascent of
        // the run's own font converts between them.
        const int baseline = top + QFontMetrics(f).ascent();
        if (!enabled) {
            // Disabled text is drawn twice for an etched look: the light copy goes first, one
            // pixel right and down, so that the grey text lies over it.
            painter.setPen(palette().color(QPalette::Light));
            painter.drawText(left + 1, baseline + 1, s);
            painter.setPen(palette().color(QPalette::Disabled, QPalette::WindowText));
        } else {
            painter.setPen(palette().color(QPalette::WindowText));
        }
        painter.drawText(left, baseline, s);
    };

    for (const ScriptRun& run : ParseScriptMarkup(markup)) {
        switch (run.mode) {
        case ScriptMode::Normal:
            drawRun(normalFont, x, y0, run.text);
            x += nm.horizontalAdvance(run.text);
            break;
        case ScriptMode::Superscript:
            drawRun(smallFont, x, y0 - H / 4, run.text);
            x += sm.horizontalAdvance(run.text);
            break;
        case ScriptMode::Subscript:
            // Aligns the bottom of the small font with the bottom of the normal line.
            drawRun(smallFont, x, y0 + H - sm.height(), run.text);
            x += sm.horizontalAdvance(run.text);
            break;
        case ScriptMode::Underline:
            drawRun(normalFont, x, y0, run.text);
            // The underscore is drawn over the first letter's place, one pixel lower, and does not
            // move x. A marker with no text behind it draws no stray line.
            if (!run.text.isEmpty())
                drawRun(normalFont, x, y0 + 1, QStringLiteral("_"));
            x += nm.horizontalAdvance(run.text);
            break;
        case ScriptMode::Fraction: {
            const qsizetype slash = run.text.indexOf(QLatin1Char('/'));
            // Without a slash there is nothing to stack, so the run is shown as normal text.
            if (slash < 0) {
                drawRun(normalFont, x, y0, run.text);
                x += nm.horizontalAdvance(run.text);
                break;
            }
            const QString num = run.text.left(slash);
            const QString den = run.text.mid(slash + 1);
            const int wN = nm.horizontalAdvance(num);
            const int wD = nm.horizontalAdvance(den);
            const int h = nm.height();
            const int w = std::max(wN, wD);
            // Half a line height is left free on both sides, which the fraction bar fills: it runs
            // from x to x + h + w. The narrower part is centred, so widths 10 and 20 shift the
            // numerator by 5.
            const int start = x + h / 2;
            drawRun(normalFont, start + (w - wN) / 2, y0 - 3 * h / 4, num);
            drawRun(normalFont, start + (w - wD) / 2, y0 + 3 * h / 4, den);
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawLine(x, y0 + h / 2, x + h + w, y0 + h / 2);
            x += nm.horizontalAdvance((wN >= wD ? num : den) + QStringLiteral("$$"));
            break;
        }
        }
    }
}

}  // namespace ambo::app
