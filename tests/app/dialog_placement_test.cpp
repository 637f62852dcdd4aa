// SPDX-License-Identifier: MIT
// Dialogs open centred on the main window, every time and wherever the window stands, and whole on the screen.
#include "app/shell/ambo_app.h"
#include "app/shell/commands.h"
#include "app/shell/dialog_placement.h"
#include "test_frame.h"

#include <QDialog>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

using namespace ambo;
using namespace ambo::app;

class DialogPlacementTest : public QObject {
    Q_OBJECT
private slots:
    void centredAndKeptOnTheScreen_data();
    void centredAndKeptOnTheScreen();
    void everyDialogOpensOverTheMainWindow();
};

void DialogPlacementTest::centredAndKeptOnTheScreen_data()
{
    QTest::addColumn<QRect>("owner");
    QTest::addColumn<QSize>("dialog");
    QTest::addColumn<QPoint>("origin");
    // Screen 1280 x 900, frame: 4 pixels at the sides and bottom, a 24-pixel title bar.
    QTest::newRow("centred") << QRect(340, 225, 600, 450) << QSize(400, 300) << QPoint(440, 300);
    QTest::newRow("larger than the owner") << QRect(340, 225, 600, 450) << QSize(800, 500) << QPoint(240, 200);
    QTest::newRow("owner in the top-left corner: title bar stays on screen")
        << QRect(4, 24, 300, 200) << QSize(600, 500) << QPoint(4, 24);
    QTest::newRow("owner off the right and bottom edges")
        << QRect(1100, 800, 600, 450) << QSize(400, 300) << QPoint(876, 596);
    QTest::newRow("taller than the screen: the title bar wins")
        << QRect(340, 225, 600, 450) << QSize(400, 1000) << QPoint(440, 24);
}

void DialogPlacementTest::centredAndKeptOnTheScreen()
{
    QFETCH(QRect, owner);
    QFETCH(QSize, dialog);
    QTEST(CentredDialogOrigin(owner, dialog, QMargins(4, 24, 4, 4), QRect(0, 0, 1280, 900)), "origin");
}

// Each dialog the commands open, a message box and the dialogs opened again after the window has moved.
void DialogPlacementTest::everyDialogOpensOverTheMainWindow()
{
    test::TestFrame t;
    InstallDesignCommands(*t.frame);
    QVERIFY(t.frame->OpenDocumentFile(
        QStringLiteral(AMBO_TEST_DATA_DIR "/reference/ltype/si_01_toe_heel_basic.design.json")));
    t.frame->Action(kCmdCalculate)->trigger();
    t.frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(t.frame.get()));
    const QRect screen = t.frame->screen()->availableGeometry();
    const QList<QRect> places = {QRect(screen.center() - QPoint(300, 225), QSize(600, 450)),
                                 QRect(screen.topLeft() + QPoint(10, 10), QSize(900, 700))};
    for (const QRect& place : places) {
        t.frame->setGeometry(place);
        for (int id : {kCmdInputShape, kCmdInputSpec, kCmdInputCondition, kCmdUnitSystem, kCmdResult, kCmdAbout}) {
            QRect opened;
            QVERIFY(test::RunDialogCommand<QDialog>(*t.frame, id, [&opened](QDialog& d) { opened = d.geometry(); }));
            const QString where = QStringLiteral("command %1 over %2,%3").arg(id).arg(place.x()).arg(place.y());
            // A dialog pressed against the screen's edge keeps the window's frame width from it. The test screen
            // is narrower than the largest dialogs: those only have to begin on it.
            const QRect inner = t.frame->geometry();
            const QRect outer = t.frame->frameGeometry();
            const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                                 outer.bottom() - inner.bottom());
            const QPoint expected = CentredDialogOrigin(inner, opened.size(), frame, screen);
            if (opened.width() <= screen.width() && opened.height() <= screen.height()) {
                QVERIFY2(screen.contains(opened), qPrintable(where));
                QVERIFY2(opened.topLeft() == expected, qPrintable(where));
            } else {
                QVERIFY2(screen.contains(opened.topLeft()), qPrintable(where));
            }
            if (id == kCmdUnitSystem)
                QVERIFY2((opened.center() - t.frame->geometry().center()).manhattanLength() <= 1, qPrintable(where));
        }
    }
    // A dialog given a place of its own (Qt would then leave it there) still opens over the window.
    QDialog moved(t.frame.get());
    moved.resize(200, 100);
    moved.move(screen.topLeft());
    moved.show();
    QVERIFY((moved.geometry().center() - t.frame->geometry().center()).manhattanLength() <= 2);
    moved.hide();

    QRect box;
    QTimer::singleShot(0, [&box] {
        if (auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            box = m->geometry();
            m->accept();
        }
    });
    QMessageBox::warning(t.frame.get(), QStringLiteral("Ambo"), QStringLiteral("テスト"));
    QVERIFY((box.center() - t.frame->geometry().center()).manhattanLength() <= 2);
}

QTEST_MAIN(DialogPlacementTest)
#include "dialog_placement_test.moc"
