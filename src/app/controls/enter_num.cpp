// SPDX-License-Identifier: MIT
// The numeric entry field: typing filter, formatting on focus loss, range colour, Enter as Tab, checked paste.
#include "app/controls/enter_num.h"

#include "app/controls/enter_button.h"

#include "app/controls/num_format.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPalette>
#include <QTimer>

namespace ambo::app {

CEnterNum::CEnterNum(QWidget* parent) : CCheckedLineEdit(parent)
{
    setAttribute(Qt::WA_InputMethodEnabled, false);
    inputEnabled = isEnabled();
    connect(this, &QLineEdit::textChanged, this, [this](const QString& t) {
        fieldText = t;
        Repaint();
    });
}

void CEnterNum::SetFormatError(const char* message)
{
    // Formats are fixed in the dialogs' code: a wrong one is a programming error.
    qWarning("%s: %s", message, qPrintable(format));
}

void CEnterNum::SetupInt(int value, const QString& fmt, int min, int max, const QString& prefix,
                         std::optional<QString> caption, int clearFlag)
{
    statusPrefix = prefix;
    if (caption)
        errorCaption = *caption;
    clearOnDelete = clearFlag;
    kind = 1;
    format = fmt;
    if (!IsIntFormat(format)) {
        SetFormatError("format error (int)");
        return;
    }
    width = format.size() == 2 ? 99 : LeadingInt(format.mid(1));
    intMin = min;
    intMax = max;
    decimals = 0;
    ApplyText(TrimLeading(FormatInt(format, value)), true);
    UpdateRangeHelp();
}

void CEnterNum::SetupDouble(double value, const QString& fmt, double min, double max, const QString& prefix,
                            std::optional<QString> caption, int clearFlag)
{
    statusPrefix = prefix;
    if (caption)
        errorCaption = *caption;
    clearOnDelete = clearFlag;
    kind = 2;
    format = fmt;
    if (!IsRealFormat(format)) {
        SetFormatError("format error (double)");
        return;
    }
    if (format.size() > 4) {
        width = LeadingInt(format.mid(1));
        decimals = LeadingInt(format.mid(format.indexOf(QLatin1Char('.')) + 1));
    } else {
        width = 99;
        decimals = 10;
    }
    realMin = min;
    realMax = max;
    ApplyText(TrimLeading(FormatReal(format, value)), true);
    UpdateRangeHelp();
}

void CEnterNum::UpdateRangeHelp()
{
    if (statusPrefix.isEmpty())
        return;
    QString low, high;
    if (kind == 1) {
        low = FormatInt(format, intMin);
        high = FormatInt(format, intMax);
    } else {
        low = FormatReal(format, realMin);
        high = FormatReal(format, realMax);
    }
    SetStatusText(statusPrefix + low + QStringLiteral("～") + high + QStringLiteral("の範囲で入力してください。"));
}

void CEnterNum::ApplyText(const QString& newText, bool redraw)
{
    if (newText == fieldText && newText == text())
        return;
    fieldText = newText;
    if (redraw) {
        const QSignalBlocker block(this);
        setText(newText);
    }
    Repaint();
}

void CEnterNum::SetValue(double value, bool redraw)
{
    if (kind == 2)
        ApplyText(TrimLeading(FormatReal(format, value)), redraw);
}

void CEnterNum::SetDisplayText(const QString& newText, bool redraw) { ApplyText(TrimLeading(newText), redraw); }

int CEnterNum::GetIntValue()
{
    fieldText = text();
    return LeadingInt(fieldText);
}

double CEnterNum::GetDoubleValue()
{
    fieldText = text();
    return LeadingReal(fieldText);
}

bool CEnterNum::EnableInput(bool enable)
{
    const bool previous = inputEnabled;
    // Disabled, the field is drawn greyed like every disabled control, leaves the tab order and hands the focus on.
    setEnabled(enable);
    inputEnabled = isEnabled();
    Repaint();
    return previous;
}

bool CEnterNum::CheckRange(std::optional<QString> caption)
{
    bool inRange = true;
    if (kind == 1)
        inRange = IsIntInRange(LeadingInt(fieldText), intMin, intMax);
    else if (kind == 2)
        inRange = IsDoubleInRange(LeadingReal(fieldText), realMin, realMax);
    if (!inRange && caption && !caption->isEmpty()) {
        QMessageBox::warning(this, *caption, GetStatusText().value_or(QString()));
        // Without a window manager the activation does not come back from the closed box by itself.
        activateWindow();
    }
    return inRange;
}

QColor CEnterNum::CurrentTextColour() const { return palette().color(QPalette::Text); }

void CEnterNum::Repaint()
{
    // Red marks a value out of range in a field that takes input; a disabled field keeps the standard grey.
    QPalette pal = QApplication::palette(this);
    if (inputEnabled && !CheckRange())
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            pal.setColor(group, QPalette::Text, QColor(255, 0, 0));
    setPalette(pal);
    update();
}

NumFieldShape CEnterNum::TypingShape() const { return {width, decimals, kind == 1 ? intMin < 0 : realMin < 0}; }

bool CEnterNum::InsertChecked(const QString& pasted)
{
    // Text copied from a table or a line often carries blanks around the number.
    const QString clip = pasted.trimmed();
    if (clip.isEmpty())
        return false;
    const auto [s, e] = SelectionSpan();
    const NumFieldShape shape = TypingShape();
    QString copy = fieldText;
    int from = s, to = e;
    for (const QChar ch : clip) {
        const NumTyping typing = TypeIntoNumField(shape, copy, from, to, ch);
        if (!typing.accepted)
            return false;
        copy = typing.text;
        from = to = typing.caret;
    }
    const bool inRange = kind == 1 ? IsIntInRange(LeadingInt(copy), intMin, intMax)
                                   : IsDoubleInRange(LeadingReal(copy), realMin, realMax);
    if (!inRange)
        return false;
    ApplyPaste(copy, s, static_cast<int>(clip.size()));
    return true;
}

bool CEnterNum::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        focusCause = 0;
        // Tab moves the focus before the key reaches keyPressEvent.
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && inputEnabled && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            if (!errorCaption.isEmpty() && !CheckRange(errorCaption))
                return true;
            focusCause = 2;
        }
        break;
    }
    case QEvent::ShortcutOverride: focusCause = 0; break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel: focusCause = 1; break;
    default: break;
    }
    return CCheckedLineEdit::event(event);
}

void CEnterNum::keyPressEvent(QKeyEvent* event)
{
    if (!inputEnabled) {
        event->ignore();
        return;
    }
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (!errorCaption.isEmpty() && !CheckRange(errorCaption)) {
            event->accept();
            return;
        }
        focusCause = 2;
        focusNextPrevChild(!(event->modifiers() & Qt::ShiftModifier));
        event->accept();
        return;
    }
    if (key == Qt::Key_Escape) {
        // The nearest dialog cancels; without one the key has no effect.
        for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
            if (auto* dialog = qobject_cast<QDialog*>(w)) {
                dialog->reject();
                break;
            }
        }
        event->accept();
        return;
    }
    if (HandlePasteKey(event))
        return;
    if (key == Qt::Key_Delete && clearOnDelete == 1) {
        clear();
        setModified(true);
        event->accept();
        return;
    }
    const QString typed = event->text();
    if (typed.size() == 1 && typed.at(0).unicode() >= 32 && !(event->modifiers() & Qt::ControlModifier)) {
        const auto [s, e] = SelectionSpan();
        const NumTyping typing = TypeIntoNumField(TypingShape(), fieldText, s, e, typed.at(0));
        if (!typing.accepted) {
            event->accept();
            return;
        }
        setText(typing.text);
        setCursorPosition(typing.caret);
        setModified(true);
        event->accept();
        return;
    }
    CCheckedLineEdit::keyPressEvent(event);
}

void CEnterNum::focusInEvent(QFocusEvent* event)
{
    CCheckedLineEdit::focusInEvent(event);
    QTimer::singleShot(0, this, [this] {
        if (hasFocus())
            selectAll();
    });
}

void CEnterNum::focusOutEvent(QFocusEvent* event)
{
    // A context menu or a combo's list takes the focus only for a moment: the text and its selection stay.
    if (event->reason() == Qt::PopupFocusReason) {
        CCheckedLineEdit::focusOutEvent(event);
        return;
    }
    fieldText = text();
    QString shown;
    if (kind == 1)
        shown = TrimLeading(FormatInt(format, LeadingInt(fieldText)));
    else if (kind == 2)
        shown = TrimLeading(FormatReal(format, LeadingReal(fieldText)));
    if (kind != 0 && shown != fieldText) {
        fieldText = shown;
        const QSignalBlocker block(this);
        setText(shown);
        Repaint();
    }
    CCheckedLineEdit::focusOutEvent(event);
    QWidget* next = QApplication::focusWidget();
    if (!next) {
        selectAll();
        return;
    }
    // A click elsewhere counts as a non-key cause even when the field itself saw no message since its last key.
    const int cause = event->reason() == Qt::MouseFocusReason ? 1 : focusCause;
    const int nextId = ControlId(next);
    // Cancel and controls outside this dialog may take the focus from an out-of-range value; Tab and Enter were
    // checked when pressed.
    if (errorCaption.isEmpty() || cause != 1 || nextId == 0 || nextId == kIdCancel || next->window() != window())
        return;
    if (!CheckRange(errorCaption))
        QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
}

void CEnterNum::changeEvent(QEvent* event)
{
    CCheckedLineEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        inputEnabled = isEnabled();
        Repaint();
    }
}

void CEnterNum::mousePressEvent(QMouseEvent* event)
{
    if (!inputEnabled) {
        event->ignore();
        return;
    }
    CCheckedLineEdit::mousePressEvent(event);
}

}  // namespace ambo::app
