// SPDX-License-Identifier: MIT
// The section search dialog: a search that finds a section the calculate command passes, cancel, apply and undo.
#include "app/dialogs/dlg_auto_section.h"
#include "app/shell/ambo_app.h"
#include "app/shell/commands.h"
#include "core/judgement/check_list.h"
#include "core/store/stores.h"
#include "test_frame.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace ambo;
using namespace ambo::app;

namespace {

// Drives the section search dialog through its real command on a test frame, starting from a
// stored reference design. Each test passes a callback that acts on the open dialog, then checks
// the shared stores, the document's state or the undo action. The search runs in the background,
// so tests that need its end wait for Searching() to turn false. The helpers find widgets by
// object name, row label or caption, so renaming these in the dialog affects the tests.
const QString kLDesign = QStringLiteral(AMBO_TEST_DATA_DIR "/reference/ltype/si_01_toe_heel_basic.design.json");

// Frees only the named quantities.
void FreeOnly(CDlgAutoSection& dialog, const QStringList& names)
{
    // Every check box in the dialog is set, so boxes not named are cleared. A name that matches no
    // box is passed over silently.
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
        box->setChecked(names.contains(box->objectName()));
}

// Column 1 holds the present value and column 2 the proposed one. A missing row returns a text
// with its label, so a failed comparison shows what was sought.
QString Cell(const CDlgAutoSection& dialog, const QString& label, int column)
{
    QTableWidget* table = dialog.Table();
    for (int r = 0; r < table->rowCount(); ++r)
        if (table->item(r, 0)->text() == label)
            return table->item(r, column)->text();
    return QStringLiteral("(no row %1)").arg(label);
}

// Matches the whole caption and returns null when no button has it; the callers use the result
// directly, so the caption must exist.
QPushButton* Button(const CDlgAutoSection& dialog, const QString& text)
{
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

}  // namespace

class AutoSectionTest : public QObject {
    Q_OBJECT
private slots:
    // The wall fails seismic sliding (F_s 1.050 < 1.2); a longer heel carries more back-fill. The proposal is
    // applied as one step, passes every check of the calculate command, and undo puts the design back.
    void FoundSectionIsAppliedAsOneStepAndPassesTheCalculation()
    {
        test::TestFrame t;
        InstallDesignCommands(*t.frame);
        QVERIFY(t.frame->OpenDocumentFile(kLDesign));
        // A copy, because the command changes the design in the store.
        const DesignData original = TheStores().design;
        QString heelBefore, heelProposed;
        // A failing check macro inside the callback returns from the callback only, and the test
        // function then carries on below.
        const bool acted =
            test::RunDialogCommand<CDlgAutoSection>(*t.frame, kCmdAutoSection, [&](CDlgAutoSection& dialog) {
                FreeOnly(dialog, {QStringLiteral("lShape.heelLength"), QStringLiteral("rebar")});
                QCOMPARE(Cell(dialog, QStringLiteral("決定照査"), 1), QStringLiteral("滑動 F_s 浮力有り(地震時)"));
                dialog.Search();
                // The macro keeps the event loop running while it waits, so the dialog can take in
                // the worker's result.
                QTRY_VERIFY_WITH_TIMEOUT(!dialog.Searching(), 60000);
                QVERIFY2(dialog.StatusText().startsWith(QStringLiteral("全ての照査を満たす")),
                         qPrintable(dialog.StatusText()));
                heelBefore = Cell(dialog, QStringLiteral("かかと長(m)"), 1);
                heelProposed = Cell(dialog, QStringLiteral("かかと長(m)"), 2);
                Button(dialog, QStringLiteral("適用"))->click();
            });
        QVERIFY(acted);
        QCOMPARE(heelBefore, QStringLiteral("1.500"));
        QVERIFY(heelProposed.toDouble() > 1.5);
        // The cell text is converted back to a number, so this also demands that the table shows
        // the applied length without rounding it.
        QCOMPARE(TheStores().design.lShape.heelLength, heelProposed.toDouble());
        QVERIFY(t.doc.IsModified());
        QCOMPARE(t.frame->Action(kCmdEditUndo)->text(), QStringLiteral("元に戻す(&U): 断面の自動決定"));

        t.frame->Action(kCmdCalculate)->trigger();
        QVERIFY(t.doc.IsCalculated());
        // Goes through the checks the calculation has just filled in, independently of the
        // dialog's own verdict; a failure prints the name of the check.
        for (const Check& check : CheckList(TheStores().design, TheStores().results))
            QVERIFY2(check.passes, check.name.c_str());

        t.frame->Action(kCmdEditUndo)->trigger();  // the calculation
        t.frame->Action(kCmdEditUndo)->trigger();  // the proposal
        QCOMPARE(TheStores().design.lShape.heelLength, original.lShape.heelLength);
        // The reinforcement was freed as well, so the search may have changed it, and the same
        // undo step must restore it.
        QCOMPARE(TheStores().design.rebarWall.pitch, original.rebarWall.pitch);
        QVERIFY(!t.doc.IsModified());
    }

    void CancelStopsTheSearchAndOffersNothingToApply()
    {
        test::TestFrame t;
        InstallDesignCommands(*t.frame);
        QVERIFY(t.frame->OpenDocumentFile(kLDesign));
        const double heel = TheStores().design.lShape.heelLength;
        const bool acted =
            test::RunDialogCommand<CDlgAutoSection>(*t.frame, kCmdAutoSection, [&](CDlgAutoSection& dialog) {
                dialog.Search();
                // Shows that Search returns while the work is still going on; otherwise there
                // would be nothing to cancel.
                QVERIFY(dialog.Searching());
                Button(dialog, QStringLiteral("中止"))->click();
                // The click only requests the stop, so the test waits until the worker has really
                // ended.
                QTRY_VERIFY_WITH_TIMEOUT(!dialog.Searching(), 60000);
                QCOMPARE(dialog.StatusText(), QStringLiteral("探索を中止しました。"));
                QVERIFY(!Button(dialog, QStringLiteral("適用"))->isEnabled());
            });
        QVERIFY(acted);
        QCOMPARE(TheStores().design.lShape.heelLength, heel);
        // A cancelled search must leave no undo step behind, not even an empty one.
        QVERIFY(!t.frame->Action(kCmdEditUndo)->isEnabled());
    }

    // Closing the dialog while it searches waits for the worker instead of leaving it running over freed memory.
    void ClosingWhileSearchingIsSafe()
    {
        test::TestFrame t;
        InstallDesignCommands(*t.frame);
        QVERIFY(t.frame->OpenDocumentFile(kLDesign));
        const bool acted =
            test::RunDialogCommand<CDlgAutoSection>(*t.frame, kCmdAutoSection, [&](CDlgAutoSection& dialog) {
                dialog.Search();
                // Closes straight after the start, without waiting, so that the worker may still
                // be busy when the dialog goes away.
                dialog.reject();
            });
        QVERIFY(acted);
        QVERIFY(!t.doc.IsModified());
    }
};

// Creates the application object that the widgets need and runs the private slots as tests.
QTEST_MAIN(AutoSectionTest)
#include "auto_section_test.moc"
