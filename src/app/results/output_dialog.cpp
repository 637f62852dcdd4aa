// SPDX-License-Identifier: MIT
// The result dialog: two tab pages of read-only grids built from the judgement of the last calculation.
#include "app/results/output_dialog.h"

#include "app/controls/grid_std.h"
#include "app/controls/tab_sheet.h"
#include "app/results/result_grid.h"
#include "core/judgement/result_pages.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace ambo::app {

namespace {

QWidget* MakePage(const ResultPage& page, const ResultGridLayout& layout, const QFont& font)
{
    auto* sheet = new CSheetDlg;
    sheet->setFont(font);
    auto* box = new QVBoxLayout(sheet);
    box->setContentsMargins(10, 10, 10, 10);
    CGridStd* grid = CreateResultGrid(page, layout, sheet);
    grid->setObjectName(QStringLiteral("resultGrid"));
    box->addWidget(grid, 0, Qt::AlignLeft | Qt::AlignTop);
    box->addStretch(1);
    grid->show();
    return sheet;
}

}  // namespace

COutPutDlg::COutPutDlg(const DesignData& design, const CalcResults& results, QWidget* parent) : CStatusDlg(parent)
{
    setWindowTitle(QStringLiteral("計算結果表示"));
    QFont dialogFont(QStringLiteral("ＭＳ Ｐゴシック"));
    dialogFont.setPointSize(9);
    setFont(dialogFont);

    const std::vector<ResultPage> pages = ResultPages(design, results);
    const bool uType = IsUType(design);
    auto* layout = new QVBoxLayout(Body());
    layout->setContentsMargins(10, 10, 10, 10);
    tabs = new CTabSheetCtrl(Body());
    layout->addWidget(tabs, 1);
    auto* ok = new QPushButton(QStringLiteral("OK"), Body());
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    layout->addLayout(buttons);

    // The first page is the stability (or uplift) page, the second the stress page.
    QSize largest;
    for (size_t i = 0; i < pages.size() && i < 2; ++i) {
        const ResultGridLayout layout = i == 0 ? FirstPageLayout(uType) : StressPageLayout();
        tabs->AddPage([this, page = pages[i], layout] { return MakePage(page, layout, font()); },
                      QString::fromStdString(pages[i].title));
        // The dialog opens large enough for every page, so that no table needs a scroll bar.
        QWidget probe;
        probe.setFont(font());
        const QSize table = CreateResultGrid(pages[i], layout, &probe)->GetWindowSizeFor(0, 0);
        largest = largest.expandedTo(table);
    }
    tabs->setMinimumSize(largest.width() + 40, largest.height() + 40 + tabs->tabBar()->sizeHint().height());
    ok->setFocus();
}

CGridStd* COutPutDlg::PageGrid(int index) const
{
    QWidget* page = tabs->Page(index);
    return page ? page->findChild<CGridStd*>(QStringLiteral("resultGrid")) : nullptr;
}

}  // namespace ambo::app
