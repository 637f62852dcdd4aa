// SPDX-License-Identifier: MIT
// The calculation-conditions dialog: what applies to L- and U-type designs, what OK takes, and its launcher.
#include "app/controls/enter_button.h"
#include "app/controls/enter_num.h"
#include "app/controls/status_help.h"
#include "app/controls/string_lookup.h"
#include "app/controls/timer_status.h"
#include "app/dialogs/dlg_joken.h"
#include "app/shell/commands.h"
#include "core/messages/messages.h"
#include "core/store/stores.h"
#include "test_frame.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <functional>
#include <vector>

using namespace ambo;
using namespace ambo::app;

namespace {

// Tests CDlgJoken in two ways. Most tests build it directly from a ConditionRecord and a wall
// type, work its controls through ButtonOf and TypeInto, and compare the record from Condition()
// with the expected one as text made by Describe. The launcher tests open it from the menu of a
// FramedDesign and look at the global stores and at the document's modified and calculated flags.
// Defaults is the common starting record, so an expected result is that record plus the change
// under test.
constexpr int kL = 0;
// Also written to general.wallType, so both constants must keep the values that the design records
// use.
constexpr int kU = 1;

// A new design's conditions.
ConditionRecord Defaults()
{
    ConditionRecord c;
    // These two switches start on, so a click on their check boxes turns them off, while the other
    // two visible switches turn on.
    c.uSkipBaseOuterTension = 1;
    c.uShearIncrease = 1;
    return c;
}

// Every field, so that a difference anywhere shows in the comparison.
QString Describe(const ConditionRecord& c)
{
    // The markers are filled in the order of the arg calls, so the two lists must stay in step.
    // The offsets get 17 significant digits, enough to tell any two doubles apart: a stored 1.2345
    // that came back as 1.235 would show. A field added to the record has to be added here, or a
    // difference in it goes unnoticed.
    return QStringLiteral("unit %1 section %2 seismic %3 shear %4 offsets %5/%6 load %7/%8 r1 %9 skip %10 inertia %11 "
                          "uplift %12 increase %13 axial %14 r2 %15 r3 %16")
        .arg(c.unitSystem)
        .arg(c.sectionMethod)
        .arg(c.apparentSeismicFormula)
        .arg(c.uShearPosition)
        .arg(c.uShearOffsetWall, 0, 'g', 17)
        .arg(c.uShearOffsetBase, 0, 'g', 17)
        .arg(c.lStabilityLoadStart)
        .arg(c.lMemberLoadStart)
        .arg(c.reserved1)
        .arg(c.uSkipBaseOuterTension)
        .arg(c.uSeismicInertia)
        .arg(c.uUpliftInFrame)
        .arg(c.uShearIncrease)
        .arg(c.uAxialInBase)
        .arg(c.reserved2)
        .arg(c.reserved3);
}

// Gives null when the dialog has no such control or when the control is not a button; the callers
// use the result unchecked, so a wrong id stops the test hard.
QAbstractButton* ButtonOf(const QWidget& dialog, int id)
{
    return qobject_cast<QAbstractButton*>(FindControl(&dialog, id));
}

void TypeInto(CEnterNum* entry, const QString& text)
{
    // The text is replaced by key presses and not set directly, so an entry that refuses input
    // keeps what it had.
    entry->selectAll();
    QTest::keyClicks(entry, text);
}

// A calculated new design in a main frame whose conditions command runs the real launcher.
struct FramedDesign : test::TestFrame {
    FramedDesign()
    {
        // Attaches the real launcher, so the tests cover the way from the menu through the dialog
        // to the stores.
        frame->SetDialogLauncher(kCmdInputCondition, RunConditionDialog);
        // Sets the calculated flag without a calculation, so that a test can see whether the
        // launcher drops it.
        MarkCalculated();
    }
    // The menu command "計算条件(&J)..."; work acts in its dialog.
    void Run(const std::function<void(CDlgJoken&)>& work)
    {
        // The dialog type is deduced from the parameter of work. A failure here ends only Run, and
        // the calling test goes on to its own checks.
        QVERIFY(test::RunDialogCommand(*frame, kCmdInputCondition, work));
    }
};

}  // namespace

class DlgJokenTest : public QObject {
    Q_OBJECT
private slots:
    void captionsAndHiddenControls();
    void enablingRule_data();
    void enablingRule();
    void userPositionEnablesTheEntriesAtOnce();
    void valuesOfUnusedControlsAreKept();
    void okTakesEveryControl();
    void backGoesToTheSpecifications();
    void enterOnAChoiceIsOkEscapeCancels();
    void helpLines();
    void launcherNotesAChange();
    void launcherWithoutChangeKeepsTheState();
    void launcherCancelChangesNothing();
    void launcherBackOpensTheSpecifications();
};

void DlgJokenTest::captionsAndHiddenControls()
{
    CDlgJoken dialog(Defaults(), kU);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("計算条件"));
    QCOMPARE(ButtonOf(dialog, kIdSeismicGeneral)->text(), QStringLiteral("一般の見かけ震度の式\n K'=K・γt/(γt-γw)"));
    QCOMPARE(ButtonOf(dialog, kIdShearTwoDepths)->text(), QStringLiteral("軸線から 2×有効高 の位置"));
    QCOMPARE(ButtonOf(dialog, kIdUpliftInFrame)->text(), QStringLiteral("Ｕ型翼壁のﾌﾚｰﾑ底版反力に揚圧力を考慮する"));
    // isHidden() is true only for a control that was itself hidden. isVisible() would be false for
    // every control here, because the dialog has not been shown.
    QVERIFY(FindControl(&dialog, kIdShearCorner)->isHidden());
    QVERIFY(FindControl(&dialog, kIdAxialInBase)->isHidden());
    QCOMPARE(dialog.Button(kIdBackCondition)->text(), QStringLiteral("前(&B)"));
    // This dialog has no "next" button, and Button() answers null for it.
    QVERIFY(!dialog.Button(kIdNext));
    // A stored zero is shown with three decimals.
    QCOMPARE(dialog.OffsetEntry(kIdOffsetWall)->text(), QStringLiteral("0.000"));
}

// Each row gives the wall type and the shear position, then which groups of controls must be
// usable. Position 2 is the user position and the only one that opens the offset entries, and only
// for a U-type wall: the second L row shows that a position left over in the record opens nothing.
// Position 3 has no visible button and behaves like the other fixed positions.
void DlgJokenTest::enablingRule_data()
{
    QTest::addColumn<int>("wallType");
    QTest::addColumn<int>("shearPosition");
    QTest::addColumn<bool>("lGroups");
    QTest::addColumn<bool>("uShear");
    QTest::addColumn<bool>("offsets");
    QTest::addColumn<bool>("switches");
    QTest::newRow("L") << kL << 0 << true << false << false << false;
    QTest::newRow("L with user position") << kL << 2 << true << false << false << false;
    QTest::newRow("U, two effective depths") << kU << 0 << false << true << false << true;
    QTest::newRow("U, half depth") << kU << 1 << false << true << false << true;
    QTest::newRow("U, user position") << kU << 2 << false << true << true << true;
    QTest::newRow("U, corner") << kU << 3 << false << true << false << true;
}

void DlgJokenTest::enablingRule()
{
    QFETCH(int, wallType);
    QFETCH(int, shearPosition);
    QFETCH(bool, lGroups);
    QFETCH(bool, uShear);
    QFETCH(bool, offsets);
    QFETCH(bool, switches);
    // The rule is checked as a plain function first, then in the dialog built for the same case,
    // so a failure tells which of the two is wrong.
    const ConditionEnabling rule = ConditionEnablingFor(wallType, shearPosition == 2);
    QCOMPARE(rule.lLoadStart, lGroups);
    QCOMPARE(rule.uShearChoice, uShear);
    QCOMPARE(rule.uShearOffsets, offsets);
    QCOMPARE(rule.uSwitches, switches);

    ConditionRecord condition = Defaults();
    condition.uShearPosition = shearPosition;
    // Appears in the entry as "1.500", the text expected further down wherever input is refused.
    condition.uShearOffsetWall = 1.5;
    CDlgJoken dialog(condition, wallType);
    dialog.show();
    const auto expect = [&dialog](std::initializer_list<int> ids, bool enabled) {
        for (int id : ids)
            QVERIFY2(FindControl(&dialog, id)->isEnabled() == enabled, qPrintable(QString::number(id)));
    };
    // The section and seismic formula choices apply to both wall types.
    expect({kIdSectionRc, kIdSectionNomogram, kIdSeismicGuide, kIdSeismicGeneral}, true);
    expect({kIdStabilityGroup, kIdMemberGroup, kIdStabilityVirtualBack, kIdStabilityWallBack, kIdStabilityWallFront,
            kIdMemberVirtualBack, kIdMemberWallBack, kIdMemberWallFront},
           lGroups);
    expect({kIdShearGroup, kIdShearTwoDepths, kIdShearHalfDepth, kIdShearUser}, uShear);
    expect({kIdOffsetWallLabel, kIdOffsetBaseLabel, kIdOffsetWallUnit, kIdOffsetBaseUnit}, offsets);
    expect({kIdSkipBaseOuterTension, kIdSeismicInertia, kIdUpliftInFrame, kIdShearIncrease}, switches);
    for (int id : {kIdOffsetWall, kIdOffsetBase}) {
        CEnterNum* entry = dialog.OffsetEntry(id);
        QCOMPARE(entry->IsInputEnabled(), offsets);
        // Drawn as disabled, as the labels beside it.
        QCOMPARE(entry->isEnabled(), offsets);
    }
    // A field that refuses input keeps its text whatever is typed.
    CEnterNum* wall = dialog.OffsetEntry(kIdOffsetWall);
    // Only the row with a U-type wall and the user position lets the key through and ends with
    // "2"; in the others the text stays "1.500".
    TypeInto(wall, QStringLiteral("2"));
    QCOMPARE(wall->text(), offsets ? QStringLiteral("2") : QStringLiteral("1.500"));
    // A disabled button cannot be chosen.
    ButtonOf(dialog, kIdStabilityWallFront)->click();
    // click() does nothing on a disabled button, and this choice is not the starting one, so it
    // ends up checked exactly when its group is enabled.
    QCOMPARE(ButtonOf(dialog, kIdStabilityWallFront)->isChecked(), lGroups);
    ButtonOf(dialog, kIdSeismicInertia)->click();
    QCOMPARE(ButtonOf(dialog, kIdSeismicInertia)->isChecked(), switches);
}

void DlgJokenTest::userPositionEnablesTheEntriesAtOnce()
{
    ConditionRecord condition = Defaults();
    condition.uShearOffsetBase = 0.25;
    CDlgJoken dialog(condition, kU);
    dialog.show();
    CEnterNum* base = dialog.OffsetEntry(kIdOffsetBase);
    QVERIFY(!base->IsInputEnabled());
    // The entries must open with the click itself, while the dialog is still open, and not only
    // after OK.
    ButtonOf(dialog, kIdShearUser)->click();
    QVERIFY(base->IsInputEnabled());
    QVERIFY(FindControl(&dialog, kIdOffsetBaseLabel)->isEnabled());
    TypeInto(base, QStringLiteral("0.75"));
    QCOMPARE(base->text(), QStringLiteral("0.75"));
    ButtonOf(dialog, kIdShearHalfDepth)->click();
    QVERIFY(!base->IsInputEnabled());
    QVERIFY(!dialog.OffsetEntry(kIdOffsetWall)->IsInputEnabled());
    QVERIFY(!FindControl(&dialog, kIdOffsetBaseLabel)->isEnabled());
    // The entry is closed again but keeps the 0.75 typed before, and the new key leaves no trace.
    TypeInto(base, QStringLiteral("1"));
    QCOMPARE(base->text(), QStringLiteral("0.75"));
}

void DlgJokenTest::valuesOfUnusedControlsAreKept()
{
    // An L-type design keeps its U-type switches, hidden ones and stored decimals included, and a U-type design
    // its L-type choices.
    ConditionRecord condition = Defaults();
    // Has no control in this dialog and must pass through it unchanged, as the reserved fields
    // below do.
    condition.unitSystem = 1;
    condition.uShearPosition = 2;
    // The entry shows three decimals, so a value read back from its text would lose the fourth. OK
    // must return the stored number when nobody has typed.
    condition.uShearOffsetWall = 1.2345;
    condition.uShearOffsetBase = 0.5;
    condition.lStabilityLoadStart = 2;
    condition.lMemberLoadStart = 1;
    condition.reserved1 = 7;
    condition.uSkipBaseOuterTension = 0;
    condition.uSeismicInertia = 1;
    condition.uUpliftInFrame = 1;
    condition.uShearIncrease = 0;
    condition.uAxialInBase = 1;
    condition.reserved3 = -4;
    // The same record goes through both wall types, so each run covers the controls that the other
    // type disables.
    for (int wallType : {kL, kU}) {
        CDlgJoken dialog(condition, wallType);
        dialog.Button(kIdOk)->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(Describe(dialog.Condition()), Describe(condition));
    }
    // The button for position 3 is hidden, so OK must not put one of the visible choices in its
    // place.
    condition.uShearPosition = 3;
    CDlgJoken corner(condition, kU);
    corner.Button(kIdOk)->click();
    QCOMPARE(corner.Condition().uShearPosition, 3);
}

void DlgJokenTest::okTakesEveryControl()
{
    const struct Case {
        const char* name;
        int wallType;
        // Clicked in this order; a later choice in a group replaces an earlier one, which the case
        // that goes back to the guide formula and RC relies on.
        std::vector<int> clicks;
        const char* wallOffset;  // typed when not null
        // Typed whenever wallOffset is given, so a case sets both or neither.
        const char* baseOffset;
        // Applies to a default record what the clicks should have changed; fields it leaves alone
        // must come back with their defaults.
        std::function<void(ConditionRecord&)> expect;
    } cases[] = {
        {"nomogram",
         kL,
         {kIdSectionNomogram},
         nullptr,
         nullptr,
         [](ConditionRecord& c) { c.sectionMethod = kSectionNomogram; }},
        {"general seismic formula",
         kL,
         {kIdSeismicGeneral},
         nullptr,
         nullptr,
         [](ConditionRecord& c) { c.apparentSeismicFormula = 1; }},
        {"stability from the wall front",
         kL,
         {kIdStabilityWallFront},
         nullptr,
         nullptr,
         [](ConditionRecord& c) { c.lStabilityLoadStart = kLoadFromWallFront; }},
        {"member design from the wall back",
         kL,
         {kIdMemberWallBack},
         nullptr,
         nullptr,
         [](ConditionRecord& c) { c.lMemberLoadStart = kLoadFromWallBack; }},
        {"back to the guide formula and RC",
         kU,
         {kIdSeismicGeneral, kIdSeismicGuide, kIdSectionNomogram, kIdSectionRc},
         nullptr,
         nullptr,
         [](ConditionRecord&) {}},
        {"half member depth",
         kU,
         {kIdShearHalfDepth},
         nullptr,
         nullptr,
         [](ConditionRecord& c) { c.uShearPosition = 1; }},
        {"user position",
         kU,
         {kIdShearUser},
         "1.25",
         "9.999",
         [](ConditionRecord& c) {
             c.uShearPosition = 2;
             c.uShearOffsetWall = 1.25;
             // The upper end of the range that the entry's help line names.
             c.uShearOffsetBase = 9.999;
         }},
        {"check boxes",
         kU,
         {kIdSkipBaseOuterTension, kIdSeismicInertia, kIdUpliftInFrame, kIdShearIncrease},
         nullptr,
         nullptr,
         [](ConditionRecord& c) {
             // Each box is clicked once, so each switch is the reverse of its default: 1 becomes 0
             // and 0 becomes 1.
             c.uSkipBaseOuterTension = 0;
             c.uSeismicInertia = 1;
             c.uUpliftInFrame = 1;
             c.uShearIncrease = 0;
         }},
    };
    for (const Case& c : cases) {
        CDlgJoken dialog(Defaults(), c.wallType);
        dialog.show();
        for (int id : c.clicks)
            ButtonOf(dialog, id)->click();
        // Typing has to follow the clicks, because the entries take input only after the user
        // position has been chosen.
        if (c.wallOffset) {
            TypeInto(dialog.OffsetEntry(kIdOffsetWall), QString::fromUtf8(c.wallOffset));
            TypeInto(dialog.OffsetEntry(kIdOffsetBase), QString::fromUtf8(c.baseOffset));
        }
        dialog.Button(kIdOk)->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        ConditionRecord expected = Defaults();
        c.expect(expected);
        // The case name stands on both sides: it cannot make them differ, but a failure prints it
        // along with the fields.
        QCOMPARE(QString::fromUtf8(c.name) + ": " + Describe(dialog.Condition()),
                 QString::fromUtf8(c.name) + ": " + Describe(expected));
        // After a plain OK no other command is to follow.
        QCOMPARE(dialog.NextCommand(), -1);
    }
}

void DlgJokenTest::backGoesToTheSpecifications()
{
    CDlgJoken dialog(Defaults(), kL);
    ButtonOf(dialog, kIdMemberWallFront)->click();
    // Back takes the input as OK does and also names the command to run next, so the choice just
    // made is not lost.
    dialog.Button(kIdBackCondition)->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.NextCommand(), int(kCmdInputSpec));
    QCOMPARE(dialog.Condition().lMemberLoadStart, int(kLoadFromWallFront));
}

void DlgJokenTest::enterOnAChoiceIsOkEscapeCancels()
{
    CDlgJoken dialog(Defaults(), kL);
    dialog.show();
    // A widget gets the keyboard focus only in the active window, so the dialog has to be made
    // active first.
    QApplication::setActiveWindow(&dialog);
    ButtonOf(dialog, kIdSeismicGeneral)->click();
    ButtonOf(dialog, kIdSeismicGeneral)->setFocus();
    // The key goes to the choice button, not to OK; the dialog must still close as accepted, with
    // the choice as clicked.
    QTest::keyClick(ButtonOf(dialog, kIdSeismicGeneral), Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.Condition().apparentSeismicFormula, 1);

    CDlgJoken cancelled(Defaults(), kL);
    cancelled.show();
    QApplication::setActiveWindow(&cancelled);
    ButtonOf(cancelled, kIdSectionNomogram)->setFocus();
    QTest::keyClick(ButtonOf(cancelled, kIdSectionNomogram), Qt::Key_Escape);
    QCOMPARE(cancelled.result(), int(QDialog::Rejected));
    // A new dialog's result is already Rejected, so the closed window is the proof that Escape had
    // an effect.
    QVERIFY(!cancelled.isVisible());
}

void DlgJokenTest::helpLines()
{
    // The lookup stays in force beyond this dialog, so the end of the test takes it away again.
    SetStringTableLookup([](int id) { return QString::fromStdString(ambo::StringTableEntry(id)); });
    ConditionRecord condition = Defaults();
    // The user position enables the offset entry; while disabled it could not take the focus, and
    // its help line would not appear.
    condition.uShearPosition = 2;
    CDlgJoken dialog(condition, kU);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // Lets the activation arrive before the focus is moved from control to control.
    QApplication::processEvents();
    const struct {
        int id;
        const char* text;
    } cases[] = {
        {kIdSectionNomogram, "ノモグラムで断面計算を行います。"},
        {kIdSeismicGeneral, "一般的な見かけの震度式を使用します。"},
        {kIdShearHalfDepth, "付根から 部材高／2 離れた位置で照査します。"},
        {kIdShearUser, "照査位置を入力します。"},
        {kIdOffsetWall, " 0.000～9.999の範囲で入力してください。"},
        {kIdSeismicInertia, "チェックを付けるとU型翼壁の側壁と底版の地震慣性力を考慮します(通常は考慮しない)。"},
        {kIdShearIncrease, "チェックを付けるとＵ型翼壁の許容せん断応力度の割増しを行います。"},
        {kIdBackCondition, " データを保存して前のウィンドウへ移動します。[ Space ] key"},
    };
    for (const auto& c : cases) {
        FindControl(&dialog, c.id)->setFocus();
        // Called by hand after the focus has moved, so the check need not wait for a timer.
        dialog.StatusBar()->Poll();
        QCOMPARE(dialog.StatusBar()->Shown(), QString::fromUtf8(c.text));
        // The dialog is wide enough that the bar shows the whole line.
        QVERIFY(dialog.StatusBar()->fontMetrics().horizontalAdvance(dialog.StatusBar()->Shown()) <
                dialog.StatusBar()->width());
    }
    SetStringTableLookup({});
}

void DlgJokenTest::launcherNotesAChange()
{
    FramedDesign d;
    d.Run([](CDlgJoken& dialog) {
        ButtonOf(dialog, kIdSeismicGeneral)->click();
        dialog.Button(kIdOk)->click();
    });
    QCOMPARE(TheStores().design.condition.apparentSeismicFormula, 1);
    QVERIFY(d.doc.IsModified());
    // The results no longer fit the changed conditions, so the flag has to fall together with the
    // change.
    QVERIFY(!d.doc.IsCalculated());
    QCOMPARE(d.frame->CalcPaneText(), QStringLiteral("未計算"));
}

void DlgJokenTest::launcherWithoutChangeKeepsTheState()
{
    FramedDesign d;
    // Written straight to the stores, so the document has not been told of a change. The fourth
    // decimal cannot be shown in the entry: if OK took the displayed text, the value would differ
    // and the launcher would wrongly note a change.
    TheStores().design.condition.uShearOffsetWall = 1.0005;
    d.Run([](CDlgJoken& dialog) { dialog.Button(kIdOk)->click(); });
    QCOMPARE(TheStores().design.condition.uShearOffsetWall, 1.0005);
    QVERIFY(!d.doc.IsModified());
    QVERIFY(d.doc.IsCalculated());
    QCOMPARE(d.frame->CalcPaneText(), QStringLiteral("計算済"));
}

void DlgJokenTest::launcherCancelChangesNothing()
{
    FramedDesign d;
    // Set before the dialog opens, because the offset typed below is accepted only for a U-type
    // wall.
    TheStores().design.general.wallType = kU;
    // A copy, so that it cannot change along with the stores.
    const ConditionRecord before = TheStores().design.condition;
    d.Run([](CDlgJoken& dialog) {
        ButtonOf(dialog, kIdSeismicGeneral)->click();
        ButtonOf(dialog, kIdShearUser)->click();
        TypeInto(dialog.OffsetEntry(kIdOffsetWall), QStringLiteral("3"));
        dialog.Button(kIdCancel)->click();
    });
    QCOMPARE(Describe(TheStores().design.condition), Describe(before));
    QVERIFY(!d.doc.IsModified());
    QVERIFY(d.doc.IsCalculated());
}

void DlgJokenTest::launcherBackOpensTheSpecifications()
{
    FramedDesign d;
    int specRuns = 0;
    // Counts the runs of the specifications command, which is how the test sees that Back led
    // there.
    d.CountRuns(kCmdInputSpec, specRuns);
    d.Run([](CDlgJoken& dialog) { dialog.Button(kIdBackCondition)->click(); });
    // The next command may start only after the first dialog has closed, so the count is polled
    // while events go on being processed.
    QTRY_COMPARE(specRuns, 1);
    // Back without an edit is no change, so the results remain valid.
    QVERIFY(d.doc.IsCalculated());
}

QTEST_MAIN(DlgJokenTest)
#include "dlg_joken_test.moc"
