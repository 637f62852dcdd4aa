// SPDX-License-Identifier: MIT
// Dialogs centred on their owner window: the rule and the application-wide watcher that applies it.
#include "app/shell/dialog_placement.h"

#include <QDialog>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace ambo::app {

QPoint CentredDialogOrigin(const QRect& owner, const QSize& dialog, const QMargins& frame, const QRect& screen)
{
    const QPoint centre = owner.center();
    int x = centre.x() - (dialog.width() - 1) / 2;
    int y = centre.y() - (dialog.height() - 1) / 2;
    x = std::max(std::min(x, screen.right() - frame.right() - dialog.width() + 1), screen.left() + frame.left());
    y = std::max(std::min(y, screen.bottom() - frame.bottom() - dialog.height() + 1), screen.top() + frame.top());
    return {x, y};
}

DialogPlacement::DialogPlacement(QObject* parent) : QObject(parent) {}

bool DialogPlacement::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Show || event->spontaneous())
        return false;
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (!dialog || !dialog->isWindow() || !dialog->parentWidget())
        return false;
    const QWidget* owner = dialog->parentWidget()->window();
    if (!owner->isVisible())
        return false;
    // The dialog finishes its own showing first (a message box takes its size then, Qt places it by its own
    // rule); the window maps only after this event, at the place given here.
    static_cast<QObject*>(dialog)->event(event);
    const QRect ownerRect = owner->geometry();
    const QRect ownerFrame = owner->frameGeometry();
    const QMargins frame(ownerRect.left() - ownerFrame.left(), ownerRect.top() - ownerFrame.top(),
                         ownerFrame.right() - ownerRect.right(), ownerFrame.bottom() - ownerRect.bottom());
    const QScreen* screen = owner->screen();
    const QRect available = screen ? screen->availableGeometry() : ownerFrame;
    dialog->setGeometry(QRect(CentredDialogOrigin(ownerRect, dialog->size(), frame, available), dialog->size()));
    return true;
}

}  // namespace ambo::app
