// SPDX-License-Identifier: MIT
// The grid: typing filter of number cells, formatting, ranges, merging, key movement, editing, cell-left signal.
#include "app/controls/grid_format.h"
#include "app/controls/grid_std.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace ambo::app;

namespace {

// A shape-dimension style form: three fixed columns, one header row, four value rows of "+6.3f".
struct Form {
    QDialog dialog;
    // The two buttons around the grid give Tab a place to come from and a place to go to.
    QPushButton* before;
    CGridStd* grid;
    QPushButton* after;
    Form()
    {
        auto* layout = new QVBoxLayout(&dialog);
        before = new QPushButton(QStringLiteral("before"), &dialog);
        // Arguments are columns, rows, fixed columns and fixed rows. With 4 columns of which 3 are
        // fixed, column 3 is the one that can be edited, in rows 1 to 4.
        grid = new CGridStd(4, 5, 3, 1, CGridStd::RangeCheck::Rows, &dialog);
        after = new QPushButton(QStringLiteral("after"), &dialog);
        layout->addWidget(before);
        layout->addWidget(grid);
        layout->addWidget(after);
        for (int r = 1; r < 5; ++r) {
            // Each row starts with its own number, so row 2 shows 2.000. Tests use this to
            // recognise a row and to see whether it was changed.
            grid->SetFormattedCell(3, r, r, QStringLiteral("+6.3f"), ambo::AlignRight);
            grid->SetRowRange(r, 0, 99.999);
        }
        dialog.resize(600, 300);
        dialog.show();
        // Widgets get the keyboard focus in the active window, so every test that types depends on
        // this call.
        QApplication::setActiveWindow(&dialog);
    }
    // While a cell is being edited, the focus is in its line edit and not in the grid. Null means
    // that no editor is open.
    QLineEdit* Editor() const { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }
};

}  // namespace

class GridTest : public QObject {
    Q_OBJECT
private slots:
    void typingIntoNumberCells_data();
    void typingIntoNumberCells();
    void pasteIntoNumberCells();
    void settingValues();
    void rangeTest_data();
    void rangeTest();
    void helpLines();
    void merging();
    void tabAndEnterWalkTheValuesAndLeave();
    void editingCommitsReformattedText();
    void unchangedCellIsNotRewritten();
    void cellLeftSignal();
    void labelGridNeverMoves();
    void settingTheEditedCellReplacesTheEditor();
    void arrowsMoveTheCurrentCell();
    void clicksSelect_data();
    void clicksSelect();
    void clickOnAComputedCellLeavesTheFocusWhereItIs();
    void draggingExtendsTheSelection();
    void deleteClearsTheSelectedCells();
    void deleteWithoutWholeTextSelectedKeepsOtherCells();
    void choiceCycleAndButtonCells_data();
    void choiceCycleAndButtonCells();
};

void GridTest::typingIntoNumberCells_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    QTest::newRow("decimals stop at three") << "+6.3f"
                                            << "12.3456"
                                            << "12.345";
    // The leading + of a format rules out negative numbers: the minus is dropped and the digit
    // after it is kept.
    QTest::newRow("no minus in a + format") << "+6.3f"
                                            << "-1"
                                            << "1";
    QTest::newRow("second point dropped") << "+6.3f"
                                          << "1..5"
                                          << "1.5";
    QTest::newRow("letters dropped") << "+6.3f"
                                     << "1a2"
                                     << "12";
    // Six characters are the limit, and digits may fill them all. This differs from CEnterNum,
    // where "%6.2f" sets aside places for the point and the decimals.
    QTest::newRow("width limit") << "+6.3f"
                                 << "1234567"
                                 << "123456";
    QTest::newRow("minus allowed") << "6.3f"
                                   << "-2.5"
                                   << "-2.5";
    // A minus typed behind the digits is accepted and put in front, whereas CEnterNum refuses it
    // there.
    QTest::newRow("minus moved to the front") << "6.3f"
                                              << "25-"
                                              << "-25";
    // The point is dropped and the digits close up, so "1.2" becomes 12 and not 1.
    QTest::newRow("integer has no point") << "4d"
                                          << "1.2"
                                          << "12";
    QTest::newRow("integer width") << "4d"
                                   << "123456"
                                   << "1234";
    QTest::newRow("text takes anything") << "8s"
                                         << "ab-.c"
                                         << "ab-.c";
}

void GridTest::typingIntoNumberCells()
{
    QFETCH(QString, format);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    QString text;
    for (const QChar ch : typed) {
        // The caret is kept at the end with nothing selected, as in plain typing. A refused
        // character leaves the text as it is, and the next one is tried on it.
        const int caret = static_cast<int>(text.size());
        const GridTyping t = TypeIntoGridCell(format, text, caret, caret, ch);
        if (t.accepted)
            text = t.text;
    }
    QCOMPARE(text, result);
}

void GridTest::pasteIntoNumberCells()
{
    // A paste is taken whole or not at all. "1e3" is a number to most parsers, but the letter is
    // not allowed in the cell, so nothing is pasted, not even the 1.
    QVERIFY(!PasteIntoGridCell(QStringLiteral("+6.3f"), QStringLiteral("1.5"), 0, 3, QStringLiteral("1e3")));
    QCOMPARE(*PasteIntoGridCell(QStringLiteral("+6.3f"), QStringLiteral("1.5"), 0, 3, QStringLiteral("7")),
             QStringLiteral("7"));

    Form form;
    // Giving the focus to the grid opens the editor on the current cell, here (3, 1).
    form.grid->setFocus(Qt::TabFocusReason);
    QLineEdit* editor = form.Editor();
    QVERIFY(editor);
    editor->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("7"));
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    // The pasted text stays as it is until the cell is left; formatting it to "7.000" belongs to
    // the commit.
    QCOMPARE(editor->text(), QStringLiteral("7"));
    QCOMPARE(editor->selectedText(), QStringLiteral("7"));
}

void GridTest::settingValues()
{
    // With one fixed column and one fixed row out of two each, (1, 1) is the only cell that is not
    // a header.
    CGridStd grid(2, 2, 1, 1);
    grid.SetCellFormat(1, 1, QStringLiteral("+6.3f"));
    QVERIFY(grid.SetCellValue(1, 1, 1.5));
    QCOMPARE(grid.GetCellText(1, 1), QStringLiteral("1.500"));
    // A negative value does not fit the + format, so the call reports false and the cell keeps its
    // old text.
    QVERIFY(!grid.SetCellValue(1, 1, -1));
    QCOMPARE(grid.GetCellText(1, 1), QStringLiteral("1.500"));
    // The value is rounded to the three decimals of the format.
    QVERIFY(grid.SetCellValue(1, 1, 0.0005));
    QCOMPARE(grid.GetCellText(1, 1), QStringLiteral("0.001"));
    grid.SetCellFormat(1, 1, QStringLiteral("4d"));
    // An integer format cuts the decimals off: 12.9 becomes 12, not 13.
    QVERIFY(grid.SetCellValue(1, 1, 12.9));
    QCOMPARE(grid.GetCellText(1, 1), QStringLiteral("12"));
    // The columns are 0 and 1, so column 2 is outside the grid and the call reports false.
    QVERIFY(!grid.SetCellText(2, 1, QStringLiteral("x")));
    QCOMPARE(grid.GetCellDouble(1, 1), 12.0);
}

void GridTest::rangeTest_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("inRange");
    // The excess over 99.999 is 0.00001, less than the three decimals of the cell can show.
    QTest::newRow("just above the top within tolerance") << 99.99901 << true;
    QTest::newRow("above") << 100.0 << false;
    QTest::newRow("zero") << 0.0 << true;
    // A value this close to zero counts as the lower limit itself, whereas -0.001, which the
    // format can show, is out of range.
    QTest::newRow("tiny negative") << -0.0000001 << true;
    QTest::newRow("negative") << -0.001 << false;
}

void GridTest::rangeTest()
{
    QFETCH(double, value);
    QFETCH(bool, inRange);
    CGridStd grid(2, 2, 1, 1, CGridStd::RangeCheck::Rows);
    // The format has no + on purpose: with it SetCellValue would refuse the negative values, and
    // the range test would not get to see them.
    grid.SetCellFormat(1, 1, QStringLiteral("6.3f"));
    grid.SetRowRange(1, 0, 99.999);
    grid.SetCellValue(1, 1, value);
    QCOMPARE(grid.IsCellInRange(1, 1, GridValueType::Real), inRange);
}

void GridTest::helpLines()
{
    CGridStd grid(2, 3, 1, 1, CGridStd::RangeCheck::Rows);
    grid.SetCellFormat(1, 1, QStringLiteral("+6.3f"));
    grid.SetRowRange(1, 0, 99.999);
    // The limits are printed with the format of the current cell: six characters with three
    // decimals turn 0 into " 0.000". The + does not appear in the text.
    QCOMPARE(*grid.GetStatusText(), QStringLiteral(" 0.000 ～ 99.999 までの範囲で入力してください。"));
    grid.SetCellFormat(1, 2, QStringLiteral("4d"));
    grid.SetRowRange(2, 1, 50);
    // The line belongs to the current cell, so the integer format and the range of row 2 show up
    // after the move.
    grid.SetCurrentCell(1, 2);
    QCOMPARE(*grid.GetStatusText(), QStringLiteral(" 1 ～ 50 までの範囲で入力してください。"));
    CGridStd plain(2, 2, 1, 1);
    // A grid without a range check gives an empty line, not a missing one, so the result may be
    // read.
    QCOMPARE(*plain.GetStatusText(), QString());
}

void GridTest::merging()
{
    // Five columns and six rows, with column 0 and rows 0 and 1 fixed. MergeCells takes the column
    // and row of the first cell, then those of the last.
    CGridStd grid(5, 6, 1, 2);
    QVERIFY(grid.MergeCells(1, 0, 1, 1));
    QVERIFY(!grid.MergeCells(1, 0, 2, 1));  // already covered
    QVERIFY(!grid.MergeCells(0, 2, 1, 2));  // fixed and scrollable columns
    QVERIFY(!grid.MergeCells(2, 2, 2, 2));  // a single cell
    QVERIFY(!grid.MergeCells(4, 2, 5, 2));  // outside
    QVERIFY(grid.MergeCells(0, 2, 0, 3));
    // The cell below the first one of the merged pair is marked as covered.
    QVERIFY(grid.Cell(0, 3)->covered);
    // Qt takes the row first here, so (2, 0) is the cell that the grid's own calls name (0, 2).
    QCOMPARE(grid.rowSpan(2, 0), 2);
}

void GridTest::tabAndEnterWalkTheValuesAndLeave()
{
    Form form;
    form.before->setFocus();
    // Entering with Tab goes to the first value. The fixed columns and the header row are passed
    // over.
    QTest::keyClick(form.before, Qt::Key_Tab);
    QCOMPARE(form.grid->GetCurrentCell(), QPoint(3, 1));
    QVERIFY(form.Editor());
    for (int r = 2; r <= 4; ++r) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(form.grid->GetCurrentCell(), QPoint(3, r));
    }
    // There is no value after row 4, so Return leaves the grid just as Tab would, and the button
    // behind it gets the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(form.after->hasFocus());

    form.after->setFocus();
    // Entering backwards starts at the last value instead of the cell that was current before.
    QTest::keyClick(form.after, Qt::Key_Backtab);
    QCOMPARE(form.grid->GetCurrentCell(), QPoint(3, 4));
    // Back at the first value, Shift+Return has nowhere to go within the grid and leaves it at the
    // front.
    form.grid->SetCurrentCell(3, 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ShiftModifier);
    QVERIFY(form.before->hasFocus());
}

void GridTest::editingCommitsReformattedText()
{
    Form form;
    form.grid->setFocus(Qt::TabFocusReason);
    QLineEdit* editor = form.Editor();
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("1.000"));
    // The editor opens with its whole text selected, so the first key replaces "1.000" and the
    // result is "1.5".
    QTest::keyClicks(editor, QStringLiteral("1.5"));
    // The cell follows each key in raw form. The three decimals are added when the cell is left,
    // here with the Down key.
    QCOMPARE(form.grid->GetCellText(3, 1), QStringLiteral("1.5"));
    QTest::keyClick(editor, Qt::Key_Down);
    QCOMPARE(form.grid->GetCurrentCell(), QPoint(3, 2));
    QCOMPARE(form.grid->GetCellText(3, 1), QStringLiteral("1.500"));
    // 100 is above the limit of 99.999, yet the cell can be left and the value is formatted. The
    // grid just reports it through IsCellInRange, unlike CEnterNum, which takes the focus back.
    QTest::keyClicks(form.Editor(), QStringLiteral("100"));
    QTest::keyClick(form.Editor(), Qt::Key_Up);
    QCOMPARE(form.grid->GetCellText(3, 2), QStringLiteral("100.000"));
    QVERIFY(!form.grid->IsCellInRange(3, 2, GridValueType::Real));
}

void GridTest::unchangedCellIsNotRewritten()
{
    Form form;
    // SetCellText stores the text without formatting it, which makes a needless commit visible: it
    // would turn "1.5" into "1.500".
    form.grid->SetCellText(3, 1, QStringLiteral("1.5"));
    form.grid->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form.Editor(), Qt::Key_Down);
    QCOMPARE(form.grid->GetCellText(3, 1), QStringLiteral("1.5"));
}

void GridTest::cellLeftSignal()
{
    Form form;
    QSignalSpy spy(form.grid, &CGrid::cellLeft);
    form.grid->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(form.Editor(), QStringLiteral("2"));
    QTest::keyClick(form.Editor(), Qt::Key_Return);
    QVERIFY(!spy.isEmpty());
    // The signal carries the column first and then the row, like the grid's own calls.
    QCOMPARE(spy.last().at(0).toInt(), 3);
    QCOMPARE(spy.last().at(1).toInt(), 1);
    // The notification comes after the commit: the dialog reads the new value.
    QCOMPARE(form.grid->GetCellDouble(3, 1), 2.0);
    // Return has moved the current cell to row 2. Leaving the grid from there has to give exactly
    // one signal, for that row, even though nothing was typed in it.
    spy.clear();
    form.after->setFocus();
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.last().at(1).toInt(), 2);
}

void GridTest::labelGridNeverMoves()
{
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* grid = new CGridStd(3, 3, 1, 1);
    layout->addWidget(grid);
    for (int c = 1; c < 3; ++c)
        for (int r = 1; r < 3; ++r)
            grid->SetCellKind(c, r, kCellLabel);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    grid->setFocus(Qt::TabFocusReason);
    for (auto key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_End, Qt::Key_PageDown})
        QTest::keyClick(grid, key);
    QCOMPARE(grid->GetCurrentCell(), QPoint(1, 1));
    // Label cells have no editor, so the focus stays in the grid itself.
    QVERIFY(grid->hasFocus());
    QCOMPARE(*grid->GetStatusText(), QString());
}

void GridTest::settingTheEditedCellReplacesTheEditor()
{
    Form form;
    form.grid->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(form.Editor(), QStringLiteral("9"));
    // The value set by the program wins over the 9 just typed. The editor shows it fully selected,
    // as if the cell had been entered anew, and the next key replaces it.
    form.grid->SetCellText(3, 1, QStringLiteral("4.000"));
    QCOMPARE(form.Editor()->text(), QStringLiteral("4.000"));
    QCOMPARE(form.Editor()->selectedText(), QStringLiteral("4.000"));
}

void GridTest::arrowsMoveTheCurrentCell()
{
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* grid = new CGridStd(4, 4, 1, 1);
    layout->addWidget(grid);
    grid->SetCellKind(2, 1, kCellLabel);
    dialog.resize(600, 300);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    grid->setFocus(Qt::TabFocusReason);
    QCOMPARE(grid->GetCurrentCell(), QPoint(1, 1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(grid->GetCurrentCell(), QPoint(3, 1));  // the label is skipped
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(grid->GetCurrentCell(), QPoint(3, 2));
    // Ctrl+Left goes to the first cell of the row, while Ctrl+End and Ctrl+Home below go to the
    // last and the first cell of the whole grid.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(grid->GetCurrentCell(), QPoint(1, 2));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(grid->GetCurrentCell(), QPoint(3, 3));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(grid->GetCurrentCell(), QPoint(1, 1));
}

namespace {

// Four scrollable columns and rows behind one header column and row; (2, 1) is a label.
struct SelectionGrid {
    QDialog dialog;
    CGridStd* grid;
    SelectionGrid()
    {
        auto* layout = new QVBoxLayout(&dialog);
        grid = new CGridStd(5, 5, 1, 1);
        layout->addWidget(grid);
        // The value spells out the place, column times ten plus row: (4, 1) shows 41.000. A wrong
        // cell is thus recognised by its text.
        for (int c = 1; c < 5; ++c)
            for (int r = 1; r < 5; ++r)
                grid->SetFormattedCell(c, r, c * 10 + r, QStringLiteral("+6.3f"), ambo::AlignRight);
        // Set after the loop, because it replaces the value 21 that the loop has put there.
        grid->SetLabelCell(2, 1, 0, QStringLiteral("+6.3f"), ambo::AlignRight);
        // The columns take 40 + 4 × 60 = 280 of the 600 pixels, so the clicks reach each column
        // without scrolling.
        grid->setColumnWidth(0, 40);
        for (int c = 1; c < 5; ++c)
            grid->setColumnWidth(c, 60);
        dialog.resize(600, 300);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        grid->setFocus(Qt::TabFocusReason);
    }
    QPoint Centre(int col, int row) const
    {
        // Column and row change places here: the callers name cells column first, the model wants
        // the row first.
        return grid->visualRect(grid->QTableView::model()->index(row, col)).center();
    }
    void Click(QPoint cell, Qt::KeyboardModifiers mods = {}) const
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, mods, Centre(cell.x(), cell.y()));
    }
    void Send(QEvent::Type type, QPoint position, Qt::MouseButtons buttons) const
    {
        // A drag needs move events with the button held down, so the events are built by hand. The
        // buttons argument is the state during the event, hence none on release.
        QMouseEvent event(type, position, grid->viewport()->mapToGlobal(position), Qt::LeftButton, buttons, {});
        QApplication::sendEvent(grid->viewport(), &event);
    }
};

}  // namespace

void GridTest::clicksSelect_data()
{
    QTest::addColumn<QPoint>("first");
    QTest::addColumn<QPoint>("second");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QPoint>("current");
    QTest::addColumn<QRect>("selection");
    // The rows below show the meaning of the numbers: 1 for cells, 2 for whole columns, 3 for
    // whole rows and 4 for the entire grid.
    QTest::addColumn<int>("kind");
    // A QRect made from two corner points includes both, so cells(4, 3, 4, 3) is a single cell.
    auto cells = [](int c0, int r0, int c1, int r1) { return QRect(QPoint(c0, r0), QPoint(c1, r1)); };
    QTest::newRow("click") << QPoint(3, 2) << QPoint(4, 3) << false << QPoint(4, 3) << cells(4, 3, 4, 3) << 1;
    QTest::newRow("shift click keeps the current cell")
        << QPoint(3, 2) << QPoint(4, 4) << true << QPoint(3, 2) << cells(3, 2, 4, 4) << 1;
    // The selection is stored with its top left corner first, whichever way it was made, while the
    // current cell remains where the first click was.
    QTest::newRow("shift click up and left")
        << QPoint(4, 4) << QPoint(1, 2) << true << QPoint(4, 4) << cells(1, 2, 4, 4) << 1;
    QTest::newRow("label click does nothing")
        << QPoint(3, 2) << QPoint(2, 1) << false << QPoint(3, 2) << cells(3, 2, 3, 2) << 1;
    // A click on a row header selects the row without the header column and makes its first cell
    // current.
    QTest::newRow("row header") << QPoint(3, 2) << QPoint(0, 3) << false << QPoint(1, 3) << cells(1, 3, 4, 3) << 3;
    QTest::newRow("row header skips the label")
        << QPoint(3, 2) << QPoint(0, 1) << false << QPoint(1, 1) << cells(1, 1, 4, 1) << 3;
    // The first cell of column 2 is a label, so row 2 becomes current. The selection still covers
    // the label.
    QTest::newRow("column header") << QPoint(3, 2) << QPoint(2, 0) << false << QPoint(2, 2) << cells(2, 1, 2, 4) << 2;
    // With Shift the rows from the current cell to the clicked header are taken, here 2 to 4, over
    // all columns.
    QTest::newRow("shift row header") << QPoint(3, 2) << QPoint(0, 4) << true << QPoint(3, 2) << cells(1, 2, 4, 4) << 3;
    QTest::newRow("shift column header") << QPoint(3, 2) << QPoint(1, 0) << true << QPoint(3, 2) << cells(1, 1, 3, 4)
                                         << 2;
    QTest::newRow("corner") << QPoint(4, 4) << QPoint(0, 0) << false << QPoint(1, 1) << cells(1, 1, 4, 4) << 4;
}

void GridTest::clicksSelect()
{
    QFETCH(QPoint, first);
    QFETCH(QPoint, second);
    QFETCH(bool, shift);
    SelectionGrid form;
    // The first click sets the current cell, from which a Shift click then extends.
    form.Click(first);
    form.Click(second, shift ? Qt::ShiftModifier : Qt::NoModifier);
    QTEST(form.grid->GetCurrentCell(), "current");
    QTEST(form.grid->GetSelection(), "selection");
    QTEST(form.grid->SelectionKind(), "kind");
}

void GridTest::clickOnAComputedCellLeavesTheFocusWhereItIs()
{
    Form form;
    form.grid->SetLabelCell(3, 1, 3.5, QStringLiteral("+6.3f"), ambo::AlignRight);
    // Another cell is made current first, so a click that wrongly moved the current cell or opened
    // an editor would have something to disturb.
    form.grid->SetCurrentCell(3, 3);
    form.after->setFocus();
    const QRect computed = form.grid->visualRect(form.grid->QTableView::model()->index(1, 3));
    QTest::mouseClick(form.grid->viewport(), Qt::LeftButton, {}, computed.center());
    QCOMPARE(QApplication::focusWidget(), form.after);
    // The next digit typed changes no value of the grid.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
    // The value rows still hold the numbers that Form gave them, each its own row.
    for (int r = 2; r < 5; ++r)
        QCOMPARE(form.grid->GetCellDouble(3, r), double(r));
    QCOMPARE(form.grid->GetCellDouble(3, 1), 3.5);
}

void GridTest::draggingExtendsTheSelection()
{
    SelectionGrid form;
    form.Send(QEvent::MouseButtonPress, form.Centre(3, 3), Qt::LeftButton);
    form.Send(QEvent::MouseMove, form.Centre(1, 2), Qt::LeftButton);
    QCOMPARE(form.grid->GetCurrentCell(), QPoint(3, 3));
    // The drag went up and to the left, so the rectangle runs from the pointer's cell to the
    // pressed one, which stays current.
    QCOMPARE(form.grid->GetSelection(), QRect(QPoint(1, 2), QPoint(3, 3)));
    form.Send(QEvent::MouseButtonRelease, form.Centre(1, 2), Qt::NoButton);
    // After the release a movement without a button must not extend the selection any further.
    form.Send(QEvent::MouseMove, form.Centre(4, 4), Qt::NoButton);
    QCOMPARE(form.grid->GetSelection(), QRect(QPoint(1, 2), QPoint(3, 3)));

    // A column selection extends in columns only; past the bottom edge it stops at the last row.
    form.Send(QEvent::MouseButtonPress, form.Centre(2, 0), Qt::LeftButton);
    // The x position lies in column 4 and y far below the grid. The selection reaches column 4 and
    // keeps its full height, rows 1 to 4.
    form.Send(QEvent::MouseMove, QPoint(form.Centre(4, 4).x(), 10000), Qt::LeftButton);
    QCOMPARE(form.grid->GetSelection(), QRect(QPoint(2, 1), QPoint(4, 4)));
    QCOMPARE(form.grid->SelectionKind(), 2);
    form.Send(QEvent::MouseButtonRelease, form.Centre(4, 4), Qt::NoButton);

    // A key move makes the current cell the selection again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(form.grid->GetSelection(), QRect(form.grid->GetCurrentCell(), form.grid->GetCurrentCell()));
    QCOMPARE(form.grid->SelectionKind(), 1);
}

void GridTest::deleteClearsTheSelectedCells()
{
    SelectionGrid form;
    form.Click({1, 1});
    // The Shift click leaves (1, 1) current, so the editor is still there while six cells are
    // selected, columns 1 to 3 in rows 1 and 2.
    form.Click({3, 2}, Qt::ShiftModifier);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    // Delete empties the other cells when the whole text of the editor is selected; otherwise it
    // edits the text, as the next test shows.
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    QCOMPARE(editor->text(), QString());
    QCOMPARE(form.grid->GetCellText(1, 2), QString());
    QCOMPARE(form.grid->GetCellText(3, 1), QString());
    QCOMPARE(form.grid->GetCellText(3, 2), QString());
    QCOMPARE(form.grid->GetCellText(2, 1), QStringLiteral("0.000"));   // the label stays
    QCOMPARE(form.grid->GetCellText(4, 1), QStringLiteral("41.000"));  // outside the selection
    QCOMPARE(form.grid->GetCellText(1, 3), QStringLiteral("13.000"));
}

void GridTest::deleteWithoutWholeTextSelectedKeepsOtherCells()
{
    SelectionGrid form;
    form.Click({1, 1});
    form.Click({1, 2}, Qt::ShiftModifier);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    // Placing the cursor drops the text selection. Delete then takes one character, turning
    // "11.000" into "1.000", and the second selected cell is left alone.
    editor->setCursorPosition(0);
    QTest::keyClick(editor, Qt::Key_Delete);
    QCOMPARE(editor->text(), QStringLiteral("1.000"));
    QCOMPARE(form.grid->GetCellText(1, 2), QStringLiteral("12.000"));

    // A single selected cell only loses its editor text.
    form.Click({1, 3});
    // Fetched again because the click has moved the editing to another cell.
    editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    QCOMPARE(editor->text(), QString());
    QCOMPARE(form.grid->GetCellText(1, 4), QStringLiteral("14.000"));
}

void GridTest::choiceCycleAndButtonCells_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("buttonClicks");
    QTest::newRow("space cycles") << int(kCellCycle) << "space"
                                  << "中" << 0;
    QTest::newRow("double click cycles") << int(kCellCycle) << "double"
                                         << "中" << 0;
    // Three steps through three choices lead back to the first.
    QTest::newRow("cycling wraps round") << int(kCellCycle) << "space3"
                                         << "上" << 0;
    QTest::newRow("alt down picks the next choice") << int(kCellChoice) << "altdown"
                                                    << "中" << 0;
    // Going back from the first choice wraps round to the last.
    QTest::newRow("alt up picks the previous choice") << int(kCellChoice) << "altup"
                                                      << "下" << 0;
    QTest::newRow("space on a choice") << int(kCellChoice) << "space"
                                       << "中" << 0;
    QTest::newRow("double click on a choice does nothing") << int(kCellChoice) << "double"
                                                           << "上" << 0;
    // Pressing a button cell gives one signal and does not change the text.
    QTest::newRow("space presses a button") << int(kCellButton) << "space"
                                            << "上" << 1;
    QTest::newRow("click presses a button") << int(kCellButton) << "click"
                                            << "上" << 1;
}

void GridTest::choiceCycleAndButtonCells()
{
    QFETCH(int, kind);
    QFETCH(QString, action);
    SelectionGrid form;
    form.grid->SetCellKind(3, 3, kind);
    form.grid->SetCellChoices(3, 3, {QStringLiteral("上"), QStringLiteral("中"), QStringLiteral("下")});
    // Setting the choices replaces the number that was in the cell with the first of them.
    QCOMPARE(form.grid->GetCellText(3, 3), QStringLiteral("上"));
    QSignalSpy clicks(form.grid, &CGrid::cellButtonClicked);
    if (action == QLatin1String("click")) {
        // The single click has to make the cell current and press it in one go, without any focus
        // set beforehand.
        form.Click({3, 3});
    } else {
        form.grid->SetCurrentCell(3, 3);
        form.grid->setFocus(Qt::OtherFocusReason);
        QCOMPARE(QApplication::focusWidget(), form.grid);  // no editor on these kinds
        if (action == QLatin1String("double"))
            QTest::mouseDClick(form.grid->viewport(), Qt::LeftButton, {}, form.Centre(3, 3));
        else if (action == QLatin1String("altdown"))
            QTest::keyClick(form.grid, Qt::Key_Down, Qt::AltModifier);
        else if (action == QLatin1String("altup"))
            QTest::keyClick(form.grid, Qt::Key_Up, Qt::AltModifier);
        else
            for (int i = 0; i < (action == QLatin1String("space3") ? 3 : 1); ++i)
                QTest::keyClick(form.grid, Qt::Key_Space);
    }
    // Alt with an arrow key changes the choice and must not move to the neighbouring cell as the
    // plain key does.
    QCOMPARE(form.grid->GetCurrentCell(), QPoint(3, 3));
    QTEST(form.grid->GetCellText(3, 3), "text");
    QTEST(int(clicks.size()), "buttonClicks");
}

QTEST_MAIN(GridTest)
#include "grid_test.moc"
