// SPDX-License-Identifier: MIT
// CDlg3: the 諸元 dialog (unit weights, reinforcement, soil and seismic constants, stability factors,
// allowable values) on working copies of its six records.
#pragma once

#include "app/dialogs/dlg_sts.h"
#include "core/design/design_data.h"

#include <string_view>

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

// Control identifiers of the entries.
enum SpecId : int {
    kIdUnitWeightConcrete = 1041,
    kIdUnitWeightSoilWet = 1042,
    kIdUnitWeightSoilSat = 1043,
    kIdUnitWeightWater = 1044,
    kIdDiameterWall = 1032,
    kIdPitchWall = 1033,
    kIdCoverWall = 1038,
    kIdDiameterBaseTop = 1035,
    kIdPitchBaseTop = 1037,
    kIdCoverBaseTop = 1039,
    kIdDiameterBaseBottom = 1036,
    kIdPitchBaseBottom = 1060,
    kIdCoverBaseBottom = 1061,
    kIdEarthPressureAtRest = 1046,
    kIdFrictionAngle = 1049,
    kIdCohesion = 1048,
    kIdBaseFriction = 1040,
    kIdSeismicCoefAir = 1047,
    kIdSeismicCoefWater = 1057,
    kIdSlidingNormal = 1045,
    kIdSlidingBuoyant = 1056,
    kIdSlidingSeismic = 1059,
    kIdBearingNormal = 1034,
    kIdBearingSeismic = 1062,
    kIdConcreteStrength = 1071,
    kIdYoungModulus = 1063,
    kIdCompressionNormal = 1050,
    kIdCompressionSeismic = 1051,
    kIdShearNormal = 1052,
    kIdShearSeismic = 1053,
    kIdTensionNormal = 1054,
    kIdTensionSeismic = 1055,
};

// Control identifiers of the unit labels.
enum SpecUnitId : int {
    kIdUnitConcrete = 1011,
    kIdUnitSoilWet = 1012,
    kIdUnitSoilSat = 1013,
    kIdUnitWater = 1014,
    kIdUnitCohesion = 1021,
    kIdUnitBearingNormal = 1064,
    kIdUnitBearingSeismic = 1065,
    kIdUnitStrength = 1066,
    kIdUnitYoung = 1070,
    kIdUnitCompression = 1015,
    kIdUnitShear = 1016,
    kIdUnitTension = 1017,
};

inline constexpr int kIdCalcSeismicWater = 1058;

// The control of a field the dialog holds ("spec.frictionAngle", "rebarWall.cover"); none for another field.
FieldRef SpecField(std::string_view field);

class CDlg3 : public CDlgSts {
    Q_OBJECT
public:
    // design supplies, read only, the wall type, the unit system, the apparent-seismic formula and the back
    // water heights; it must outlive the dialog.
    CDlg3(const SpecInputs& inputs, const DesignData& design, QWidget* parent = nullptr);

    const SpecInputs& Inputs() const { return working; }

    CEnterNum* Entry(int id) const;
    CEnterCombo* Combo(int id) const;

    void ReadInputs() override;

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
