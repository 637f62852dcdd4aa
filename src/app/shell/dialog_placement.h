// SPDX-License-Identifier: MIT
// Every dialog opens centred on the window it belongs to, whole on the screen, wherever the window manager would
// have put it.
#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace ambo::app {

// The top-left corner of a dialog's client area centred on the owner's client area; the dialog with its frame
// (estimated from the owner's) is then moved inside the screen's available area, its title bar before its
// bottom edge.
QPoint CentredDialogOrigin(const QRect& owner, const QSize& dialog, const QMargins& frame, const QRect& screen);

// Watches the application: each dialog window that is shown is placed by CentredDialogOrigin over its parent's
// window before it appears.
class DialogPlacement : public QObject {
    Q_OBJECT
public:
    explicit DialogPlacement(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace ambo::app
