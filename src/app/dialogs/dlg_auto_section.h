// SPDX-License-Identifier: MIT
// CDlgAutoSection: "断面の自動決定", the search for the smallest section that passes every check.
#pragma once

#include "core/calc/calc_options.h"
#include "core/calc/rebar_table.h"
#include "core/design/design_data.h"
#include "core/optimize/section_search.h"

#include <QDialog>
#include <QVector>
#include <atomic>
#include <memory>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QThread;
class QTimer;

namespace ambo::app {

class CMainFrame;

class CDlgAutoSection : public QDialog {
    Q_OBJECT
public:
    // design is the document's; programFolder holds the rebar table.
    CDlgAutoSection(const DesignData& design, const QString& programFolder, QWidget* parent = nullptr);
    ~CDlgAutoSection() override;

    // The proposal that "適用" accepted; valid after the dialog was accepted.
    const DesignData& Proposal() const { return found.proposal; }
    bool Searching() const { return worker != nullptr; }
    QString StatusText() const;
    QTableWidget* Table() const { return table; }

public slots:
    void Search();
    void Cancel();

private:
    struct Freed {
        SearchDimension dimension;
        QCheckBox* box;
        QDoubleSpinBox* step;
    };

    SearchRequest Request() const;
    void Finished();
    void ShowRows(const DesignData& proposal, const std::vector<Check>& proposalChecks);
    void SetSearching(bool searching);
    bool CanSearch() const { return options.rebarTable != nullptr; }

    DesignData design;
    RebarTable rebars;
    CalcOptions options;  // every run of the dialog: the table read once, frames in process
    std::vector<Check> currentChecks;
    QVector<Freed> freed;
    QCheckBox* freeRebar;
    QPushButton* searchButton;
    QPushButton* cancelButton;
    QPushButton* applyButton;
    QProgressBar* progress;
    QLabel* status;
    QTableWidget* table;
    QTimer* progressTimer;
    QThread* worker = nullptr;
    std::atomic<double> done{0};
    std::atomic<bool> cancel{false};
    SearchResult found;
};

// The command: the dialog over the open design; "適用" writes the proposal into it as one step of the history.
void RunAutoSectionDialog(CMainFrame& frame);

}  // namespace ambo::app
