// SPDX-License-Identifier: MIT
// LiveTrial: trial calculations of a changing design on a worker thread, only the newest one delivered.
#pragma once

#include "core/calc/rebar_table.h"
#include "core/document/trial_calculation.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <string>

namespace ambo::app {

// A design as it was calculated, with the run's verdicts and result store.
struct TrialOutcome {
    DesignData design;  // as requested, before the run derived its fields
    Trial trial;
    std::shared_ptr<const CalcResults> results;
};

class LiveTrial : public QObject {
    Q_OBJECT
public:
    explicit LiveTrial(QObject* parent = nullptr);
    ~LiveTrial() override;

    // Calculates the design with the rebar table and solver of the program folder. A request made while another
    // runs waits for it and replaces any request still waiting: the results of superseded designs are never
    // delivered.
    void Request(const DesignData& design, const QString& programFolder);
    bool Busy() const { return running || waiting.has_value(); }
    // Blocks until the newest request is delivered (the screenshots, the tests and the benchmark).
    void Wait();

signals:
    void ready(std::shared_ptr<const TrialOutcome> outcome);

private:
    struct Job {
        DesignData design;
        std::string programFolder;
        std::shared_ptr<const RebarTable> table;  // kept alive while the run reads it
    };
    void Start(Job job);
    void OnFinished();
    std::shared_ptr<const RebarTable> TableOf(const QString& programFolder);

    QFutureWatcher<std::shared_ptr<const TrialOutcome>> watcher;
    bool running = false;  // started and not yet delivered or superseded
    std::optional<Job> waiting;
    QString tableFolder;
    std::shared_ptr<const RebarTable> table;
};

}  // namespace ambo::app
