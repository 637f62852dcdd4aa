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
#include "core/store/design_snapshot.h"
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

}  // namespace

SpecInputs SpecInputsOf(const DesignData& design)
{
    return {design.spec,        design.rebarWall,   design.rebarBaseTop, design.rebarBaseBottom,
            design.allowNormal, design.allowSeismic};
}

void StoreSpecInputs(const SpecInputs& inputs, DesignData& design)
{
    design.spec = inputs.spec;
    design.rebarWall = inputs.rebarWall;
    design.rebarBaseTop = inputs.rebarBaseTop;
    design.rebarBaseBottom = inputs.rebarBaseBottom;
    design.allowNormal = inputs.allowNormal;
    design.allowSeismic = inputs.allowSeismic;
}

FieldRef SpecCoverField(std::string_view field)
{
    if (field == "rebarWall.cover")
        return {kIdCoverWall};
    if (field == "rebarBaseTop.cover")
        return {kIdCoverBaseTop};
    if (field == "rebarBaseBottom.cover")
        return {kIdCoverBaseBottom};
    return {};
}

CDlg3::CDlg3(const SpecInputs& inputs, const DesignData& designData, QWidget* parent)
    : CDlgSts(parent), working(inputs), design(designData), conventional(IsConventional(designData)),
      uType(IsUType(designData))
{
    setWindowTitle(QStringLiteral("諸元"));
    QFont dialogFont(QStringLiteral("ＭＳ ゴシック"));
    dialogFont.setPointSize(10);
    setFont(dialogFont);
    BuildControls();
    AddButtonRow(kCmdInputShape, kCmdInputCondition);
    LoadControls();
    connect(Combo(kIdConcreteStrength), &QComboBox::currentIndexChanged, this, &CDlg3::ApplyConcreteStrength);
}

CEnterNum* CDlg3::Entry(int id) const { return qobject_cast<CEnterNum*>(FindControl(this, id)); }

CEnterCombo* CDlg3::Combo(int id) const { return qobject_cast<CEnterCombo*>(FindControl(this, id)); }

void CDlg3::BuildControls()
{
    const UnitTexts units = UnitTextsFor(conventional);
    auto entry = [](int id, QWidget* parent, int chars) {
        auto* e = new CEnterNum(parent);
        SetControlId(e, id);
        e->setAlignment(Qt::AlignRight);
        const QFontMetrics fm(e->font());
        e->setFixedWidth(fm.horizontalAdvance(QString(chars, QLatin1Char('0'))) + 14);
        return e;
    };
    auto unitLabel = [](int id, const QString& text, QWidget* parent) {
        auto* s = new CScriptStatic(text, parent);
        if (id > 0)
            SetControlId(s, id);
        return s;
    };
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
        for (int d : RebarDiameters())
            diameter->addItem(QStringLiteral("D%1").arg(d));
        diameter->SetStatusText(QStringLiteral("鉄筋径を設定します。"));
        rebarGrid->addWidget(diameter, row, 1);
        rebarGrid->addWidget(MakeLabel(QStringLiteral("ctc"), rebars), row, 2);
        auto* pitch = new CEnterCombo(rebars);
        SetControlId(pitch, rebarRows[r].pitch);
        pitch->addItems({QStringLiteral("125"), QStringLiteral("250")});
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

void CDlg3::LoadControls()
{
    const SpecRecord& s = working.spec;
    const AllowRecord& n = working.allowNormal;
    const AllowRecord& e = working.allowSeismic;
    const struct {
        int id;
        double value;
        const char* field;
    } reals[] = {
        {kIdUnitWeightConcrete, s.unitWeightConcrete, "spec.unitWeightConcrete"},
        {kIdUnitWeightSoilWet, s.unitWeightSoilWet, "spec.unitWeightSoilWet"},
        {kIdUnitWeightSoilSat, s.unitWeightSoilSat, "spec.unitWeightSoilSat"},
        {kIdUnitWeightWater, s.unitWeightWater, "spec.unitWeightWater"},
        {kIdEarthPressureAtRest, s.earthPressureAtRest, "spec.earthPressureAtRest"},
        {kIdFrictionAngle, s.frictionAngle, "spec.frictionAngle"},
        {kIdCohesion, s.cohesion, "spec.cohesion"},
        {kIdBaseFriction, s.baseFriction, "spec.baseFriction"},
        {kIdSeismicCoefAir, s.seismicCoefAir, "spec.seismicCoefAir"},
        {kIdSeismicCoefWater, s.seismicCoefWater, "spec.seismicCoefWater"},
        {kIdSlidingNormal, n.slidingSafety, "allowNormal.slidingSafety"},
        {kIdSlidingBuoyant, n.slidingSafetyBuoyant, "allowNormal.slidingSafetyBuoyant"},
        {kIdSlidingSeismic, e.slidingSafety, "allowSeismic.slidingSafety"},
        {kIdBearingNormal, n.allowBearing, "allowNormal.allowBearing"},
        {kIdBearingSeismic, e.allowBearing, "allowSeismic.allowBearing"},
        {kIdYoungModulus, s.youngModulus, "spec.youngModulus"},
        {kIdCompressionNormal, n.allowCompression, "allowNormal.allowCompression"},
        {kIdCompressionSeismic, e.allowCompression, "allowSeismic.allowCompression"},
        {kIdShearNormal, n.allowShear, "allowNormal.allowShear"},
        {kIdShearSeismic, e.allowShear, "allowSeismic.allowShear"},
        {kIdTensionNormal, n.allowTension, "allowNormal.allowTension"},
        {kIdTensionSeismic, e.allowTension, "allowSeismic.allowTension"},
    };
    for (const auto& r : reals)
        SetupEntryOf(*Entry(r.id), r.field, r.value, conventional);

    const struct {
        const RebarRecord& rebar;
        int diameter, pitch, cover;
        const char *pitchField, *coverField;
    } rebarRows[] = {
        {working.rebarWall, kIdDiameterWall, kIdPitchWall, kIdCoverWall, "rebarWall.pitch", "rebarWall.cover"},
        {working.rebarBaseTop, kIdDiameterBaseTop, kIdPitchBaseTop, kIdCoverBaseTop, "rebarBaseTop.pitch",
         "rebarBaseTop.cover"},
        {working.rebarBaseBottom, kIdDiameterBaseBottom, kIdPitchBaseBottom, kIdCoverBaseBottom,
         "rebarBaseBottom.pitch", "rebarBaseBottom.cover"},
    };
    for (const auto& r : rebarRows) {
        Combo(r.diameter)->setCurrentIndex(DiameterIndex(r.rebar.diameter));
        const EntryRange& pitch = EntryRangeOf(r.pitchField, conventional);
        const EntryRange& cover = EntryRangeOf(r.coverField, conventional);
        Combo(r.pitch)->AttachNumericEdit(r.rebar.pitch, QString::fromLatin1(pitch.format), static_cast<int>(pitch.min),
                                          static_cast<int>(pitch.max), kHelpPrefix);
        Entry(r.cover)->SetupInt(r.rebar.cover, QString::fromLatin1(cover.format), static_cast<int>(cover.min),
                                 static_cast<int>(cover.max), kHelpPrefix);
    }

    CEnterCombo* strength = Combo(kIdConcreteStrength);
    strength->clear();
    const QString strengthFormat = conventional ? QStringLiteral("%4.1lf") : QStringLiteral("%3.1lf");
    int selected = 0;
    for (const double value : ConcreteStrengths(design.condition.unitSystem)) {
        if (IsEqual(value, s.concreteStrength))
            selected = strength->count();
        strength->addItem(FormatReal(strengthFormat, value), value);
    }
    strength->setCurrentIndex(selected);

    if (uType)
        for (int id : kUTypeUnused)
            Entry(id)->EnableInput(false);
}

double CDlg3::EntryValue(int id) const { return Entry(id)->GetDoubleValue(); }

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

void CDlg3::CalculateSeismicWater()
{
    // The heights come from the shape as it stands, not from this dialog.
    const double h1 = uType ? design.uShape.backWaterFromTopSeismic : design.lShape.backWaterFromTopSeismic;
    const double h2 = uType ? design.uShape.frameBackWaterSeismic : design.lShape.backWaterSeismic;
    const double khWater = ApparentSeismicCoefficient(
        EntryValue(kIdSeismicCoefAir), EntryValue(kIdUnitWeightSoilWet), EntryValue(kIdUnitWeightSoilSat),
        EntryValue(kIdUnitWeightWater), working.spec.surchargeSeismic, h1, h2, design.condition.apparentSeismicFormula);
    Entry(kIdSeismicCoefWater)->SetValue(khWater);
}

void CDlg3::ReadInputs()
{
    SpecRecord& s = working.spec;
    AllowRecord& n = working.allowNormal;
    AllowRecord& e = working.allowSeismic;
    const struct {
        int id;
        double& field;
    } reals[] = {
        {kIdUnitWeightConcrete, s.unitWeightConcrete},
        {kIdUnitWeightSoilWet, s.unitWeightSoilWet},
        {kIdUnitWeightSoilSat, s.unitWeightSoilSat},
        {kIdUnitWeightWater, s.unitWeightWater},
        {kIdEarthPressureAtRest, s.earthPressureAtRest},
        {kIdFrictionAngle, s.frictionAngle},
        {kIdCohesion, s.cohesion},
        {kIdBaseFriction, s.baseFriction},
        {kIdSeismicCoefAir, s.seismicCoefAir},
        {kIdSeismicCoefWater, s.seismicCoefWater},
        {kIdSlidingNormal, n.slidingSafety},
        {kIdSlidingBuoyant, n.slidingSafetyBuoyant},
        {kIdSlidingSeismic, e.slidingSafety},
        {kIdBearingNormal, n.allowBearing},
        {kIdBearingSeismic, e.allowBearing},
        {kIdYoungModulus, s.youngModulus},
        {kIdCompressionNormal, n.allowCompression},
        {kIdCompressionSeismic, e.allowCompression},
        {kIdShearNormal, n.allowShear},
        {kIdShearSeismic, e.allowShear},
        {kIdTensionNormal, n.allowTension},
        {kIdTensionSeismic, e.allowTension},
    };
    for (const auto& r : reals) {
        CEnterNum* field = Entry(r.id);
        // A field that refuses input cannot hold a new value; reading its display text back would round it.
        if (field->IsInputEnabled())
            r.field = field->GetDoubleValue();
    }

    const struct {
        RebarRecord& rebar;
        int diameter, pitch, cover;
    } rebarRows[] = {
        {working.rebarWall, kIdDiameterWall, kIdPitchWall, kIdCoverWall},
        {working.rebarBaseTop, kIdDiameterBaseTop, kIdPitchBaseTop, kIdCoverBaseTop},
        {working.rebarBaseBottom, kIdDiameterBaseBottom, kIdPitchBaseBottom, kIdCoverBaseBottom},
    };
    for (const auto& r : rebarRows) {
        if (const int index = Combo(r.diameter)->currentIndex(); index >= 0)
            r.rebar.diameter = RebarDiameters()[static_cast<size_t>(index)];
        r.rebar.pitch = Combo(r.pitch)->GetIntValue();
        r.rebar.cover = Entry(r.cover)->GetIntValue();
    }

    const CEnterCombo* strength = Combo(kIdConcreteStrength);
    if (strength->currentIndex() >= 0)
        s.concreteStrength = strength->currentData().toDouble();
}

void RunSpecDialog(CMainFrame& frame)
{
    DesignData& design = TheStores().design;
    const DesignData before = design;
    CDlg3 dialog(SpecInputsOf(before), design, &frame);
    PreviewWhileOpen(frame, dialog, [&dialog](DesignData& d) { StoreSpecInputs(dialog.Inputs(), d); });
    if (dialog.exec() != QDialog::Accepted)
        return;
    StoreSpecInputs(dialog.Inputs(), design);
    if (InputsDiffer(before, design))
        MarkInputsChanged(frame.Document()->MutableState());
    FinishInputDialog(frame, dialog);
}

}  // namespace ambo::app
