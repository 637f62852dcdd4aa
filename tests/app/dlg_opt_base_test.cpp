// SPDX-License-Identifier: MIT
// The unit dialog: the radio group shows the unit system; OK reports a change only when there is one, and the
// launcher then switches the system and says so.
#include "app/controls/enter_button.h"
#include "app/controls/string_lookup.h"
#include "app/controls/timer_status.h"
#include "app/dialogs/dlg_opt_base.h"
#include "app/shell/commands.h"
#include "core/messages/messages.h"
#include "core/store/stores.h"
#include "test_frame.h"

#include <QAction>
#include <QApplication>
#include <QRadioButton>
#include <QTest>

using namespace ambo;
using namespace ambo::app;

namespace {

// A calculated new design in a main frame whose unit command runs the real launcher.
struct FramedDesign : test::TestFrame {
    // Starts from a calculated design, because losing that state is what a real switch must cause
    // and what an OK without a change must avoid.
    FramedDesign()
    {
        frame->SetDialogLauncher(kCmdUnitSystem, RunUnitDialog);
        MarkCalculated();
    }
    // Runs the menu command "単位系設定(&T)..." and closes its dialog with OK on the given choice.
    void ChooseUnits(int unitSystem)
    {
        // The action runs while the dialog is open and must press a button that closes it. A
        // failing QVERIFY here returns from ChooseUnits only, so the calling test still goes on to
        // its own comparisons.
        QVERIFY(test::RunDialogCommand<CDlgOptBase>(*frame, kCmdUnitSystem, [unitSystem](CDlgOptBase& dialog) {
            dialog.Choice(unitSystem)->click();
            dialog.Button(kIdOk)->click();
        }));
    }
};

}  // namespace

// The first cases build the dialog on a ConditionRecord of their own and read the answer back from
// it; the launcher cases go through the menu command and check the global stores and the frame's
// panes.
class DlgOptBaseTest : public QObject {
    Q_OBJECT
private slots:
    void okWithoutChangeChangesNothing();
    void switchingToConventional();
    void cancelDropsTheChoice();
    void helpLines();
    void opensOnTheCurrentChoice_data();
    void opensOnTheCurrentChoice();
    void launcherSwitchesAndSwitchesBack();
    void launcherWithoutSwitchKeepsTheState();
};

void DlgOptBaseTest::okWithoutChangeChangesNothing()
{
    ConditionRecord condition;
    condition.apparentSeismicFormula = 1;
    CDlgOptBase dialog(condition);
    QVERIFY(dialog.Choice(0)->isChecked());
    dialog.Button(kIdOk)->click();
    // The cast is needed because result() returns an int and QCOMPARE wants both sides of one
    // type.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.UnitChanged());
    QCOMPARE(dialog.Condition().unitSystem, 0);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("単位系設定"));
}

void DlgOptBaseTest::switchingToConventional()
{
    ConditionRecord condition;
    CDlgOptBase dialog(condition);
    // setChecked emits toggled but not clicked, so this also shows that the answer does not depend
    // on a click having been seen.
    dialog.Choice(1)->setChecked(true);
    dialog.Button(kIdOk)->click();
    QVERIFY(dialog.UnitChanged());
    QCOMPARE(dialog.Condition().unitSystem, 1);
}

void DlgOptBaseTest::cancelDropsTheChoice()
{
    ConditionRecord condition;
    // Opens on 1 so that picking 0 is a real difference. UnitChanged() must then be false because
    // of Cancel, not because the choice equals the opening value.
    condition.unitSystem = 1;
    CDlgOptBase dialog(condition);
    QVERIFY(dialog.Choice(1)->isChecked());
    dialog.Choice(0)->setChecked(true);
    dialog.Button(kIdCancel)->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.UnitChanged());
}

// Qt Test runs the test function once for each row; the column names must match those used by
// QFETCH and QTEST there.
void DlgOptBaseTest::opensOnTheCurrentChoice_data()
{
    QTest::addColumn<int>("unitSystem");
    QTest::addColumn<QString>("help");
    QTest::newRow("SI") << 0 << QStringLiteral("SI単位に設定します。");
    QTest::newRow("conventional") << 1 << QStringLiteral("従来単位に設定します。");
}

void DlgOptBaseTest::opensOnTheCurrentChoice()
{
    QFETCH(int, unitSystem);
    // fromStdString reads the entry as UTF-8, which the Japanese texts need.
    SetStringTableLookup([](int id) { return QString::fromStdString(ambo::StringTableEntry(id)); });
    ConditionRecord condition;
    condition.unitSystem = unitSystem;
    CDlgOptBase dialog(condition);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // Focus is given only in an active window; without the wait focusWidget() could still be null.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(QApplication::focusWidget(), dialog.Choice(unitSystem));
    // The style draws the focus mark only in a window marked as reached by keyboard.
    QVERIFY(dialog.testAttribute(Qt::WA_KeyboardFocusChange));
    dialog.StatusBar()->Poll();
    QTEST(dialog.StatusBar()->Shown(), "help");
}

void DlgOptBaseTest::helpLines()
{
    SetStringTableLookup([](int id) { return QString::fromStdString(ambo::StringTableEntry(id)); });
    CDlgOptBase dialog(ConditionRecord{});
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QApplication::processEvents();
    // Moving the focus does not check the button: SI stays chosen while the line for the other
    // unit system is shown, so the help follows the focus and not the choice.
    dialog.Choice(1)->setFocus();
    dialog.StatusBar()->Poll();
    QCOMPARE(dialog.StatusBar()->Shown(), QStringLiteral("従来単位に設定します。"));
    dialog.Choice(0)->setFocus();
    dialog.StatusBar()->Poll();
    QCOMPARE(dialog.StatusBar()->Shown(), QStringLiteral("SI単位に設定します。"));
    // The small dialog is still wide enough for the longest line, that of OK.
    dialog.Button(kIdOk)->setFocus();
    dialog.StatusBar()->Poll();
    QCOMPARE(dialog.StatusBar()->Shown(),
             QStringLiteral(" データを保存してウィンドウを閉じます。[Enter] [ Space ] key"));
    QVERIFY(dialog.StatusBar()->fontMetrics().horizontalAdvance(dialog.StatusBar()->Shown()) <
            dialog.StatusBar()->width());
    // Leaves an empty lookup behind, so that the one set above does not carry over into tests that
    // run later.
    SetStringTableLookup({});
}

void DlgOptBaseTest::launcherSwitchesAndSwitchesBack()
{
    FramedDesign d;
    Stores& stores = TheStores();
    // The value shows that a switch replaces rather than converts: dividing 23 by 9.8 would give
    // about 2.35, but 2.5 is expected, and switching back gives 24.5 and not 23.
    stores.design.spec.unitWeightConcrete = 23;
    stores.design.spec.cohesion = 10;
    d.ChooseUnits(1);
    QCOMPARE(d.prompts.shown,
             QStringList{
                 QStringLiteral("単位系に関わるデータをクリアしました。\n\n入力データを確認し、再計算してください。")});
    QCOMPARE(stores.design.condition.unitSystem, 1);
    QCOMPARE(d.frame->UnitPaneText(), QStringLiteral("従来単位"));
    QCOMPARE(d.frame->CalcPaneText(), QStringLiteral("未計算"));
    QVERIFY(d.doc.IsModified());
    QCOMPARE(stores.design.spec.unitWeightConcrete, 2.5);

    d.ChooseUnits(0);
    // The list keeps growing over both switches, so two entries mean one message for each.
    QCOMPARE(d.prompts.shown.size(), 2);
    QCOMPARE(d.frame->UnitPaneText(), QStringLiteral("SI単位"));
    QCOMPARE(stores.design.spec.unitWeightConcrete, 24.5);
    QCOMPARE(stores.design.allowSeismic.allowBearing, 450.0);
    // Cohesion is not among the replaced values: the 10 set at the start outlives both switches.
    QCOMPARE(stores.design.spec.cohesion, 10.0);
}

void DlgOptBaseTest::launcherWithoutSwitchKeepsTheState()
{
    FramedDesign d;
    // 23 is neither of the values a switch would set (2.5 or 24.5), so finding it again proves
    // that no reset ran.
    TheStores().design.spec.unitWeightConcrete = 23;
    d.ChooseUnits(0);
    QVERIFY(d.prompts.shown.isEmpty());
    QVERIFY(d.doc.IsCalculated());
    QVERIFY(!d.doc.IsModified());
    QCOMPARE(d.frame->CalcPaneText(), QStringLiteral("計算済"));
    QCOMPARE(TheStores().design.spec.unitWeightConcrete, 23.0);
}

// Supplies main() with a QApplication. The moc file is included after it because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(DlgOptBaseTest)
#include "dlg_opt_base_test.moc"
