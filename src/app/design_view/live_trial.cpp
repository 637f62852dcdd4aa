// SPDX-License-Identifier: MIT
// The worker of the design view: one run at a time through the in-process frame solver, the newest request next.
#include "app/design_view/live_trial.h"

#include "core/calc/driver.h"
#include "core/calc/frame_exchange.h"

#include <QCoreApplication>
#include <QtConcurrent/QtConcurrentRun>

namespace ambo::app {

LiveTrial::LiveTrial(QObject* parent) : QObject(parent)
{
    connect(&watcher, &QFutureWatcherBase::finished, this, &LiveTrial::OnFinished);
}

// A run still going cannot be stopped; it must not outlive the watcher that receives it.
LiveTrial::~LiveTrial() { watcher.waitForFinished(); }

std::shared_ptr<const RebarTable> LiveTrial::TableOf(const QString& programFolder)
{
    // Read once per folder. A table that cannot be read is left to each run, which reports it as the calculate
    // command does.
    if (programFolder != tableFolder) {
        tableFolder = programFolder;
        auto read = std::make_shared<RebarTable>();
        const std::string path = RebarTablePath(programFolder.toStdString());
        table = ReadRebarTable(path, *read) == 0 ? std::move(read) : nullptr;
    }
    return table;
}

void LiveTrial::Request(const DesignData& design, const QString& programFolder)
{
    Job job{design, programFolder.toStdString(), TableOf(programFolder)};
    if (running)
        waiting = std::move(job);
    else
        Start(std::move(job));
}

void LiveTrial::Start(Job job)
{
    running = true;
    watcher.setFuture(QtConcurrent::run([job = std::move(job)] {
        CalcOptions options;
        options.programFolder = job.programFolder;
        options.solveFrame = SolveFrameInProcess;
        options.rebarTable = job.table.get();
        auto outcome = std::make_shared<TrialOutcome>();
        outcome->design = job.design;
        auto results = std::make_shared<CalcResults>();
        outcome->trial = TryDesign(job.design, *results, options);
        outcome->results = std::move(results);
        return std::shared_ptr<const TrialOutcome>(std::move(outcome));
    }));
}

void LiveTrial::OnFinished()
{
    running = false;
    if (waiting) {
        Job next = std::move(*waiting);
        waiting.reset();
        Start(std::move(next));
        return;
    }
    emit ready(watcher.result());
}

void LiveTrial::Wait()
{
    while (Busy()) {
        watcher.waitForFinished();
        // Delivers the finished signal, which starts the waiting request if there is one.
        QCoreApplication::sendPostedEvents(&watcher);
        QCoreApplication::processEvents();
    }
}

}  // namespace ambo::app
