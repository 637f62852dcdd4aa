// SPDX-License-Identifier: MIT
// The viewer's main window: the pages, a contents pane, zoom, print and export to PDF.
#include "viewer/viewer_window.h"

#include <QAction>
#include <QDockWidget>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>

#include "viewer/page_render.h"
#include "viewer/page_view.h"

namespace lumo {

namespace {

// Builds the main window around a page view and a contents tree and keeps both in step with the
// one open report. Open loads a report into a fresh ReportDocument, takes ownership of it, hands
// its layout to the view and refills the tree. Tree items carry their target page and height under
// these two roles, which JumpToHeading reads back, and the view's page signal drives the status
// label. Export and printing use the same document and do nothing until one is open.
constexpr int kPageRole = Qt::UserRole;
constexpr int kYRole = Qt::UserRole + 1;

}  // namespace

// The widgets and actions made here are owned by their Qt parents, so the raw pointer members are
// never deleted by hand. The view is created first because later connections need it.
ViewerWindow::ViewerWindow(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Lumo"));
    resize(1200, 900);
    view_ = new PageView(this);
    setCentralWidget(view_);

    contents_ = new QTreeWidget(this);
    contents_->setHeaderHidden(true);
    contents_->setColumnCount(2);
    // By default the last column takes the spare width. Here the headings get it, and the page
    // numbers only as much as they need.
    contents_->header()->setStretchLastSection(false);
    contents_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    contents_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    auto* dock = new QDockWidget(QStringLiteral("目次"), this);
    dock->setObjectName(QStringLiteral("contents"));
    dock->setWidget(contents_);
    dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetClosable);
    addDockWidget(Qt::LeftDockWidgetArea, dock);
    // Wide enough for the usual heading; longer ones show whole in their tooltip.
    resizeDocks({dock}, {400}, Qt::Horizontal);
    // Activation covers the keyboard; a single click does not activate an item on every platform,
    // so it is connected separately.
    connect(contents_, &QTreeWidget::itemActivated, this, &ViewerWindow::JumpToHeading);
    connect(contents_, &QTreeWidget::itemClicked, this, &ViewerWindow::JumpToHeading);

    QMenu* file = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    QAction* open = file->addAction(QStringLiteral("開く(&O)..."), this, &ViewerWindow::OpenFile);
    open->setShortcut(QKeySequence::Open);
    QAction* pdf = file->addAction(QStringLiteral("PDFに書き出す(&E)..."), this, &ViewerWindow::ExportPdf);
    pdf->setObjectName(QStringLiteral("exportPdf"));
    QAction* print = file->addAction(QStringLiteral("印刷(&P)..."), this, &ViewerWindow::Print);
    print->setShortcut(QKeySequence::Print);
    file->addSeparator();
    QAction* quit = file->addAction(QStringLiteral("終了(&X)"), this, &QWidget::close);
    quit->setShortcut(QKeySequence::Quit);

    QMenu* viewMenu = menuBar()->addMenu(QStringLiteral("表示(&V)"));
    // Zooming in and out use the same factor, so one step each way leads from 1.0 to 1.25 and
    // back.
    QAction* zoomIn =
        viewMenu->addAction(QStringLiteral("拡大(&I)"), this, [this] { view_->SetZoom(view_->Zoom() * 1.25); });
    // On many keyboards "+" needs Shift, so Ctrl with the "=" key is accepted as well.
    zoomIn->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    QAction* zoomOut =
        viewMenu->addAction(QStringLiteral("縮小(&O)"), this, [this] { view_->SetZoom(view_->Zoom() / 1.25); });
    zoomOut->setShortcut(QKeySequence::ZoomOut);
    QAction* actual = viewMenu->addAction(QStringLiteral("実寸(&A)"), this, [this] { view_->SetZoom(1.0); });
    actual->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    QAction* fit = viewMenu->addAction(QStringLiteral("幅に合わせる(&W)"), this, [this] { view_->FitWidth(); });
    viewMenu->addSeparator();
    viewMenu->addAction(dock->toggleViewAction());

    QToolBar* bar = addToolBar(QStringLiteral("ツールバー"));
    bar->setObjectName(QStringLiteral("toolbar"));
    bar->addAction(pdf);
    bar->addAction(print);
    bar->addSeparator();
    bar->addAction(zoomOut);
    bar->addAction(zoomIn);
    bar->addAction(fit);
    bar->addSeparator();
    // The buttons do not check for the ends: on page 0 this asks for page -1, and ShowPage has to
    // deal with it.
    bar->addAction(QStringLiteral("前頁"), this, [this] { view_->ShowPage(view_->CurrentPage() - 1); });
    bar->addAction(QStringLiteral("次頁"), this, [this] { view_->ShowPage(view_->CurrentPage() + 1); });

    pageLabel_ = new QLabel(this);
    statusBar()->addPermanentWidget(pageLabel_);
    connect(view_, &PageView::CurrentPageChanged, this, &ViewerWindow::UpdateStatus);
}

ViewerWindow::~ViewerWindow() = default;

bool ViewerWindow::Open(const QString& path, const QString& settingsPath)
{
    // Loading into a separate object means that a failure leaves the current report, its pages and
    // its contents as they were.
    auto doc = std::make_unique<ReportDocument>();
    QString error;
    if (!OpenReport(path, settingsPath, *doc, &error)) {
        QMessageBox::warning(this, QStringLiteral("Lumo"), error);
        return false;
    }
    document_ = std::move(doc);
    setWindowTitle(QStringLiteral("%1 - Lumo").arg(document_->title));
    // The view gets a pointer into document_, so it must be given the new layout whenever
    // document_ is replaced.
    view_->SetLayout(&document_->layout);
    FillContents();
    // Sets the label directly, so that it is right even if the view reports no page change.
    UpdateStatus(0);
    return true;
}

void ViewerWindow::FillContents()
{
    contents_->clear();
    if (!document_)
        return;
    // The slot for each level holds the latest heading of that level which can still take
    // children.
    QTreeWidgetItem* parents[3] = {nullptr, nullptr, nullptr};
    for (const HeadingEntry& h : document_->layout.headings) {
        const int level = std::clamp(h.level, 1, 3);
        QTreeWidgetItem* parent = nullptr;
        // Looks for the nearest higher level present: a level 3 heading goes under the last level
        // 2, else under the level 1, and with neither it becomes a top item.
        for (int l = level - 1; l >= 1 && !parent; --l)
            parent = parents[l - 1];
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(contents_);
        item->setText(0, h.number + QStringLiteral(" ") + h.text);
        item->setToolTip(0, item->text(0));
        // The column shows the number printed on the page, while the role below stores the index
        // into the layout. The two differ once unnumbered pages come first.
        item->setText(1, QString::number(document_->layout.pages[static_cast<size_t>(h.page)].number));
        item->setData(0, kPageRole, h.page);
        item->setData(0, kYRole, h.y);
        parents[level - 1] = item;
        // A new heading ends the deeper branches. Otherwise a level 3 heading directly under
        // chapter 2 would land in the last section of chapter 1.
        for (int l = level; l < 3; ++l)
            parents[l] = nullptr;
    }
    // Opens the top items only, so levels 1 and 2 show at first.
    contents_->expandToDepth(0);
}

void ViewerWindow::JumpToHeading(QTreeWidgetItem* item)
{
    if (!item)
        return;
    view_->ShowPage(item->data(0, kPageRole).toInt(), item->data(0, kYRole).toDouble());
    // Moves the keyboard from the tree to the pages, so that the next keys go to the view.
    view_->setFocus();
}

// Takes an index from 0 and shows both the printed number and the position: with two unnumbered
// pages in front, index 2 of 10 reads "1 頁 (3 / 10)".
void ViewerWindow::UpdateStatus(int page)
{
    if (!document_ || document_->layout.pages.empty()) {
        pageLabel_->clear();
        return;
    }
    const int count = static_cast<int>(document_->layout.pages.size());
    const int number = document_->layout.pages[static_cast<size_t>(std::clamp(page, 0, count - 1))].number;
    // Pages without a number are told apart by position: those before coverPages are the cover,
    // the others the contents.
    const QString where = number > 0                            ? QStringLiteral("%1 頁").arg(number)
                          : page < document_->layout.coverPages ? QStringLiteral("表紙")
                                                                : QStringLiteral("目次");
    pageLabel_->setText(QStringLiteral("%1 (%2 / %3)").arg(where).arg(page + 1).arg(count));
}

void ViewerWindow::OpenFile()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("計算書を開く"), QString(),
                                                      QStringLiteral("計算書 (*.out *.OUT);;すべてのファイル (*)"));
    // An empty path means the dialog was cancelled. No settings path is passed, so the usual
    // search for the settings applies.
    if (!path.isEmpty())
        Open(path);
}

void ViewerWindow::ExportPdf()
{
    if (!document_)
        return;
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("PDFに書き出す"),
                                                      SuggestedPdfPath(*document_), QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    QString error;
    if (!WritePdf(document_->layout, path, document_->title, &error))
        QMessageBox::warning(this, QStringLiteral("Lumo"), error);
}

void ViewerWindow::Print()
{
    if (!document_)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(document_->title);
    // Puts the origin at the corner of the paper instead of the printable area, since the layout
    // has its own margins.
    printer.setFullPage(true);
    QPrintDialog dialog(&printer, this);
    // The dialog counts sheets from 1, cover and contents included, so its numbers can differ from
    // the printed ones.
    dialog.setMinMax(1, static_cast<int>(document_->layout.pages.size()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // These values are passed on unless a range is chosen. The dialog's range counts from 1 and
    // the layout from 0, so pages 3 to 5 become 2 to 4.
    int first = 0;
    int last = -1;
    if (printer.printRange() == QPrinter::PageRange) {
        first = printer.fromPage() - 1;
        last = printer.toPage() - 1;
    }
    QString error;
    if (!PaintDocument(printer, document_->layout, &error, first, last))
        QMessageBox::warning(this, QStringLiteral("Lumo"), error);
}

}  // namespace lumo
