// SPDX-License-Identifier: MIT
// CDlgOptBase: the unit dialog, choosing SI or conventional units on a working copy of the conditions.
#pragma once

#include "app/dialogs/dlg_sts.h"
#include "core/design/design_data.h"

class QRadioButton;

namespace ambo::app {

// Control identifiers of the two choices.
inline constexpr int kIdUnitSi = 1000;
inline constexpr int kIdUnitConventional = 1001;

class CDlgOptBase : public CDlgSts {
    Q_OBJECT
public:
    explicit CDlgOptBase(const ConditionRecord& condition, QWidget* parent = nullptr);

    const ConditionRecord& Condition() const { return working; }
    // Set when OK changed the unit system.
    bool UnitChanged() const { return changed; }
    QRadioButton* Choice(int unitSystem) const;
    // A switch is a change of the unit system, not of the dialog's "設定".
    QString StepSubject() const override;

protected:
    bool ApplyInputs() override;
    void showEvent(QShowEvent* event) override;

private:
    ConditionRecord working;
    bool changed = false;
    QRadioButton* si;
    QRadioButton* conventional;
};

class CMainFrame;

// The "単位系設定" command: the dialog, and on a change the switch with its message.
void RunUnitDialog(CMainFrame& frame);

}  // namespace ambo::app
