// SPDX-License-Identifier: MIT
// The section search dialog: what to free, the search on a worker with progress and cancel, the comparison.
#include "app/dialogs/dlg_auto_section.h"

#include "app/shell/ambo_doc.h"
#include "app/shell/main_frame.h"
#include "core/calc/driver.h"
#include "core/document/document.h"
#include "core/document/trial_calculation.h"
#include "core/numeric/number_text.h"
#include "core/optimize/proposal_rows.h"
#include "core/store/design_snapshot.h"
#include "core/store/stores.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace ambo::app {
namespace {

// Progress runs from 0 to 1 in the worker and is scaled to this many bar steps, so a share of
// 0.375 puts the bar at 375.
constexpr int kProgressSteps = 1000;

QString Text(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// The dialog works on its own copy of the design, so nothing done here reaches the document until
// the caller takes Proposal() after acceptance. The current design is calculated once, to give the
// comparison its reference column; every later calculation belongs to a search started by Search()
// and collected by Finished().
CDlgAutoSection::CDlgAutoSection(const DesignData& design, const QString& programFolder, QWidget* parent)
    : QDialog(parent), design(design)
{
    setWindowTitle(QStringLiteral("断面の自動決定"));
    auto* layout = new QVBoxLayout(this);

    // This call fills both the rebar table and the options that the worker uses later. When it
    // fails, currentChecks stays empty, and CanSearch() depends on options.rebarTable being set.
    if (OptionsForManyRuns(programFolder.toStdString(), rebars, options)) {
        auto results = std::make_unique<CalcResults>();
        // Only the checks are kept; the full results are dropped at the end of this block.
        currentChecks = TryDesign(design, *results, options).checks;
    }

    auto* group = new QGroupBox(QStringLiteral("変える寸法と鉄筋"), this);
    auto* grid = new QGridLayout(group);
    // The wall type decides which dimensions appear, so the number of rows varies. Each row goes
    // into freed, which is how Request() later finds the check box and the step belonging to a
    // dimension.
    for (SearchDimension d : DimensionsOf(design)) {
        const DimensionGrid range = DefaultGrid(d);
        const int row = grid->rowCount();
        auto* box = new QCheckBox(Text(DimensionLabel(design, d)), group);
        box->setChecked(true);
        // The object name is the design's field name for the dimension, which gives each generated
        // check box a stable name independent of its visible label.
        box->setObjectName(Text(DimensionField(design, d)));
        auto* step = new QDoubleSpinBox(group);
        // The lower limit of 0.01 m keeps the step from ever being zero, and it is also the
        // smallest value that two decimals can show.
        step->setRange(0.01, 0.5);
        step->setDecimals(2);
        step->setSingleStep(0.01);
        step->setValue(range.step);
        step->setSuffix(QStringLiteral(" m"));
        // A dimension that is not searched needs no step. SetSearching() applies the same rule
        // when it unlocks the controls after a run.
        connect(box, &QCheckBox::toggled, step, &QWidget::setEnabled);
        grid->addWidget(box, row, 0);
        grid->addWidget(new QLabel(QStringLiteral("%1 ～ %2 m").arg(range.min, 0, 'f', 2).arg(range.max, 0, 'f', 2)),
                        row, 1);
        grid->addWidget(new QLabel(QStringLiteral("刻み")), row, 2);
        grid->addWidget(step, row, 3);
        freed.push_back({d, box, step});
    }
    // Column 4 holds no widget; it takes the spare width so that the other columns stay together
    // on the left.
    grid->setColumnStretch(4, 1);
    freeRebar = new QCheckBox(QStringLiteral("鉄筋の径とピッチ"), group);
    freeRebar->setChecked(true);
    freeRebar->setObjectName(QStringLiteral("rebar"));
    grid->addWidget(freeRebar, grid->rowCount(), 0, 1, 4);
    layout->addWidget(group);

    auto* run = new QHBoxLayout;
    searchButton = new QPushButton(QStringLiteral("探索"), this);
    cancelButton = new QPushButton(QStringLiteral("中止"), this);
    progress = new QProgressBar(this);
    progress->setRange(0, kProgressSteps);
    progress->setValue(0);
    run->addWidget(searchButton);
    run->addWidget(cancelButton);
    run->addWidget(progress, 1);
    layout->addLayout(run);

    status = new QLabel(this);
    status->setWordWrap(true);
    layout->addWidget(status);

    table = new QTableWidget(0, 3, this);
    table->setHorizontalHeaderLabels({QStringLiteral("項目"), QStringLiteral("現在"), QStringLiteral("提案")});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    // Every row of an L-type comparison without scrolling: header, 4 dimensions, 3 faces and 4 totals.
    table->setMinimumSize(560, (fontMetrics().height() + 8) * 13 + 4);
    layout->addWidget(table, 1);

    auto* buttons = new QDialogButtonBox(this);
    applyButton = buttons->addButton(QStringLiteral("適用"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("閉じる"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);

    // The worker only stores its share in the atomic done, and this timer reads it on the GUI
    // thread ten times a second. Widgets must not be touched from the worker, and polling also
    // keeps frequent reports from flooding the event loop.
    progressTimer = new QTimer(this);
    progressTimer->setInterval(100);
    connect(progressTimer, &QTimer::timeout, this, [this] { progress->setValue(int(done * kProgressSteps)); });
    connect(searchButton, &QPushButton::clicked, this, &CDlgAutoSection::Search);
    connect(cancelButton, &QPushButton::clicked, this, &CDlgAutoSection::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Closing by any button or by Escape has to stop a running search first, because the worker
    // writes into members of this dialog. The wait lasts until the search next reports progress
    // and sees the flag. The thread object itself is deleted in Finished() or in the destructor.
    connect(this, &QDialog::finished, this, [this] {
        Cancel();
        if (worker)
            worker->wait();
    });

    SetSearching(false);
    ShowRows(design, currentChecks);
    status->setText(CanSearch() ? QStringLiteral("変える寸法と鉄筋を選んで「探索」を押してください。")
                                : Text(RebarTableUnreadable(options.programFolder)));
    searchButton->setEnabled(CanSearch());
}

// Covers a dialog destroyed before Finished() has run, for example when it is closed during a
// search. A QThread must not be destroyed while it still runs, hence the wait before the delete.
CDlgAutoSection::~CDlgAutoSection()
{
    Cancel();
    if (worker) {
        worker->wait();
        delete worker;
    }
}

// Only ticked dimensions enter the request, each with its default range and the step from the spin
// box. It reads widgets, so it must run on the GUI thread.
SearchRequest CDlgAutoSection::Request() const
{
    SearchRequest request;
    for (const Freed& f : freed)
        if (f.box->isChecked())
            request.dimensions.push_back(DefaultGrid(f.dimension, f.step->value()));
    request.freeRebar = freeRebar->isChecked();
    return request;
}

void CDlgAutoSection::Search()
{
    // worker is non-null from here until Finished() clears it, so a second call during a search
    // does nothing.
    if (worker || !CanSearch())
        return;
    // The shared state is reset before the thread exists, so no locking is needed. Without
    // clearing cancel, the flag left by an earlier cancelled run would end the new one at its
    // first report.
    found = {};
    done = 0;
    cancel = false;
    // The request is built here, before the thread starts, and moved into the lambda's own
    // capture, so the worker never reads a widget. It does read design and options directly, which
    // therefore must not change during a search.
    worker = QThread::create([this, request = Request()] {
        // The callback carries both directions of the exchange: the share goes out to the progress
        // timer, and the return value false tells the search to stop.
        found = SearchSection(design, request, options, [this](double share) {
            done = share;
            return !cancel;
        });
    });
    // Connected before start() so that even a very short search is noticed. The dialog is the
    // receiver, so Finished() is queued to the GUI thread rather than run on the worker.
    connect(worker, &QThread::finished, this, &CDlgAutoSection::Finished);
    SetSearching(true);
    status->setText(QStringLiteral("探索しています..."));
    worker->start();
}

void CDlgAutoSection::Cancel() { cancel = true; }

QString CDlgAutoSection::StatusText() const { return status->text(); }

void CDlgAutoSection::Finished()
{
    // The finished signal is emitted shortly before the thread has really ended. Waiting makes the
    // delete valid and guarantees that everything the worker wrote to found is visible here.
    worker->wait();
    delete worker;
    worker = nullptr;
    // Must come before the status is evaluated: it disables the apply button, which the last line
    // enables again only for a search that found a passing section.
    SetSearching(false);
    switch (found.status) {
    case SearchStatus::Found:
        progress->setValue(kProgressSteps);
        status->setText(
            QStringLiteral("全ての照査を満たす最小の断面が見つかりました（計算 %1 回）。").arg(found.trials));
        ShowRows(found.proposal, found.checks);
        break;
    // The closest proposal is still shown for comparison together with its governing check, but it
    // cannot be applied.
    case SearchStatus::NonePasses:
        progress->setValue(kProgressSteps);
        status->setText(QStringLiteral("探索した範囲には全ての照査を満たす断面がありません。最も近い案の照査: %1 %2")
                            .arg(Text(found.closest.name), Text(UtilisationText(found.closest.utilisation))));
        ShowRows(found.proposal, found.checks);
        break;
    // There is no proposal to compare, so the table keeps its rows and the issues appear one per
    // line in the status label.
    case SearchStatus::BadInput: {
        QStringList lines;
        for (const DesignIssue& issue : found.issues)
            lines << Text(issue.message);
        status->setText(lines.join(QLatin1Char('\n')));
        break;
    }
    case SearchStatus::Cancelled: status->setText(QStringLiteral("探索を中止しました。")); break;
    }
    applyButton->setEnabled(found.status == SearchStatus::Found);
}

void CDlgAutoSection::ShowRows(const DesignData& proposal, const std::vector<Check>& proposalChecks)
{
    const std::vector<ProposalRow> rows = ProposalRows(design, currentChecks, proposal, proposalChecks, rebars);
    table->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const ProposalRow& row = rows[std::size_t(r)];
        table->setItem(r, 0, new QTableWidgetItem(Text(row.label)));
        table->setItem(r, 1, new QTableWidgetItem(Text(row.current)));
        auto* proposed = new QTableWidgetItem(&proposal == &design ? QString() : Text(row.proposed));
        QFont font = proposed->font();
        font.setBold(row.changed && &proposal != &design);
        proposed->setFont(font);
        table->setItem(r, 2, proposed);
    }
}

// Switches the whole dialog between running and idle. Inputs are locked while a search runs so
// that they keep matching the request in progress, and the timer runs only for that time.
void CDlgAutoSection::SetSearching(bool searching)
{
    searchButton->setEnabled(!searching && CanSearch());
    cancelButton->setEnabled(searching);
    applyButton->setEnabled(false);
    for (const Freed& f : freed) {
        f.box->setEnabled(!searching);
        f.step->setEnabled(!searching && f.box->isChecked());
    }
    freeRebar->setEnabled(!searching);
    if (searching)
        progressTimer->start();
    else
        progressTimer->stop();
}

void RunAutoSectionDialog(CMainFrame& frame)
{
    Stores& stores = TheStores();
    CDlgAutoSection dialog(stores.design, frame.ProgramFolder(), &frame);
    if (dialog.exec() != QDialog::Accepted)
        return;
    CAmboDoc& doc = *frame.Document();
    // Taken before the store is overwritten, since it becomes the state that the history step
    // returns to.
    DesignSnapshot before = doc.Snapshot();
    stores.design = dialog.Proposal();
    // A proposal equal to the present inputs adds no history step and does not mark the inputs as
    // changed. The comparison has to precede the move of before.
    if (InputsDiffer(before.stores.design, stores.design)) {
        MarkInputsChanged(doc.MutableState());
        doc.RecordStep(dialog.windowTitle(), std::move(before));
    }
    doc.NoteChanged();
}

}  // namespace ambo::app
