// SPDX-License-Identifier: MIT
// The main window: status panes and command enabling as the document changes, file commands, settings.
#include "app/controls/grid_std.h"
#include "app/dialogs/dlg_joken.h"
#include "app/dialogs/dlg_shape.h"
#include "app/dialogs/dlg_spec.h"
#include "app/qt_japanese.h"
#include "app/shell/about_dialog.h"
#include "app/shell/ambo_app.h"
#include "app/shell/ambo_doc.h"
#include "app/shell/commands.h"
#include "app/shell/main_frame.h"
#include "core/datafile/data_file.h"
#include "core/design/design_defaults.h"
#include "core/store/stores.h"
#include "test_frame.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <functional>
#include <memory>

using namespace ambo;
using namespace ambo::app;

namespace {

// Triggers the main window's commands and reads back its panes, action states, recorded prompts
// and the process-wide stores. Nearly every test builds its own frame, whose constructor resets
// the stores and starts a new document, so input edited through TheStores() in one test does not
// reach the next. Messages and questions go to a recorder: a test sets the answer or path first,
// triggers the command, then looks at what was recorded. A dialog that follows a refused
// calculation comes through the event loop, so those tests wait for it with the QTRY macros.
QString ReferenceDesign()
{
    return QStringLiteral(AMBO_TEST_DATA_DIR "/reference/ltype/si_01_toe_heel_basic.design.json");
}

// Counts launches of the shape dialog instead of opening it. The TestFrame base is constructed
// first, so the frame exists when CountRuns() is called. The launcher keeps a reference to the
// counter, so a Shell must stay where it was constructed.
struct Shell : test::TestFrame {
    int shapeDialogRuns = 0;
    Shell() { CountRuns(kCmdInputShape, shapeDialogRuns); }
};

}  // namespace

// Qt Test runs the private slots in the order of their declaration and calls a slot once for each
// row of the slot with the same name plus _data. The order therefore matters for the last test,
// which changes application-wide state.
class ShellTest : public QObject {
    Q_OBJECT
private slots:
    void newDocumentPanesAndCommands();
    void calculateWithoutHeightOpensTheShapeDialog();
    void calculateMarksTheDocument();
    void refusedCalculationOpensItsDialogAtTheField_data();
    void refusedCalculationOpensItsDialogAtTheField();
    void calculateWithAWrongValueOpensItsDialog_data();
    void calculateWithAWrongValueOpensItsDialog();
    void openingSaysAtOnceWhichValuesAreWrong();
    void promptsGoToTheMessagePane();
    void newAsksAboutUnsavedChanges();
    void openAndSaveRememberFolderAndRecentFiles();
    void placementIsStoredOnlyInTheNormalState();
    void calculatedDesignSurvivesSaveAndOpen();
    void reportCommandRunsOnlyWhenCalculated();
    void foreignFileIsRefused();
    void storedResultsThatCannotBeUsedAreDroppedWithANote();
    void aboutText();
    void manualIsOfferedWhenItExistsAndPdfsCanBeOpened();
    void unreadableRecentFileIsReportedBeforeTheSaveQuestion();
    void saveQuestionSpeaksJapanese();
};

void ShellTest::newDocumentPanesAndCommands()
{
    Shell s;
    QCOMPARE(s.frame->UnitPaneText(), QStringLiteral("SI単位"));
    QCOMPARE(s.frame->CalcPaneText(), QStringLiteral("未計算"));
    QVERIFY(!s.frame->Action(kCmdResult)->isEnabled());
    QVERIFY(!s.frame->Action(kCmdReport)->isEnabled());
    QVERIFY(s.frame->Action(kCmdCalculate)->isEnabled());
    // The field is assigned directly in the store, so NoteChanged() is needed afterwards to make
    // the panes follow.
    TheStores().design.condition.unitSystem = 1;
    s.doc.NoteChanged();
    QCOMPARE(s.frame->UnitPaneText(), QStringLiteral("従来単位"));
    // The [*] is Qt's placeholder for the modified marker. windowTitle() returns it literally
    // whether or not the document is modified.
    QCOMPARE(s.frame->windowTitle(), QStringLiteral("新規[*] - Ambo"));
}

// A new design has no wall height, which is enough for the calculation to be refused.
void ShellTest::calculateWithoutHeightOpensTheShapeDialog()
{
    Shell s;
    s.frame->Action(kCmdCalculate)->trigger();
    // A refusal is an error: the warning icon, and the message says which dialog opens next.
    const QString message = QStringLiteral("Ｌ型翼壁全高を設定してください。\n\n「形状寸法」の画面を開きます。");
    QCOMPARE(s.prompts.shown, QStringList{message});
    // Warn() appends to both lists and Inform() only to shown, so two equal lists of one entry
    // prove that there was a single message and that it was a warning.
    QCOMPARE(s.prompts.warnings, QStringList{message});
    // The dialog is launched after trigger() has returned, so the count may still be 0 here and
    // has to be awaited.
    QTRY_COMPARE(s.shapeDialogRuns, 1);
    QCOMPARE(s.frame->CalcPaneText(), QStringLiteral("未計算"));
    // A refused calculation changes nothing worth saving.
    QVERIFY(!s.doc.IsModified());
}

void ShellTest::calculateMarksTheDocument()
{
    Shell s;
    QVERIFY(s.frame->OpenDocumentFile(ReferenceDesign()));
    // Opening leaves the document unmodified, so the modified state checked at the end can only
    // come from the calculation.
    QVERIFY(!s.doc.IsModified());
    s.frame->Action(kCmdCalculate)->trigger();
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("計算が正常に終了しました。"));
    QVERIFY(s.prompts.warnings.isEmpty());
    QCOMPARE(s.frame->CalcPaneText(), QStringLiteral("計算済"));
    QVERIFY(s.frame->Action(kCmdResult)->isEnabled());
    QVERIFY(s.frame->Action(kCmdReport)->isEnabled());
    // Results are saved with the document, so calculating counts as an unsaved change although no
    // input was edited.
    QVERIFY(s.doc.IsModified());
}

// Each row names the wall type, the value to spoil, the dialog named in the message, and the
// control that must end up with the focus.
void ShellTest::refusedCalculationOpensItsDialogAtTheField_data()
{
    QTest::addColumn<int>("wallType");
    QTest::addColumn<QString>("wrong");  // empty: a new design without height
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<int>("focusId");
    // Grid row the cursor must stand in, or -1 for dialogs where only the focused control is
    // checked.
    QTest::addColumn<int>("row");
    // The total height is computed from 壁高 and 底版高: the cursor goes to 壁高.
    QTest::newRow("L height") << 0 << ""
                              << "形状寸法" << int(kIdGridL) << 2;
    QTest::newRow("U height") << 1 << ""
                              << "形状寸法" << int(kIdGridU) << 2;
    QTest::newRow("wall cover") << 0 << "rebarWall.cover"
                                << "諸元" << int(kIdCoverWall) << -1;
    QTest::newRow("slab top cover") << 0 << "rebarBaseTop.cover"
                                    << "諸元" << int(kIdCoverBaseTop) << -1;
    QTest::newRow("slab bottom cover") << 1 << "rebarBaseBottom.cover"
                                       << "諸元" << int(kIdCoverBaseBottom) << -1;
    QTest::newRow("friction angle") << 0 << "spec.frictionAngle"
                                    << "諸元" << int(kIdFrictionAngle) << -1;
    QTest::newRow("shear offset") << 1 << "condition.uShearOffsetBase"
                                  << "計算条件" << int(kIdOffsetBase) << -1;
}

// Works with the real dialogs instead of counters, because the focus inside them is what is
// tested. The wrong values are written straight into the store, past the dialogs' own input.
void ShellTest::refusedCalculationOpensItsDialogAtTheField()
{
    QFETCH(int, wallType);
    QFETCH(QString, wrong);
    QFETCH(QString, dialog);
    QFETCH(int, focusId);
    QFETCH(int, row);
    test::TestFrame t;
    // A bare TestFrame has no dialogs, so the refusal would have nothing to open without this.
    InstallDesignCommands(*t.frame);
    t.frame->show();
    DesignData& design = TheStores().design;
    if (!wrong.isEmpty()) {
        QVERIFY(t.frame->OpenDocumentFile(ReferenceDesign()));
        const struct {
            const char* field;
            std::function<void()> spoil;
        } spoils[] = {
            {"rebarWall.cover", [&] { design.rebarWall.cover = 1000; }},
            {"rebarBaseTop.cover", [&] { design.rebarBaseTop.cover = 1000; }},
            {"rebarBaseBottom.cover", [&] { design.rebarBaseBottom.cover = 1000; }},
            {"spec.frictionAngle", [&] { design.spec.frictionAngle = 100; }},
            {"condition.uShearOffsetBase",
             [&] {
                 design.condition.uShearPosition = 2;
                 design.condition.uShearOffsetBase = 12;
             }},
        };
        // Spoiling comes after the file is opened; the other way round, loading would overwrite
        // the wrong value.
        for (const auto& s : spoils)
            if (wrong == QLatin1String(s.field))
                s.spoil();
    }
    // The reference file holds an L-shaped design, so the row's wall type is applied after
    // loading.
    design.general.wallType = wallType;
    // The U rows with a spoiled field need usable U dimensions, or a missing height could be
    // refused in place of the value under test. Wall height 3.0 and base thickness 0.5 add up to
    // the total of 3.5. The "U height" row skips this block, since the missing height is its
    // subject.
    if (wallType == 1 && !wrong.isEmpty()) {
        design.uShape = {};
        design.uShape.totalHeight = 3.5;
        design.uShape.wallHeight = 3.0;
        design.uShape.baseThickness = 0.5;
        design.uShape.baseWidth = 4;
        design.uShape.wallThickness = 0.4;
    }
    t.frame->Action(kCmdCalculate)->trigger();
    QCOMPARE(t.prompts.warnings.size(), 1);
    QVERIFY(t.prompts.warnings.first().endsWith(QStringLiteral("「%1」の画面を開きます。").arg(dialog)));
    // The dialog opens from the frame's queue; this runs in its event loop.
    bool seen = false;
    int focusedId = 0;
    QPoint cell;
    // Queued after trigger(), so it comes behind the frame's own queued opening and runs in the
    // nested loop of the modal dialog. All captures are references to locals, which stay alive
    // because the wait below does not return before the dialog is closed.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CDlgSts*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // QApplication::focusWidget() only reports a widget of the active window, so the dialog
        // has to be active before the focus is read.
        QApplication::setActiveWindow(dialog);
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        // The focus may sit in an inner widget without an id, such as the editor of a composite
        // control, so the search climbs the parents until one yields a nonzero id.
        for (QWidget* w = QApplication::focusWidget(); w && !focusedId; w = w->parentWidget())
            focusedId = ControlId(w);
        // Only the shape dialog has a grid to read. For the others the cell stays at its default
        // (0, 0) and is not compared.
        if (auto* shape = qobject_cast<CDlg1*>(dialog))
            cell = shape->VisibleGrid()->GetCurrentCell();
        seen = true;
        // Ends the dialog's modal loop, which lets the waiting test go on.
        dialog->reject();
    });
    // Spins the event loop, in which first the dialog opens and then the function above runs.
    QTRY_VERIFY(seen);
    QCOMPARE(focusedId, focusId);
    if (row >= 0)
        QCOMPARE(cell, QPoint(kShapeValueColumn, row));
}

// One row for each input dialog: a field to spoil, the command expected to run, and the complete
// message, made of the range text and the name of the dialog.
void ShellTest::calculateWithAWrongValueOpensItsDialog_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("message");
    QTest::newRow("shape") << "lShape.backWaterNormal" << int(kCmdInputShape)
                           << "翼壁全高以内で背面水位（常時）を設定してください。\n\n「形状寸法」の画面を開きます。";
    QTest::newRow("spec") << "spec.frictionAngle" << int(kCmdInputSpec)
                          << "内部摩擦角は0～99の範囲で入力してください。\n\n「諸元」の画面を開きます。";
    QTest::newRow("condition") << "condition.sectionMethod" << int(kCmdInputCondition)
                               << "断面計算は0（RC断面計算）、1（ノモグラム）のいずれかを設定してください。\n\n"
                                  "「計算条件」の画面を開きます。";
    QTest::newRow("units") << "condition.unitSystem" << int(kCmdUnitSystem)
                           << "単位系は0（SI単位）、1（従来単位）のいずれかを設定してください。\n\n"
                              "「単位系設定」の画面を開きます。";
}

void ShellTest::calculateWithAWrongValueOpensItsDialog()
{
    QFETCH(QString, field);
    QFETCH(int, command);
    QFETCH(QString, message);
    Shell s;
    int runs = 0;
    // In the shape row this sets a new counter for the command that Shell already counts, so the
    // test reads runs and not shapeDialogRuns.
    s.CountRuns(command, runs);
    QVERIFY(s.frame->OpenDocumentFile(ReferenceDesign()));
    DesignData& d = TheStores().design;
    // Each value breaks exactly the rule quoted in its message: 10 lies above the reference wall's
    // height, 100 is over the limit of 99, and 9 is neither of the codes 0 and 1.
    if (field == QStringLiteral("lShape.backWaterNormal"))
        d.lShape.backWaterNormal = 10;
    else if (field == QStringLiteral("spec.frictionAngle"))
        d.spec.frictionAngle = 100;
    else if (field == QStringLiteral("condition.sectionMethod"))
        d.condition.sectionMethod = 9;
    else
        d.condition.unitSystem = 9;
    s.frame->Action(kCmdCalculate)->trigger();
    QCOMPARE(s.prompts.Last(), message);
    QTRY_COMPARE(runs, 1);
    QCOMPARE(s.frame->CalcPaneText(), QStringLiteral("未計算"));
}

// A file with a value out of range still opens. The user is told on opening and again when the
// calculation is refused.
void ShellTest::openingSaysAtOnceWhichValuesAreWrong()
{
    Shell s;
    QFile reference(ReferenceDesign());
    QVERIFY(reference.open(QIODevice::ReadOnly));
    QByteArray text = reference.readAll();
    const QByteArray friction = "\"frictionAngle\": ";
    const qsizetype at = text.indexOf(friction);
    // indexOf() returns -1 for a missing key, and the replacement would then damage some other
    // part of the file.
    QVERIFY(at > 0);
    // Replaces exactly the four characters of the old number, so the JSON stays well-formed. 1e300
    // still fits a double, which makes this a range error and not a parse error.
    text.replace(at + friction.size(), 4, "1e300");  // was 30.0
    const QString path = s.dir.filePath(QStringLiteral("wrong.json"));
    QFile wrong(path);
    QVERIFY(wrong.open(QIODevice::WriteOnly));
    wrong.write(text);
    // Closing flushes the bytes to disk before the frame reads the file.
    wrong.close();

    QVERIFY(s.frame->OpenDocumentFile(path));
    QCOMPARE(s.prompts.Last(),
             QStringLiteral("範囲外の入力値があります。\n ・内部摩擦角は0～99の範囲で入力してください。"));
    QCOMPARE(s.doc.Title(), QStringLiteral("wrong"));
    s.frame->Action(kCmdCalculate)->trigger();
    QCOMPARE(s.prompts.Last(),
             QStringLiteral("内部摩擦角は0～99の範囲で入力してください。\n\n「諸元」の画面を開きます。"));

    // Emptied so that the next check sees only the messages of the second opening, which must be
    // none for values in range.
    s.prompts.shown.clear();
    QVERIFY(s.frame->OpenDocumentFile(ReferenceDesign()));
    QVERIFY(s.prompts.shown.isEmpty());
}

void ShellTest::promptsGoToTheMessagePane()
{
    Shell s;
    // Qt delivers the help text of a menu entry as a status tip event, so sending one directly
    // replaces hovering over the menu.
    QStatusTipEvent tip(CommandPrompt(kCmdCalculate));
    QApplication::sendEvent(s.frame.get(), &tip);
    QCOMPARE(s.frame->MessagePaneText(), QStringLiteral("計算を実行します。"));
    // The help text must leave the other panes alone.
    QCOMPARE(s.frame->UnitPaneText(), QStringLiteral("SI単位"));
    QCOMPARE(s.frame->Action(kCmdResult)->statusTip(),
             QStringLiteral("別ウィンドウで安定計算、応力度計算を確認します。"));
}

void ShellTest::newAsksAboutUnsavedChanges()
{
    Shell s;
    s.frame->OpenDocumentFile(ReferenceDesign());
    // Sets the flag directly, so no edit is needed to make the document count as modified.
    s.doc.MutableState().modified = true;
    s.prompts.answer = UserPrompts::SaveAnswer::Cancel;
    s.frame->Action(kCmdFileNew)->trigger();
    QCOMPARE(s.prompts.saveQuestions, 1);
    // Cancel keeps the open document. Its title drops only the last suffix of the file name, so
    // ".design" stays.
    QCOMPARE(s.doc.Title(), QStringLiteral("si_01_toe_heel_basic.design"));
    s.prompts.answer = UserPrompts::SaveAnswer::Discard;
    s.frame->Action(kCmdFileNew)->trigger();
    QCOMPARE(s.prompts.saveQuestions, 2);
    QCOMPARE(s.doc.Title(), QStringLiteral("新規"));
    QVERIFY(!s.doc.IsModified());
    // The discarded document was replaced by an unmodified one, so a third New asks nothing and
    // the count stays at 2.
    s.frame->Action(kCmdFileNew)->trigger();
    QCOMPARE(s.prompts.saveQuestions, 2);
}

void ShellTest::openAndSaveRememberFolderAndRecentFiles()
{
    Shell s;
    s.prompts.openPath = ReferenceDesign();
    s.frame->Action(kCmdFileOpen)->trigger();
    // The data folder follows the file last opened or saved; it changes again after the save
    // below.
    QCOMPARE(s.frame->DataFolder(), QStringLiteral(AMBO_TEST_DATA_DIR "/reference/ltype"));
    const QString saved = s.dir.filePath(QStringLiteral("wall1.json"));
    s.prompts.savePath = saved;
    s.frame->Action(kCmdFileSaveAs)->trigger();
    QVERIFY(QFile::exists(saved));
    QCOMPARE(s.frame->DataFolder(), s.dir.path());
    QCOMPARE(s.settings.RecentFiles().first(), saved);
    // One entry for the opened file and one for the saved file, the newest first.
    QCOMPARE(s.settings.RecentFiles().size(), 2);
    // Five more paths would make seven entries, but the list keeps the newest four, with f4 in
    // front. None of these files exists, so adding a path does not depend on the file.
    for (int i = 0; i < 5; ++i)
        s.settings.AddRecentFile(s.dir.filePath(QStringLiteral("f%1.amb").arg(i)));
    QCOMPARE(s.settings.RecentFiles().size(), 4);
    QCOMPARE(s.settings.RecentFiles().first(), s.dir.filePath(QStringLiteral("f4.amb")));
    s.settings.SetDataPath(s.frame->DataFolder());
    // A second settings object on the same ini file shows that the path was stored there and not
    // just held in the first object.
    AppSettings reread(s.dir.filePath(QStringLiteral("Ambo.ini")));
    QCOMPARE(reread.DataPath(), s.dir.path());
}

void ShellTest::placementIsStoredOnlyInTheNormalState()
{
    Shell s;
    // With nothing stored yet the placement is derived from the screen size. For 1600 x 900 the
    // 600 x 450 window is centred: (1600 - 600) / 2 = 500 and (900 - 450) / 2 = 225.
    QCOMPARE(s.settings.FramePlacement(QSize(1600, 900)), QRect(500, 225, 600, 450));
    s.frame->setGeometry(100, 120, 640, 480);
    s.frame->show();
    s.frame->close();
    // Compared with the frame's actual geometry, because the window system may adjust the
    // requested one.
    QCOMPARE(s.settings.FramePlacement(QSize(1600, 900)), s.frame->geometry());
    const QRect stored = s.frame->geometry();
    s.frame->show();
    s.frame->setGeometry(0, 0, 900, 700);
    // The geometry differs from the stored one and the window is maximized, so closing must leave
    // the earlier placement as it was.
    s.frame->setWindowState(Qt::WindowMaximized);
    s.frame->close();
    QCOMPARE(s.settings.FramePlacement(QSize(1600, 900)), stored);
}

void ShellTest::calculatedDesignSurvivesSaveAndOpen()
{
    Shell s;
    QVERIFY(s.frame->OpenDocumentFile(QStringLiteral(AMBO_PROGRAM_DIR "/examples/example_ltype.amb")));
    s.frame->Action(kCmdCalculate)->trigger();
    QCOMPARE(s.frame->CalcPaneText(), QStringLiteral("計算済"));
    // Kept for comparison after the round trip. QCOMPARE on doubles is a fuzzy comparison, so the
    // last digits may differ.
    const double q1 = TheStores().results.stability[0][0].q1;
    const QString saved = s.dir.filePath(QStringLiteral("wall1.amb"));
    s.prompts.savePath = saved;
    s.frame->Action(kCmdFileSaveAs)->trigger();
    QVERIFY(!s.doc.IsModified());
    QCOMPARE(s.doc.Title(), QStringLiteral("wall1"));
    s.frame->Action(kCmdFileNew)->trigger();
    QCOMPARE(s.frame->CalcPaneText(), QStringLiteral("未計算"));
    // Emptied by hand, so the q1 read below can only have come from the file.
    TheStores().results = {};
    QVERIFY(s.frame->OpenDocumentFile(saved));
    QCOMPARE(s.frame->CalcPaneText(), QStringLiteral("計算済"));
    QVERIFY(s.frame->Action(kCmdResult)->isEnabled());
    QCOMPARE(TheStores().results.stability[0][0].q1, q1);
}

void ShellTest::reportCommandRunsOnlyWhenCalculated()
{
    Shell s;
    int reports = 0;
    s.frame->SetReportRunner([&reports](CMainFrame&) { ++reports; });
    // RunCommand() does not go through the action, so this shows that the command itself refuses
    // to run without results, beyond the action being disabled.
    s.frame->RunCommand(kCmdReport);
    QCOMPARE(reports, 0);
    s.frame->OpenDocumentFile(ReferenceDesign());
    s.frame->Action(kCmdCalculate)->trigger();
    // trigger() does nothing on a disabled action, so the count of 1 also proves that the
    // calculation enabled it.
    s.frame->Action(kCmdReport)->trigger();
    QCOMPARE(reports, 1);
}

void ShellTest::foreignFileIsRefused()
{
    Shell s;
    const QString path = s.dir.filePath(QStringLiteral("other.amb"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("NotAmbo at all, just some bytes");
    f.close();
    QVERIFY(!s.frame->OpenDocumentFile(path));
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("ファイル形式が異なります。データを読み込みません。"));
    // A refused file must not enter the recent list.
    QVERIFY(s.settings.RecentFiles().isEmpty());
}

void ShellTest::storedResultsThatCannotBeUsedAreDroppedWithANote()
{
    Shell s;
    DesignData design;
    ResetDesignDefaults(design);
    auto results = std::make_unique<CalcResults>();
    // Only this count makes the results unusable; the input keeps its defaults, so the design must
    // load while the results are dropped.
    results->frameResults[Normal].pointCount[1] = 100000;
    const QString path = s.dir.filePath(QStringLiteral("fuzzed.amb"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Written with the program's own serializer, so the file is accepted as its format and only
    // the stored results are rejected.
    f.write(QByteArray::fromStdString(DataFileBytes(design, 1, *results)));
    f.close();
    QVERIFY(s.frame->OpenDocumentFile(path));
    QCOMPARE(s.prompts.shown.last(),
             QStringLiteral("ファイルの計算結果に使えない値が含まれているため、計算結果を読み込みませんでした。\n\n"
                            "入力データを確認し、再計算してください。"));
    QCOMPARE(s.frame->CalcPaneText(), QStringLiteral("未計算"));
    QVERIFY(!s.frame->Action(kCmdReport)->isEnabled());
    // The file counts as opened despite the dropped results, unlike a foreign file.
    QCOMPARE(s.settings.RecentFiles().size(), 1);
}

void ShellTest::aboutText() { QCOMPARE(AboutText(2, 23), QStringLiteral("Ambo  Ver2.23")); }

void ShellTest::manualIsOfferedWhenItExistsAndPdfsCanBeOpened()
{
    // The desktop's PDF application as xdg-mime finds it: the user's default in mimeapps.list, naming a
    // desktop file whose program exists.
    QTemporaryDir config;
    // Reports success only if something was written, so the QVERIFY calls below catch a failed
    // setup.
    const auto write = [&config](const char* name, const char* text) {
        QFile file(config.filePath(QString::fromLatin1(name)));
        return file.open(QIODevice::WriteOnly) && file.write(text) > 0;
    };
    QVERIFY(QDir(config.path()).mkpath(QStringLiteral("applications")));
    QVERIFY(write("mimeapps.list", "[Default Applications]\napplication/pdf=pdf-viewer.desktop\n"));
    // The command true exists on ordinary Unix systems, so the lookup finds a program without any
    // PDF viewer being installed.
    QVERIFY(write("applications/pdf-viewer.desktop", "[Desktop Entry]\nType=Application\nName=PDF\nExec=true %f\n"));
    // qgetenv() returns a null array for a variable that is not set, which the restoring loop uses
    // to tell unset from empty.
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    const QByteArray savedData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", config.path().toLocal8Bit());
    // An empty file is enough, because the offer depends on the manual's existence and not on its
    // content.
    QFile manual(config.filePath(QStringLiteral("Ambo.pdf")));
    QVERIFY(manual.open(QIODevice::WriteOnly));
    manual.close();

    QVERIFY(OffersManual(manual.fileName()));
    QVERIFY(!OffersManual(config.filePath(QStringLiteral("missing/Ambo.pdf"))));
    // Puts the environment back for the rest of the process. A variable that was unset before is
    // removed, not set to an empty value.
    for (const auto& [name, value] : {std::pair{"XDG_CONFIG_HOME", savedConfig}, std::pair{"XDG_DATA_HOME", savedData}})
        value.isNull() ? qunsetenv(name) : qputenv(name, value);
}

void ShellTest::unreadableRecentFileIsReportedBeforeTheSaveQuestion()
{
    Shell s;
    // Two ways to be unreadable: a path that does not exist, and a folder that exists under a data
    // file's name.
    const QString missing = s.dir.filePath(QStringLiteral("gone.amb"));
    const QString folder = s.dir.filePath(QStringLiteral("folder.amb"));
    QVERIFY(QDir().mkpath(folder));
    s.settings.AddRecentFile(ReferenceDesign());
    // With a modified document and Cancel as the answer, a save question asked too early would
    // show up in the count.
    s.doc.MutableState().modified = true;
    s.prompts.answer = UserPrompts::SaveAnswer::Cancel;
    for (const QString& path : {missing, folder}) {
        s.settings.AddRecentFile(path);
        s.frame->OpenRecentFile(path);
        QCOMPARE(s.prompts.saveQuestions, 0);
        QVERIFY(s.prompts.warnings.last().startsWith(path + QStringLiteral(" ")));
        // A path that fails is reported and also dropped from the list.
        QVERIFY(!s.settings.RecentFiles().contains(path));
        QVERIFY(s.doc.IsModified());
    }
    QCOMPARE(s.prompts.warnings.first(), missing + QStringLiteral(" が見つかりません。"));
    // A file that can be read is opened only after the question.
    s.frame->OpenRecentFile(ReferenceDesign());
    QCOMPARE(s.prompts.saveQuestions, 1);
    // Still one warning for each of the two bad paths; the readable file added none.
    QCOMPARE(s.prompts.warnings.size(), 2);
    // Cancelling the question keeps the readable file in the list.
    QCOMPARE(s.settings.RecentFiles(), QStringList{ReferenceDesign()});
}

// Last: the translation stays installed for the rest of the run.
void ShellTest::saveQuestionSpeaksJapanese()
{
    // The build ships Qt's catalogue in the program folder, where the program looks first.
    QTranslator shipped;
    // This translator is loaded but not installed; it only proves that the catalogue lies in the
    // program folder.
    QVERIFY(shipped.load(QString::fromLatin1(kQtJapaneseCatalogue), QStringLiteral(AMBO_PROGRAM_DIR)));
    QVERIFY(InstallQtJapanese());
    // Built after the translation is installed, so its standard buttons take their texts from the
    // catalogue.
    const auto box = SaveQuestionBox(nullptr, QStringLiteral("wall1"));
    const auto label = [&box](QMessageBox::StandardButton b) {
        // Removes the keyboard mnemonic, which Japanese texts carry in brackets: "はい(&Y)" becomes
        // "はい". A bare ampersand is removed as well.
        return box->button(b)->text().remove(QRegularExpression(QStringLiteral("\\(&.\\)"))).remove(u'&');
    };
    QCOMPARE(label(QMessageBox::Yes), QStringLiteral("はい"));
    QCOMPARE(label(QMessageBox::No), QStringLiteral("いいえ"));
    QCOMPARE(label(QMessageBox::Cancel), QStringLiteral("キャンセル"));
    QCOMPARE(box->text(), QStringLiteral("wall1 への変更を保存しますか?"));
}

QTEST_MAIN(ShellTest)
#include "shell_test.moc"
