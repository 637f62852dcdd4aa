// SPDX-License-Identifier: MIT
// CDlgJoken: the "計算条件" dialog, setting the calculation switches on a working copy of the conditions.
#pragma once

#include "app/dialogs/dlg_sts.h"
#include "core/design/design_data.h"

#include <QString>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

class QButtonGroup;
class QCheckBox;

namespace ambo::app {

class CEnterNum;

// Which parts of the dialog apply to a design: the rest stays visible with its values, but cannot be used.
struct ConditionEnabling {
    bool lLoadStart;     // both L-type load-start groups and their buttons
    bool uShearChoice;   // the U-type shear-position group and its buttons
    bool uShearOffsets;  // the two offset entries and their labels
    bool uSwitches;      // the U-type check boxes
};
// userShearPosition: "任意入力" is chosen.
ConditionEnabling ConditionEnablingFor(int wallType, bool userShearPosition);

// The control of a field the dialog holds ("condition.uShearOffsetBase"); none for another field.
FieldRef ConditionField(std::string_view field);

// Control identifiers of the dialog.
enum JokenId : int {
    kIdSectionRc = 1002,
    kIdSectionNomogram = 1003,
    kIdShearTwoDepths = 1004,
    kIdShearHalfDepth = 1005,
    kIdShearCorner = 1006,
    kIdShearUser = 1083,
    kIdOffsetWall = 1007,
    kIdOffsetBase = 1008,
    kIdShearGroup = 1009,
    kIdOffsetWallLabel = 1010,
    kIdOffsetBaseLabel = 1011,
    kIdOffsetWallUnit = 1012,
    kIdOffsetBaseUnit = 1013,
    kIdSeismicGuide = 1015,
    kIdSeismicGeneral = 1016,
    kIdStabilityGroup = 1049,
    kIdStabilityVirtualBack = 1031,
    kIdStabilityWallBack = 1036,
    kIdStabilityWallFront = 1045,
    kIdMemberGroup = 1050,
    kIdMemberVirtualBack = 1046,
    kIdMemberWallBack = 1047,
    kIdMemberWallFront = 1048,
    kIdSkipBaseOuterTension = 1079,
    kIdSeismicInertia = 1080,
    kIdUpliftInFrame = 1081,
    kIdAxialInBase = 1084,
    kIdShearIncrease = 1085,
};

class CDlgJoken : public CDlgSts {
    Q_OBJECT
public:
    CDlgJoken(const ConditionRecord& condition, int wallType, QWidget* parent = nullptr);

    const ConditionRecord& Condition() const { return working; }
    CEnterNum* OffsetEntry(int id) const;

    void ReadInputs() override;

private:
    struct RadioGroup {
        QButtonGroup* buttons;
        std::int32_t ConditionRecord::*field;
    };
    struct CheckField {
        QCheckBox* box;
        std::int32_t ConditionRecord::*field;
    };
    struct OffsetField {
        CEnterNum* entry;
        double ConditionRecord::*field;
        QString shownAtStart;
    };

    QButtonGroup* AddRadioGroup(QWidget* box, std::int32_t ConditionRecord::*field,
                                std::initializer_list<std::pair<int, const char*>> buttons);
    QWidget* BuildShearGroup();
    QWidget* BuildCheckBoxes();
    void ApplyEnabling();

    ConditionRecord working;
    int wallType;
    std::vector<RadioGroup> groups;
    QButtonGroup* shearChoice = nullptr;
    std::vector<CheckField> checks;
    std::vector<OffsetField> offsets;
};

class CMainFrame;

// The "計算条件" command: the dialog on a copy of the conditions; OK takes the copy and notes any change.
void RunConditionDialog(CMainFrame& frame);

}  // namespace ambo::app
