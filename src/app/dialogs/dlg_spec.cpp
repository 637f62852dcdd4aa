// SPDX-License-Identifier: MIT
// The 諸元 dialog: its groups of entries, the concrete table behind σck, the underwater seismic
// coefficient, and its launcher.
#include "app/dialogs/dlg_spec.h"

#include "app/controls/enter_button.h"
#include "app/controls/enter_combo.h"
#include "app/controls/enter_num.h"
#include "app/controls/num_format.h"
#include "app/controls/script_static.h"
#include "app/controls/status_help.h"
#include "app/design_view/live_preview.h"
#include "app/shell/ambo_doc.h"
#include "app/shell/commands.h"
#include "app/shell/main_frame.h"
#include "core/calc/earth_pressure.h"
#include "core/design/concrete_table.h"
#include "core/design/design_check.h"
#include "core/numeric/numeric.h"
#include "core/store/stores.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include <array>

namespace ambo::app {

namespace {

// The stability entries a U-type design does not use.
constexpr std::array kUTypeUnused = {kIdBearingNormal, kIdBearingSeismic, kIdCohesion,      kIdBaseFriction,
                                     kIdSlidingNormal, kIdSlidingBuoyant, kIdSlidingSeismic};

// Passed with the integer entries, pitch and cover; the real entries are set up through
// SetupEntryOf without it.
const QString kHelpPrefix = QStringLiteral(" ");

struct UnitTexts {
    QString unitWeight, pressure, stress, young;
};

UnitTexts UnitTextsFor(bool conventional)
{
    if (conventional)
        return {QStringLiteral("tf/m^3"), QStringLiteral("tf/m^2"), QStringLiteral("kgf/cm^2"),
                QStringLiteral("×10^5` kgf/cm^2")};
    return {QStringLiteral("kN/m^3"), QStringLiteral("kN/m^2"), QStringLiteral("N/mm^2"),
            QStringLiteral("×10^4` N/mm^2")};
}

// A diameter that is not on the list gives index 0. The dialog then shows the first diameter, and
// ReadInputs takes that one over into the working copy.
int DiameterIndex(int diameter)
{
    const std::span<const int> diameters = RebarDiameters();
    for (size_t i = 0; i < diameters.size(); ++i)
        if (diameters[i] == diameter)
            return static_cast<int>(i);
    return 0;
}

QLabel* MakeLabel(const QString& text, QWidget* parent, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(align);
    return label;
}

// A real entry: its control, the field as the design checks name it, and where the working copy holds it.
struct RealEntry {
    // The id must belong to a CEnterNum made in BuildControls, because the loops over the table
    // use the control without testing for null.
    int id;
    const char* field;
    // A function and not a member pointer, since the value lies one level down, inside one of the
    // records of SpecInputs. It returns a reference, so the same function serves for loading and
    // for storing.
    double& (*value)(SpecInputs&);
};

// The field's name and where the working copy holds it, from one spelling.
#define AMBO_REAL(record, name) #record "." #name, [](SpecInputs & w) -> double& { return w.record.name; }

// This table drives loading, reading back and the search by field name, so a new real entry needs
// a line here as well as its control. AMBO_REAL(allowNormal, allowShear), for example, yields the
// name "allowNormal.allowShear" and access to that same member. The same member name may occur
// twice, as slidingSafety does, because the record's name tells them apart.
const RealEntry kRealEntries[] = {
    {kIdUnitWeightConcrete, AMBO_REAL(spec, unitWeightConcrete)},
    {kIdUnitWeightSoilWet, AMBO_REAL(spec, unitWeightSoilWet)},
    {kIdUnitWeightSoilSat, AMBO_REAL(spec, unitWeightSoilSat)},
    {kIdUnitWeightWater, AMBO_REAL(spec, unitWeightWater)},
    {kIdEarthPressureAtRest, AMBO_REAL(spec, earthPressureAtRest)},
    {kIdFrictionAngle, AMBO_REAL(spec, frictionAngle)},
    {kIdCohesion, AMBO_REAL(spec, cohesion)},
    {kIdBaseFriction, AMBO_REAL(spec, baseFriction)},
    {kIdSeismicCoefAir, AMBO_REAL(spec, seismicCoefAir)},
    {kIdSeismicCoefWater, AMBO_REAL(spec, seismicCoefWater)},
    {kIdSlidingNormal, AMBO_REAL(allowNormal, slidingSafety)},
    {kIdSlidingBuoyant, AMBO_REAL(allowNormal, slidingSafetyBuoyant)},
    {kIdSlidingSeismic, AMBO_REAL(allowSeismic, slidingSafety)},
    {kIdBearingNormal, AMBO_REAL(allowNormal, allowBearing)},
    {kIdBearingSeismic, AMBO_REAL(allowSeismic, allowBearing)},
    {kIdYoungModulus, AMBO_REAL(spec, youngModulus)},
    {kIdCompressionNormal, AMBO_REAL(allowNormal, allowCompression)},
    {kIdCompressionSeismic, AMBO_REAL(allowSeismic, allowCompression)},
    {kIdShearNormal, AMBO_REAL(allowNormal, allowShear)},
    {kIdShearSeismic, AMBO_REAL(allowSeismic, allowShear)},
    {kIdTensionNormal, AMBO_REAL(allowNormal, allowTension)},
    {kIdTensionSeismic, AMBO_REAL(allowSeismic, allowTension)},
};

#undef AMBO_REAL

// A reinforcement's row of controls, under the record's name in the design checks ("rebarWall").
struct RebarRow {
    const char* record;
    // Selects the record within the working copy, so that one loop can handle all three
    // reinforcements.
    RebarRecord SpecInputs::*rebar;
    int diameter, pitch, cover;
};

const RebarRow kRebarRows[] = {
    {"rebarWall", &SpecInputs::rebarWall, kIdDiameterWall, kIdPitchWall, kIdCoverWall},
    {"rebarBaseTop", &SpecInputs::rebarBaseTop, kIdDiameterBaseTop, kIdPitchBaseTop, kIdCoverBaseTop},
    {"rebarBaseBottom", &SpecInputs::rebarBaseBottom, kIdDiameterBaseBottom, kIdPitchBaseBottom, kIdCoverBaseBottom},
};

// Joins record and member into the full field name: "rebarWall" and "pitch" give
// "rebarWall.pitch". LoadControls looks up the entry ranges by it, and SpecField compares against
// it.
std::string RebarField(const RebarRow& row, const char* name) { return std::string(row.record) + "." + name; }

}  // namespace

// The values are matched to the members by position, so their order must follow the declaration of
// SpecInputs. The three reinforcement records share a type, and swapping them would still compile.
SpecInputs SpecInputsOf(const DesignData& design)
{
    return {design.spec,        design.rebarWall,   design.rebarBaseTop, design.rebarBaseBottom,
            design.allowNormal, design.allowSeismic};
}

// The counterpart of SpecInputsOf: a record added to one must be added to the other, or its edits
// would be lost on acceptance. Whole records are replaced, including members that have no control
// in this dialog.
void StoreSpecInputs(const SpecInputs& inputs, DesignData& design)
{
    design.spec = inputs.spec;
    design.rebarWall = inputs.rebarWall;
    design.rebarBaseTop = inputs.rebarBaseTop;
    design.rebarBaseBottom = inputs.rebarBaseBottom;
    design.allowNormal = inputs.allowNormal;
    design.allowSeismic = inputs.allowSeismic;
}

// Searches the real entries first and then the three controls of each reinforcement. Names must
// match in full; a name found in neither table gives an empty reference.
FieldRef SpecField(std::string_view field)
{
    for (const RealEntry& e : kRealEntries)
        if (field == e.field)
            return {e.id};
    for (const RebarRow& r : kRebarRows) {
        if (field == RebarField(r, "diameter"))
            return {r.diameter};
        if (field == RebarField(r, "pitch"))
            return {r.pitch};
        if (field == RebarField(r, "cover"))
            return {r.cover};
    }
    return {};
}

// The unit system and the wall type are taken from the design once, at construction; the controls,
// their units and their ranges are built for that state.
CDlg3::CDlg3(const SpecInputs& inputs, const DesignData& designData, QWidget* parent)
    : CDlgSts(parent), working(inputs), design(designData), conventional(IsConventional(designData)),
      uType(IsUType(designData))
{
    setWindowTitle(QStringLiteral("諸元"));
    // The font comes before the controls because the entries measure their fixed widths with the
    // font they inherit.
    QFont dialogFont(QStringLiteral("ＭＳ ゴシック"));
    dialogFont.setPointSize(10);
    setFont(dialogFont);
    BuildControls();
    AddButtonRow(kCmdInputShape, kCmdInputCondition);
    // Values are loaded before the strength signal is connected. Filling the list changes its
    // current index, and with the connection in place that would replace the stored allowable
    // stresses and Young's modulus by the table values.
    LoadControls();
    connect(Combo(kIdConcreteStrength), &QComboBox::currentIndexChanged, this, &CDlg3::ApplyConcreteStrength);
}

// Gives null when no control has the id or when it is of another class, so callers must pass the
// id of a numeric entry.
CEnterNum* CDlg3::Entry(int id) const { return qobject_cast<CEnterNum*>(FindControl(this, id)); }

CEnterCombo* CDlg3::Combo(int id) const { return qobject_cast<CEnterCombo*>(FindControl(this, id)); }

// Creates and places the controls without any design values; LoadControls has to follow, as it
// finds them again by the ids assigned here.
void CDlg3::BuildControls()
{
    const UnitTexts units = UnitTextsFor(conventional);
    // The width is given in digits plus 14 pixels of margin: 7 digits of 8 pixels each make an
    // entry 56 + 14 = 70 pixels wide.
    auto entry = [](int id, QWidget* parent, int chars) {
        auto* e = new CEnterNum(parent);
        SetControlId(e, id);
        e->setAlignment(Qt::AlignRight);
        const QFontMetrics fm(e->font());
        e->setFixedWidth(fm.horizontalAdvance(QString(chars, QLatin1Char('0'))) + 14);
        return e;
    };
    // An id of 0 leaves the label without a control identifier; this is used for symbols such as
    // σ_ck.
    auto unitLabel = [](int id, const QString& text, QWidget* parent) {
        auto* s = new CScriptStatic(text, parent);
        if (id > 0)
            SetControlId(s, id);
        return s;
    };
    // The box is not placed yet; the groups are distributed over the two columns at the end of
    // BuildControls.
    auto group = [this](const QString& title) {
        auto* box = new QGroupBox(title, Body());
        auto* grid = new QGridLayout(box);
        grid->setHorizontalSpacing(6);
        grid->setVerticalSpacing(4);
        grid->setContentsMargins(8, 6, 8, 6);
        return std::pair{box, grid};
    };

    // 単位体積重量
    auto [weights, weightGrid] = group(QStringLiteral("単位体積重量"));
    const struct {
        const char* label;
        int id, unitId;
    } weightRows[] = {
        {"鉄筋コンクリート　γc", kIdUnitWeightConcrete, kIdUnitConcrete},
        {"土　（湿潤）　　　γs", kIdUnitWeightSoilWet, kIdUnitSoilWet},
        {"土　（飽和）　　　γt", kIdUnitWeightSoilSat, kIdUnitSoilSat},
        {"水　　　　　　　　γw", kIdUnitWeightWater, kIdUnitWater},
    };
    for (int r = 0; r < 4; ++r) {
        weightGrid->addWidget(MakeLabel(QString::fromUtf8(weightRows[r].label), weights), r, 0);
        weightGrid->addWidget(entry(weightRows[r].id, weights, 7), r, 1);
        weightGrid->addWidget(unitLabel(weightRows[r].unitId, units.unitWeight, weights), r, 2);
    }
    // The empty last column takes up spare width, so that the entries stay next to their labels
    // when the group is stretched.
    weightGrid->setColumnStretch(3, 1);

    // 配筋仕様
    auto [rebars, rebarGrid] = group(QStringLiteral("配筋仕様"));
    rebarGrid->addWidget(MakeLabel(QStringLiteral("径"), rebars, Qt::AlignCenter), 0, 1);
    rebarGrid->addWidget(MakeLabel(QStringLiteral("間隔"), rebars, Qt::AlignCenter), 0, 3);
    rebarGrid->addWidget(MakeLabel(QStringLiteral("かぶり"), rebars, Qt::AlignCenter), 0, 5);
    const struct {
        const char* label;
        int diameter, pitch, cover;
    } rebarRows[] = {
        {"たて壁", kIdDiameterWall, kIdPitchWall, kIdCoverWall},
        {"底版(上面)", kIdDiameterBaseTop, kIdPitchBaseTop, kIdCoverBaseTop},
        {"底版(下面)", kIdDiameterBaseBottom, kIdPitchBaseBottom, kIdCoverBaseBottom},
    };
    for (int r = 0; r < 3; ++r) {
        const int row = r + 1;
        rebarGrid->addWidget(MakeLabel(QString::fromUtf8(rebarRows[r].label), rebars), row, 0);
        auto* diameter = new CEnterCombo(rebars);
        SetControlId(diameter, rebarRows[r].diameter);
        // The items follow the order of RebarDiameters, so the list index is also the index into
        // that table. DiameterIndex and ReadInputs both rely on this.
        for (int d : RebarDiameters())
            diameter->addItem(QStringLiteral("D%1").arg(d));
        diameter->SetStatusText(QStringLiteral("鉄筋径を設定します。"));
        rebarGrid->addWidget(diameter, row, 1);
        rebarGrid->addWidget(MakeLabel(QStringLiteral("ctc"), rebars), row, 2);
        auto* pitch = new CEnterCombo(rebars);
        SetControlId(pitch, rebarRows[r].pitch);
        // These two are ready-made choices; LoadControls attaches a numeric edit with the field's
        // own range to the same control.
        pitch->addItems({QStringLiteral("125"), QStringLiteral("250")});
        // The width is taken from the diameter list, whose items must already be in place for its
        // size hint to account for them.
        pitch->setFixedWidth(diameter->sizeHint().width() + 6);
        rebarGrid->addWidget(pitch, row, 3);
        rebarGrid->addWidget(MakeLabel(QStringLiteral("mm"), rebars), row, 4);
        rebarGrid->addWidget(entry(rebarRows[r].cover, rebars, 4), row, 5);
        rebarGrid->addWidget(MakeLabel(QStringLiteral("mm"), rebars), row, 6);
    }
    rebarGrid->setColumnStretch(7, 1);

    // 土の諸元・設計震度
    auto [soil, soilGrid] = group(QStringLiteral("土の諸元・設計震度"));
    const struct {
        const char* label;
        int id;
    } soilRows[] = {
        {"静止土圧係数", kIdEarthPressureAtRest},
        {"内部摩擦角", kIdFrictionAngle},
        {"粘着力", kIdCohesion},
        {"底版の摩擦係数", kIdBaseFriction},
        {"設計水平震度(空中)", kIdSeismicCoefAir},
        {"設計水平震度(水中)", kIdSeismicCoefWater},
    };
    // The row numbers of this table are used again below: the degree sign belongs to row 1, the
    // cohesion unit to row 2 and the calculation button to row 5. Reordering the table means
    // moving those as well.
    for (int r = 0; r < 6; ++r) {
        soilGrid->addWidget(MakeLabel(QString::fromUtf8(soilRows[r].label), soil), r, 0);
        soilGrid->addWidget(entry(soilRows[r].id, soil, 7), r, 1);
    }
    soilGrid->addWidget(MakeLabel(QStringLiteral("°"), soil), 1, 2);
    soilGrid->addWidget(unitLabel(kIdUnitCohesion, units.pressure, soil), 2, 2);
    auto* calc = new CEnterButton(QStringLiteral("← 計算"), soil);
    SetControlId(calc, kIdCalcSeismicWater);
    connect(calc, &QPushButton::clicked, this, &CDlg3::CalculateSeismicWater);
    soilGrid->addWidget(calc, 5, 2);
    soilGrid->setColumnStretch(3, 1);

    // 安定計算: the heading words of a line stand in columns, so that continuation lines name only what differs.
    auto [stability, stabilityGrid] = group(QStringLiteral("安定計算"));
    // A unit id of 0 means that the row has no unit label, as for the sliding safety factors,
    // which are plain ratios.
    const struct {
        const char* heading;
        const char* condition;
        const char* buoyancy;
        int id, unitId;
    } stabilityRows[] = {
        {"滑動", "常時", "浮力無し", kIdSlidingNormal, 0},
        {"", "", "浮力考慮", kIdSlidingBuoyant, 0},
        {"", "地震時", "", kIdSlidingSeismic, 0},
        {"許容支持力", "常時", "", kIdBearingNormal, kIdUnitBearingNormal},
        {"", "地震時", "", kIdBearingSeismic, kIdUnitBearingSeismic},
    };
    for (int r = 0; r < 5; ++r) {
        stabilityGrid->addWidget(MakeLabel(QString::fromUtf8(stabilityRows[r].heading), stability), r, 0);
        stabilityGrid->addWidget(MakeLabel(QString::fromUtf8(stabilityRows[r].condition), stability), r, 1);
        stabilityGrid->addWidget(MakeLabel(QString::fromUtf8(stabilityRows[r].buoyancy), stability), r, 2);
        stabilityGrid->addWidget(entry(stabilityRows[r].id, stability, 7), r, 3);
        if (stabilityRows[r].unitId > 0)
            stabilityGrid->addWidget(unitLabel(stabilityRows[r].unitId, units.pressure, stability), r, 4);
    }
    stabilityGrid->setColumnMinimumWidth(1, QFontMetrics(font()).horizontalAdvance(QStringLiteral("地震時　")));
    stabilityGrid->setColumnStretch(5, 1);

    // 許容応力度
    auto [allow, allowGrid] = group(QStringLiteral("許容応力度"));
    allowGrid->addWidget(MakeLabel(QStringLiteral("常時"), allow, Qt::AlignCenter), 0, 2);
    allowGrid->addWidget(MakeLabel(QStringLiteral("地震時"), allow, Qt::AlignCenter), 0, 3);
    allowGrid->addWidget(MakeLabel(QStringLiteral("コンクリートの設計基準強度"), allow), 1, 0);
    allowGrid->addWidget(unitLabel(0, QStringLiteral("σ_ck"), allow), 1, 1);
    // The list stays empty here, because the strengths on offer depend on the unit system;
    // LoadControls fills it.
    auto* strength = new CEnterCombo(allow);
    SetControlId(strength, kIdConcreteStrength);
    allowGrid->addWidget(strength, 1, 2);
    allowGrid->addWidget(unitLabel(kIdUnitStrength, units.stress, allow), 1, 3, 1, 2);
    allowGrid->addWidget(MakeLabel(QStringLiteral("コンクリートのヤング係数"), allow), 2, 0);
    allowGrid->addWidget(unitLabel(0, QStringLiteral("E_c"), allow), 2, 1);
    allowGrid->addWidget(entry(kIdYoungModulus, allow, 7), 2, 2);
    allowGrid->addWidget(unitLabel(kIdUnitYoung, units.young, allow), 2, 3, 1, 2);
    const struct {
        const char* symbol;
        int normal, seismic, unitId;
    } allowRows[] = {
        {"σ_ca", kIdCompressionNormal, kIdCompressionSeismic, kIdUnitCompression},
        {"τ_ca", kIdShearNormal, kIdShearSeismic, kIdUnitShear},
        {"σ_sa", kIdTensionNormal, kIdTensionSeismic, kIdUnitTension},
    };
    // Rows 0 to 2 hold the headings, the strength and Young's modulus, so the stresses start at
    // row 3; τ_ca, with r = 1, stands in row 4.
    for (int r = 0; r < 3; ++r) {
        const int row = r + 3;
        allowGrid->addWidget(unitLabel(0, QString::fromUtf8(allowRows[r].symbol), allow), row, 1);
        allowGrid->addWidget(entry(allowRows[r].normal, allow, 7), row, 2);
        allowGrid->addWidget(entry(allowRows[r].seismic, allow, 7), row, 3);
        allowGrid->addWidget(unitLabel(allowRows[r].unitId, units.stress, allow), row, 4);
    }
    allowGrid->setColumnStretch(5, 1);

    // The markup labels draw from their top edge: centred in their rows they stand on the line of the entries.
    for (QGroupBox* box : {weights, rebars, soil, stability, allow})
        for (CScriptStatic* label : box->findChildren<CScriptStatic*>())
            box->layout()->setAlignment(label, Qt::AlignLeft | Qt::AlignVCenter);

    auto* left = new QVBoxLayout;
    left->setSpacing(8);
    left->addWidget(weights);
    left->addWidget(rebars);
    left->addWidget(soil);
    auto* right = new QVBoxLayout;
    right->setSpacing(8);
    right->addWidget(stability);
    right->addWidget(allow);
    right->addStretch(1);
    auto* layout = new QHBoxLayout(Body());
    layout->setContentsMargins(10, 10, 10, 0);
    layout->setSpacing(10);
    layout->addLayout(left);
    layout->addLayout(right);
}

// Puts the working copy into the controls, each with the range and format of its field in the
// current unit system. It needs all controls to exist already.
void CDlg3::LoadControls()
{
    const SpecRecord& s = working.spec;
    for (const RealEntry& r : kRealEntries)
        SetupEntryOf(*Entry(r.id), r.field, r.value(working), conventional);

    for (const RebarRow& r : kRebarRows) {
        const RebarRecord& rebar = working.*(r.rebar);
        Combo(r.diameter)->setCurrentIndex(DiameterIndex(rebar.diameter));
        // Pitch and cover are whole millimetres, while the ranges hold real numbers; the limits
        // are therefore cast to int, which drops any fraction.
        const EntryRange& pitch = EntryRangeOf(RebarField(r, "pitch"), conventional);
        const EntryRange& cover = EntryRangeOf(RebarField(r, "cover"), conventional);
        Combo(r.pitch)->AttachNumericEdit(rebar.pitch, QString::fromLatin1(pitch.format), static_cast<int>(pitch.min),
                                          static_cast<int>(pitch.max), kHelpPrefix);
        Entry(r.cover)->SetupInt(rebar.cover, QString::fromLatin1(cover.format), static_cast<int>(cover.min),
                                 static_cast<int>(cover.max), kHelpPrefix);
    }

    CEnterCombo* strength = Combo(kIdConcreteStrength);
    strength->clear();
    const QString strengthFormat = conventional ? QStringLiteral("%4.1lf") : QStringLiteral("%3.1lf");
    // If the stored strength is not among those on offer, the first one stays selected.
    int selected = 0;
    for (const double value : ConcreteStrengths(design.condition.unitSystem)) {
        // The count is read before the item is added, so it is the index the item is about to get.
        // IsEqual is used because the values are real numbers.
        if (IsEqual(value, s.concreteStrength))
            selected = strength->count();
        // The value itself is attached as item data, so reading it back does not depend on the
        // rounded text.
        strength->addItem(FormatReal(strengthFormat, value), value);
    }
    strength->setCurrentIndex(selected);

    // Done after the values are loaded, so the entries still show them. ReadInputs then skips
    // these entries, and the working copy keeps their stored values unrounded.
    if (uType)
        for (int id : kUTypeUnused)
            Entry(id)->EnableInput(false);
}

double CDlg3::EntryValue(int id) const { return Entry(id)->GetDoubleValue(); }

// Replaces five entries with the table values for the chosen strength, including anything the user
// had typed there. Only the controls change; the working copy follows with the next ReadInputs.
void CDlg3::ApplyConcreteStrength()
{
    const CEnterCombo* strength = Combo(kIdConcreteStrength);
    const int unitSystem = design.condition.unitSystem;
    // Nothing selected counts as the second strength on offer.
    const double value =
        strength->currentIndex() >= 0 ? strength->currentData().toDouble() : ConcreteStrengths(unitSystem)[1];
    const ConcreteAllowables a = ConcreteAllowablesFor(value, unitSystem);
    Entry(kIdCompressionNormal)->SetValue(a.allowCompression);
    Entry(kIdCompressionSeismic)->SetValue(a.allowCompressionSeismic);
    Entry(kIdShearNormal)->SetValue(a.allowShear);
    Entry(kIdShearSeismic)->SetValue(a.allowShearSeismic);
    Entry(kIdYoungModulus)->SetValue(a.youngModulus);
}

// Works with the coefficient in air and the unit weights as they stand in the entries, even if
// they have not been read into the working copy yet. The seismic surcharge has no entry in this
// dialog and comes from the working copy.
void CDlg3::CalculateSeismicWater()
{
    // The heights come from the shape as it stands, not from this dialog.
    const double h1 = uType ? design.uShape.backWaterFromTopSeismic : design.lShape.backWaterFromTopSeismic;
    const double h2 = uType ? design.uShape.frameBackWaterSeismic : design.lShape.backWaterSeismic;
    const double khWater = ApparentSeismicCoefficient(
        EntryValue(kIdSeismicCoefAir), EntryValue(kIdUnitWeightSoilWet), EntryValue(kIdUnitWeightSoilSat),
        EntryValue(kIdUnitWeightWater), working.spec.surchargeSeismic, h1, h2, design.condition.apparentSeismicFormula);
    // The result is placed in the entry like a typed value, so the user can still change it, and
    // it is not recomputed when the values behind it change later.
    Entry(kIdSeismicCoefWater)->SetValue(khWater);
}

// Updates the working copy in place, so whatever has no control here, or nothing selected, keeps
// its earlier value.
void CDlg3::ReadInputs()
{
    for (const RealEntry& r : kRealEntries) {
        CEnterNum* field = Entry(r.id);
        // A field that refuses input cannot hold a new value; reading its display text back would round it.
        if (field->IsInputEnabled())
            r.value(working) = field->GetDoubleValue();
    }

    for (const RebarRow& r : kRebarRows) {
        RebarRecord& rebar = working.*(r.rebar);
        // The index is -1 when nothing is selected; the test keeps it from being cast to a huge
        // table index.
        if (const int index = Combo(r.diameter)->currentIndex(); index >= 0)
            rebar.diameter = RebarDiameters()[static_cast<size_t>(index)];
        rebar.pitch = Combo(r.pitch)->GetIntValue();
        rebar.cover = Entry(r.cover)->GetIntValue();
    }

    const CEnterCombo* strength = Combo(kIdConcreteStrength);
    // The strength is taken from the item data, in the unit system the list was filled for. The
    // allowable stresses are read separately from their own entries, so values adjusted by hand
    // are kept.
    if (strength->currentIndex() >= 0)
        working.spec.concreteStrength = strength->currentData().toDouble();
}

// The snapshot is taken before the dialog can show any preview, so FinishInputDialog receives the
// state from before the edit. If the dialog is not accepted, the function returns without storing
// the inputs.
void RunSpecDialog(CMainFrame& frame)
{
    DesignData& design = TheStores().design;
    DesignSnapshot before = frame.Document()->Snapshot();
    CDlg3 dialog(SpecInputsOf(design), design, &frame);
    // Uses the same store function as acceptance below, so the preview and the stored design come
    // from the inputs in the same way.
    PreviewWhileOpen(frame, dialog, [&dialog](DesignData& d) { StoreSpecInputs(dialog.Inputs(), d); });
    if (dialog.exec() != QDialog::Accepted)
        return;
    StoreSpecInputs(dialog.Inputs(), design);
    FinishInputDialog(frame, dialog, std::move(before));
}

}  // namespace ambo::app
