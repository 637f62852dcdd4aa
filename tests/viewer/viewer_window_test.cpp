// SPDX-License-Identifier: MIT
// The viewer window: its title names the report, the contents pane jumps to a heading, keys turn pages.
#include <QApplication>
#include <QScrollBar>
#include <QTreeWidget>
#include <QtTest>

#include "viewer/page_view.h"
#include "viewer/viewer_window.h"
#include "viewer_test_support.h"

using namespace lumo;

class ViewerWindowTest : public QObject {
    Q_OBJECT

private slots:
    void titleContentsAndNavigation()
    {
        ViewerWindow window;
        const QString report = test::ReferenceReports().first();
        QVERIFY(window.Open(report));
        window.resize(900, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.windowTitle().contains(window.Document()->designName));
        QVERIFY(window.windowTitle().contains(QStringLiteral("翼壁の設計")));
        // The page fills the view's width, the contents' page numbers at its right edge included.
        PageView* shown = window.View();
        QVERIFY(shown->FitsWidth());
        QCOMPARE(shown->horizontalScrollBar()->maximum(), 0);
        QVERIFY(kPageWidth * shown->Zoom() * shown->logicalDpiX() / 2540.0 > shown->viewport()->width() * 0.8);

        PageView* view = window.View();
        const int pages = static_cast<int>(window.Document()->layout.pages.size());
        QCOMPARE(view->CurrentPage(), 0);
        QTest::keyClick(view, Qt::Key_PageDown);
        QCOMPARE(view->CurrentPage(), 1);
        QTest::keyClick(view, Qt::Key_End);
        QCOMPARE(view->CurrentPage(), pages - 1);
        QTest::keyClick(view, Qt::Key_PageUp);
        QCOMPARE(view->CurrentPage(), pages - 2);
        QTest::keyClick(view, Qt::Key_Home);
        QCOMPARE(view->CurrentPage(), 0);

        // The contents pane lists the headings; activating one shows its page.
        QTreeWidget* pane = window.ContentsPane();
        QVERIFY(pane->topLevelItemCount() >= 3);
        QTreeWidgetItem* second = pane->topLevelItem(1);
        QCOMPARE(second->toolTip(0), second->text(0));  // a title too long for the pane shows whole
        const auto& heading = window.Document()->layout.headings;
        int wanted = -1;
        for (const HeadingEntry& h : heading)
            if (h.level == 1 && second->text(0).startsWith(h.number + QLatin1Char(' ')))
                wanted = h.page;
        QVERIFY(wanted > 0);
        emit pane->itemActivated(second, 0);
        QCOMPARE(view->CurrentPage(), wanted);

        const double zoom = view->Zoom();
        view->SetZoom(zoom * 2);
        QCOMPARE(view->CurrentPage(), wanted);  // zoom keeps the page in view
        QVERIFY(view->Zoom() > zoom);
    }

    void pdfIsSuggestedBesideTheDesignNeverInTheTemporaryFolder()
    {
        QTemporaryDir dir;  // under the temporary folder, as the program's report folders are
        const QString report = dir.filePath(QStringLiteral("wall1.out"));
        QVERIFY(QFile::copy(test::ReferenceReports().first(), report));
        QFile ini(dir.filePath(QStringLiteral("lumo.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Report]\nDesign=/home/user/walls/wall1.amb\nWallType=Ｌ型翼壁\n");
        ini.close();
        ReportDocument doc;
        QString error;
        QVERIFY(OpenReport(report, QString(), doc, &error));
        QCOMPARE(SuggestedPdfPath(doc), QStringLiteral("/home/user/walls/wall1.pdf"));
        QCOMPARE(doc.title, QStringLiteral("翼壁の設計 - wall1.amb"));
        // Without a design named, the report's own name, outside the temporary folder.
        QVERIFY(ini.remove());
        QVERIFY(OpenReport(report, QString(), doc, &error));
        const QString suggested = SuggestedPdfPath(doc);
        QCOMPARE(QFileInfo(suggested).fileName(), QStringLiteral("wall1.pdf"));
        QVERIFY(!suggested.startsWith(QDir::tempPath()));
    }

    void missingReportLeavesAnEmptyWindow()
    {
        ViewerWindow window;
        QTimer::singleShot(0, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->inherits("QMessageBox"))
                    w->close();
        });
        QVERIFY(!window.Open(QStringLiteral("/nonexistent/report.out")));
        QVERIFY(window.Document() == nullptr);
    }
};

QTEST_MAIN(ViewerWindowTest)
#include "viewer_window_test.moc"
