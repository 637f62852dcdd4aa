// SPDX-License-Identifier: MIT
// Polling the focus and showing the help line of the control or the grid cell that has it.
#include "app/controls/timer_status.h"

#include "app/controls/grid.h"
#include "app/controls/status_help.h"
#include "app/controls/string_lookup.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>

namespace ambo::app {

namespace {

// Each poll resolves the focused widget to a grid or a control, fetches its help line and shows it
// if the target has changed. GridOf looks at the widget itself and two levels of parents, so focus
// inside a grid still counts as the grid. HelpLineFor follows the same path without the remembered
// state.
CGrid* GridOf(QWidget* w)
{
    for (int depth = 0; w && depth < 3; ++depth, w = w->parentWidget())
        if (auto* grid = qobject_cast<CGrid*>(w))
            return grid;
    return nullptr;
}

QWidget* ControlOf(QWidget* focused)
{
    // The edit part of a combo box has the focus itself, but the help belongs to the combo.
    if (auto* combo = qobject_cast<QComboBox*>(focused->parentWidget()))
        return combo;
    return focused;
}

QString HelpOf(QWidget* control)
{
    // A help line that is set but empty still counts; the string table is asked when there is
    // none.
    if (auto* help = dynamic_cast<CStatusHelp*>(control))
        if (auto text = help->GetStatusText())
            return *text;
    return StringTableEntry(ControlId(control));
}

}  // namespace

QString HelpLineFor(QWidget* focused)
{
    if (!focused)
        return {};
    if (CGrid* grid = GridOf(focused))
        return HelpOf(grid);
    return HelpOf(ControlOf(focused));
}

CTimerStatus::CTimerStatus(QWidget* owner) : QStatusBar(owner), dialog(owner)
{
    setSizeGripEnabled(false);
    connect(&timer, &QTimer::timeout, this, &CTimerStatus::Poll);
    timer.start(100);
}

void CTimerStatus::Show(const QString& text)
{
    shown = text;
    showMessage(text);
}

void CTimerStatus::Poll()
{
    QWidget* focused = QApplication::focusWidget();
    // With the focus outside the dialog the last line stays.
    if (!focused || !dialog->isAncestorOf(focused))
        return;
    if (CGrid* grid = GridOf(focused)) {
        const QPoint cell = grid->GetCurrentCell();
        // Moving between cells can leave the focus unchanged, so the cell is compared too.
        if (grid == lastGrid && cell == lastCell)
            return;
        Show(HelpOf(grid));
        lastControl = focused;
        lastGrid = grid;
        lastCell = cell;
        return;
    }
    QWidget* control = ControlOf(focused);
    if (control == lastControl)
        return;
    Show(HelpOf(control));
    lastControl = control;
    // Otherwise a return to the same cell would look unchanged and keep this control's help.
    lastGrid = nullptr;
}

}  // namespace ambo::app
