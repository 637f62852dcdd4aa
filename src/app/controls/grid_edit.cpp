// SPDX-License-Identifier: MIT
// The in-cell editor's character and paste filter; no input method in number cells.
#include "app/controls/grid_edit.h"

#include "app/controls/grid_format.h"

#include <QKeyEvent>

namespace ambo::app {

// Filters what is typed or pasted into a cell's editor by the cell's format. Both paths ask the
// grid_format functions for the resulting text and leave the editor unchanged when they refuse it.
CGridEdit::CGridEdit(QWidget* parent) : CCheckedLineEdit(parent)
{
    setFrame(false);
    setTextMargins(3, 0, 0, 0);
}

void CGridEdit::SetCellFormat(const QString& newFormat)
{
    format = newFormat;
    const GridFormat g = ParseGridFormat(format);
    // Composed input would not arrive as single key presses, so number cells such as "+6.3f" turn
    // it off.
    setAttribute(Qt::WA_InputMethodEnabled, g.kind == 's' || format.isEmpty());
}

bool CGridEdit::InsertChecked(const QString& pasted)
{
    const auto [s, e] = SelectionSpan();
    const std::optional<QString> result = PasteIntoGridCell(format, text(), s, e, pasted);
    if (!result)
        return false;
    // The last argument is the inserted length after trimming: "345" over both characters of "12"
    // gives 3 - 2 + 2 = 3.
    ApplyPaste(*result, s, static_cast<int>(result->size() - text().size() + (e - s)));
    return true;
}

void CGridEdit::keyPressEvent(QKeyEvent* event)
{
    if (HandlePasteKey(event))
        return;
    const auto [s, e] = SelectionSpan();
    const QString typed = event->text();
    if (typed.size() == 1 && typed.at(0).unicode() >= 32 && !(event->modifiers() & Qt::ControlModifier)) {
        const GridTyping typing = TypeIntoGridCell(format, text(), s, e, typed.at(0));
        if (typing.accepted) {
            setText(typing.text);
            setCursorPosition(typing.caret);
            // setText clears the modified flag, and an unmodified editor is not committed.
            setModified(true);
        }
        event->accept();
        return;
    }
    CCheckedLineEdit::keyPressEvent(event);
}

}  // namespace ambo::app
