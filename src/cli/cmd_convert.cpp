// SPDX-License-Identifier: MIT
// ambo-cli convert: between the data file and the JSON design file, either way.
#include "commands.h"
#include "core/document/design_file.h"
#include "design_issues.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>

namespace ambo::cli {

void AddConvertCommand(CLI::App& app, int& exitCode)
{
    struct Request {
        std::string input, output;
    };
    auto request = std::make_shared<Request>();
    CLI::App* cmd = app.add_subcommand("convert", "Convert a design between .amb and JSON (by the extensions).");
    cmd->add_option("IN", request->input, "The design to read")->required();
    cmd->add_option("OUT", request->output, "The design to write")->required();
    cmd->callback([request, &exitCode] {
        DesignData design;
        DocumentState doc;
        auto results = std::make_unique<CalcResults>();
        std::string error;
        if (!OpenInput(request->input, design, *results, doc, std::cerr)) {
            exitCode = kExitBadInput;
            return;
        }
        if (!SaveDesignFile(request->output, design, *results, doc, error)) {
            std::cerr << error << '\n';
            exitCode = kExitBadInput;
            return;
        }
        // Converted as they are: the file may be mended in either format.
        PrintDesignIssues(WrongValues(CheckDesign(design)), std::cerr);
        if (doc.calculated == 1 && DesignFormatOf(request->output) != DesignFormat::DataFile)
            std::cerr << "計算結果は JSON の設計ファイルに含まれません。\n";
        exitCode = kExitDone;
    });
}

}  // namespace ambo::cli
