// SPDX-License-Identifier: MIT
// Undo and redo: each kind of step puts back the records, the results with their errors and the calculated flag;
// the modified flag and the save question follow the saved step; new and open start a new history.
#include "app/controls/enter_button.h"
#include "app/controls/enter_num.h"
#include "app/dialogs/dlg_joken.h"
#include "app/dialogs/dlg_opt_base.h"
#include "app/dialogs/dlg_shape.h"
#include "app/dialogs/dlg_spec.h"
#include "app/shell/ambo_app.h"
#include "app/shell/commands.h"
#include "core/datafile/data_file.h"
#include "core/store/stores.h"
#include "test_frame.h"

#include <QAbstractButton>
#include <QMenuBar>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>
#include <QWindow>

#include <functional>

using namespace ambo;
using namespace ambo::app;

namespace {

// Drives the main window's menu actions on reference designs and compares the whole document
// before and after each step back and forth. History joins a frame that has its commands installed
// with short forms for the undo and redo actions; DialogChanges supplies one edit for each input
// dialog. A test opens a design, calculates or edits it, keeps Saved() as a snapshot and expects
// the same bytes once it has stepped back or forward to that state. Records, results and errors
// are read from the global TheStores(), the calculated flag from the frame's document.
QString Reference(const char* name) { return QStringLiteral(AMBO_TEST_DATA_DIR "/reference/") + QLatin1String(name); }

const QString kLDesign = Reference("ltype/si_01_toe_heel_basic.design.json");
// Used where a run has to fail: without the frame solver program its calculation ends in errors.
const QString kUDesign = Reference("utype/u02_midwater_inner_cover_SI.design.json");

// The program with its commands, its history reached through the menu.
struct History : test::TestFrame {
    // The base class is built first, so frame already exists when the commands are attached to it.
    History() { InstallDesignCommands(*frame); }

    // What the document would write to its data file: the records, the calculated flag and the results.
    QByteArray Saved() const
    {
        const Stores& s = TheStores();
        // The errors are not part of these bytes, so a test that cares about them has to compare
        // TheStores().errors separately.
        return QByteArray::fromStdString(DataFileBytes(s.design, doc.State().calculated, s.results));
    }
    // The menu text carries the name of the step after a colon, as in "元に戻す(&U): 計算", and ends
    // before the colon when there is no step to undo.
    QString UndoText() const { return frame->Action(kCmdEditUndo)->text(); }
    QString RedoText() const { return frame->Action(kCmdEditRedo)->text(); }
    void Run(int id) { frame->Action(id)->trigger(); }
    bool CanUndo() const { return frame->Action(kCmdEditUndo)->isEnabled(); }
    bool CanRedo() const { return frame->Action(kCmdEditRedo)->isEnabled(); }
};

// Types over an entry's text as a user does.
void Retype(CEnterNum* entry, const QString& text)
{
    // With the whole text selected, the first key replaces it; otherwise "12.5" would be typed
    // into the number already there.
    entry->selectAll();
    QTest::keyClicks(entry, text);
}

// A change in each input dialog, made through its menu command and closed with OK.
struct DialogChange {
    // Given as the message of a failed check, so that the output tells which dialog was at work.
    const char* name;
    // The name the history gives the step; the test expects it after the colon in the menu text
    // and in the tool tip.
    QString step;
    // Returns what RunDialogCommand reports; the test stops if that is false.
    std::function<bool(CMainFrame&)> make;
};

// Each change must really alter the L-type reference design: the test demands different saved
// bytes afterwards, so typing a value that the design already holds would fail it.
std::vector<DialogChange> DialogChanges()
{
    return {
        {"shape", QStringLiteral("形状寸法の変更"),
         [](CMainFrame& f) {
             return test::RunDialogCommand<CDlg1>(f, kCmdInputShape, [](CDlg1& d) {
                 Retype(d.SurchargeEntry(false), QStringLiteral("12.5"));
                 d.Button(kIdOk)->click();
             });
         }},
        {"spec", QStringLiteral("諸元の変更"),
         [](CMainFrame& f) {
             return test::RunDialogCommand<CDlg3>(f, kCmdInputSpec, [](CDlg3& d) {
                 Retype(d.Entry(kIdSeismicCoefAir), QStringLiteral("0.25"));
                 d.Button(kIdOk)->click();
             });
         }},
        {"conditions", QStringLiteral("計算条件の変更"),
         [](CMainFrame& f) {
             return test::RunDialogCommand<CDlgJoken>(f, kCmdInputCondition, [](CDlgJoken& d) {
                 qobject_cast<QAbstractButton*>(FindControl(&d, kIdSectionNomogram))->click();
                 d.Button(kIdOk)->click();
             });
         }},
        {"units", QStringLiteral("単位系の変更"),
         [](CMainFrame& f) {
             return test::RunDialogCommand<CDlgOptBase>(f, kCmdUnitSystem, [](CDlgOptBase& d) {
                 // Choice 1 is not the SI system the reference uses, so this step changes the
                 // records through the units alone.
                 d.Choice(1)->click();
                 d.Button(kIdOk)->click();
             });
         }},
    };
}

}  // namespace

class DesignHistoryTest : public QObject {
    Q_OBJECT
private slots:
    void editMenuAndShortcuts();
    void dialogStepsAreUndoneToTheSavedStep();
    void calculationIsUndoneBitForBit();
    void saveQuestionFollowsTheSavedStep();
    void newAndOpenClearTheHistory();
};

void DesignHistoryTest::editMenuAndShortcuts()
{
    History h;
    QStringList menus;
    for (const QAction* menu : h.frame->menuBar()->actions())
        menus << menu->text();
    // Only the first three menus are compared: the edit menu must stand between file and input,
    // while menus further right are free to change.
    QCOMPARE(menus.mid(0, 3),
             (QStringList{QStringLiteral("ﾌｧｲﾙ(&F)"), QStringLiteral("編集(&E)"), QStringLiteral("入力(&I)")}));
    QAction* undo = h.frame->Action(kCmdEditUndo);
    QAction* redo = h.frame->Action(kCmdEditRedo);
    QCOMPARE(undo->text(), QStringLiteral("元に戻す(&U)"));
    QCOMPARE(redo->text(), QStringLiteral("やり直し(&R)"));
    QVERIFY(!undo->isEnabled() && !redo->isEnabled());
    // The complete list is compared, so an additional shortcut fails as well as a missing one.
    QCOMPARE(undo->shortcuts(), QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Z"))});
    QCOMPARE(redo->shortcuts(), (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Y")),
                                                     QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}));
    const QToolBar* tools = h.frame->findChild<QToolBar*>(QStringLiteral("toolBar"));
    QVERIFY(tools->actions().contains(undo) && tools->actions().contains(redo));
    QVERIFY(!undo->icon().isNull() && !redo->icon().isNull());

    // The keys work in the main window.
    h.frame->show();
    // Shortcuts work only in the active window, so keys sent before it is active would have no
    // effect.
    QVERIFY(QTest::qWaitForWindowActive(h.frame.get()));
    QVERIFY(h.frame->OpenDocumentFile(kLDesign));
    h.Run(kCmdCalculate);
    QVERIFY(h.doc.IsCalculated());
    QTest::keySequence(h.frame.get(), QKeySequence(QStringLiteral("Ctrl+Z")));
    QVERIFY(!h.doc.IsCalculated());
    QTest::keySequence(h.frame.get(), QKeySequence(QStringLiteral("Ctrl+Shift+Z")));
    QVERIFY(h.doc.IsCalculated());
    // Undone a second time so that Ctrl+Y has a step to redo; the first redo went through the
    // other shortcut.
    QTest::keySequence(h.frame.get(), QKeySequence(QStringLiteral("Ctrl+Z")));
    QTest::keySequence(h.frame.get(), QKeySequence(QStringLiteral("Ctrl+Y")));
    QVERIFY(h.doc.IsCalculated());
}

void DesignHistoryTest::dialogStepsAreUndoneToTheSavedStep()
{
    for (const DialogChange& change : DialogChanges()) {
        const QByteArray where(change.name);
        // A new frame for each change keeps the history at two steps, the calculation and the
        // dialog's change.
        History h;
        QVERIFY(h.frame->OpenDocumentFile(kLDesign));
        h.Run(kCmdCalculate);
        h.prompts.savePath = h.dir.filePath(QStringLiteral("wall.amb"));
        // Saving after the calculation makes the calculated state the saved step, so undoing the
        // dialog's change lands exactly on it and must clear the modified flag.
        h.Run(kCmdFileSaveAs);
        const QByteArray saved = h.Saved();
        QVERIFY2(!h.doc.IsModified() && h.doc.IsCalculated(), where);

        QVERIFY2(change.make(*h.frame), where);
        const QByteArray changed = h.Saved();
        QVERIFY2(changed != saved, where);
        QVERIFY2(h.doc.IsModified() && !h.doc.IsCalculated(), where);
        QCOMPARE(h.UndoText(), QStringLiteral("元に戻す(&U): ") + change.step);
        QCOMPARE(h.frame->Action(kCmdEditUndo)->toolTip(), QStringLiteral("元に戻す: ") + change.step);
        // Kept for the check after redo, because only the units change makes this pane differ from
        // SI.
        const QString unitsAfter = h.frame->UnitPaneText();

        h.Run(kCmdEditUndo);
        QVERIFY2(h.Saved() == saved, where);
        QVERIFY2(!h.doc.IsModified(), where);
        QCOMPARE(h.frame->CalcPaneText(), QStringLiteral("計算済"));
        QCOMPARE(h.frame->UnitPaneText(), QStringLiteral("SI単位"));
        QVERIFY2(h.frame->Action(kCmdResult)->isEnabled(), where);
        // With the dialog's step undone, the calculation below it is the next one to undo.
        QCOMPARE(h.UndoText(), QStringLiteral("元に戻す(&U): 計算"));
        QCOMPARE(h.RedoText(), QStringLiteral("やり直し(&R): ") + change.step);
        QCOMPARE(h.frame->Action(kCmdEditRedo)->toolTip(), QStringLiteral("やり直し: ") + change.step);

        h.Run(kCmdEditRedo);
        QVERIFY2(h.Saved() == changed, where);
        QVERIFY2(h.doc.IsModified(), where);
        QCOMPARE(h.frame->CalcPaneText(), QStringLiteral("未計算"));
        QCOMPARE(h.frame->UnitPaneText(), unitsAfter);
        QVERIFY2(!h.CanRedo(), where);
    }
}

void DesignHistoryTest::calculationIsUndoneBitForBit()
{
    History h;
    QVERIFY(h.frame->OpenDocumentFile(kUDesign));
    // A run without the frame solver fails: its errors stay, the design stays not calculated, no step is taken.
    h.frame->SetProgramFolder(h.dir.path());
    h.Run(kCmdCalculate);
    // Kept because undoing the later successful run must bring back these errors, not an empty
    // list.
    const std::vector<ErrorCode> failed = TheStores().errors.Codes();
    QVERIFY(!failed.empty());
    QVERIFY(!h.CanUndo() && !h.doc.IsModified());
    const QByteArray before = h.Saved();

    h.frame->SetProgramFolder(QStringLiteral(AMBO_PROGRAM_DIR));
    h.Run(kCmdCalculate);
    QVERIFY(h.doc.IsCalculated() && h.doc.IsModified());
    QVERIFY(TheStores().errors.Codes().empty());
    const QByteArray calculated = h.Saved();
    QVERIFY(calculated != before);
    QCOMPARE(h.UndoText(), QStringLiteral("元に戻す(&U): 計算"));

    h.Run(kCmdEditUndo);
    QVERIFY(h.Saved() == before);
    // The errors of the failed run stood in the stores when the successful run began, so they
    // belong to the state that undo restores.
    QCOMPARE(TheStores().errors.Codes(), failed);
    QCOMPARE(h.frame->CalcPaneText(), QStringLiteral("未計算"));
    QVERIFY(!h.frame->Action(kCmdResult)->isEnabled() && !h.frame->Action(kCmdReport)->isEnabled());
    // The failed run took no step, so one undo leads back to the design as opened.
    QVERIFY(!h.doc.IsModified());

    h.Run(kCmdEditRedo);
    QVERIFY(h.Saved() == calculated);
    QVERIFY(TheStores().errors.Codes().empty());
    QCOMPARE(h.frame->CalcPaneText(), QStringLiteral("計算済"));
    QVERIFY(h.frame->Action(kCmdResult)->isEnabled() && h.frame->Action(kCmdReport)->isEnabled());
    QVERIFY(h.doc.IsModified());

    // Calculating a calculated design again changes nothing: no step.
    h.Run(kCmdCalculate);
    QVERIFY(!h.CanRedo());
    // One undo empties the list, which proves that the second run added nothing; with two steps
    // CanUndo would still be true.
    h.Run(kCmdEditUndo);
    QVERIFY(!h.CanUndo());
}

void DesignHistoryTest::saveQuestionFollowsTheSavedStep()
{
    History h;
    // The native window behind windowHandle() exists only once the frame has been shown.
    h.frame->show();
    QVERIFY(h.frame->OpenDocumentFile(kLDesign));
    // Only the last suffix is dropped: "si_01_toe_heel_basic.design.json" appears as
    // "si_01_toe_heel_basic.design".
    QCOMPARE(h.frame->windowHandle()->title(), QStringLiteral("si_01_toe_heel_basic.design - Ambo"));
    h.Run(kCmdCalculate);
    QCOMPARE(h.frame->windowHandle()->title(), QStringLiteral("si_01_toe_heel_basic.design* - Ambo"));
    h.prompts.savePath = h.dir.filePath(QStringLiteral("wall.amb"));
    h.Run(kCmdFileSaveAs);
    QVERIFY(!h.doc.IsModified());
    QCOMPARE(h.frame->windowHandle()->title(), QStringLiteral("wall - Ambo"));

    // Undone past the save, the design differs from its file again; redone, it is the file's.
    h.Run(kCmdEditUndo);
    QVERIFY(h.doc.IsModified());
    QCOMPARE(h.frame->windowHandle()->title(), QStringLiteral("wall* - Ambo"));
    // Cancel makes New give up, so the design and its redo step are still there for the next
    // check.
    h.prompts.answer = UserPrompts::SaveAnswer::Cancel;
    h.Run(kCmdFileNew);
    QCOMPARE(h.prompts.saveQuestions, 1);
    h.Run(kCmdEditRedo);
    QVERIFY(!h.doc.IsModified());
    h.Run(kCmdFileNew);
    // The count stays at 1: back at the saved step there is nothing to lose, and New goes ahead
    // without asking.
    QCOMPARE(h.prompts.saveQuestions, 1);
}

void DesignHistoryTest::newAndOpenClearTheHistory()
{
    History h;
    QVERIFY(h.frame->OpenDocumentFile(kLDesign));
    h.Run(kCmdCalculate);
    QVERIFY(h.CanUndo());
    h.Run(kCmdFileNew);
    QVERIFY(!h.CanUndo() && !h.CanRedo());
    QCOMPARE(h.UndoText(), QStringLiteral("元に戻す(&U)"));
    QVERIFY(!h.doc.IsModified());

    QVERIFY(h.frame->OpenDocumentFile(kLDesign));
    h.Run(kCmdCalculate);
    // Undone first so that a redo step is waiting; the open that follows has to clear that side of
    // the history too.
    h.Run(kCmdEditUndo);
    QVERIFY(h.CanRedo());
    QVERIFY(h.frame->OpenDocumentFile(kLDesign));
    QVERIFY(!h.CanUndo() && !h.CanRedo());
    QVERIFY(!h.doc.IsModified());

    // A file that cannot be read changes nothing, the history included.
    h.Run(kCmdCalculate);
    QVERIFY(!h.frame->OpenDocumentFile(h.dir.filePath(QStringLiteral("missing.amb"))));
    QVERIFY(h.CanUndo());
}

// The test class is declared in this source file, so its moc output has to be included after it.
QTEST_MAIN(DesignHistoryTest)
#include "design_history_test.moc"
