// SPDX-License-Identifier: MIT
// The calculation-conditions dialog, its enabling rule by wall type, and its launcher.
#include "app/dialogs/dlg_joken.h"

#include "app/controls/enter_num.h"
#include "app/controls/status_button.h"
#include "app/controls/status_help.h"
#include "app/design_view/live_preview.h"
#include "app/shell/ambo_doc.h"
#include "app/shell/commands.h"
#include "app/shell/main_frame.h"
#include "core/store/stores.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace ambo::app {

namespace {

// Position of the free-entry button in the list that BuildShearGroup() passes to AddRadioGroup(),
// counted from 0. Reordering that list without changing this value would make the wrong choice
// unlock the offset entries.
constexpr int kShearUserIndex = 2;

// The entries of the user's shear positions, with their labels and the field as the design checks name it.
struct OffsetRow {
    // One table row serves two users: BuildShearGroup() creates the controls from it, and
    // ConditionField() translates the check's field name into the entry to point at.
    int labelId, entryId, unitId;
    const char* label;
    double ConditionRecord::*field;
    const char* name;
};

const OffsetRow kOffsetRows[] = {
    {kIdOffsetWallLabel, kIdOffsetWall, kIdOffsetWallUnit, "たて壁付根から", &ConditionRecord::uShearOffsetWall,
     "condition.uShearOffsetWall"},
    {kIdOffsetBaseLabel, kIdOffsetBase, kIdOffsetBaseUnit, "底版付根から", &ConditionRecord::uShearOffsetBase,
     "condition.uShearOffsetBase"},
};

// An id of 0 means that the group box gets no control id, which suits groups that ApplyEnabling()
// never has to find.
QGroupBox* NewGroup(const char* title, int id, QWidget* parent)
{
    auto* box = new QGroupBox(QString::fromUtf8(title), parent);
    if (id != 0)
        SetControlId(box, id);
    return box;
}

QLabel* NewStatic(const char* text, int id, QWidget* parent)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    SetControlId(label, id);
    return label;
}

}  // namespace

// Maps the field name of a design issue to the control where the user can correct it. Offsets lead
// to their own entry and coded choices to a button; an unknown name gives an empty reference.
FieldRef ConditionField(std::string_view field)
{
    for (const OffsetRow& r : kOffsetRows)
        if (field == r.name)
            return {r.entryId};
    // A code that no button offers: the group's first button.
    const struct {
        const char* name;
        int firstButton;
    } choices[] = {
        {"condition.sectionMethod", kIdSectionRc},
        {"condition.apparentSeismicFormula", kIdSeismicGuide},
        {"condition.lStabilityLoadStart", kIdStabilityVirtualBack},
        {"condition.lMemberLoadStart", kIdMemberVirtualBack},
        {"condition.uShearPosition", kIdShearTwoDepths},
    };
    for (const auto& c : choices)
        if (field == c.name)
            return {c.firstButton};
    return {};
}

// The four flags are positional: load start, shear choice, shear offsets and switches. A U wall
// without free shear positions gives false, true, false, true; any other wall type gives true,
// false, false, false, whatever the second argument is.
ConditionEnabling ConditionEnablingFor(int wallType, bool userShearPosition)
{
    const bool u = wallType == static_cast<int>(WallType::U);
    return {!u, u, u && userShearPosition, u};
}

// All controls are filled from working, a copy of the given condition, and ReadInputs() writes
// them back into it. Fields without a control here, such as the unit system, therefore pass
// through unchanged.
CDlgJoken::CDlgJoken(const ConditionRecord& condition, int designWallType, QWidget* parent)
    : CDlgSts(parent), working(condition), wallType(designWallType)
{
    setWindowTitle(QStringLiteral("計算条件"));
    auto* layout = new QGridLayout(Body());
    layout->setContentsMargins(12, 12, 12, 0);
    layout->setHorizontalSpacing(10);
    layout->setVerticalSpacing(8);

    QGroupBox* section = NewGroup("断面計算", 0, Body());
    AddRadioGroup(section, &ConditionRecord::sectionMethod,
                  {{kIdSectionRc, "RC断面計算"}, {kIdSectionNomogram, "ノモグラム"}});
    layout->addWidget(section, 0, 0);

    QGroupBox* seismic = NewGroup("水中の見かけの震度", 0, Body());
    AddRadioGroup(seismic, &ConditionRecord::apparentSeismicFormula,
                  {{kIdSeismicGuide, "柔構造樋門設計の手引きの式"},
                   {kIdSeismicGeneral, "一般の見かけ震度の式\n K'=K・γt/(γt-γw)"}});
    layout->addWidget(seismic, 0, 1);

    QGroupBox* stability = NewGroup("L型安定照査の荷重載荷開始位置", kIdStabilityGroup, Body());
    AddRadioGroup(stability, &ConditionRecord::lStabilityLoadStart,
                  {{kIdStabilityVirtualBack, "仮想背面"},
                   {kIdStabilityWallBack, "竪壁背面"},
                   {kIdStabilityWallFront, "竪壁前面"}});
    layout->addWidget(stability, 1, 0);

    QGroupBox* member = NewGroup("L型部材設計の荷重載荷開始位置", kIdMemberGroup, Body());
    AddRadioGroup(
        member, &ConditionRecord::lMemberLoadStart,
        {{kIdMemberVirtualBack, "仮想背面"}, {kIdMemberWallBack, "竪壁背面"}, {kIdMemberWallFront, "竪壁前面"}});
    layout->addWidget(member, 1, 1);

    layout->addWidget(BuildShearGroup(), 2, 0, 1, 2);
    layout->addWidget(BuildCheckBoxes(), 3, 0, 1, 2);

    AddButtonRow(kCmdInputSpec, 0, kIdBackCondition);
    // Needs shearChoice, offsets and checks, so it can run only after both Build functions.
    ApplyEnabling();
    FitHelpLines();
    // The local variable layout hides the member function of that name, hence the qualified call.
    // The fixed-size constraint ties the dialog to its size hint, so the user cannot resize it.
    CDlgSts::layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// Builds one exclusive choice whose stored value is the position of the button in the list. The
// order of the captions is thus part of the data format: inserting or moving one changes what
// saved designs mean.
QButtonGroup* CDlgJoken::AddRadioGroup(QWidget* box, std::int32_t ConditionRecord::*field,
                                       std::initializer_list<std::pair<int, const char*>> buttons)
{
    auto* group = new QButtonGroup(box);
    auto* column = new QVBoxLayout(box);
    int index = 0;
    for (const auto& [id, caption] : buttons) {
        auto* radio = new CStatusButton<QRadioButton>(QString::fromUtf8(caption), id, box);
        // Explicit ids from 0 make checkedId() equal to the stored value; a stored 1 selects the
        // second button.
        group->addButton(radio, index++);
        column->addWidget(radio);
    }
    column->addStretch(1);
    // A stored value that matches no button leaves the group without a selection. checkedId() is
    // then -1, and ReadInputs() keeps the stored value until the user picks something.
    if (QAbstractButton* chosen = group->button(working.*field))
        chosen->setChecked(true);
    // Registering the group with its field is what makes ReadInputs() store the choice.
    groups.push_back({group, field});
    return group;
}

QWidget* CDlgJoken::BuildShearGroup()
{
    QGroupBox* box = NewGroup("Ｕ型のせん断照査位置", kIdShearGroup, Body());
    auto* row = new QHBoxLayout(box);
    // The radio buttons need a widget of their own, because AddRadioGroup() installs a layout on
    // the widget it receives and the group box already has one.
    auto* radios = new QWidget(box);
    // Hiding a button does not remove it from the group, so a design stored with value 3 still has
    // the corner selected and writes 3 back unless another button is chosen.
    shearChoice = AddRadioGroup(radios, &ConditionRecord::uShearPosition,
                                {{kIdShearTwoDepths, "軸線から 2×有効高 の位置"},
                                 {kIdShearHalfDepth, "付根から 部材高／2 の位置"},
                                 {kIdShearUser, "任意入力"},
                                 {kIdShearCorner, "隅角部"}});
    radios->layout()->setContentsMargins(0, 0, 0, 0);
    // The corner check is kept for old designs but offered by no visible control.
    shearChoice->button(3)->hide();
    row->addWidget(radios);

    auto* entries = new QGridLayout;
    entries->setHorizontalSpacing(6);
    int line = 0;
    for (const OffsetRow& r : kOffsetRows) {
        auto* entry = new CEnterNum(box);
        SetControlId(entry, r.entryId);
        entry->setAlignment(Qt::AlignRight);
        // Wide enough for two digits before the point and four after it in the current font, plus
        // 12 pixels for the frame and margins.
        entry->setFixedWidth(entry->fontMetrics().horizontalAdvance(QStringLiteral("00.0000")) + 12);
        SetupEntryOf(*entry, r.name, working.*(r.field), working.unitSystem == int(UnitSystem::Conventional));
        // The text is recorded after SetupEntryOf() has formatted the value, because ReadInputs()
        // compares against it to detect an edit. Recording it earlier would make every entry look
        // edited.
        offsets.push_back({entry, r.field, entry->text()});
        entries->addWidget(NewStatic(r.label, r.labelId, box), line, 0);
        entries->addWidget(entry, line, 1);
        entries->addWidget(NewStatic("m", r.unitId, box), line, 2);
        ++line;
    }
    entries->setRowStretch(line, 1);
    row->addSpacing(16);
    row->addLayout(entries);
    row->addStretch(1);
    // Connected after the stored choice has been selected, so building the group does not trigger
    // ApplyEnabling() before the check boxes exist. A change of choice emits the signal twice, for
    // the button going off and the one going on; the repeated call is harmless because it only
    // recomputes the state.
    connect(shearChoice, &QButtonGroup::idToggled, this, [this] { ApplyEnabling(); });
    return box;
}

QWidget* CDlgJoken::BuildCheckBoxes()
{
    auto* panel = new QWidget(Body());
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(4, 0, 0, 0);
    // The axial-force entry has to stay last, because the code after the loop hides whichever box
    // was added last.
    const struct {
        int id;
        const char* caption;
        std::int32_t ConditionRecord::*field;
    } boxes[] = {
        {kIdSkipBaseOuterTension, "Ｕ型翼壁の底版中央が外側引張の時は照査しない",
         &ConditionRecord::uSkipBaseOuterTension},
        {kIdSeismicInertia, "Ｕ型翼壁の側壁と底版の地震慣性力を考慮する", &ConditionRecord::uSeismicInertia},
        {kIdUpliftInFrame, "Ｕ型翼壁のﾌﾚｰﾑ底版反力に揚圧力を考慮する", &ConditionRecord::uUpliftInFrame},
        {kIdShearIncrease, "Ｕ型翼壁の許容せん断応力度を割増しする", &ConditionRecord::uShearIncrease},
        {kIdAxialInBase, "Ｕ型翼壁の底版応力照査で軸力を考慮する", &ConditionRecord::uAxialInBase},
    };
    for (const auto& b : boxes) {
        auto* check = new CStatusButton<QCheckBox>(QString::fromUtf8(b.caption), b.id, panel);
        // Any nonzero value shows as ticked, while ReadInputs() writes only 1 or 0, so a stored 2
        // would come back as 1.
        check->setChecked(working.*(b.field) != 0);
        column->addWidget(check);
        checks.push_back({check, b.field});
    }
    // The axial force in the bottom slab is kept for old designs but offered by no visible control.
    checks.back().box->hide();
    return panel;
}

// Returns null when the id belongs to neither offset entry.
CEnterNum* CDlgJoken::OffsetEntry(int id) const
{
    for (const OffsetField& o : offsets)
        if (ControlId(o.entry) == id)
            return o.entry;
    return nullptr;
}

// Recomputes every control from the wall type and the shear choice instead of tracking changes, so
// it can be called at any time once the dialog is built.
void CDlgJoken::ApplyEnabling()
{
    // With no button selected checkedId() is -1, which counts as not choosing free entry.
    const ConditionEnabling e = ConditionEnablingFor(wallType, shearChoice->checkedId() == kShearUserIndex);
    const auto enable = [this](std::initializer_list<int> ids, bool on) {
        for (int id : ids)
            if (QWidget* w = FindControl(this, id))
                w->setEnabled(on);
    };
    enable({kIdStabilityGroup, kIdStabilityVirtualBack, kIdStabilityWallBack, kIdStabilityWallFront, kIdMemberGroup,
            kIdMemberVirtualBack, kIdMemberWallBack, kIdMemberWallFront},
           e.lLoadStart);
    enable({kIdShearGroup, kIdShearTwoDepths, kIdShearHalfDepth, kIdShearUser, kIdShearCorner}, e.uShearChoice);
    enable({kIdOffsetWallLabel, kIdOffsetBaseLabel, kIdOffsetWallUnit, kIdOffsetBaseUnit}, e.uShearOffsets);
    for (const OffsetField& o : offsets)
        o.entry->EnableInput(e.uShearOffsets);
    for (const CheckField& c : checks)
        c.box->setEnabled(e.uSwitches);
}

// Reads disabled controls as well. They still show what was stored, so conditions of the other
// wall type survive a round through the dialog.
void CDlgJoken::ReadInputs()
{
    for (const RadioGroup& g : groups)
        if (const int index = g.buttons->checkedId(); index >= 0)
            working.*(g.field) = index;
    for (const CheckField& c : checks)
        working.*(c.field) = c.box->isChecked() ? 1 : 0;
    // An untouched entry keeps the stored value, which may carry more decimals than the field shows.
    for (const OffsetField& o : offsets)
        if (o.entry->text() != o.shownAtStart)
            working.*(o.field) = o.entry->GetDoubleValue();
}

void RunConditionDialog(CMainFrame& frame)
{
    // Must be taken before the store is written. The reference was points into this snapshot, so
    // it may not be used after the move at the end.
    DesignSnapshot before = frame.Document()->Snapshot();
    const DesignData& was = before.stores.design;
    CDlgJoken dialog(was.condition, was.general.wallType, &frame);
    // The callback puts the dialog's condition into whichever design it is handed. It holds the
    // dialog by reference and is therefore valid only while this function runs.
    PreviewWhileOpen(frame, dialog, [&dialog](DesignData& d) { d.condition = dialog.Condition(); });
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Only the condition record is replaced, and only after acceptance; the rest of the design
    // stays as it is.
    TheStores().design.condition = dialog.Condition();
    FinishInputDialog(frame, dialog, std::move(before));
}

}  // namespace ambo::app
