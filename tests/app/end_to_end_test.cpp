// SPDX-License-Identifier: MIT
// The program driven as a user drives it: a new design typed into the input dialogs, calculated, its verdicts
// read, its report handed to a stand-in viewer, saved and reopened; once for an L-type and once for a U-type
// wall, each ending as the reference design with the reference verdicts.
#include "app/controls/enter_button.h"
#include "app/controls/enter_combo.h"
#include "app/controls/enter_num.h"
#include "app/controls/grid_std.h"
#include "app/controls/status_help.h"
#include "app/controls/tab_sheet.h"
#include "app/dialogs/dlg_joken.h"
#include "app/dialogs/dlg_opt_base.h"
#include "app/dialogs/dlg_shape.h"
#include "app/dialogs/dlg_spec.h"
#include "app/dialogs/dlg_sts.h"
#include "app/results/output_dialog.h"
#include "app/shell/ambo_app.h"
#include "app/shell/commands.h"
#include "core/json/design_json.h"
#include "core/store/stores.h"
#include "test_frame.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

using namespace ambo;
using namespace ambo::app;

namespace {

// Upper limit of each wait, not a delay: the QTRY macros go on as soon as their condition holds.
constexpr int kWaitMs = 30000;

// A file that cannot be opened gives an empty array. ViewerCalls() builds on this, as it is polled
// before the viewer has written anything.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString Reference(const QString& name) { return QStringLiteral(AMBO_TEST_DATA_DIR "/reference/") + name; }

// Acts on the modal dialogs in the order they open, one step each. A step must close its dialog; one left
// open is failed and cancelled, so a broken step cannot hang the test in the dialog's event loop.
class ModalScript : public QObject {
public:
    using Step = std::function<void(QDialog&)>;

    ModalScript()
    {
        // A modal dialog runs its own event loop inside the command that opened it. The timer
        // keeps firing in that loop, and this is how a step gets to act while the command is still
        // blocked.
        connect(&timer, &QTimer::timeout, this, &ModalScript::Poll);
        timer.start(10);
    }
    // Steps may be added after the earlier ones have run: Done() then turns false again, and the
    // same script serves the next command.
    void Then(Step step) { steps.push_back(std::move(step)); }
    bool Done() const { return next == steps.size(); }
    bool LeftOpen() const { return leftOpen; }

private:
    void Poll()
    {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog == current || !dialog->isVisible() || Done())
            return;
        // Remembered before the step runs, so that a later tick seeing the same dialog does not
        // spend the next step on it.
        current = dialog;
        // Keys and focus go to the active window only.
        dialog->activateWindow();
        if (!QTest::qWaitForWindowActive(dialog))
            qWarning("%s did not become active", qPrintable(dialog->windowTitle()));
        // The index moves on before the step is called, so Done() is already true while the last
        // step is running. The step's own dialog is looked at afterwards, through current.
        steps[next++](*dialog);
        if (current && current->isVisible()) {
            leftOpen = true;
            current->reject();
        }
    }

    QTimer timer;
    std::vector<Step> steps;
    std::size_t next = 0;
    // Becomes null when the dialog is deleted, so the visibility check after a step does not touch
    // a dialog that its closing has destroyed.
    QPointer<QDialog> current;
    // Stays set once a dialog had to be cancelled. Done() counts such a step as run, so a test has
    // to ask for both.
    bool leftOpen = false;
};

template <class T> T* Control(QDialog& dialog, int id)
{
    // The cast also gives null for a control of another class, so the warning covers a wrong type
    // as well as an unknown identifier. Callers that get null do nothing.
    auto* control = qobject_cast<T*>(FindControl(&dialog, id));
    if (!control)
        qWarning("control %d not found in %s", id, qPrintable(dialog.windowTitle()));
    return control;
}

// A push button in its middle, a radio button or check box on its indicator (a stretched one is not hit in the
// middle).
void Click(QDialog& dialog, int id)
{
    auto* button = Control<QAbstractButton>(dialog, id);
    if (!button)
        return;
    const bool push = qobject_cast<QPushButton*>(button) != nullptr;
    // A check box 300 wide and 20 high is hit at (6, 10), a push button of that size near (150,
    // 10).
    QTest::mouseClick(button, Qt::LeftButton, {}, push ? button->rect().center() : QPoint(6, button->height() / 2));
}

// Selects the field's whole text and types over it, as a user tabbing into it does.
void Type(QDialog& dialog, int id, const QString& text)
{
    auto* field = Control<QLineEdit>(dialog, id);
    if (!field)
        return;
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    QTest::keyClicks(field, text);
}

// Steps through a drop-down list with the arrow keys until the wanted item is current.
void Choose(QDialog& dialog, int id, const QString& item)
{
    auto* combo = Control<QComboBox>(dialog, id);
    if (!combo)
        return;
    combo->setFocus(Qt::TabFocusReason);
    // The direction is worked out anew before each key: from index 1 to an item at index 3 it is
    // Down twice. For an item that is not in the list findText gives -1, so the keys go Up, the
    // count ends the loop, and the comparison below fails.
    for (int i = 0; i < combo->count() && combo->currentText() != item; ++i)
        QTest::keyClick(combo, combo->findText(item) > combo->currentIndex() ? Qt::Key_Down : Qt::Key_Up);
    QCOMPARE(combo->currentText(), item);
}

// Types the values into the value column of a dimension grid, row by row, leaving each cell with Enter.
void TypeRows(QDialog& dialog, const char* gridName, const std::vector<std::pair<int, QString>>& rows)
{
    auto* grid = dialog.findChild<CGrid*>(QString::fromLatin1(gridName));
    // The grid is found by object name whether it is shown or not. The visibility check makes sure
    // that it is the one belonging to the wall type chosen in the dialog.
    QVERIFY(grid && grid->isVisible());
    for (const auto& [row, text] : rows) {
        // The focus and the cell are set again for every row, because Return in the previous row
        // has moved the current cell on or left the grid.
        grid->setFocus(Qt::TabFocusReason);
        QVERIFY(grid->SetCurrentCell(3, row));
        // Making a cell current in the focused grid opens a line edit on it, which then holds the
        // focus. A cell without an editor fails here instead of losing the keys.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        // Return leaves the cell and commits its text. The rows that the dialog computes, read
        // with Cell() afterwards, depend on that.
        QTest::keyClick(editor, Qt::Key_Return);
    }
}

QString Cell(QDialog& dialog, const char* gridName, int row)
{
    auto* grid = dialog.findChild<CGrid*>(QString::fromLatin1(gridName));
    // Without the grid the result is an empty string, which fails the caller's comparison instead
    // of crashing.
    return grid ? grid->GetCellText(3, row) : QString();
}

// Every "OK"/"OUT" of the result dialog, page by page, row by row.
QStringList ShownVerdicts(COutPutDlg& dialog)
{
    QStringList verdicts;
    for (int page = 0; page < dialog.Tabs()->count(); ++page) {
        // The verdicts are gathered in tab order, then by row, then by column. ReferenceVerdicts
        // has to list them in the same order, since the two lists are compared element by element.
        dialog.Tabs()->setCurrentIndex(page);
        const CGridStd* grid = dialog.PageGrid(page);
        if (!grid)
            continue;
        for (int r = 0; r < grid->RowCount(); ++r)
            for (int c = 0; c < grid->ColumnCount(); ++c)
                if (const QString t = grid->GetCellText(c, r); t == QLatin1String("OK") || t == QLatin1String("OUT"))
                    verdicts << t;
    }
    return verdicts;
}

QStringList ReferenceVerdicts(const QString& base)
{
    const QJsonObject v = QJsonDocument::fromJson(ReadAll(base + QStringLiteral(".verdicts.json"))).object();
    QStringList verdicts;
    auto take = [&verdicts](const QJsonArray& rows) {
        // Rows marked "-" are dropped because ShownVerdicts does not collect them either. A row
        // without a verdict gives an empty string, which is kept and so makes the comparison fail.
        for (const QJsonValue& row : rows)
            if (const QString t = row.toObject().value(QStringLiteral("verdict")).toString(); t != QLatin1String("-"))
                verdicts << t;
    };
    // The reference files come in two layouts. With a stabilityPage, its rows are followed by
    // those of each stress group; otherwise upliftPage and stressPage are plain arrays of rows.
    if (v.contains(QStringLiteral("stabilityPage"))) {
        take(v.value(QStringLiteral("stabilityPage")).toObject().value(QStringLiteral("rows")).toArray());
        for (const QJsonValue& g :
             v.value(QStringLiteral("stressPage")).toObject().value(QStringLiteral("groups")).toArray())
            take(g.toObject().value(QStringLiteral("rows")).toArray());
    } else {
        take(v.value(QStringLiteral("upliftPage")).toArray());
        take(v.value(QStringLiteral("stressPage")).toArray());
    }
    return verdicts;
}

// The program with every design command installed as it starts, over a program folder whose report viewer
// is a stand-in that records how it was started.
struct Program : test::TestFrame {
    // The initializer may use dir because the TestFrame base is fully constructed before the
    // members of this struct.
    QString folder = dir.filePath(QStringLiteral("program"));

    Program()
    {
        QDir().mkpath(folder);
        // The shipped data is linked into the temporary folder rather than copied. The viewer is
        // not in the list, since the constructor writes its own under the name lumo.
        const QString shipped = QStringLiteral(AMBO_PROGRAM_DIR "/");
        for (const char* name : {"使用鉄筋.dat", "trabex", "lumo.ini", "CmnDxf"})
            QFile::link(shipped + QString::fromUtf8(name), folder + QStringLiteral("/") + QString::fromUtf8(name));
        QFile viewer(folder + QStringLiteral("/lumo"));
        viewer.open(QIODevice::WriteOnly);
        // The script writes its arguments one per line to a temporary name and then renames the
        // file. The polling test therefore finds either no called.txt or a complete one, not a
        // half-written list.
        viewer.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/called.tmp\"\n"
                     "mv \"$(dirname \"$0\")/called.tmp\" \"$(dirname \"$0\")/called.txt\"\n");
        viewer.close();
        // A newly written file is not executable, and without this permission the script could not
        // be started as a program.
        viewer.setPermissions(viewer.permissions() | QFile::ExeOwner);
        frame->SetProgramFolder(folder);
        InstallDesignCommands(*frame);
        frame->show();
    }

    // Runs a command as the menu does, after the test has returned to its event loop.
    void Command(int id)
    {
        // Triggering directly would block in the modal dialog before the test reached its timed
        // wait. With the frame as context object, the call is dropped if the frame is destroyed
        // first.
        QTimer::singleShot(0, frame.get(), [this, id] { Trigger(id); });
    }
    // The command runs inside this call, so the test can check its effect on the next line. Used
    // for the commands that need no ModalScript.
    void Trigger(int id) { frame->Action(id)->trigger(); }
    QStringList ViewerCalls() const
    {
        // One entry per argument, the last being the path of the report. The list is empty until
        // the script has renamed its file, and skipping empty parts removes the one after the
        // final line break.
        return QString::fromUtf8(ReadAll(folder + QStringLiteral("/called.txt"))).split(u'\n', Qt::SkipEmptyParts);
    }
};

void CheckDesignIs(const QString& base)
{
    const QJsonObject expected = QJsonDocument::fromJson(ReadAll(base + QStringLiteral(".design.json"))).object();
    // The design is taken from the store, not from the dialogs, so this covers what OK and the
    // next buttons wrote. It goes through the same JSON form as the reference.
    const QJsonObject entered =
        QJsonDocument::fromJson(QByteArray::fromStdString(DesignToJson(TheStores().design))).object();
    // Walks the keys of the reference, so a failure names the top-level key that differs and
    // prints what was entered for it.
    for (auto it = expected.begin(); it != expected.end(); ++it)
        QVERIFY2(entered.value(it.key()) == it.value(),
                 qPrintable(it.key() + QStringLiteral(": ") +
                            QString::fromUtf8(QJsonDocument(entered.value(it.key()).toObject()).toJson())));
}

// From the calculate command on, the same for both wall types: verdicts, report, save, reopen.
void CalculateReportSaveReopen(Program& p, const QString& base)
{
    p.Trigger(kCmdCalculate);
    QCOMPARE(p.prompts.Last(), QStringLiteral("計算が正常に終了しました。"));
    QCOMPARE(p.frame->CalcPaneText(), QStringLiteral("計算済"));

    const QStringList expected = ReferenceVerdicts(base);
    // An unreadable reference file gives an empty list, which would equal a result dialog without
    // verdicts. This check rules that out.
    QVERIFY(!expected.isEmpty());
    // Used twice, after the calculation and after reopening, against the same list. It has to
    // close the dialog itself, as ModalScript demands of each step.
    auto readVerdicts = [&expected](QDialog& d) {
        auto* result = qobject_cast<COutPutDlg*>(&d);
        QVERIFY(result);
        QCOMPARE(ShownVerdicts(*result), expected);
        d.accept();
    };
    {
        ModalScript script;
        script.Then(readVerdicts);
        p.Command(kCmdResult);
        QTRY_VERIFY_WITH_TIMEOUT(script.Done(), kWaitMs);
        QVERIFY(!script.LeftOpen());
    }

    p.Trigger(kCmdReport);
    // The viewer runs as a process of its own, so its record turns up some time after the command
    // has returned.
    QTRY_VERIFY_WITH_TIMEOUT(!p.ViewerCalls().isEmpty(), kWaitMs);
    const QStringList call = p.ViewerCalls();
    QVERIFY2(QFile::exists(call.last()), qPrintable(call.join(u' ')));
    // A rough check that the report has real content, not just that the file was created.
    QVERIFY(ReadAll(call.last()).size() > 1000);

    const QString saved = p.dir.filePath(QStringLiteral("wall.amb"));
    // The answer to the file prompt has to be in place before the command that asks for it.
    p.prompts.savePath = saved;
    p.Trigger(kCmdFileSaveAs);
    QVERIFY(!p.doc.IsModified());
    p.Trigger(kCmdFileNew);
    // The stored results are emptied as well, so the verdicts shown after reopening cannot be left
    // over from the calculation above.
    TheStores().results = {};
    QCOMPARE(p.frame->CalcPaneText(), QStringLiteral("未計算"));

    // Counted before reopening and compared after the results were shown again: an equal count
    // means that no further calculation was announced on the way.
    const int calculations = p.prompts.shown.count(QStringLiteral("計算が正常に終了しました。"));
    QVERIFY(p.frame->OpenDocumentFile(saved));
    QCOMPARE(p.frame->CalcPaneText(), QStringLiteral("計算済"));
    QVERIFY(p.frame->Action(kCmdResult)->isEnabled());
    ModalScript script;
    script.Then(readVerdicts);
    p.Command(kCmdResult);
    QTRY_VERIFY_WITH_TIMEOUT(script.Done(), kWaitMs);
    QCOMPARE(p.prompts.shown.count(QStringLiteral("計算が正常に終了しました。")), calculations);
    // Neither opening the file nor looking at its results may mark the document as changed.
    QVERIFY(!p.doc.IsModified());
}

}  // namespace

class EndToEndTest : public QObject {
    Q_OBJECT
private slots:
    void lTypeInConventionalUnits();
    void uType();
};

void EndToEndTest::lTypeInConventionalUnits()
{
    Program p;
    // Path without extension: CheckDesignIs adds .design.json to it and ReferenceVerdicts adds
    // .verdicts.json.
    const QString base = Reference(QStringLiteral("ltype/conv_14_no_toe_cohesion"));
    ModalScript script;
    script.Then([](QDialog& d) {
        Click(d, kIdUnitConventional);
        Click(d, kIdOk);
    });
    // The units come first because changing them clears the data that depends on them, as the
    // message below says. Values typed earlier would be lost.
    p.Command(kCmdUnitSystem);
    QTRY_VERIFY_WITH_TIMEOUT(script.Done(), kWaitMs);
    QCOMPARE(p.prompts.Last(),
             QStringLiteral("単位系に関わるデータをクリアしました。\n\n入力データを確認し、再計算してください。"));
    QCOMPARE(p.frame->UnitPaneText(), QStringLiteral("従来単位"));

    // This step and the two after it are queued before a single command: the next button of each
    // dialog leads to the following one, and OK in the third ends the chain.
    script.Then([](QDialog& d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("形状寸法"));
        TypeRows(d, "gridL",
                 {{2, "4.2"}, {3, "0.6"}, {5, "0.5"}, {6, "2.7"}, {8, "1"}, {9, "0.8"}, {10, "2.2"}, {11, "1.8"}});
        // Rows 1 and 4 are not typed but computed by the dialog: 4.2 + 0.6 = 4.800 and 0.5 + 2.7 =
        // 3.200.
        QCOMPARE(Cell(d, "gridL", 1), QStringLiteral("4.800"));
        QCOMPARE(Cell(d, "gridL", 4), QStringLiteral("3.200"));
        Click(d, kIdNext);
    });
    script.Then([](QDialog& d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("諸元"));
        // Fields that are not touched keep the values of the new design. CheckDesignIs compares
        // those with the reference too.
        Type(d, kIdSeismicCoefWater, QStringLiteral("0.1"));
        Type(d, kIdCohesion, QStringLiteral("1.5"));
        Choose(d, kIdDiameterWall, QStringLiteral("D19"));
        Choose(d, kIdPitchWall, QStringLiteral("125"));
        Type(d, kIdCoverWall, QStringLiteral("100"));
        Click(d, kIdNext);
    });
    script.Then([](QDialog& d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("計算条件"));
        Click(d, kIdStabilityWallFront);
        Click(d, kIdMemberWallFront);
        Click(d, kIdOk);
    });
    p.Command(kCmdInputShape);
    QTRY_VERIFY_WITH_TIMEOUT(script.Done(), kWaitMs);
    QVERIFY(!script.LeftOpen());
    QVERIFY(p.doc.IsModified());
    CheckDesignIs(base);

    CalculateReportSaveReopen(p, base);
}

void EndToEndTest::uType()
{
    Program p;
    const QString base = Reference(QStringLiteral("utype/u02_midwater_inner_cover_SI"));
    ModalScript script;
    script.Then([](QDialog& d) {
        // The wall type has to be chosen before the rows are typed, since TypeRows insists on a
        // visible gridU.
        Choose(d, kIdWallTypeCombo, QStringLiteral("Ｕ型翼壁"));
        TypeRows(d, "gridU",
                 {{2, "2.5"},
                  {3, "0.5"},
                  {4, "3.4"},
                  {5, "0.4"},
                  {6, "0.15"},
                  {7, "1.5"},
                  {8, "1.5"},
                  {9, "1"},
                  {10, "0.8"},
                  {11, "0.5"}});
        // Row 1 is computed here as well: 2.5 + 0.5 = 3.000.
        QCOMPARE(Cell(d, "gridU", 1), QStringLiteral("3.000"));
        Click(d, kIdNext);
    });
    script.Then([](QDialog& d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("諸元"));
        // The second dialog is passed without typing, so its initial values have to be valid and
        // equal to those of the reference.
        Click(d, kIdNext);
    });
    script.Then([](QDialog& d) {
        Click(d, kIdShearHalfDepth);
        Click(d, kIdSeismicInertia);
        Click(d, kIdUpliftInFrame);
        Click(d, kIdOk);
    });
    p.Command(kCmdInputShape);
    QTRY_VERIFY_WITH_TIMEOUT(script.Done(), kWaitMs);
    QVERIFY(!script.LeftOpen());
    CheckDesignIs(base);

    CalculateReportSaveReopen(p, base);
}

QTEST_MAIN(EndToEndTest)
#include "end_to_end_test.moc"
