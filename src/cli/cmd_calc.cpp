// SPDX-License-Identifier: MIT
// ambo-cli calc: the calculate command on a design file, with the result store as JSON on request.
#include "commands.h"
#include "core/document/design_file.h"
#include "design_issues.h"

#include "core/document/calculate_command.h"
#include "core/json/results_json.h"
#include "core/judgement/result_pages.h"
#include "core/platform/program_folder.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <memory>

namespace ambo::cli {

namespace {

struct CalcRequest {
    std::string input;
    bool json = false;
    std::string save;
    std::string keepExchange;
};

// The folder that receives the exchange files must exist before the run, so that a typo is not silent.
bool PrepareFolder(const std::string& path, std::string& error)
{
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (!ec && std::filesystem::is_directory(path, ec))
        return true;
    error = "フォルダを作成できません: " + path;
    return false;
}

// The design, its document state and its results, as the desktop program holds them.
struct Session {
    DesignData design;
    DocumentState doc;
    std::unique_ptr<CalcResults> results = std::make_unique<CalcResults>();
    CalcErrors errors;
};

int RunCalc(const CalcRequest& request)
{
    Session s;
    std::string error;
    if (!OpenInput(request.input, s.design, *s.results, s.doc, std::cerr))
        return kExitBadInput;

    if (!request.keepExchange.empty() && !PrepareFolder(request.keepExchange, error)) {
        std::cerr << error << '\n';
        return kExitBadInput;
    }

    CalcOptions options;
    options.programFolder = ProgramFolder();
    options.keepExchangeDir = request.keepExchange;
    const CalculateOutcome outcome = CalculateCommand(s.design, *s.results, s.errors, s.doc, options);
    if (outcome.Refused()) {
        PrintRefusal(outcome, std::cerr);
        return kExitBadInput;
    }
    if (!request.save.empty() && !SaveDesignFile(request.save, s.design, *s.results, s.doc, error)) {
        std::cerr << error << '\n';
        return kExitBadInput;
    }

    // With --json, standard output carries nothing but the result store.
    const bool failed = outcome.status == CalculateOutcome::Status::Failed;
    (request.json || failed ? std::cerr : std::cout) << outcome.message << '\n';
    if (request.json)
        std::cout << ResultsToJson(*s.results);
    else if (!failed)
        for (const ResultPage& page : ResultPages(s.design, *s.results))
            std::cout << '\n' << ResultPageText(page);
    return outcome.status == CalculateOutcome::Status::Failed ? kExitCalculationErrors : kExitDone;
}

}  // namespace

void AddCalcCommand(CLI::App& app, int& exitCode)
{
    auto request = std::make_shared<CalcRequest>();
    CLI::App* cmd = app.add_subcommand("calc", "Calculate a design (.amb or JSON) as the calculate command does.");
    cmd->add_option("FILE", request->input, "The design to calculate")->required()->check(CLI::ExistingFile);
    cmd->add_flag("--json", request->json, "Write the whole result store as JSON to standard output");
    cmd->add_option("--save", request->save, "Save the calculated design to this file (.amb)");
    cmd->add_option("--keep-exchange", request->keepExchange,
                    "Copy the frame-solver files of a U-type run into DIR/normal and DIR/seismic")
        ->type_name("DIR");
    cmd->callback([request, &exitCode] { exitCode = RunCalc(*request); });
}

}  // namespace ambo::cli
