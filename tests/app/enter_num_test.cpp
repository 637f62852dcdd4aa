// SPDX-License-Identifier: MIT
// The numeric entry field: what may be typed where, formatting on leaving, red out-of-range text, help line.
#include "app/controls/enter_button.h"
#include "app/controls/enter_num.h"
#include "app/controls/num_typing.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace ambo::app;

class EnterNumTest : public QObject {
    Q_OBJECT
private slots:
    void typingRules_data();
    void typingRules();
    void keysThroughTheWidget();
    void leavingFormatsTheValue_data();
    void leavingFormatsTheValue();
    void outOfRangeIsRed();
    void helpLineFromRange();
    void enterActsAsTab();
    void pasteOutOfRangeIsDropped();
    void refusedInputTakesNoFocus();
    void outOfRangeValueKeepsTheFocus_data();
    void outOfRangeValueKeepsTheFocus();
};

void EnterNumTest::typingRules_data()
{
    // Each row is one keystroke into a given text. Equal selStart and selEnd stand for a caret;
    // otherwise the characters between them are replaced by the new one. The width counts the
    // point, so 6 characters with 2 decimals leave 6 - 2 - 1 = 3 integer digits.
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("negative");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selEnd");
    QTest::addColumn<QString>("ch");
    QTest::addColumn<QString>("expected");  // "refused" when the character is dropped
    // "%6.2f": three integer digits, two decimals.
    QTest::newRow("fourth integer digit before the point") << 6 << 2 << false << "123.45" << 3 << 3 << "9"
                                                           << "refused";
    QTest::newRow("third decimal") << 6 << 2 << false << "123.45" << 6 << 6 << "1"
                                   << "refused";
    QTest::newRow("second decimal") << 6 << 2 << false << "12.3" << 4 << 4 << "4"
                                    << "12.34";
    QTest::newRow("third integer digit without point") << 6 << 2 << false << "12" << 2 << 2 << "3"
                                                       << "123";
    // Refused although the text is shorter than six characters: the limit is on the integer
    // digits, not on the length alone.
    QTest::newRow("fourth integer digit without point") << 6 << 2 << false << "123" << 3 << 3 << "4"
                                                        << "refused";
    // The point is still accepted when the integer part is full, or no decimals could follow three
    // digits.
    QTest::newRow("point after three digits") << 6 << 2 << false << "123" << 3 << 3 << "."
                                              << "123.";
    QTest::newRow("second point") << 6 << 2 << false << "1.5" << 3 << 3 << "."
                                  << "refused";
    // The selected text is taken out before the rules apply. Removing the point leaves "15", so
    // the new one is the first again and the text ends as it was.
    QTest::newRow("point over the selected point") << 6 << 2 << false << "1.5" << 1 << 2 << "."
                                                   << "1.5";
    QTest::newRow("minus with minimum 0") << 6 << 2 << false << "" << 0 << 0 << "-"
                                          << "refused";
    QTest::newRow("minus at the start") << 6 << 2 << true << "5" << 0 << 0 << "-"
                                        << "-5";
    QTest::newRow("minus not at the start") << 6 << 2 << true << "5" << 1 << 1 << "-"
                                            << "refused";
    // A digit at position 0 would put the sign inside the number, giving "1-5".
    QTest::newRow("digit in front of the sign") << 6 << 2 << true << "-5" << 0 << 0 << "1"
                                                << "refused";
    QTest::newRow("letter") << 6 << 2 << false << "5" << 1 << 1 << "a"
                            << "refused";
    // Unicode counts this character as a digit too, so the rule has to look for 0 to 9 and not for
    // digits in general.
    QTest::newRow("full-width digit") << 6 << 2 << false << "5" << 1 << 1 << "５"
                                      << "refused";
    // "%3d": an integer field of three characters.
    QTest::newRow("integer third digit") << 3 << 0 << false << "12" << 2 << 2 << "3"
                                         << "123";
    // Without decimals no place is set aside for a point, so all three characters may be digits
    // and the fourth is refused.
    QTest::newRow("integer fourth digit") << 3 << 0 << false << "123" << 3 << 3 << "4"
                                          << "refused";
    QTest::newRow("integer point") << 3 << 0 << false << "12" << 2 << 2 << "."
                                   << "refused";
    // The full field takes a digit again because the whole text is selected and will be replaced.
    QTest::newRow("integer over selection") << 3 << 0 << false << "123" << 0 << 3 << "7"
                                            << "7";
    // The sign does not count against the width: "-123" has four characters in a field of three.
    QTest::newRow("negative integer keeps its digits") << 3 << 0 << true << "-12" << 3 << 3 << "3"
                                                       << "-123";
}

void EnterNumTest::typingRules()
{
    QFETCH(int, width);
    QFETCH(int, decimals);
    QFETCH(bool, negative);
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selEnd);
    QFETCH(QString, ch);
    QFETCH(QString, expected);
    // One function call stands for one key, without a widget; the selection is passed as two
    // positions and ch holds a single character.
    const NumTyping t = TypeIntoNumField({width, decimals, negative}, text, selStart, selEnd, ch.at(0));
    // A refusal is turned into the word used in the table, so that one column covers both
    // outcomes.
    QCOMPARE(t.accepted ? t.text : QStringLiteral("refused"), expected);
}

void EnterNumTest::keysThroughTheWidget()
{
    CEnterNum field;
    field.SetupDouble(0, QStringLiteral("%6.2f"), 0, 999.99, QString());
    // SetupDouble has already put a formatted value into the field, and the keys would be typed
    // behind it.
    field.clear();
    // The digits 5 and 6 are dropped one by one, as the third and fourth decimal. The keys before
    // them stay.
    QTest::keyClicks(&field, QStringLiteral("12.3456"));
    QCOMPARE(field.text(), QStringLiteral("12.34"));
    field.clear();
    // With a minimum of 0 the minus is dropped, then 1, 2 and 3 fill the integer part and the 4 is
    // refused.
    QTest::keyClicks(&field, QStringLiteral("-1234"));
    QCOMPARE(field.text(), QStringLiteral("123"));
}

void EnterNumTest::leavingFormatsTheValue_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // An empty field counts as zero once it is left.
    QTest::newRow("empty") << ""
                           << "0.00";
    QTest::newRow("integer part") << "5"
                                  << "5.00";
    QTest::newRow("one decimal") << "12.5"
                                 << "12.50";
}

void EnterNumTest::leavingFormatsTheValue()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* field = new CEnterNum(&dialog);
    // The field formats its text when it loses the focus, so the dialog needs a second widget that
    // can take it.
    auto* other = new QPushButton(QStringLiteral("x"), &dialog);
    layout->addWidget(field);
    layout->addWidget(other);
    field->SetupDouble(1, QStringLiteral("%6.2f"), 0, 999.99, QString());
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    field->setFocus();
    // Setting the text does not format it. That happens when the focus moves to the button.
    field->setText(typed);
    other->setFocus();
    // The format "%6.2f" pads to six characters, yet the field shows "5.00" without leading
    // spaces.
    QCOMPARE(field->text(), shown);
    QCOMPARE(field->GetDoubleValue(), shown.toDouble());
}

void EnterNumTest::outOfRangeIsRed()
{
    CEnterNum field;
    field.SetupDouble(5, QStringLiteral("%6.2f"), 1, 10, QString());
    QCOMPARE(field.CurrentTextColour(), QApplication::palette().color(QPalette::Text));
    // The colour follows the text at once, while the field has no focus and has not been left.
    // 10.5 lies above the maximum of 10.
    field.setText(QStringLiteral("10.5"));
    QCOMPARE(field.CurrentTextColour(), QColor(255, 0, 0));
    // The limit itself is within the range, so the colour goes back to the normal one.
    field.setText(QStringLiteral("10"));
    QCOMPARE(field.CurrentTextColour(), QApplication::palette().color(QPalette::Text));
    QVERIFY(field.CheckRange());
}

void EnterNumTest::helpLineFromRange()
{
    CEnterNum real;
    real.SetupDouble(0, QStringLiteral("%6.2f"), 0, 999.99, QStringLiteral(" 高さ "));
    // The limits are printed with the field's own format. "%6.2f" makes "  0.00" of 0, which
    // explains the extra spaces, while 999.99 fills its six characters. The label is put in front
    // unchanged.
    QCOMPARE(*real.GetStatusText(), QStringLiteral(" 高さ   0.00～999.99の範囲で入力してください。"));
    CEnterNum integer;
    integer.SetupInt(100, QStringLiteral("%d"), 50, 300, QStringLiteral("ピッチ "));
    // "%d" has no width, so these limits come out without padding.
    QCOMPARE(*integer.GetStatusText(), QStringLiteral("ピッチ 50～300の範囲で入力してください。"));
    QCOMPARE(integer.text(), QStringLiteral("100"));
    CEnterNum none;
    none.SetupInt(1, QStringLiteral("%d"), 0, 9, QString());
    // An empty label means no help line at all, and the result tests as false instead of holding
    // an empty text.
    QVERIFY(!none.GetStatusText());
}

void EnterNumTest::enterActsAsTab()
{
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* first = new CEnterNum(&dialog);
    auto* second = new CEnterNum(&dialog);
    layout->addWidget(first);
    layout->addWidget(second);
    first->SetupInt(1, QStringLiteral("%d"), 0, 9, QString());
    second->SetupInt(2, QStringLiteral("%d"), 0, 9, QString());
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    first->setFocus();
    // In a QDialog, Return normally goes to the default button. Here the field has to use it up as
    // a Tab, so the focus moves on and the dialog stays open.
    QTest::keyClick(first, Qt::Key_Return);
    QVERIFY(second->hasFocus());
    QVERIFY(dialog.isVisible());
    // With Shift the same key goes backwards, as Shift+Tab does.
    QTest::keyClick(second, Qt::Key_Return, Qt::ShiftModifier);
    QVERIFY(first->hasFocus());
    // Escape is not held back by the field: it reaches the dialog and rejects it.
    QTest::keyClick(first, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void EnterNumTest::pasteOutOfRangeIsDropped()
{
    CEnterNum field;
    field.SetupDouble(5, QStringLiteral("%6.2f"), 0, 10, QString());
    field.selectAll();
    QApplication::clipboard()->setText(QStringLiteral("50"));
    // 50 is above the maximum of 10, so the paste is dropped as a whole and the selected old text
    // stays.
    QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field.text(), QStringLiteral("5.00"));
    QApplication::clipboard()->setText(QStringLiteral("7"));
    field.selectAll();
    QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
    // An accepted paste is not formatted yet, so it reads "7" and not "7.00". It stays selected,
    // and the next key would replace it.
    QCOMPARE(field.text(), QStringLiteral("7"));
    QCOMPARE(field.selectedText(), QStringLiteral("7"));
}

void EnterNumTest::refusedInputTakesNoFocus()
{
    CEnterNum field;
    field.SetupDouble(5, QStringLiteral("%6.2f"), 0, 10, QString());
    field.EnableInput(false);
    QVERIFY(!field.isEnabled());
    QTest::keyClicks(&field, QStringLiteral("1"));
    QCOMPARE(field.text(), QStringLiteral("5.00"));
    // It looks like every disabled control: grey text, not the black of a field that takes input.
    QCOMPARE(field.CurrentTextColour(), QApplication::palette().color(QPalette::Disabled, QPalette::Text));
    QVERIFY(field.CurrentTextColour() != QApplication::palette().color(QPalette::Active, QPalette::Text));
    // Enabling the input again has to bring back the normal text colour as well.
    field.EnableInput(true);
    QCOMPARE(field.CurrentTextColour(), QApplication::palette().color(QPalette::Active, QPalette::Text));
}

void EnterNumTest::outOfRangeValueKeepsTheFocus_data()
{
    constexpr int kIdOtherControl = 1005;  // any identifier but OK's and Cancel's
    // The column how names the way in which the focus is taken away, and targetId the identifier
    // of the control that gets it. A refusal needs a value out of range, a target with an
    // identifier other than Cancel's, and a mouse click or Tab within the same window.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("targetId");
    QTest::addColumn<bool>("refused");
    QTest::newRow("click on another control") << "50"
                                              << "click" << kIdOtherControl << true;
    QTest::newRow("in range") << "7"
                              << "click" << kIdOtherControl << false;
    QTest::newRow("upper bound within tolerance") << "10"
                                                  << "click" << kIdOtherControl << false;
    // Cancel discards the input, so a wrong value must not keep the user from reaching it.
    QTest::newRow("click on Cancel") << "50"
                                     << "click" << kIdCancel << false;
    // An identifier of 0 stands for a control that has none, and such a control gets the focus in
    // spite of the wrong value.
    QTest::newRow("click on a control without identifier") << "50"
                                                           << "click" << 0 << false;
    QTest::newRow("keyboard shortcut") << "50"
                                       << "shortcut" << kIdOtherControl << false;
    QTest::newRow("Tab is refused when pressed") << "50"
                                                 << "tab" << kIdOtherControl << true;
    QTest::newRow("Tab in range") << "7"
                                  << "tab" << kIdOtherControl << false;
    // Going to another window is let through, although the target there has an ordinary identifier
    // and the focus reason is the mouse.
    QTest::newRow("another window") << "50"
                                    << "window" << kIdOtherControl << false;
}

void EnterNumTest::outOfRangeValueKeepsTheFocus()
{
    QFETCH(QString, typed);
    QFETCH(QString, how);
    QFETCH(int, targetId);
    QFETCH(bool, refused);
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* field = new CEnterNum(&dialog);
    field->SetupDouble(5, QStringLiteral("%6.2f"), 0, 10, QStringLiteral("高さ "), QStringLiteral("入力エラー"));
    auto* target = new QLineEdit(&dialog);
    SetControlId(target, targetId);
    layout->addWidget(field);
    layout->addWidget(target);
    dialog.show();
    QDialog other;
    auto* elsewhere = new QLineEdit(&other);
    SetControlId(elsewhere, targetId);
    QApplication::setActiveWindow(&dialog);
    field->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    // The typing rules let "50" through, since they limit digits and not the value. The range is
    // checked when the field is left.
    QTest::keyClicks(field, typed);

    int boxes = 0;
    QString boxText;
    QTimer closer;
    // The message box is modal and would hold up the test. The timer still fires in its event
    // loop, counts the box, keeps its text and closes it.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ++boxes;
            boxText = box->text();
            box->accept();
        }
    });
    closer.start(10);
    QWidget* expectedTarget = target;
    if (how == QLatin1String("click")) {
        QTest::mouseClick(target, Qt::LeftButton);
    } else if (how == QLatin1String("shortcut")) {
        QTest::keyClick(field, Qt::Key_Shift);
        // This focus reason is the one Qt gives when a shortcut such as a label's mnemonic moves
        // the focus.
        target->setFocus(Qt::ShortcutFocusReason);
    } else if (how == QLatin1String("tab")) {
        QTest::keyClick(field, Qt::Key_Tab);
    } else {
        other.show();
        elsewhere->setFocus(Qt::MouseFocusReason);
        QApplication::setActiveWindow(&other);
        // In this case the focus has to end up in the other dialog, not in the neighbour of the
        // field.
        expectedTarget = elsewhere;
    }
    // Polled because the focus may change hands once more after the message box has closed.
    QTRY_VERIFY(refused ? QApplication::focusWidget() == field : QApplication::focusWidget() == expectedTarget);
    // Three more periods of the 10 ms timer, so that a second box or a late change of focus would
    // still show in the checks below.
    QTest::qWait(30);
    QCOMPARE(QApplication::focusWidget(), refused ? static_cast<QWidget*>(field) : expectedTarget);
    QCOMPARE(boxes, refused ? 1 : 0);
    if (refused)
        QCOMPARE(boxText, QStringLiteral("高さ   0.00～ 10.00の範囲で入力してください。"));
}

QTEST_MAIN(EnterNumTest)
#include "enter_num_test.moc"
