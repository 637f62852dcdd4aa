// SPDX-License-Identifier: MIT
// The input dialogs' base: the help-line status bar and OK or navigation through the dialog's validation.
#include "app/dialogs/dlg_sts.h"

#include "app/controls/enter_button.h"
#include "app/controls/enter_num.h"
#include "app/controls/grid.h"
#include "app/controls/status_help.h"
#include "app/controls/timer_status.h"
#include "app/shell/ambo_doc.h"
#include "app/shell/main_frame.h"
#include "core/design/design_check.h"
#include "core/store/design_snapshot.h"
#include "core/store/stores.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace ambo::app {

// Stacks a body for the derived dialog's controls above a status bar and carries the dialog from
// its first showing to its close. OK and the navigation buttons both pass through ApplyInputs, and
// navigation also leaves a command number behind. Once the working copies are back in the store,
// FinishInputDialog compares the design with the snapshot taken before, records an undo step if
// they differ and posts that command to the frame.
CDlgSts::CDlgSts(QWidget* parent) : QDialog(parent)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // No input dialog can be resized: it keeps the size its controls need.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    body = new QWidget(this);
    outer->addWidget(body, 1);
    statusBar = new CTimerStatus(this);
    outer->addWidget(statusBar);
    setSizeGripEnabled(false);
}

// The children's destruction moves the focus; nothing may read the half-destroyed controls.
CDlgSts::~CDlgSts() { disconnect(focusWatch); }

void CDlgSts::AddButtonRow(int backTarget, int nextTarget, int backId)
{
    buttonRow = new QHBoxLayout;
    auto add = [this](const QString& label, int id) {
        auto* button = new CEnterButton(label, this);
        button->setObjectName(QStringLiteral("button%1").arg(id));
        SetControlId(button, id);
        buttonRow->addWidget(button);
        return button;
    };
    buttonRow->addStretch(1);
    if (backTarget != 0) {
        CEnterButton* back = add(QStringLiteral("前(&B)"), backId);
        back->setEnabled(backTarget > 0);
        connect(back, &QPushButton::clicked, this, [this, backTarget] { Navigate(backTarget); });
    }
    if (nextTarget != 0) {
        CEnterButton* next = add(QStringLiteral("次(&N)"), kIdNext);
        next->setEnabled(nextTarget > 0);
        connect(next, &QPushButton::clicked, this, [this, nextTarget] { Navigate(nextTarget); });
    }
    CEnterButton* ok = add(QStringLiteral("OK"), kIdOk);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CDlgSts::accept);
    CEnterButton* cancel = add(QStringLiteral("ｷｬﾝｾﾙ"), kIdCancel);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttonRow->setContentsMargins(10, 6, 10, 6);
    // Index 1 lies between the body at 0 and the status bar, the order the constructor sets up;
    // the cast relies on the QVBoxLayout installed there.
    static_cast<QVBoxLayout*>(layout())->insertLayout(1, buttonRow);
}

// Looks the button up by the object name AddButtonRow gave it; null for a navigation button that a
// target of 0 left out.
CEnterButton* CDlgSts::Button(int id) const { return findChild<CEnterButton*>(QStringLiteral("button%1").arg(id)); }

// Call it once the controls exist and carry their ids, since a control with id 0 is skipped. A
// longest line of 500 pixels gives a body at least 532 wide.
void CDlgSts::FitHelpLines()
{
    int widest = 0;
    for (QWidget* control : findChildren<QWidget*>())
        if (ControlId(control) != 0)
            widest = std::max(widest, statusBar->fontMetrics().horizontalAdvance(HelpLineFor(control)));
    // The bar's own margins and pane frame.
    body->setMinimumWidth(widest + 32);
}

void CDlgSts::accept()
{
    if (ApplyInputs())
        QDialog::accept();
}

void CDlgSts::FocusField(const FieldRef& field)
{
    QWidget* control = FindControl(this, field.id);
    if (!control)
        return;
    // The cell is chosen before the grid takes the focus; a negative row leaves the grid's current
    // cell alone.
    if (auto* grid = qobject_cast<CGrid*>(control); grid && field.row >= 0)
        grid->SetCurrentCell(field.col, field.row);
    control->setFocus(Qt::OtherFocusReason);
}

void CDlgSts::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Without this guard a dialog hidden and shown again would connect twice and emit inputsLeft
    // twice for one departure.
    if (shown)
        return;
    shown = true;
    // Leaving a control, or a cell within a grid, is where a new value counts.
    focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (old && old != now && isVisible() && isAncestorOf(old))
            emit inputsLeft();
    });
    // Connects the grids present at the first showing; one created later would not report its
    // cells.
    for (CGrid* grid : findChildren<CGrid*>())
        connect(grid, &CGrid::cellLeft, this, [this] {
            if (isVisible())
                emit inputsLeft();
        });
    if (const auto* frame = qobject_cast<const CMainFrame*>(parentWidget()); frame && frame->StartField().id != 0)
        FocusField(frame->StartField());
}

void CDlgSts::Navigate(int target)
{
    if (!ApplyInputs())
        return;
    // Set only after ApplyInputs succeeds, so a refused navigation leaves no command behind.
    // QDialog::accept is called directly because CDlgSts::accept would run ApplyInputs a second
    // time.
    nextCommand = target;
    QDialog::accept();
}

void FinishInputDialog(CMainFrame& frame, const CDlgSts& dialog, DesignSnapshot before)
{
    CAmboDoc& doc = *frame.Document();
    // The comparison has to come first: RecordStep takes the snapshot over by move.
    if (InputsDiffer(before.stores.design, TheStores().design)) {
        MarkInputsChanged(doc.MutableState());
        doc.RecordStep(dialog.StepSubject() + QStringLiteral("の変更"), std::move(before));
    }
    doc.NoteChanged();
    // Posted, so that this dialog is gone before the next one opens.
    if (const int next = dialog.NextCommand(); next > 0)
        QTimer::singleShot(0, &frame, [&frame, next] { frame.RunCommand(next); });
}

void SetupEntryOf(CEnterNum& entry, const char* field, double value, bool conventional)
{
    const EntryRange& range = EntryRangeOf(field, conventional);
    entry.SetupDouble(value, QString::fromLatin1(range.format), range.min, range.max, QStringLiteral(" "));
}

}  // namespace ambo::app
