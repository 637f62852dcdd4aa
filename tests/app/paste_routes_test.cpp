// SPDX-License-Identifier: MIT
// Every way text reaches an entry field or a grid cell without being typed obeys the typing rule.
#include "app/controls/enter_num.h"
#include "app/controls/grid_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>

using namespace ambo::app;

namespace {

enum class Route { Key, ContextMenu, Drop, MiddleButton };

// The context menu's own "Paste", as the user picks it from the menu the right button opened.
void PickPasteFromTheContextMenu(QLineEdit& edit)
{
    // The menu has to be open by the time sendEvent returns, because the next step looks it up as
    // the active popup.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), edit.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&edit, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // A failed QVERIFY records the failure but returns from this helper alone, so PasteBy and the
    // test that called it carry on to their own comparison.
    QVERIFY(menu);
    QAction* paste = nullptr;
    // Only the start of the text is compared, since Qt may append the shortcut after the
    // translated "&Paste".
    for (QAction* action : menu->actions())
        if (action->text().startsWith(QLineEdit::tr("&Paste")))
            paste = action;
    QVERIFY(paste);
    // Triggering a disabled action does nothing, and the rows that expect an empty field would
    // then pass without a paste. The clipboard must therefore be filled before the menu opens.
    QVERIFY(paste->isEnabled());
    paste->trigger();
    menu->close();
}

void Drop(QLineEdit& edit, const QString& text)
{
    // The events hold only a pointer to this object. It can live on the stack because sendEvent
    // delivers both before the function returns.
    QMimeData data;
    data.setText(text);
    const QPointF at(2, edit.height() / 2.0);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&edit, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&edit, &drop);
}

void PasteBy(Route route, QLineEdit& edit, const QString& text)
{
    QClipboard* clipboard = QApplication::clipboard();
    switch (route) {
    case Route::Key:
        clipboard->setText(text);
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        break;
    case Route::ContextMenu:
        clipboard->setText(text);
        PickPasteFromTheContextMenu(edit);
        break;
    case Route::Drop: Drop(edit, text); break;
    case Route::MiddleButton:
        // The selection is a separate buffer from the clipboard that Ctrl+V reads. Both tests call
        // Unsupported first, so this branch runs only where that buffer exists.
        clipboard->setText(text, QClipboard::Selection);
        QTest::mouseClick(&edit, Qt::MiddleButton, Qt::NoModifier, QPoint(2, edit.height() / 2));
        break;
    }
}

}  // namespace

// Lets Route travel as a test data column. The macro must stand at global scope, where the enum is
// still visible by its plain name.
Q_DECLARE_METATYPE(Route)

class PasteRoutesTest : public QObject {
    Q_OBJECT
private slots:
    void entryField_data();
    void entryField();
    void gridCell_data();
    void gridCell();

private:
    void AddRoutes(const char* what, const QString& pasted, const QString& expected);
    static bool Unsupported(Route route);
};

// Adds one row per route, so a single call yields four, such as "number, Ctrl+V". The values are
// streamed in the order route, pasted, expected, and the calling _data function must have added
// its columns in that same order.
void PasteRoutesTest::AddRoutes(const char* what, const QString& pasted, const QString& expected)
{
    const std::pair<Route, const char*> routes[] = {{Route::Key, "Ctrl+V"},
                                                    {Route::ContextMenu, "context menu"},
                                                    {Route::Drop, "drop"},
                                                    {Route::MiddleButton, "middle button"}};
    for (const auto& [route, name] : routes)
        QTest::addRow("%s, %s", what, name) << route << pasted << expected;
}

bool PasteRoutesTest::Unsupported(Route route)
{
    // Only a desktop with a selection clipboard (X11) pastes with the middle button; CTest runs these rows
    // again under Xvfb.
    return route == Route::MiddleButton && !QApplication::clipboard()->supportsSelection();
}

void PasteRoutesTest::entryField_data()
{
    QTest::addColumn<Route>("route");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("expected");  // the field's text afterwards; it starts empty and focused
    // A surcharge-like field: "%6.2f", 0 to 999.99, no "-" can be typed.
    AddRoutes("number", QStringLiteral("12.5"), QStringLiteral("12.5"));
    AddRoutes("number with blanks", QStringLiteral(" 7\n"), QStringLiteral("7"));
    // An empty expected text means the paste is refused as a whole, not filtered: "-250" must not
    // become "250", nor "1.234" become "1.23".
    AddRoutes("negative", QStringLiteral("-250"), QString());
    AddRoutes("letters", QStringLiteral("abc"), QString());
    AddRoutes("third decimal", QStringLiteral("1.234"), QString());
    AddRoutes("exponent", QStringLiteral("1e3"), QString());
}

void PasteRoutesTest::entryField()
{
    QFETCH(Route, route);
    QFETCH(QString, pasted);
    QFETCH(QString, expected);
    if (Unsupported(route))
        QSKIP("no selection clipboard on this platform");
    CEnterNum field;
    field.SetupDouble(0, QStringLiteral("%6.2f"), 0, 999.99, QString());
    field.resize(120, 24);
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    field.setFocus();
    // Cleared just before the paste, so text left by the setup cannot be mistaken for a pasted
    // result.
    field.setText(QString());
    PasteBy(route, field, pasted);
    QCOMPARE(field.text(), expected);
}

void PasteRoutesTest::gridCell_data()
{
    QTest::addColumn<Route>("route");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("expected");
    // A shape cell: "+6.3f".
    AddRoutes("number", QStringLiteral("2.25"), QStringLiteral("2.25"));
    AddRoutes("negative", QStringLiteral("-0.5"), QString());
    AddRoutes("letters", QStringLiteral("x"), QString());
    // One decimal more than the format's three refuses the whole text; it is not cut to "0.123".
    AddRoutes("fourth decimal", QStringLiteral("0.1234"), QString());
}

void PasteRoutesTest::gridCell()
{
    QFETCH(Route, route);
    QFETCH(QString, pasted);
    QFETCH(QString, expected);
    if (Unsupported(route))
        QSKIP("no selection clipboard on this platform");
    // The cell editor is tested on its own, without a grid. The format is its only setup, and it
    // must be set before the paste.
    CGridEdit editor;
    editor.SetCellFormat(QStringLiteral("+6.3f"));
    editor.resize(120, 24);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    PasteBy(route, editor, pasted);
    QCOMPARE(editor.text(), expected);
}

// Generates a main() with a QApplication, which the widgets and the clipboard need. The moc
// include after it is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(PasteRoutesTest)
#include "paste_routes_test.moc"
