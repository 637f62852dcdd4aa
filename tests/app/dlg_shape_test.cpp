// SPDX-License-Identifier: MIT
// The shape dialog: its checks and their messages, the sums shown as values are typed, the surcharge entries,
// navigation, the launcher's effect on the document, and the sketch following the current cell.
#include "app/controls/enter_button.h"
#include "app/controls/enter_combo.h"
#include "app/controls/enter_num.h"
#include "app/controls/grid_std.h"
#include "app/controls/script_static.h"
#include "app/dialogs/dlg_shape.h"
#include "app/dialogs/wall_sketch.h"
#include "app/shell/commands.h"
#include "test_frame.h"

#include <QApplication>
#include <QTest>
#include <functional>

using namespace ambo;
using namespace ambo::app;

namespace {

using test::RecordingPrompts;

// Grid calls take the column first and the row second, and so does the QPoint of the current cell;
// row 0 holds the headings.
constexpr int kValue = kShapeValueColumn;

// A dialog on screen so that keys reach its controls.
struct Shown {
    // Must be declared before the dialog: members are built in this order and destroyed in
    // reverse, so the pointer handed to the dialog stays valid for as long as the dialog lives.
    RecordingPrompts prompts;
    CDlg1 dialog;
    explicit Shown(const ShapeInputs& inputs, UnitSystem units = UnitSystem::SI) : dialog(inputs, units, &prompts)
    {
        // Key events and focus need an active window, hence the wait. A QVERIFY that fails here
        // only leaves the constructor; the test itself would still run on.
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
    }
};

void TypeIntoCell(CGridStd* grid, int row, const QString& text) { test::TypeIntoCell(grid, kValue, row, text); }

// An L-type record that passes each check. Its sums agree: 3.0 + 0.5 gives the total height 3.5,
// and 0.4 + 1.5 + 0.6 gives the base width 2.5. The water depths lie below 3.5, so a test can
// break one rule by changing one value.
LShapeRecord ValidL()
{
    LShapeRecord l;
    l.totalHeight = 3.5;
    l.wallHeight = 3.0;
    l.baseThickness = 0.5;
    l.wallThickness = 0.4;
    l.heelLength = 1.5;
    l.toeLength = 0.6;
    l.baseWidth = 2.5;
    l.frontWaterNormal = 1.0;
    l.frontWaterSeismic = 1.0;
    l.backWaterNormal = 2.0;
    l.backWaterSeismic = 2.0;
    return l;
}

// The U-type counterpart. The total height is again 3.0 + 0.5, but the base width 4.0 is an input
// of its own and not a sum of other fields.
UShapeRecord ValidU()
{
    UShapeRecord u;
    u.totalHeight = 3.5;
    u.wallHeight = 3.0;
    u.baseThickness = 0.5;
    u.baseWidth = 4.0;
    u.wallThickness = 0.4;
    u.haunch = 0.2;
    u.backWaterNormal = 2.0;
    u.innerWaterNormal = 1.0;
    return u;
}

// The answer to the first check of both wall types, and so what a record without any dimension
// gets.
const QString kMissingTotal = QStringLiteral("翼壁全高を設定してください。");

}  // namespace

// The cases named after the launcher run the menu command and look at the global stores and the
// document; the others use a CDlg1 alone and look at its working copies through Inputs().
class DlgShapeTest : public QObject {
    Q_OBJECT
private slots:
    void checksInTheirOrder_data();
    void checksInTheirOrder();
    void newDesignIsRefusedAtOnce();
    void refusalLeavesTheFocusOnItsDimension_data();
    void refusalLeavesTheFocusOnItsDimension();
    void sumsFollowTheTypedValues();
    void openingShowsTheBaseWidthSumAndTheStoredTotal();
    void enterWalksThroughTheGridToTheSurcharge();
    void frontWaterBound_data();
    void frontWaterBound();
    void typedFrontWaterAboveTheTotalHeight();
    void uTypeWaterLevels();
    void switchingToUKeepsTheLRecord();
    void surchargeEntries_data();
    void surchargeEntries();
    void nextNavigates();
    void controlsAndHelp();
    void launcherOkWithChanges();
    void launcherOkWithoutChanges();
    void launcherCancel();
    void launcherNextOpensTheSpecifications();
    void sketchFollowsTheCurrentCell();
    void sketchLabelsDoNotOverlap();
};

// Lets the type be used as a test data column. The macro has to stand outside any namespace and
// before the first addColumn or QFETCH of the type.
Q_DECLARE_METATYPE(ShapeInputs)

using Step = std::function<void(ShapeInputs&)>;
// Once Step is known to the meta-type system, QList<Step> is too, so the list column needs no
// declaration of its own.
Q_DECLARE_METATYPE(Step)

// Each step changes one value of the working copies; the dialog then answers OK with the message given
// (empty: it closes).
void DlgShapeTest::checksInTheirOrder_data()
{
    // The steps add up: message i answers the record as left by steps 0 to i, so both lists must
    // have the same length. The first step changes nothing and tests the empty record.
    QTest::addColumn<int>("wallType");
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<QStringList>("messages");
    const QString base = QStringLiteral("底版高を設定してください。");
    const QString height = QStringLiteral("翼壁壁高を設定してください。");
    const QString thickness = QStringLiteral("翼壁厚を設定してください。");
    const QString width = QStringLiteral("底版幅を設定してください。");
    // Two faults at a time show which check comes first. With both front depths at 3.6 the normal
    // one is reported; once it drops to 1, the seismic one is. That one still hides a back depth
    // of 4, and so on until all four are within 3.5.
    QTest::newRow("L") << 0
                       << QList<Step>{[](ShapeInputs&) {},
                                      [](ShapeInputs& s) { s.lShape.totalHeight = 3.5; },
                                      [](ShapeInputs& s) { s.lShape.baseThickness = 0.5; },
                                      [](ShapeInputs& s) { s.lShape.wallHeight = 3.0; },
                                      [](ShapeInputs& s) { s.lShape.wallThickness = 0.4; },
                                      [](ShapeInputs& s) { s.lShape.frontWaterNormal = 3.6; },
                                      [](ShapeInputs& s) { s.lShape.frontWaterSeismic = 3.6; },
                                      [](ShapeInputs& s) { s.lShape.frontWaterNormal = 1; },
                                      [](ShapeInputs& s) { s.lShape.backWaterNormal = 4; },
                                      [](ShapeInputs& s) { s.lShape.frontWaterSeismic = 1; },
                                      [](ShapeInputs& s) { s.lShape.backWaterSeismic = 4; },
                                      [](ShapeInputs& s) { s.lShape.backWaterNormal = 2; },
                                      [](ShapeInputs& s) { s.lShape.backWaterSeismic = 2; }}
                       << QStringList{kMissingTotal,
                                      base,
                                      height,
                                      thickness,
                                      QString(),
                                      QStringLiteral("翼壁全高以内で前面水位（常時）を設定してください。"),
                                      QStringLiteral("翼壁全高以内で前面水位（常時）を設定してください。"),
                                      QStringLiteral("翼壁全高以内で前面水位（地震時）を設定してください。"),
                                      QStringLiteral("翼壁全高以内で前面水位（地震時）を設定してください。"),
                                      QStringLiteral("翼壁全高以内で背面水位（常時）を設定してください。"),
                                      QStringLiteral("翼壁全高以内で背面水位（常時）を設定してください。"),
                                      QStringLiteral("翼壁全高以内で背面水位（地震時）を設定してください。"),
                                      QString()};
    // The base width is asked for before the wall thickness; the L type has no such check, as its
    // width is computed. Of the water levels the back one is checked first: 3.6 is refused and 3.5
    // accepted, while the inner level must come down from 3.2 to the wall height 3.0.
    QTest::newRow("U") << 1
                       << QList<Step>{[](ShapeInputs&) {},
                                      [](ShapeInputs& s) { s.uShape.totalHeight = 3.5; },
                                      [](ShapeInputs& s) { s.uShape.baseThickness = 0.5; },
                                      [](ShapeInputs& s) { s.uShape.wallHeight = 3.0; },
                                      [](ShapeInputs& s) { s.uShape.baseWidth = 4.0; },
                                      [](ShapeInputs& s) { s.uShape.wallThickness = 0.4; },
                                      [](ShapeInputs& s) { s.uShape.backWaterNormal = 3.6; },
                                      [](ShapeInputs& s) { s.uShape.innerWaterNormal = 3.2; },
                                      [](ShapeInputs& s) { s.uShape.backWaterNormal = 3.5; },
                                      [](ShapeInputs& s) { s.uShape.innerWaterNormal = 3.0; },
                                      [](ShapeInputs& s) {
                                          // These three are not checked for the U type: values far
                                          // above the heights of the wall still let the dialog
                                          // close.
                                          s.uShape.backWaterSeismic = 9;
                                          s.uShape.innerWaterSeismic = 9;
                                          s.uShape.earthCover = 50;
                                      }}
                       << QStringList{kMissingTotal,
                                      base,
                                      height,
                                      width,
                                      thickness,
                                      QString(),
                                      QStringLiteral("翼壁壁高以内で背面水位を設定してください。"),
                                      QStringLiteral("翼壁壁高以内で背面水位を設定してください。"),
                                      QStringLiteral("翼壁壁高以内で内水位を設定してください。"),
                                      QString(),
                                      QString()};
}

void DlgShapeTest::checksInTheirOrder()
{
    QFETCH(int, wallType);
    QFETCH(QList<Step>, steps);
    QFETCH(QStringList, messages);
    // Lives outside the loop so that the changes pile up, while the prompts and the dialog are
    // made anew for each step and hold that step's answer only.
    ShapeInputs inputs;
    inputs.wallType = wallType;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        steps[i](inputs);
        RecordingPrompts prompts;
        CDlg1 dialog(inputs, UnitSystem::SI, &prompts);
        // The dialog is never shown; click() works all the same. A refused OK leaves result() at
        // its initial 0, which equals Rejected, so the second check below tells an open dialog
        // from an accepted one.
        dialog.Button(kIdOk)->click();
        const QString expected = messages.at(i);
        const QByteArray where = QByteArray("step ") + QByteArray::number(i);
        // Comparing the whole list also rules out a second message. The step number is passed
        // along because the data row is named only L or U.
        QVERIFY2(prompts.shown == (expected.isEmpty() ? QStringList{} : QStringList{expected}), where);
        QVERIFY2(dialog.result() == (expected.isEmpty() ? QDialog::Accepted : QDialog::Rejected), where);
    }
}

void DlgShapeTest::refusalLeavesTheFocusOnItsDimension_data()
{
    QTest::addColumn<ShapeInputs>("inputs");
    QTest::addColumn<int>("row");
    ShapeInputs empty;
    // Only the last of the L-type checks fails here: 4 is above the total height 3.5, while the
    // other three depths are in range.
    ShapeInputs highWater;
    highWater.lShape = ValidL();
    highWater.lShape.backWaterSeismic = 4;
    ShapeInputs noWidth;
    noWidth.wallType = 1;
    noWidth.uShape = ValidU();
    noWidth.uShape.baseWidth = 0;
    // Copied from the record without a width, so the width has to be put back first; otherwise its
    // check would answer before that of the inner water level.
    ShapeInputs innerWater = noWidth;
    innerWater.uShape.baseWidth = 4;
    innerWater.uShape.innerWaterNormal = 3.2;
    // The total height is computed: the user is sent to its first part, 壁高.
    QTest::newRow("L total height") << empty << 2;
    QTest::newRow("L seismic back water") << highWater << 11;
    QTest::newRow("U base width") << noWidth << 4;
    QTest::newRow("U inner water") << innerWater << 9;
}

void DlgShapeTest::refusalLeavesTheFocusOnItsDimension()
{
    QFETCH(ShapeInputs, inputs);
    QFETCH(int, row);
    Shown s(inputs);
    // Puts the focus on OK and presses it by key, as a user would. If the focus is in the grid
    // afterwards, the refusal must have moved it there.
    s.dialog.Button(kIdOk)->setFocus();
    QTest::keyClick(s.dialog.Button(kIdOk), Qt::Key_Space);
    QCOMPARE(s.prompts.shown.size(), 1);
    QVERIFY(s.dialog.isVisible());
    CGridStd* grid = s.dialog.VisibleGrid();
    QVERIFY(grid->FocusWithin());
    QCOMPARE(grid->GetCurrentCell(), QPoint(kValue, row));
}

void DlgShapeTest::newDesignIsRefusedAtOnce()
{
    Shown s{ShapeInputs{}};
    s.dialog.Button(kIdOk)->click();
    QCOMPARE(s.prompts.shown, QStringList{kMissingTotal});
    QVERIFY(s.dialog.isVisible());
    // -1 stands for no follow-up command; a refused dialog must not leave one behind.
    QCOMPARE(s.dialog.NextCommand(), -1);
}

void DlgShapeTest::sumsFollowTheTypedValues()
{
    Shown s{ShapeInputs{}};
    CGridStd* grid = s.dialog.Grid(0);
    // Typed text is shown again with three decimals. Row 1 is the sum of rows 2 and 3 (3.0 + 0.5),
    // row 4 the sum of rows 5 to 7 (0.4 + 1.5 + 0.6); both are updated as their parts are typed.
    TypeIntoCell(grid, 2, QStringLiteral("3.0"));
    QCOMPARE(grid->GetCellText(kValue, 2), QStringLiteral("3.000"));
    TypeIntoCell(grid, 3, QStringLiteral("0.5"));
    QCOMPARE(grid->GetCellText(kValue, 1), QStringLiteral("3.500"));
    TypeIntoCell(grid, 5, QStringLiteral("0.4"));
    TypeIntoCell(grid, 6, QStringLiteral("1.5"));
    TypeIntoCell(grid, 7, QStringLiteral("0.6"));
    QCOMPARE(grid->GetCellText(kValue, 4), QStringLiteral("2.500"));
    // The computed cells are labels: keys never enter them.
    QVERIFY(!grid->IsNavigable(kValue, 1));
    QVERIFY(!grid->IsNavigable(kValue, 4));
    s.dialog.Button(kIdOk)->click();
    QCOMPARE(s.dialog.result(), int(QDialog::Accepted));
    const LShapeRecord& l = s.dialog.Inputs().lShape;
    // The sums reach the record as well as the cells. QCOMPARE allows for rounding in doubles, so
    // adding decimal fractions does not upset it.
    QCOMPARE(l.totalHeight, 3.5);
    QCOMPARE(l.baseWidth, 2.5);
    QCOMPARE(l.heelLength, 1.5);
}

void DlgShapeTest::openingShowsTheBaseWidthSumAndTheStoredTotal()
{
    ShapeInputs inputs;
    inputs.lShape = ValidL();
    // Stored values that contradict their parts. On opening, the width 9 gives way to the sum
    // 2.500, but the total 7 stays although 3.0 + 0.5 would be 3.5; the total is summed again only
    // when a part is typed.
    inputs.lShape.baseWidth = 9;
    inputs.lShape.totalHeight = 7;
    inputs.uShape = ValidU();
    inputs.uShape.totalHeight = 8;
    CDlg1 dialog(inputs, UnitSystem::SI);
    QCOMPARE(dialog.Grid(0)->GetCellText(kValue, 4), QStringLiteral("2.500"));
    QCOMPARE(dialog.Grid(0)->GetCellText(kValue, 1), QStringLiteral("7.000"));
    QCOMPARE(dialog.Grid(1)->GetCellText(kValue, 1), QStringLiteral("8.000"));
}

void DlgShapeTest::enterWalksThroughTheGridToTheSurcharge()
{
    ShapeInputs inputs;
    inputs.lShape = ValidL();
    Shown s{inputs};
    s.dialog.WallTypeCombo()->setFocus();
    QTest::keyClick(s.dialog.WallTypeCombo(), Qt::Key_Return);
    // Row 2 is the first stop because row 1 is computed. Row 4 is skipped for the same reason,
    // which leaves rows 2, 3 and 5 to 11. Each key goes to the widget that has the focus at that
    // moment, as the focus moves along with the cells.
    QCOMPARE(s.dialog.Grid(0)->GetCurrentCell(), QPoint(kValue, 2));
    // Nine value rows are editable; Enter on the last one leaves the grid.
    for (int i = 0; i < 9; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The argument picks the entry: false is the normal surcharge, true the seismic one.
    QCOMPARE(QApplication::focusWidget(), s.dialog.SurchargeEntry(false));
}

void DlgShapeTest::frontWaterBound_data()
{
    QTest::addColumn<double>("depth");
    QTest::addColumn<bool>("accepted");
    // The limit itself is allowed: a depth equal to the total height 3.5 passes, and the next
    // value that three decimals can show, 3.501, does not.
    QTest::newRow("zero") << 0.0 << true;
    QTest::newRow("total height") << 3.5 << true;
    QTest::newRow("above the total height") << 3.501 << false;
}

void DlgShapeTest::frontWaterBound()
{
    QFETCH(double, depth);
    QFETCH(bool, accepted);
    ShapeInputs inputs;
    inputs.lShape = ValidL();
    inputs.lShape.frontWaterNormal = depth;
    RecordingPrompts prompts;
    CDlg1 dialog(inputs, UnitSystem::SI, &prompts);
    dialog.Button(kIdOk)->click();
    QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
    // A prompt and a refusal go together: an accepted record must show no message, a refused one
    // at least one.
    QCOMPARE(prompts.shown.isEmpty(), accepted);
}

void DlgShapeTest::typedFrontWaterAboveTheTotalHeight()
{
    ShapeInputs inputs;
    inputs.lShape = ValidL();
    Shown s{inputs};
    // The same limit as in frontWaterBound, but reached through the cell, so the typed text has to
    // be read into the record before it is checked.
    TypeIntoCell(s.dialog.Grid(0), 8, QStringLiteral("3.501"));
    s.dialog.Button(kIdOk)->click();
    QCOMPARE(s.prompts.shown, QStringList{QStringLiteral("翼壁全高以内で前面水位（常時）を設定してください。")});
    QVERIFY(s.dialog.isVisible());
    // The working copy keeps what was read.
    QCOMPARE(s.dialog.Inputs().lShape.frontWaterNormal, 3.501);
    // A refusal leaves the dialog usable: the value is corrected in place and the same OK then
    // accepts it.
    TypeIntoCell(s.dialog.Grid(0), 8, QStringLiteral("3.5"));
    s.dialog.Button(kIdOk)->click();
    QCOMPARE(s.dialog.result(), int(QDialog::Accepted));
}

void DlgShapeTest::uTypeWaterLevels()
{
    ShapeInputs inputs;
    inputs.wallType = 1;
    inputs.uShape = ValidU();
    Shown s{inputs};
    CGridStd* grid = s.dialog.Grid(1);
    QVERIFY(grid->isVisible());
    QVERIFY(!s.dialog.Grid(0)->isVisible());
    QCOMPARE(s.dialog.Sketch()->WallType(), 1);
    // 3.1 lies between the wall height 3.0 and the total height 3.5, so the refusal shows that the
    // inner level is held against the wall height.
    TypeIntoCell(grid, 9, QStringLiteral("3.1"));
    s.dialog.Button(kIdOk)->click();
    QCOMPARE(s.prompts.shown, QStringList{QStringLiteral("翼壁壁高以内で内水位を設定してください。")});
    TypeIntoCell(grid, 9, QStringLiteral("3"));
    // The back level is above the wall height and still passes, since its limit is the total
    // height 3.5. The prompt count staying at 1 shows that the second OK added no message.
    TypeIntoCell(grid, 7, QStringLiteral("3.2"));
    s.dialog.Button(kIdOk)->click();
    QCOMPARE(s.prompts.shown.size(), 1);
    QCOMPARE(s.dialog.result(), int(QDialog::Accepted));
    QCOMPARE(s.dialog.Inputs().uShape.backWaterNormal, 3.2);
    QCOMPARE(s.dialog.Inputs().uShape.innerWaterNormal, 3.0);
}

void DlgShapeTest::switchingToUKeepsTheLRecord()
{
    ShapeInputs inputs;
    inputs.lShape = ValidL();
    inputs.uShape = ValidU();
    // Only the U record breaks a rule, so the message after the switch can come from no other
    // check than that of the U type.
    inputs.uShape.innerWaterNormal = 3.2;
    Shown s{inputs};
    // Typed into the L grid and then left behind: the shown total follows to 5.500, but OK reads
    // the grid of the chosen type only, so the L record still has 3.0 and 3.5 at the end.
    TypeIntoCell(s.dialog.Grid(0), 2, QStringLiteral("5"));
    QCOMPARE(s.dialog.Grid(0)->GetCellText(kValue, 1), QStringLiteral("5.500"));
    s.dialog.WallTypeCombo()->setCurrentIndex(1);
    QVERIFY(s.dialog.Grid(1)->isVisible());
    QVERIFY(!s.dialog.Grid(0)->isVisible());
    s.dialog.Button(kIdOk)->click();
    // Only the U-type grid is read and checked.
    QCOMPARE(s.prompts.shown, QStringList{QStringLiteral("翼壁壁高以内で内水位を設定してください。")});
    TypeIntoCell(s.dialog.Grid(1), 9, QStringLiteral("2"));
    s.dialog.Button(kIdOk)->click();
    QCOMPARE(s.dialog.result(), int(QDialog::Accepted));
    QCOMPARE(s.dialog.Inputs().wallType, 1);
    QCOMPARE(s.dialog.Inputs().uShape.innerWaterNormal, 2.0);
    QCOMPARE(s.dialog.Inputs().lShape.wallHeight, 3.0);
    QCOMPARE(s.dialog.Inputs().lShape.totalHeight, 3.5);
}

void DlgShapeTest::surchargeEntries_data()
{
    QTest::addColumn<int>("units");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("help");
    // The typed text is one digit too long for the range. The entry drops the digit that would
    // pass the limit: 1000 stops at 100 below 999.99, and in the other row 100 stops at 10 below
    // 99.999.
    QTest::newRow("SI") << 0 << "1000"
                        << "100"
                        << "kN/m^2" << QStringLiteral("   0.00～999.99の範囲で入力してください。");
    QTest::newRow("conventional") << 1 << "100"
                                  << "10"
                                  << "tf/m^2" << QStringLiteral("  0.000～99.999の範囲で入力してください。");
}

void DlgShapeTest::surchargeEntries()
{
    QFETCH(int, units);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, unit);
    QFETCH(QString, help);
    ShapeInputs inputs;
    inputs.lShape = ValidL();
    inputs.surchargeNormal = 3.43;
    inputs.surchargeSeismic = 0.35;
    // The data column holds a plain int, so it is cast back to the enum here.
    Shown s{inputs, static_cast<UnitSystem>(units)};
    CEnterNum* normal = s.dialog.SurchargeEntry(false);
    QCOMPARE(*normal->GetStatusText(), help);
    QCOMPARE(static_cast<CScriptStatic*>(FindControl(&s.dialog, kIdSurchargeUnit))->LabelText(), unit);
    normal->setFocus();
    // Selects the stored 3.43 so that the first key replaces it instead of adding to it. The keys
    // are sent one by one, which lets the entry turn down a single digit.
    normal->selectAll();
    QTest::keyClicks(normal, typed);
    QCOMPARE(normal->text(), shown);
    s.dialog.Button(kIdOk)->click();
    QCOMPARE(s.dialog.Inputs().surchargeNormal, shown.toDouble());
    // The seismic entry was not touched and must come back with the value it was opened with.
    QCOMPARE(s.dialog.Inputs().surchargeSeismic, 0.35);
}

void DlgShapeTest::nextNavigates()
{
    // Next runs the same checks as OK: the empty record gets the same message, and no follow-up
    // command is set.
    Shown invalid{ShapeInputs{}};
    invalid.dialog.Button(kIdNext)->click();
    QCOMPARE(invalid.prompts.shown, QStringList{kMissingTotal});
    QVERIFY(invalid.dialog.isVisible());
    QCOMPARE(invalid.dialog.NextCommand(), -1);

    ShapeInputs inputs;
    inputs.lShape = ValidL();
    Shown valid{inputs};
    QVERIFY(!valid.dialog.Button(kIdBack)->isEnabled());
    valid.dialog.Button(kIdNext)->click();
    QCOMPARE(valid.dialog.result(), int(QDialog::Accepted));
    // Next closes the dialog as accepted and only names the command to run; opening the
    // specifications is left to the launcher.
    QCOMPARE(valid.dialog.NextCommand(), int(kCmdInputSpec));
}

void DlgShapeTest::controlsAndHelp()
{
    CDlg1 dialog(ShapeInputs{}, UnitSystem::SI);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("形状寸法"));
    // Looks the controls up by id, so a control that is missing or has lost its id fails with the
    // id as its message.
    for (int id : {kIdWallSketch, kIdWallTypeCombo, kIdSurchargeNormal, kIdSurchargeSeismic, kIdSurchargeUnit, kIdGridL,
                   kIdGridU, kIdNext, kIdBack, kIdOk, kIdCancel})
        QVERIFY2(FindControl(&dialog, id), QByteArray::number(id));
    QCOMPARE(FindControl(&dialog, kIdGridL)->objectName(), QStringLiteral("gridL"));
    QCOMPARE(FindControl(&dialog, kIdGridU)->objectName(), QStringLiteral("gridU"));
    CEnterCombo* combo = dialog.WallTypeCombo();
    QCOMPARE(combo->itemText(0), QStringLiteral("Ｌ型翼壁"));
    QCOMPARE(combo->itemText(1), QStringLiteral("Ｕ型翼壁"));
    QCOMPARE(*combo->GetStatusText(), QStringLiteral("翼壁のタイプを選択します。"));
    CGridStd* l = dialog.Grid(0);
    CGridStd* u = dialog.Grid(1);
    // One heading row and eleven value rows, which is why the rows used in these tests run from 1
    // to 11.
    QCOMPARE(l->RowCount(), 12);
    QCOMPARE(l->GetCellText(0, 0), QStringLiteral("項目"));
    QCOMPARE(l->GetCellText(3, 0), QStringLiteral("値"));
    QCOMPARE(l->GetCellText(0, 8), QStringLiteral("前面水深(常　時)"));
    QCOMPARE(l->GetCellText(1, 9), QStringLiteral("h_w_1'"));
    QCOMPARE(u->GetCellText(0, 11), QStringLiteral("土被り"));
    QCOMPARE(u->GetCellText(1, 5), QStringLiteral("t_3"));
    QCOMPARE(u->GetCellText(2, 5), QStringLiteral("m"));
    QCOMPARE(l->Cell(kValue, 1)->kind, int(kCellLabel));
    QCOMPARE(l->Cell(kValue, 4)->kind, int(kCellLabel));
    QCOMPARE(u->Cell(kValue, 1)->kind, int(kCellLabel));
    // Row 4 is the base width in both grids, but a label for the L type, where it is a sum, and an
    // edit cell for the U type, where it is typed.
    QCOMPARE(u->Cell(kValue, 4)->kind, int(kCellEdit));
    l->SetCurrentCell(kValue, 2);
    QCOMPARE(*l->GetStatusText(), QStringLiteral(" 0.000 ～ 99.999 までの範囲で入力してください。"));
}

namespace {

// The directory macro comes from the build and must expand to a string literal, because it is
// joined with the rest of the path at compile time.
QString ReferenceDesign()
{
    return QStringLiteral(AMBO_TEST_DATA_DIR "/reference/ltype/si_01_toe_heel_basic.design.json");
}

// A frame whose shape command runs the real launcher; its design is a reference design with results.
struct Frame : test::TestFrame {
    // Counts the runs of the specifications command. It already has its value when the constructor
    // body passes it to CountRuns.
    int specRuns = 0;
    // The results are marked after the file is open, so each test starts from a stored design that
    // is calculated and not modified.
    Frame()
    {
        frame->SetDialogLauncher(kCmdInputShape, RunShapeDialog);
        CountRuns(kCmdInputSpec, specRuns);
        QVERIFY(frame->OpenDocumentFile(ReferenceDesign()));
        MarkCalculated();
    }
    // Runs the shape command; the dialog, once open, is handed to the action.
    void Run(const std::function<void(CDlg1&)>& action)
    {
        // The parameter type of the action names the dialog class, so no template argument is
        // given here. The action has to close the dialog itself.
        QVERIFY(test::RunDialogCommand(*frame, kCmdInputShape, action));
    }
};

}  // namespace

void DlgShapeTest::launcherOkWithChanges()
{
    Frame f;
    // A copy and not a reference: the stores are changed by the run, and the old values are needed
    // for the comparisons.
    const DesignData before = TheStores().design;
    f.Run([](CDlg1& dialog) {
        TypeIntoCell(dialog.Grid(0), 2, QStringLiteral("4.2"));
        // setText writes the entry directly, without key events; OK reads it like a typed value.
        dialog.SurchargeEntry(true)->setText(QStringLiteral("5"));
        dialog.Button(kIdOk)->click();
    });
    const DesignData& after = TheStores().design;
    QCOMPARE(after.lShape.wallHeight, 4.2);
    QCOMPARE(after.lShape.totalHeight, 4.2 + before.lShape.baseThickness);
    // The launcher derives the levels measured from the top, total height minus depth. A new wall
    // height therefore changes them too, although no water level was typed.
    QCOMPARE(after.lShape.frontWaterFromTopNormal, after.lShape.totalHeight - after.lShape.frontWaterNormal);
    QCOMPARE(after.lShape.backWaterFromTopSeismic, after.lShape.totalHeight - after.lShape.backWaterSeismic);
    QCOMPARE(after.spec.surchargeSeismic, 5.0);
    QCOMPARE(after.spec.surchargeNormal, before.spec.surchargeNormal);
    QVERIFY(f.doc.IsModified());
    // A changed shape makes the old results void: the document loses its calculated state, the
    // pane says so and the result command is disabled.
    QVERIFY(!f.doc.IsCalculated());
    QCOMPARE(f.frame->CalcPaneText(), QStringLiteral("未計算"));
    QVERIFY(!f.frame->Action(kCmdResult)->isEnabled());
}

void DlgShapeTest::launcherOkWithoutChanges()
{
    Frame f;
    const DesignData before = TheStores().design;
    f.Run([](CDlg1& dialog) { dialog.Button(kIdOk)->click(); });
    // OK alone is not a change. The launcher has to compare values, or each look at the dialog
    // would cost the user the results.
    QVERIFY(!f.doc.IsModified());
    QVERIFY(f.doc.IsCalculated());
    QCOMPARE(f.frame->CalcPaneText(), QStringLiteral("計算済"));
    QCOMPARE(TheStores().design.lShape.totalHeight, before.lShape.totalHeight);
    QCOMPARE(f.specRuns, 0);
}

void DlgShapeTest::launcherCancel()
{
    Frame f;
    const DesignData before = TheStores().design;
    f.Run([](CDlg1& dialog) {
        // Changes the wall height, switches to the other type and presses OK before Cancel, so
        // that the working copies have been touched. The stores must still be as before, since
        // only an accepted dialog is written back.
        TypeIntoCell(dialog.Grid(0), 2, QStringLiteral("9"));
        dialog.WallTypeCombo()->setCurrentIndex(1);
        dialog.Button(kIdOk)->click();
        dialog.Button(kIdCancel)->click();
    });
    const DesignData& after = TheStores().design;
    QCOMPARE(after.general.wallType, before.general.wallType);
    QCOMPARE(after.lShape.wallHeight, before.lShape.wallHeight);
    QCOMPARE(after.uShape.totalHeight, before.uShape.totalHeight);
    QVERIFY(!f.doc.IsModified());
    QVERIFY(f.doc.IsCalculated());
}

void DlgShapeTest::launcherNextOpensTheSpecifications()
{
    Frame f;
    f.Run([](CDlg1& dialog) {
        dialog.WallTypeCombo()->setCurrentIndex(1);
        // Rows 2 to 5 are the dimensions that the U-type checks ask for. With 1 in each, the total
        // height becomes 1 + 1 = 2, and the back water depth of 1.5 then lies 0.5 below the top.
        for (int row : {2, 3, 4, 5})
            TypeIntoCell(dialog.Grid(1), row, QStringLiteral("1"));
        TypeIntoCell(dialog.Grid(1), 7, QStringLiteral("1.5"));
        dialog.Button(kIdNext)->click();
    });
    const UShapeRecord& u = TheStores().design.uShape;
    QCOMPARE(TheStores().design.general.wallType, 1);
    QCOMPARE(u.totalHeight, 2.0);
    QCOMPARE(u.backWaterFromTopNormal, 0.5);
    QCOMPARE(u.frameBackWaterNormal, 1.0);
    QCOMPARE(u.backWaterNormalCopy, 1.5);
    QVERIFY(f.doc.IsModified());
    // Waits with the event loop running, because the follow-up command need not have run yet when
    // the shape command returns.
    QTRY_COMPARE(f.specRuns, 1);
}

void DlgShapeTest::sketchFollowsTheCurrentCell()
{
    ShapeInputs inputs;
    inputs.lShape = ValidL();
    Shown s{inputs};
    CWallSketch* sketch = s.dialog.Sketch();
    CGridStd* l = s.dialog.Grid(0);
    // Before the grid has the focus no dimension is marked; the same empty state must return once
    // the focus moves to the surcharge.
    QCOMPARE(sketch->HighlightedSymbol(), QString());
    QCOMPARE(sketch->WallType(), 0);
    l->setFocus(Qt::TabFocusReason);
    QCOMPARE(sketch->HighlightedSymbol(), QStringLiteral("H_2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(sketch->HighlightedSymbol(), QStringLiteral("C"));
    // The sketch has its own spelling of the symbols: the grid shows this row as h_w_1', the
    // sketch as h_w1.
    l->SetCurrentCell(kValue, 9);
    QCOMPARE(sketch->HighlightedSymbol(), QStringLiteral("h_w1"));
    s.dialog.SurchargeEntry(false)->setFocus();
    QCOMPARE(sketch->HighlightedSymbol(), QString());

    s.dialog.WallTypeCombo()->setCurrentIndex(1);
    QCOMPARE(sketch->WallType(), 1);
    CGridStd* u = s.dialog.Grid(1);
    // Brings the focus into the grid first, as a current cell is marked in the sketch only while
    // the grid has it.
    u->setFocus(Qt::OtherFocusReason);
    u->SetCurrentCell(kValue, 11);
    QCOMPARE(sketch->HighlightedSymbol(), QStringLiteral("H_s"));
    u->SetCurrentCell(kValue, 5);
    QCOMPARE(sketch->HighlightedSymbol(), QStringLiteral("t_3"));
}

void DlgShapeTest::sketchLabelsDoNotOverlap()
{
    CDlg1 dialog(ShapeInputs{}, UnitSystem::SI);
    const CWallSketch* sketch = dialog.Sketch();
    const std::vector<CWallSketch::Label> labels = sketch->Labels();
    QCOMPARE(labels.size(), size_t(23));
    // The label rectangles are in the sketch's own coordinates, so the area starts at 0,0 and has
    // the size of the widget.
    const QRectF area(QPointF(0, 0), QSizeF(sketch->size()));
    for (size_t i = 0; i < labels.size(); ++i) {
        QVERIFY2(area.contains(labels[i].rect), qPrintable(labels[i].markup));
        // Starting at i + 1 tests each pair once and no label against itself. Rectangles that
        // merely touch do not count as intersecting.
        for (size_t j = i + 1; j < labels.size(); ++j)
            QVERIFY2(!labels[i].rect.intersects(labels[j].rect),
                     qPrintable(labels[i].markup + QStringLiteral(" / ") + labels[j].markup));
    }
    // Row 0 is left out because it holds the headings. A value row without a symbol would leave
    // the sketch with nothing to mark.
    for (int type : {0, 1})
        for (int row = 1; row < kShapeGridRows; ++row)
            QVERIFY(!SketchSymbolForRow(type, row).isEmpty());
}

// Runs the private slots in the order of their declaration; those ending in _data only supply rows
// to the test of the same name.
QTEST_MAIN(DlgShapeTest)
#include "dlg_shape_test.moc"
