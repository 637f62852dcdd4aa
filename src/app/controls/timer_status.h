// SPDX-License-Identifier: MIT
// CTimerStatus: the dialog status bar that shows the focused control's help line, polled ten times a second.
#pragma once

#include <QPoint>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>

namespace ambo::app {

class CGrid;

class CTimerStatus : public QStatusBar {
    Q_OBJECT
public:
    explicit CTimerStatus(QWidget* dialog);
    // One poll of the focus; the timer calls it every 100 ms.
    void Poll();
    QString Shown() const { return shown; }

private:
    void Show(const QString& text);
    QWidget* dialog;
    QTimer timer;
    QPointer<QWidget> lastControl;
    QPointer<CGrid> lastGrid;
    QPoint lastCell;
    QString shown;
};

// The help line a status bar shows for a focused widget (the combo for its edit part, the grid's cell line).
QString HelpLineFor(QWidget* focused);

}  // namespace ambo::app
