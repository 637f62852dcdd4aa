// SPDX-License-Identifier: MIT
// The push button that turns Enter into Tab unless it is the dialog's OK or Cancel.
#include "app/controls/enter_button.h"

#include <QKeyEvent>

namespace ambo::app {

CEnterButton::CEnterButton(const QString& label, QWidget* parent) : QPushButton(label, parent) {}

void CEnterButton::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const int id = ControlId(this);
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && enterMoves && id != kIdOk && id != kIdCancel) {
        focusNextPrevChild(!(event->modifiers() & Qt::ShiftModifier));
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

}  // namespace ambo::app
