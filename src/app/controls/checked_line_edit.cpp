// SPDX-License-Identifier: MIT
// The routes by which text reaches a line edit without being typed, each through the control's check.
#include "app/controls/checked_line_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

namespace ambo::app {

CCheckedLineEdit::CCheckedLineEdit(QWidget* parent) : QLineEdit(parent) {}

std::pair<int, int> CCheckedLineEdit::SelectionSpan() const
{
    const int s = selectionStart();
    if (s < 0)
        return {cursorPosition(), cursorPosition()};
    return {s, s + static_cast<int>(selectedText().size())};
}

void CCheckedLineEdit::ApplyPaste(const QString& result, int start, int insertedLength)
{
    setText(result);
    setSelection(start, insertedLength);
    setModified(true);
}

bool CCheckedLineEdit::HandlePasteKey(QKeyEvent* event)
{
    if (!event->matches(QKeySequence::Paste))
        return false;
    if (!isReadOnly())
        InsertChecked(QApplication::clipboard()->text());
    event->accept();
    return true;
}

void CCheckedLineEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The paste entry of the standard menu is rerouted, the others stay as they are. Qt gives its entries no
    // names: it is known by its caption, translated as the menu translates it.
    const QString caption = QLineEdit::tr("&Paste");
    for (QAction* action : menu->actions()) {
        if (!action->text().startsWith(caption))
            continue;
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, this, [this] { InsertChecked(QApplication::clipboard()->text()); });
    }
    menu->popup(event->globalPos());
    event->accept();
}

void CCheckedLineEdit::dropEvent(QDropEvent* event)
{
    if (isReadOnly() || !event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    deselect();
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    if (InsertChecked(event->mimeData()->text())) {
        event->acceptProposedAction();
        setFocus(Qt::MouseFocusReason);
    } else {
        event->ignore();
    }
}

void CCheckedLineEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QClipboard* clipboard = QApplication::clipboard();
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection()) {
        if (!isReadOnly()) {
            deselect();
            InsertChecked(clipboard->text(QClipboard::Selection));
        }
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

}  // namespace ambo::app
