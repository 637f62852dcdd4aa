// SPDX-License-Identifier: MIT
// The input dialogs' base: OK and "次" go through the validation, help lines of the common buttons.
#include "app/controls/enter_button.h"
#include "app/controls/string_lookup.h"
#include "app/controls/timer_status.h"
#include "app/dialogs/dlg_sts.h"
#include "core/messages/messages.h"

#include <QApplication>
#include <QTest>

using namespace ambo::app;

namespace {

// A dialog whose validation the test decides.
class Probe : public CDlgSts {
public:
    // Starts false, so a fresh Probe refuses OK and the next button until a test sets it to true.
    bool valid = false;
    // Counts the calls of ApplyInputs, which tells a button that skips the validation from one
    // whose validation succeeded.
    int validations = 0;

protected:
    bool ApplyInputs() override
    {
        ++validations;
        return valid;
    }
};

}  // namespace

class DlgStsTest : public QObject {
    Q_OBJECT
private slots:
    void navigationRunsTheOkProcedure();
    void okAndCancelAndAFixedSize();
    void helpLinesOfTheCommonButtons();
};

void DlgStsTest::navigationRunsTheOkProcedure()
{
    Probe dialog;
    dialog.AddButtonRow(32773, 32779);
    dialog.show();
    // With valid still false the click must leave the dialog open and NextCommand() at -1. The
    // second click, after valid is set, accepts the dialog and hands out 32779, the second
    // argument of AddButtonRow.
    dialog.Button(kIdNext)->click();
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.NextCommand(), -1);
    dialog.valid = true;
    dialog.Button(kIdNext)->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.NextCommand(), 32779);

    // A command of -1 gives a disabled back button, while 0 gives no next button at all. The third
    // argument is the identifier under which the back button is then found.
    Probe first;
    first.AddButtonRow(-1, 32775);
    QVERIFY(!first.Button(kIdBack)->isEnabled());
    Probe last;
    last.AddButtonRow(32775, 0, kIdBackCondition);
    QVERIFY(!last.Button(kIdNext));
    QVERIFY(last.Button(kIdBackCondition));
}

void DlgStsTest::okAndCancelAndAFixedSize()
{
    Probe dialog;
    dialog.AddButtonRow(0, 0);
    dialog.show();
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    dialog.Button(kIdOk)->click();
    QVERIFY(dialog.isVisible());
    dialog.Button(kIdCancel)->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Two clicks but one validation: OK ran it and was refused, Cancel closed the dialog without
    // it.
    QCOMPARE(dialog.validations, 1);
}

void DlgStsTest::helpLinesOfTheCommonButtons()
{
    SetStringTableLookup([](int id) { return QString::fromStdString(ambo::StringTableEntry(id)); });
    Probe dialog;
    dialog.AddButtonRow(32773, 32779);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    const struct {
        int id;
        const char* text;
    } cases[] = {
        {kIdOk, " データを保存してウィンドウを閉じます。[Enter] [ Space ] key"},
        {kIdCancel, " データを破棄してウィンドウを閉じます。[ Space ] key"},
        {kIdNext, " データを保存して次のウィンドウへ移動します。[ Space ] key"},
        {kIdBack, " データを保存して前のウィンドウへ移動します。[ Space ] key"},
    };
    for (const auto& c : cases) {
        dialog.Button(c.id)->setFocus();
        // Polling by hand brings the line up to date with the new focus at once, without waiting
        // for a timer.
        dialog.StatusBar()->Poll();
        QCOMPARE(dialog.StatusBar()->Shown(), QString::fromUtf8(c.text));
    }
    SetStringTableLookup({});
}

QTEST_MAIN(DlgStsTest)
#include "dlg_sts_test.moc"
