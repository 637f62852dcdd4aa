// SPDX-License-Identifier: MIT
// The result dialog: two tab pages of read-only grids built from the judgement of the last calculation.
#include "app/results/output_dialog.h"

#include "app/controls/grid_std.h"
#include "app/controls/tab_sheet.h"
#include "app/results/result_grid.h"
#include "app/results/result_pages.h"

#include <memory>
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

    const ResultPages pages = BuildResultPages(design, results);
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

    tabs->AddPage([this, first = pages.first, uType] { return MakePage(first, FirstPageLayout(uType), font()); },
                  QString::fromStdString(pages.first.title));
    tabs->AddPage([this, stress = pages.stress] { return MakePage(stress, StressPageLayout(), font()); },
                  QString::fromStdString(pages.stress.title));
    // Large enough for the wider page so that no table needs a scroll bar.
    const ResultPage& wide = pages.stress;
    QWidget probe;
    probe.setFont(font());
    std::unique_ptr<CGridStd> measure(CreateResultGrid(wide, StressPageLayout(), &probe));
    const QSize table = measure->GetWindowSizeFor(0, 0);
    tabs->setMinimumSize(table.width() + 40, table.height() + 40 + tabs->tabBar()->sizeHint().height());
    ok->setFocus();
}

CGridStd* COutPutDlg::PageGrid(int index) const
{
    QWidget* page = tabs->Page(index);
    return page ? page->findChild<CGridStd*>(QStringLiteral("resultGrid")) : nullptr;
}

}  // namespace ambo::app
