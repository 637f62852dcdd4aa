// SPDX-License-Identifier: MIT
// The 諸元 dialog: values in and out, the concrete table, the underwater seismic coefficient, the
// U-type entries that refuse input, formats per unit system, navigation, and its launcher.
#include "app/controls/enter_button.h"
#include "app/controls/enter_combo.h"
#include "app/controls/enter_num.h"
#include "app/controls/script_static.h"
#include "app/controls/status_help.h"
#include "app/controls/string_lookup.h"
#include "app/controls/timer_status.h"
#include "app/dialogs/dlg_spec.h"
#include "app/shell/commands.h"
#include "core/design/design_defaults.h"
#include "core/messages/messages.h"
#include "core/store/stores.h"
#include "core/units/unit_system.h"
#include "test_frame.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace ambo;
using namespace ambo::app;

namespace {

// A new design in the given unit system and wall type, with back water heights that differ between the
// L-type and the U-type record.
DesignData Design(bool conventional = false, bool uType = false)
{
    // The order matters: the defaults come first, then the unit system, then
    // ApplyUnitDefaultValues, which takes nothing but the record and so has to find the unit
    // system already set in it.
    DesignData d;
    ResetDesignDefaults(d);
    if (conventional) {
        d.condition.unitSystem = static_cast<int>(UnitSystem::Conventional);
        ApplyUnitDefaultValues(d);
    }
    // Wall type 1 is the U-type and 0 the L-type. Both sets of heights are filled in whatever the
    // type, so a calculation that reads the wrong record gives a different number instead of a
    // zero: 0.38 from the L-type heights against 0.46 from the U-type ones in
    // seismicCoefficientUnderWater.
    d.general.wallType = uType ? 1 : 0;
    d.lShape.backWaterFromTopSeismic = 2.0;
    d.lShape.backWaterSeismic = 1.5;
    d.uShape.backWaterFromTopSeismic = 1.2;
    d.uShape.frameBackWaterSeismic = 3.0;
    return d;
}

// Replaces the text of a field as a user does: select it all, type.
void Type(QLineEdit* field, const QString& text)
{
    // With the whole text selected, the first key replaces the old value. Without selectAll the
    // keys would be added to the formatted text already there, and the digit limits of the field
    // could refuse them.
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
}

// Joins the entries with commas, so a single comparison checks their texts, their order and their
// number.
QString ComboItems(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items.join(QLatin1Char(','));
}

// A main frame over the process-wide stores with the 諸元 command installed.
struct Shell : test::TestFrame {
    // How often each neighbour dialog was asked for. Back should raise the shape count and Next
    // the condition count.
    int conditionDialogRuns = 0;
    int shapeDialogRuns = 0;
    Shell()
    {
        // Only the dialog under test gets its real launcher. The two neighbour commands are merely
        // counted, so navigation can be checked without driving a second dialog.
        frame->SetDialogLauncher(kCmdInputSpec, RunSpecDialog);
        CountRuns(kCmdInputCondition, conditionDialogRuns);
        CountRuns(kCmdInputShape, shapeDialogRuns);
    }
    // Runs the command; act works in the open dialog and closes it.
    void Run(const std::function<void(CDlg3&)>& act) { QVERIFY(test::RunDialogCommand(*frame, kCmdInputSpec, act)); }
};

}  // namespace

// The tests work at two levels. Most build CDlg3 directly on a local DesignData and read the
// outcome from Inputs(), so they never touch the stores. The launcher tests run the menu command
// through Shell and look at TheStores() and the document flags instead, which covers the step that
// copies accepted inputs back. A new field needs a check at the first level, and one at the second
// if it must mark the document as changed.
class DlgSpecTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void opensWithTheRecordValues();
    void concreteTableFollowsTheStrength();
    void seismicCoefficientUnderWater();
    void diameterOutsideTheListBecomesD13();
    void uTypeEntriesRefuseInputButKeepTheirValues();
    void formatsAndRangesFollowTheUnitSystem();
    void typedPitchAndCoverAreIntegers();
    void navigationSavesAndChoosesTheNextDialog();
    void helpLines();
    void launcherNotesChanges();
    void launcherCancelChangesNothing();
    void launcherNavigationSavesAndOpensTheNeighbour();
};

void DlgSpecTest::initTestCase()
{
    // Qt Test calls initTestCase once before the first test, so the lookup is in place before any
    // dialog is built.
    SetStringTableLookup([](int id) { return QString::fromStdString(ambo::StringTableEntry(id)); });
}

void DlgSpecTest::opensWithTheRecordValues()
{
    DesignData d = Design();
    d.spec.frictionAngle = 35;
    d.spec.seismicCoefWater = 0.25;
    d.allowNormal.allowCompression = 8.5;  // not the table's value for 24: opening must not apply the table
    // The members are diameter, pitch and cover, in that order. The wall bars keep their defaults
    // of D16 and 250, so a mix-up between the wall and the base bottom row would show.
    d.rebarBaseBottom = {29, 200, 95};
    CDlg3 dialog(SpecInputsOf(d), d);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("諸元"));
    // The texts also fix the number of decimals for each field: 24.5 must appear as "24.50", while
    // the angle 35 has none.
    const struct {
        int id;
        const char* text;
    } cases[] = {
        {kIdUnitWeightConcrete, "24.50"},
        {kIdUnitWeightSoilWet, "18.60"},
        {kIdUnitWeightSoilSat, "19.60"},
        {kIdUnitWeightWater, "9.80"},
        {kIdEarthPressureAtRest, "0.50"},
        {kIdFrictionAngle, "35"},
        {kIdCohesion, "0.00"},
        {kIdBaseFriction, "0.60"},
        {kIdSeismicCoefAir, "0.20"},
        {kIdSeismicCoefWater, "0.25"},
        {kIdSlidingNormal, "1.5"},
        {kIdSlidingBuoyant, "1.2"},
        {kIdSlidingSeismic, "1.2"},
        {kIdBearingNormal, "300.0"},
        {kIdBearingSeismic, "450.0"},
        {kIdYoungModulus, "2.50"},
        {kIdCompressionNormal, "8.5"},
        {kIdCompressionSeismic, "12.0"},
        {kIdShearNormal, "0.39"},
        {kIdShearSeismic, "0.58"},
        {kIdTensionNormal, "160.0"},
        {kIdTensionSeismic, "300.0"},
        {kIdCoverWall, "120"},
        {kIdCoverBaseTop, "120"},
        {kIdCoverBaseBottom, "95"},
    };
    for (const auto& c : cases)
        QCOMPARE(dialog.Entry(c.id)->text(), QString::fromUtf8(c.text));
    QCOMPARE(dialog.Combo(kIdDiameterWall)->currentText(), QStringLiteral("D16"));
    QCOMPARE(dialog.Combo(kIdDiameterBaseBottom)->currentText(), QStringLiteral("D29"));
    QCOMPARE(dialog.Combo(kIdPitchWall)->currentText(), QStringLiteral("250"));
    // 200 is not in the pitch list of 125 and 250, yet it is shown and saved unchanged, because
    // the pitch combo accepts free numbers. The diameter and strength combos behave differently:
    // there a value outside the list falls back to the first entry.
    QCOMPARE(dialog.Combo(kIdPitchBaseBottom)->currentText(), QStringLiteral("200"));
    QCOMPARE(dialog.Combo(kIdConcreteStrength)->currentText(), QStringLiteral("24.0"));
    // Other tests choose diameters by position in this list, where index 3 is D22 and index 4 is
    // D25. A change to the list shifts those expectations too.
    QCOMPARE(ComboItems(dialog.Combo(kIdDiameterWall)), QStringLiteral("D13,D16,D19,D22,D25,D29,D32"));
    QCOMPARE(ComboItems(dialog.Combo(kIdPitchWall)), QStringLiteral("125,250"));

    // OK without a change gives the records back as they came.
    dialog.Button(kIdOk)->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const SpecInputs& out = dialog.Inputs();
    QCOMPARE(out.spec.frictionAngle, 35.0);
    QCOMPARE(out.spec.unitWeightConcrete, 24.5);
    QCOMPARE(out.allowNormal.allowCompression, 8.5);
    QCOMPARE(out.spec.concreteStrength, 24.0);
    QCOMPARE(out.rebarBaseBottom.diameter, 29);
    QCOMPARE(out.rebarBaseBottom.pitch, 200);
    QCOMPARE(out.rebarBaseBottom.cover, 95);
}

void DlgSpecTest::concreteTableFollowsTheStrength()
{
    // Each row selects a strength by its index and gives the texts the table must then fill in.
    // The seismic values are 1.5 times the normal ones, for example 9.0 and 13.5, or 0.42 and
    // 0.63. Stresses in conventional units have ten times the SI figure, but the Young's modulus
    // keeps the same digits, since its unit label carries the power of ten.
    const struct {
        bool conventional;
        int index;
        const char* list;
        const char* compression;
        const char* compressionSeismic;
        const char* shear;
        const char* shearSeismic;
        const char* young;
        double strength;
    } cases[] = {
        {false, 2, "21.0,24.0,27.0,30.0", "9.0", "13.5", "0.42", "0.63", "2.65", 27},
        {false, 0, "21.0,24.0,27.0,30.0", "7.0", "10.5", "0.36", "0.54", "2.35", 21},
        {true, 2, "210.0,240.0,270.0,300.0", "90.0", "135.0", "4.20", "6.30", "2.65", 270},
        {true, 3, "210.0,240.0,270.0,300.0", "100.0", "150.0", "4.50", "6.75", "2.80", 300},
    };
    for (const auto& c : cases) {
        const DesignData d = Design(c.conventional);
        CDlg3 dialog(SpecInputsOf(d), d);
        CEnterCombo* strength = dialog.Combo(kIdConcreteStrength);
        QCOMPARE(ComboItems(strength), QString::fromUtf8(c.list));
        // Steel tension and bearing do not depend on the concrete, so their texts are noted before
        // the selection and must be the same after it.
        const QString tension = dialog.Entry(kIdTensionNormal)->text();
        const QString bearing = dialog.Entry(kIdBearingNormal)->text();
        // An SI dialog opens at 24.0, which is index 1. Qt reports an index change only when the
        // index really differs, so a row that picked the current entry would not exercise the
        // table.
        strength->setCurrentIndex(c.index);
        QCOMPARE(dialog.Entry(kIdCompressionNormal)->text(), QString::fromUtf8(c.compression));
        QCOMPARE(dialog.Entry(kIdCompressionSeismic)->text(), QString::fromUtf8(c.compressionSeismic));
        QCOMPARE(dialog.Entry(kIdShearNormal)->text(), QString::fromUtf8(c.shear));
        QCOMPARE(dialog.Entry(kIdShearSeismic)->text(), QString::fromUtf8(c.shearSeismic));
        QCOMPARE(dialog.Entry(kIdYoungModulus)->text(), QString::fromUtf8(c.young));
        QCOMPARE(dialog.Entry(kIdTensionNormal)->text(), tension);
        QCOMPARE(dialog.Entry(kIdBearingNormal)->text(), bearing);
        dialog.Button(kIdOk)->click();
        QCOMPARE(dialog.Inputs().spec.concreteStrength, c.strength);
        QCOMPARE(dialog.Inputs().allowSeismic.allowShear, QString::fromUtf8(c.shearSeismic).toDouble());
        QCOMPARE(dialog.Inputs().allowNormal.allowTension, d.allowNormal.allowTension);
    }

    // A strength that is not in the list opens as the first entry and is saved as such.
    DesignData d = Design();
    d.spec.concreteStrength = 25;
    CDlg3 dialog(SpecInputsOf(d), d);
    QCOMPARE(dialog.Combo(kIdConcreteStrength)->currentText(), QStringLiteral("21.0"));
    // The fallback to 21.0 on opening does not apply the table: compression stays at the stored
    // 8.0, whereas choosing 21.0 by hand would set 7.0.
    QCOMPARE(dialog.Entry(kIdCompressionNormal)->text(), QStringLiteral("8.0"));
    dialog.Button(kIdOk)->click();
    QCOMPARE(dialog.Inputs().spec.concreteStrength, 21.0);
}

void DlgSpecTest::seismicCoefficientUnderWater()
{
    // The general formula gives 19.6 / (19.6 - 9.8) · 0.3 = 0.60. With a water weight of 19.6 the
    // divisor becomes zero, and the expected answer is 0.00, not an infinite value. In the
    // design-guide formula a back water height of 0 removes the only term that differs between
    // numerator and denominator, so the coefficient in air comes back as 0.30.
    const struct {
        const char* name;
        bool conventional, uType;
        int formula;
        const char* kh;
        const char* gammaW;  // typed over the default when set
        double backWaterSeismic;
        const char* expected;
    } cases[] = {
        // (3.43 + 18.6·2.0 + 19.6·1.5) / (3.43 + 18.6·2.0 + 9.8·1.5) · 0.3 = 0.3797
        {"L-type, design-guide formula", false, false, 0, "0.3", nullptr, 1.5, "0.38"},
        // the U-type heights 1.2 and 3.0: 0.4599
        {"U-type, design-guide formula", false, true, 0, "0.3", nullptr, 1.5, "0.46"},
        {"U-type, conventional units", true, true, 0, "0.3", nullptr, 1.5, "0.47"},
        {"general formula", false, false, 1, "0.3", nullptr, 1.5, "0.60"},
        {"general formula, γt = γw", false, false, 1, "0.3", "19.6", 1.5, "0.00"},
        {"design-guide formula, no back water", false, false, 0, "0.3", nullptr, 0, "0.30"},
    };
    for (const auto& c : cases) {
        DesignData d = Design(c.conventional, c.uType);
        d.condition.apparentSeismicFormula = c.formula;
        // This affects only the L-type rows. The U-type rows calculate from the 1.2 and 3.0 set in
        // Design, whatever this column says.
        d.lShape.backWaterSeismic = c.backWaterSeismic;
        CDlg3 dialog(SpecInputsOf(d), d);
        dialog.show();
        // The coefficient is typed and not put in the record, so the button has to work from what
        // the fields show at that moment. The same goes for the water weight below.
        Type(dialog.Entry(kIdSeismicCoefAir), QString::fromUtf8(c.kh));
        if (c.gammaW)
            Type(dialog.Entry(kIdUnitWeightWater), QString::fromUtf8(c.gammaW));
        auto* calc = qobject_cast<CEnterButton*>(FindControl(&dialog, kIdCalcSeismicWater));
        QVERIFY(calc);
        QCOMPARE(calc->text(), QStringLiteral("← 計算"));
        QVERIFY2(calc->isEnabled(), c.name);
        calc->click();
        // QVERIFY2 is used so that a failure names the row and the text found, which a plain
        // comparison inside a loop would not tell.
        QVERIFY2(dialog.Entry(kIdSeismicCoefWater)->text() == QString::fromUtf8(c.expected),
                 qPrintable(QStringLiteral("%1: %2").arg(QString::fromUtf8(c.name),
                                                         dialog.Entry(kIdSeismicCoefWater)->text())));
        dialog.Button(kIdOk)->click();
        // The saved value is the rounded one from the field, 0.38, and not the unrounded 0.3797 of
        // the calculation.
        QCOMPARE(dialog.Inputs().spec.seismicCoefWater, QString::fromUtf8(c.expected).toDouble());
    }
}

void DlgSpecTest::diameterOutsideTheListBecomesD13()
{
    DesignData d = Design();
    // 20 is not a listed diameter, while 32 is the last entry of the list. The pair shows that the
    // fallback applies to unknown values only and does not cut off the end of the list.
    d.rebarWall.diameter = 20;
    d.rebarBaseTop.diameter = 32;
    CDlg3 dialog(SpecInputsOf(d), d);
    QCOMPARE(dialog.Combo(kIdDiameterWall)->currentText(), QStringLiteral("D13"));
    QCOMPARE(dialog.Combo(kIdDiameterBaseTop)->currentText(), QStringLiteral("D32"));
    dialog.Combo(kIdDiameterBaseBottom)->setCurrentIndex(3);
    dialog.Button(kIdOk)->click();
    // The fallback is not just a matter of display: pressing OK writes 13 over the 20 in the
    // record, even though the user never touched that combo.
    QCOMPARE(dialog.Inputs().rebarWall.diameter, 13);
    QCOMPARE(dialog.Inputs().rebarBaseTop.diameter, 32);
    QCOMPARE(dialog.Inputs().rebarBaseBottom.diameter, 22);
}

void DlgSpecTest::uTypeEntriesRefuseInputButKeepTheirValues()
{
    // The entries for bearing, sliding, cohesion and base friction, which are open for the L-type
    // and closed for the U-type.
    const int refused[] = {kIdBearingNormal, kIdBearingSeismic, kIdCohesion,      kIdBaseFriction,
                           kIdSlidingNormal, kIdSlidingBuoyant, kIdSlidingSeismic};
    // The L-type pass is the control: the same keys must get through there, otherwise the U-type
    // checks would also pass with a Type helper that did nothing.
    for (const bool uType : {false, true}) {
        DesignData d = Design(false, uType);
        d.allowNormal.allowBearing = 300.25;  // more decimals than the field shows
        d.spec.cohesion = 12;
        CDlg3 dialog(SpecInputsOf(d), d);
        dialog.show();
        for (int id : refused) {
            CEnterNum* field = dialog.Entry(id);
            QCOMPARE(field->IsInputEnabled(), !uType);
            // Disabled: greyed and out of the tab order.
            QCOMPARE(field->isEnabled(), !uType);
        }
        QVERIFY(dialog.Entry(kIdUnitWeightConcrete)->IsInputEnabled());
        // For the U-type these keys go to a disabled field and must leave no trace, neither in the
        // text nor in the saved record.
        Type(dialog.Entry(kIdCohesion), QStringLiteral("5"));
        Type(dialog.Entry(kIdSlidingNormal), QStringLiteral("2"));
        dialog.Button(kIdOk)->click();
        const SpecInputs& out = dialog.Inputs();
        if (uType) {
            QCOMPARE(dialog.Entry(kIdCohesion)->text(), QStringLiteral("12.00"));
            QCOMPARE(out.spec.cohesion, 12.0);
            QCOMPARE(out.allowNormal.slidingSafety, 1.5);
            // The field shows one decimal, so reading its text back on OK would lose part of
            // 300.25. A refused entry has to keep the stored number itself.
            QCOMPARE(out.allowNormal.allowBearing, 300.25);
            QCOMPARE(out.allowSeismic.allowBearing, 450.0);
            QCOMPARE(out.spec.baseFriction, 0.6);
        } else {
            QCOMPARE(out.spec.cohesion, 5.0);
            QCOMPARE(out.allowNormal.slidingSafety, 2.0);
        }
    }
}

void DlgSpecTest::formatsAndRangesFollowTheUnitSystem()
{
    // The last two columns show how keys are refused one at a time. With the range up to 999.99,
    // typing 1234.567 takes 1, 2, 3, refuses 4, takes the point, 5 and 6, and refuses 7, leaving
    // 123.56. With 99.999 the same keys leave 12.567. A value such as 12 stays as typed, without
    // added zeros, while the field is being edited. The help texts are padded with blanks, and
    // those count in the comparison.
    const struct {
        bool conventional;
        int id;
        const char* text;
        const char* help;
        const char* typed;
        const char* shown;
    } cases[] = {
        {false, kIdUnitWeightConcrete, "24.50", "   0.00～999.99の範囲で入力してください。", "1234.567", "123.56"},
        {true, kIdUnitWeightConcrete, "2.500", "  0.000～99.999の範囲で入力してください。", "1234.567", "12.567"},
        {false, kIdBearingNormal, "300.0", "    0.0～9999.9の範囲で入力してください。", "12345.67", "1234.6"},
        {true, kIdBearingNormal, "30.0", "   0.0～999.9の範囲で入力してください。", "12345.67", "123.6"},
        {false, kIdCohesion, "0.00", "   0.00～999.99の範囲で入力してください。", "12", "12"},
        {true, kIdCohesion, "0.000", "  0.000～99.999の範囲で入力してください。", "12", "12"},
        {false, kIdFrictionAngle, "30", "  0～99の範囲で入力してください。", "123", "12"},
        {false, kIdYoungModulus, "2.50", "   0.10～  9.99の範囲で入力してください。", "2.5", "2.5"},
        {false, kIdSlidingNormal, "1.5", " 0.0～9.9の範囲で入力してください。", "12.34", "1.3"},
        {true, kIdShearNormal, "3.90", "  0.00～99.99の範囲で入力してください。", "4.2", "4.2"},
        {false, kIdCoverWall, "120", "   0～999の範囲で入力してください。", "1234", "123"},
    };
    for (const auto& c : cases) {
        const DesignData d = Design(c.conventional);
        CDlg3 dialog(SpecInputsOf(d), d);
        dialog.show();
        CEnterNum* field = dialog.Entry(c.id);
        const QString label = QStringLiteral("%1 %2").arg(c.id).arg(c.conventional);
        // The formatted text must be checked before typing, because Type replaces it.
        QVERIFY2(field->text() == QString::fromUtf8(c.text), qPrintable(label + QStringLiteral(": ") + field->text()));
        QVERIFY2(field->GetStatusText() == QString::fromUtf8(c.help), qPrintable(label));
        Type(field, QString::fromUtf8(c.typed));
        QVERIFY2(field->text() == QString::fromUtf8(c.shown), qPrintable(label + QStringLiteral(": ") + field->text()));
    }

    // The strings are the raw label texts, including the ^ and ` marks, as LabelText returns them.
    // The power of ten in the Young's modulus label differs between the systems, which is why the
    // number beside it can stay the same.
    const struct {
        int id;
        const char* si;
        const char* conventional;
    } units[] = {
        {kIdUnitConcrete, "kN/m^3", "tf/m^3"},       {kIdUnitSoilWet, "kN/m^3", "tf/m^3"},
        {kIdUnitSoilSat, "kN/m^3", "tf/m^3"},        {kIdUnitWater, "kN/m^3", "tf/m^3"},
        {kIdUnitCohesion, "kN/m^2", "tf/m^2"},       {kIdUnitBearingNormal, "kN/m^2", "tf/m^2"},
        {kIdUnitBearingSeismic, "kN/m^2", "tf/m^2"}, {kIdUnitStrength, "N/mm^2", "kgf/cm^2"},
        {kIdUnitCompression, "N/mm^2", "kgf/cm^2"},  {kIdUnitShear, "N/mm^2", "kgf/cm^2"},
        {kIdUnitTension, "N/mm^2", "kgf/cm^2"},      {kIdUnitYoung, "×10^4` N/mm^2", "×10^5` kgf/cm^2"},
    };
    for (const bool conventional : {false, true}) {
        const DesignData d = Design(conventional);
        CDlg3 dialog(SpecInputsOf(d), d);
        for (const auto& u : units) {
            auto* label = qobject_cast<CScriptStatic*>(FindControl(&dialog, u.id));
            QVERIFY(label);
            QCOMPARE(label->LabelText(), QString::fromUtf8(conventional ? u.conventional : u.si));
        }
    }
}

void DlgSpecTest::typedPitchAndCoverAreIntegers()
{
    const DesignData d = Design();
    CDlg3 dialog(SpecInputsOf(d), d);
    dialog.show();
    CEnterCombo* pitch = dialog.Combo(kIdPitchWall);
    // Checked first, since typing into a null edit would crash the test instead of failing it.
    QVERIFY(pitch->NumericEdit());
    // The letter and the decimal point are refused and the digits kept, so 2a0.5 becomes 205. That
    // is not a list entry, and it must still be saved as the pitch.
    Type(pitch->NumericEdit(), QStringLiteral("2a0.5"));
    QCOMPARE(pitch->currentText(), QStringLiteral("205"));
    dialog.Combo(kIdPitchBaseTop)->setCurrentIndex(0);
    Type(dialog.Entry(kIdCoverBaseBottom), QStringLiteral("75"));
    dialog.Button(kIdOk)->click();
    QCOMPARE(dialog.Inputs().rebarWall.pitch, 205);
    QCOMPARE(dialog.Inputs().rebarBaseTop.pitch, 125);
    // This pitch was left alone, so the default 250 must survive although the cover in the same
    // record was changed.
    QCOMPARE(dialog.Inputs().rebarBaseBottom.pitch, 250);
    QCOMPARE(dialog.Inputs().rebarBaseBottom.cover, 75);
}

void DlgSpecTest::navigationSavesAndChoosesTheNextDialog()
{
    // Back and Next accept the dialog just as OK does and differ only in NextCommand, where -1
    // means that no dialog follows.
    const struct {
        int button;
        int next;
    } cases[] = {{kIdBack, kCmdInputShape}, {kIdNext, kCmdInputCondition}, {kIdOk, -1}};
    for (const auto& c : cases) {
        const DesignData d = Design();
        CDlg3 dialog(SpecInputsOf(d), d);
        dialog.show();
        Type(dialog.Entry(kIdUnitWeightConcrete), QStringLiteral("23"));
        // click() does not move the keyboard focus, so the value is saved while its field is still
        // being edited. Saving must therefore take in the typed 23 without waiting for the field
        // to lose focus.
        dialog.Button(c.button)->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.NextCommand(), c.next);
        QCOMPARE(dialog.Inputs().spec.unitWeightConcrete, 23.0);
    }
    const DesignData d = Design();
    CDlg3 dialog(SpecInputsOf(d), d);
    QCOMPARE(dialog.Button(kIdBack)->text(), QStringLiteral("前(&B)"));
    QCOMPARE(dialog.Button(kIdNext)->text(), QStringLiteral("次(&N)"));
    QVERIFY(dialog.Button(kIdBack)->isEnabled());
}

void DlgSpecTest::helpLines()
{
    const DesignData d = Design();
    CDlg3 dialog(SpecInputsOf(d), d);
    const struct {
        int id;
        const char* text;
    } cases[] = {
        {kIdCalcSeismicWater, "設計水平震度（水中）を自動算出します。"},
        {kIdConcreteStrength, "コンクリートの設計基準強度を設定します。"},
        {kIdDiameterWall, "鉄筋径を設定します。"},
        {kIdPitchBaseBottom, "   0～999の範囲で入力してください。"},
        {kIdSeismicCoefWater, "  0.00～99.99の範囲で入力してください。"},
    };
    for (const auto& c : cases) {
        QWidget* control = FindControl(&dialog, c.id);
        QVERIFY(control);
        // In an editable combo the focus sits in the inner line edit, so the help line is looked
        // up for that widget. This is how the pitch combo comes to show a number range, while the
        // diameter and strength combos show a sentence of their own.
        if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
            control = combo->lineEdit();
        QCOMPARE(HelpLineFor(control), QString::fromUtf8(c.text));
    }
}

void DlgSpecTest::launcherNotesChanges()
{
    Shell s;
    // Starts from a calculated state, so that keeping the flag and clearing it can be told apart.
    s.doc.MutableState().calculated = 1;
    // OK without an edit must count as no change: the document stays unmodified and its results
    // stay valid.
    s.Run([](CDlg3& dialog) { dialog.Button(kIdOk)->click(); });
    QVERIFY(!s.doc.IsModified());
    QVERIFY(s.doc.IsCalculated());
    QCOMPARE(s.conditionDialogRuns, 0);

    s.Run([](CDlg3& dialog) {
        Type(dialog.Entry(kIdTensionSeismic), QStringLiteral("280"));
        dialog.Combo(kIdDiameterBaseTop)->setCurrentIndex(4);
        dialog.Button(kIdOk)->click();
    });
    // A real change does two things: it marks the document as modified and makes the results out
    // of date, which the status pane shows as well.
    QVERIFY(s.doc.IsModified());
    QVERIFY(!s.doc.IsCalculated());
    QCOMPARE(TheStores().design.allowSeismic.allowTension, 280.0);
    QCOMPARE(TheStores().design.rebarBaseTop.diameter, 25);
    QCOMPARE(TheStores().design.rebarWall.diameter, 16);
    QCOMPARE(s.frame->CalcPaneText(), QStringLiteral("未計算"));
}

void DlgSpecTest::launcherCancelChangesNothing()
{
    Shell s;
    s.doc.MutableState().calculated = 1;
    // A copy, not a reference, since a reference would follow the store and the comparison below
    // could never fail.
    const DesignData before = TheStores().design;
    s.Run([](CDlg3& dialog) {
        Type(dialog.Entry(kIdUnitWeightConcrete), QStringLiteral("30"));
        // Index 3 also makes the table refill the stress fields in the open dialog. The check that
        // compression is still 8.0 in the store shows that such derived values are dropped along
        // with the typed ones.
        dialog.Combo(kIdConcreteStrength)->setCurrentIndex(3);
        dialog.Button(kIdCancel)->click();
    });
    QVERIFY(!s.doc.IsModified());
    QVERIFY(s.doc.IsCalculated());
    QCOMPARE(TheStores().design.spec.unitWeightConcrete, before.spec.unitWeightConcrete);
    QCOMPARE(TheStores().design.spec.concreteStrength, 24.0);
    QCOMPARE(TheStores().design.allowNormal.allowCompression, 8.0);
}

void DlgSpecTest::launcherNavigationSavesAndOpensTheNeighbour()
{
    for (const bool back : {true, false}) {
        // A new Shell for each direction starts both run counts at zero again.
        Shell s;
        s.Run([back](CDlg3& dialog) {
            Type(dialog.Entry(kIdFrictionAngle), QStringLiteral("35"));
            dialog.Button(back ? kIdBack : kIdNext)->click();
        });
        QCOMPARE(TheStores().design.spec.frictionAngle, 35.0);
        QVERIFY(s.doc.IsModified());
        // The neighbour dialog may open only after the command has returned, so this keeps
        // processing events until the count arrives. The other count is checked afterwards, when a
        // wrong launch would have had its chance to happen.
        QTRY_COMPARE(back ? s.shapeDialogRuns : s.conditionDialogRuns, 1);
        QCOMPARE(back ? s.conditionDialogRuns : s.shapeDialogRuns, 0);
    }
}

// QTEST_MAIN supplies main with the application object that widgets need. The moc output is
// included below because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(DlgSpecTest)
#include "dlg_spec_test.moc"
