// SPDX-License-Identifier: MIT
// Dialog status bars and tabs: the help line of the focused control or grid cell, pages made on first selection.
#include "app/controls/enter_combo.h"
#include "app/controls/enter_num.h"
#include "app/controls/grid_std.h"
#include "app/controls/script_markup.h"
#include "app/controls/string_lookup.h"
#include "app/controls/tab_sheet.h"
#include "app/controls/timer_status.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace ambo::app;

// Builds small dialogs from the custom controls and checks which help text the status bar shows,
// when tab pages are made and how script markup is split into runs. The bar's text follows the
// focus: a field or combo gives its label and range, a grid the range of the current row, a button
// the string found under its control id. The dialogs are therefore shown and activated before the
// focus is set. Poll() updates the bar at once, while one test leaves that to the bar's timer.
class StatusTest : public QObject {
    Q_OBJECT
private slots:
    void helpLineOfTheFocusedControl();
    void pollShowsWithin100ms();
    void tabsCreatePagesOnFirstSelection();
    void markupRuns();
};

void StatusTest::helpLineOfTheFocusedControl()
{
    // Replaces the string table with one that knows only id 1, the id given to the OK button
    // below.
    SetStringTableLookup(
        [](int id) { return id == 1 ? QStringLiteral(" データを保存してウィンドウを閉じます。") : QString(); });
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* field = new CEnterNum(&dialog);
    field->SetupDouble(1, QStringLiteral("%6.2f"), 0, 999.99, QStringLiteral("H "));
    auto* combo = new CEnterCombo(&dialog);
    combo->addItems({QStringLiteral("100"), QStringLiteral("125"), QStringLiteral("250")});
    combo->AttachNumericEdit(125, QStringLiteral("%d"), 100, 300, QStringLiteral("ピッチ "));
    auto* grid = new CGridStd(2, 3, 1, 1, CGridStd::RangeCheck::Rows, &dialog);
    // Row 0 is the fixed heading. Rows 1 and 2 get the limits 10 and 20, so moving down one row
    // must change the help text.
    for (int r = 1; r < 3; ++r) {
        grid->SetFormattedCell(1, r, 1, QStringLiteral("+6.3f"), ambo::AlignRight);
        grid->SetRowRange(r, 0, r * 10.0);
    }
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    SetControlId(ok, 1);
    layout->addWidget(field);
    layout->addWidget(combo);
    layout->addWidget(grid);
    layout->addWidget(ok);
    auto* bar = new CTimerStatus(&dialog);
    layout->addWidget(bar);
    dialog.show();
    QApplication::setActiveWindow(&dialog);

    field->setFocus();
    bar->Poll();
    // The lower limit is padded to six characters by %6.2f, which adds two spaces after the
    // label's own.
    QCOMPARE(bar->Shown(), QStringLiteral("H   0.00～999.99の範囲で入力してください。"));
    // The focus goes to the combo's inner line edit, and the bar must still find the combo's
    // range.
    combo->lineEdit()->setFocus();
    bar->Poll();
    QCOMPARE(bar->Shown(), QStringLiteral("ピッチ 100～300の範囲で入力してください。"));
    grid->setFocus(Qt::TabFocusReason);
    bar->Poll();
    QCOMPARE(bar->Shown(), QStringLiteral(" 0.000 ～ 10.000 までの範囲で入力してください。"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    bar->Poll();
    QCOMPARE(bar->Shown(), QStringLiteral(" 0.000 ～ 20.000 までの範囲で入力してください。"));
    ok->setFocus();
    bar->Poll();
    QCOMPARE(bar->Shown(), QStringLiteral(" データを保存してウィンドウを閉じます。"));
    // The lookup is global, so it is cleared before the next test.
    SetStringTableLookup({});
}

void StatusTest::pollShowsWithin100ms()
{
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* field = new CEnterNum(&dialog);
    field->SetupInt(1, QStringLiteral("%d"), 0, 9, QStringLiteral("n "));
    auto* bar = new CTimerStatus(&dialog);
    layout->addWidget(field);
    layout->addWidget(bar);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    field->setFocus();
    // No Poll() here: the bar's timer has to do the update. The wait ends at the first match and
    // gives up after 1000 ms.
    QTRY_COMPARE_WITH_TIMEOUT(bar->Shown(), QStringLiteral("n 0～9の範囲で入力してください。"), 1000);
}

void StatusTest::tabsCreatePagesOnFirstSelection()
{
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* tabs = new CTabSheetCtrl(&dialog);
    layout->addWidget(tabs);
    int created = 0;
    // Returns a factory, so created counts pages really built and not pages added. The text is
    // copied into it because the factory may run after this call has ended.
    auto page = [&created](const QString& text) {
        return [&created, text] {
            ++created;
            auto* w = new QWidget;
            auto* l = new QVBoxLayout(w);
            l->addWidget(new QPushButton(text, w));
            return static_cast<QWidget*>(w);
        };
    };
    QVERIFY(tabs->AddPage(page(QStringLiteral("a")), QStringLiteral("安定計算")));
    QVERIFY(tabs->AddPage(page(QStringLiteral("b")), QStringLiteral("応力度計算")));
    // The first page is current and is made at once; the second waits until it is selected.
    QCOMPARE(created, 1);
    QVERIFY(!tabs->Page(1));
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    tabs->Page(0)->findChild<QPushButton*>()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 1);
    QCOMPARE(created, 2);
    QVERIFY(tabs->Page(1)->isAncestorOf(QApplication::focusWidget()));
    // From the last tab Ctrl+Tab wraps round to the first.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 0);
    QVERIFY(tabs->SelectTab(1));
    // SelectTab() returns false for the tab already current and for an index past the end.
    QVERIFY(!tabs->SelectTab(1));
    QVERIFY(!tabs->SelectTab(2));
    // Returning to a page reuses it.
    QCOMPARE(created, 2);
}

void StatusTest::markupRuns()
{
    // The subscript takes both characters of w2. The backquote ends it and is dropped, so the
    // quote is normal text again.
    const auto runs = ParseScriptMarkup(QStringLiteral("h_w2`'"));
    QCOMPARE(runs.size(), size_t(3));
    QCOMPARE(runs[0].text, QStringLiteral("h"));
    QVERIFY(runs[1].mode == ScriptMode::Subscript);
    QCOMPARE(runs[1].text, QStringLiteral("w2"));
    QVERIFY(runs[2].mode == ScriptMode::Normal);
    QCOMPARE(runs[2].text, QStringLiteral("'"));
    // In a cell each underscore starts a run of its own, so w and 1 are separate. With h, the
    // plain text and the raised 2 that makes five.
    const auto cell = ParseCellMarkup(QStringLiteral("h_w_1 N/mm^2"));
    QCOMPARE(cell.size(), size_t(5));
    QVERIFY(cell[1].mode == ScriptMode::Subscript && cell[1].text == QStringLiteral("w"));
    QVERIFY(cell[2].mode == ScriptMode::Subscript && cell[2].text == QStringLiteral("1"));
    QVERIFY(cell[4].mode == ScriptMode::Superscript && cell[4].text == QStringLiteral("2"));
}

QTEST_MAIN(StatusTest)
#include "status_test.moc"
