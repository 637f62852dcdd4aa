// SPDX-License-Identifier: MIT
// The unit dialog and its launcher.
#include "app/dialogs/dlg_opt_base.h"

#include "app/controls/status_button.h"
#include "app/shell/ambo_doc.h"
#include "app/shell/main_frame.h"
#include "app/shell/user_prompts.h"
#include "core/store/stores.h"
#include "core/units/unit_system.h"

#include <QGroupBox>
#include <QVBoxLayout>

namespace ambo::app {

namespace {

const QString kUnitGroup = QStringLiteral("単位系");

}  // namespace

CDlgOptBase::CDlgOptBase(const ConditionRecord& condition, QWidget* parent) : CDlgSts(parent), working(condition)
{
    setWindowTitle(QStringLiteral("単位系設定"));
    auto* layout = new QVBoxLayout(Body());
    layout->setContentsMargins(12, 12, 12, 0);
    auto* group = new QGroupBox(kUnitGroup, Body());
    auto* radios = new QVBoxLayout(group);
    si = new CStatusButton<QRadioButton>(QStringLiteral("SI単位"), kIdUnitSi, group);
    conventional = new CStatusButton<QRadioButton>(QStringLiteral("従来単位"), kIdUnitConventional, group);
    radios->addWidget(si);
    radios->addWidget(conventional);
    layout->addWidget(group);
    QRadioButton* chosen = working.unitSystem == static_cast<int>(UnitSystem::Conventional) ? conventional : si;
    chosen->setChecked(true);
    AddButtonRow(0, 0);
    FitHelpLines();
    // The dialog opens on the current choice, so that the help line speaks of it.
    chosen->setFocus(Qt::TabFocusReason);
}

void CDlgOptBase::showEvent(QShowEvent* event)
{
    CDlgSts::showEvent(event);
    // The style draws the focus mark only in a window reached by keyboard; showing clears that mark.
    setAttribute(Qt::WA_KeyboardFocusChange);
}

QRadioButton* CDlgOptBase::Choice(int unitSystem) const { return unitSystem == 1 ? conventional : si; }

QString CDlgOptBase::StepSubject() const { return kUnitGroup; }

bool CDlgOptBase::ApplyInputs()
{
    const int chosen = conventional->isChecked() ? 1 : 0;
    if (chosen != working.unitSystem) {
        working.unitSystem = chosen;
        changed = true;
    }
    return true;
}

void RunUnitDialog(CMainFrame& frame)
{
    Stores& stores = TheStores();
    DesignSnapshot before = frame.Document()->Snapshot();
    CDlgOptBase dialog(stores.design.condition, &frame);
    if (dialog.exec() != QDialog::Accepted)
        return;
    std::string message;
    const bool switched = dialog.UnitChanged() && SwitchUnitSystem(dialog.Condition(), stores.design, message);
    FinishInputDialog(frame, dialog, std::move(before));
    // After the refresh, so that the panes behind the message already show the new unit.
    if (switched)
        frame.Prompts()->Inform(&frame, QString::fromStdString(message));
}

}  // namespace ambo::app
