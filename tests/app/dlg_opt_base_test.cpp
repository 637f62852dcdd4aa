// SPDX-License-Identifier: MIT
// The unit dialog: the radio group shows the unit system; OK reports a change only when there is one.
#include "app/dialogs/dlg_opt_base.h"
#include "app/controls/enter_button.h"

#include <QRadioButton>
#include <QTest>

using namespace ambo;
using namespace ambo::app;

class DlgOptBaseTest : public QObject {
    Q_OBJECT
private slots:
    void okWithoutChangeChangesNothing();
    void switchingToConventional();
    void cancelDropsTheChoice();
};

void DlgOptBaseTest::okWithoutChangeChangesNothing()
{
    ConditionRecord condition;
    condition.apparentSeismicFormula = 1;
    CDlgOptBase dialog(condition);
    QVERIFY(dialog.Choice(0)->isChecked());
    dialog.Button(kIdOk)->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.UnitChanged());
    QCOMPARE(dialog.Condition().unitSystem, 0);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("単位系設定"));
}

void DlgOptBaseTest::switchingToConventional()
{
    ConditionRecord condition;
    CDlgOptBase dialog(condition);
    dialog.Choice(1)->setChecked(true);
    dialog.Button(kIdOk)->click();
    QVERIFY(dialog.UnitChanged());
    QCOMPARE(dialog.Condition().unitSystem, 1);
}

void DlgOptBaseTest::cancelDropsTheChoice()
{
    ConditionRecord condition;
    condition.unitSystem = 1;
    CDlgOptBase dialog(condition);
    QVERIFY(dialog.Choice(1)->isChecked());
    dialog.Choice(0)->setChecked(true);
    dialog.Button(kIdCancel)->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.UnitChanged());
}

QTEST_MAIN(DlgOptBaseTest)
#include "dlg_opt_base_test.moc"
