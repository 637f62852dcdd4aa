// SPDX-License-Identifier: MIT
// CDlg3: the 諸元 dialog (unit weights, reinforcement, soil and seismic constants, stability factors,
// allowable values) on working copies of its six records.
#pragma once

#include "app/dialogs/dlg_sts.h"
#include "core/design/design_data.h"

namespace ambo::app {

class CEnterCombo;
class CEnterNum;

// The records the dialog edits.
struct SpecInputs {
    SpecRecord spec;
    RebarRecord rebarWall;
    RebarRecord rebarBaseTop;
    RebarRecord rebarBaseBottom;
    AllowRecord allowNormal;
    AllowRecord allowSeismic;
};

SpecInputs SpecInputsOf(const DesignData& design);
void StoreSpecInputs(const SpecInputs& inputs, DesignData& design);

inline constexpr int kIdCalcSeismicWater = 1058;

// The cover entry of one of the three reinforcements.
FieldRef SpecCoverField(RebarRecord DesignData::*rebar);

class CDlg3 : public CDlgSts {
    Q_OBJECT
public:
    // design supplies, read only, the wall type, the unit system, the apparent-seismic formula and the back
    // water heights; it must outlive the dialog.
    CDlg3(const SpecInputs& inputs, const DesignData& design, QWidget* parent = nullptr);

    const SpecInputs& Inputs() const { return working; }

    CEnterNum* Entry(int id) const;
    CEnterCombo* Combo(int id) const;

protected:
    bool ApplyInputs() override;

private:
    void BuildControls();
    void LoadControls();
    void ApplyConcreteStrength();
    void CalculateSeismicWater();
    double EntryValue(int id) const;

    SpecInputs working;
    const DesignData& design;
    bool conventional;
    bool uType;
};

class CMainFrame;

// The "諸元" command: the dialog on copies of the records; OK copies them back and notes what changed.
void RunSpecDialog(CMainFrame& frame);

}  // namespace ambo::app
