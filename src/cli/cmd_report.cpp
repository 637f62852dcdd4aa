// SPDX-License-Identifier: MIT
// ambo-cli report: the calculation report of a design file, written without starting the viewer.
#include "commands.h"
#include "core/document/design_file.h"
#include "design_issues.h"

#include "core/document/calculate_command.h"
#include "core/platform/program_folder.h"
#include "core/platform/run_process.h"
#include "core/report/report_driver.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <memory>

namespace ambo::cli {

namespace {

struct ReportCommandRequest {
    // Only input is mandatory. An empty out or pdf means the option was not given: out goes to
    // WriteReport as it is, and an empty pdf skips the viewer step.
    std::string input;
    std::string out;
    std::string pdf;
};

// Works in a fixed order: open the design, turn it away if its checks fail, calculate if it has no
// finished calculation, write the report, then make the PDF. Each failure puts its message on
// standard error and returns at once, so standard output carries nothing but the report path.
int RunReport(const ReportCommandRequest& request)
{
    DesignData design;
    DocumentState doc;
    auto results = std::make_unique<CalcResults>();
    CalcErrors errors;
    std::string error;
    if (!OpenInput(request.input, design, *results, doc, std::cerr))
        return kExitBadInput;
    // A stored calculation of inputs that fail the checks is not reported either.
    if (const CalculateOutcome refusal = RefusalOf(design); refusal.Refused()) {
        PrintRefusal(refusal, std::cerr);
        return kExitBadInput;
    }
    // The report is only ever written from a completed calculation.
    if (doc.calculated != 1) {
        CalcOptions options;
        options.programFolder = ProgramFolder();
        const CalculateOutcome outcome = CalculateCommand(design, *results, errors, doc, options);
        // Only Failed ends the command here; with another status the report is written from what
        // CalculateCommand left in results.
        if (outcome.status == CalculateOutcome::Status::Failed) {
            std::cerr << outcome.message << '\n';
            return kExitCalculationErrors;
        }
    }

    ReportRequest report;
    report.hasDocument = true;
    report.documentPath = request.input;
    // The title is the bare file name: "/work/a/wall.amb" becomes "wall.amb".
    report.documentTitle = std::filesystem::path(request.input).filename().string();
    report.programFolder = ProgramFolder();
    report.outFolder = request.out;
    report.launchViewer = false;
    const ReportOutcome outcome = WriteReport(report, design, *results);
    for (const std::string& message : outcome.messages) {
        std::cerr << message << '\n';
    }
    if (!outcome.written) {
        // A general message with the folder, so that a failure WriteReport did not explain is not
        // silent.
        if (outcome.messages.empty()) {
            std::cerr << "計算書を作成できませんでした: " << outcome.folder << '\n';
        }
        return kExitBadInput;
    }
    // Printed before the PDF step, so a script has the report path even when the viewer then fails
    // and the status is 2.
    std::cout << outcome.reportPath << '\n';
    if (!request.pdf.empty()) {
        const std::string viewer = ProgramFolderPath("lumo");
        if (!RunProcessAndWait(viewer, {"--pdf", request.pdf, outcome.reportPath})) {
            std::cerr << "PDFを作成できませんでした: " << request.pdf << '\n';
            return kExitBadInput;
        }
    }
    return kExitDone;
}

}  // namespace

void AddReportCommand(CLI::App& app, int& exitCode)
{
    // CLI11 writes into these fields while parsing, after this function has returned. The
    // callback's copy of the shared pointer keeps them alive until then.
    auto request = std::make_shared<ReportCommandRequest>();
    CLI::App* cmd = app.add_subcommand(
        "report", "Write the calculation report of a design (.amb or JSON), calculating it first when needed.");
    cmd->add_option("FILE", request->input, "The design to report")->required()->check(CLI::ExistingFile);
    cmd->add_option("--out", request->out, "Folder for the report and its files (default: a new folder Nex…)");
    cmd->add_option("--pdf", request->pdf, "Also write the report as PDF through the report viewer");
    cmd->callback([request, &exitCode] { exitCode = RunReport(*request); });
}

}  // namespace ambo::cli
