// SPDX-License-Identifier: MIT
// The in-cell editor's character and paste filter; no input method in number cells.
#include "app/controls/grid_edit.h"

#include "app/controls/grid_format.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

namespace ambo::app {

CGridEdit::CGridEdit(QWidget* parent) : QLineEdit(parent)
{
    setFrame(false);
    setTextMargins(3, 0, 0, 0);
}

void CGridEdit::SetCellFormat(const QString& newFormat)
{
    format = newFormat;
    const GridFormat g = ParseGridFormat(format);
    setAttribute(Qt::WA_InputMethodEnabled, g.kind == 's' || format.isEmpty());
}

void CGridEdit::keyPressEvent(QKeyEvent* event)
{
    int s = selectionStart();
    int e = s + static_cast<int>(selectedText().size());
    if (s < 0) {
        s = cursorPosition();
        e = s;
    }
    if (event->matches(QKeySequence::Paste)) {
        if (auto pasted = PasteIntoGridCell(format, text(), s, e, QApplication::clipboard()->text())) {
            const int length = static_cast<int>(pasted->size() - text().size() + (e - s));
            setText(*pasted);
            setSelection(s, length);
            setModified(true);
        }
        event->accept();
        return;
    }
    const QString typed = event->text();
    if (typed.size() == 1 && typed.at(0).unicode() >= 32 && !(event->modifiers() & Qt::ControlModifier)) {
        const GridTyping typing = TypeIntoGridCell(format, text(), s, e, typed.at(0));
        if (typing.accepted) {
            setText(typing.text);
            setCursorPosition(typing.caret);
            setModified(true);
        }
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

}  // namespace ambo::app
