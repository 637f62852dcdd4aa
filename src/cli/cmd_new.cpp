// SPDX-License-Identifier: MIT
// ambo-cli new: a new design of either wall type in either unit system.
#include "commands.h"
#include "core/document/design_file.h"

#include "core/document/document.h"
#include "core/units/unit_system.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <map>
#include <memory>

namespace ambo::cli {

// Registers the subcommand that writes a fresh design file holding default values for the chosen
// wall type and unit system. Parsing fills a shared request, then the callback builds the design
// in memory, saves it and reports through exitCode. No calculation takes place, so an empty result
// store goes to the save.
void AddNewCommand(CLI::App& app, int& exitCode)
{
    struct Request {
        WallType type = WallType::L;
        UnitSystem units = UnitSystem::SI;
        std::string output;
    };
    // The option bindings and the callback are used during parsing, after this function has
    // returned, so the request is held by shared pointer.
    auto request = std::make_shared<Request>();
    CLI::App* cmd = app.add_subcommand("new", "Write a new design with the default values (.amb or JSON).");
    cmd->add_option("--type", request->type, "Wall type: L or U")
        ->required()
        ->transform(CLI::CheckedTransformer(std::map<std::string, WallType>{{"L", WallType::L}, {"U", WallType::U}},
                                            CLI::ignore_case));
    cmd->add_option("--units", request->units, "Unit system: si (default) or conventional")
        ->transform(CLI::CheckedTransformer(
            std::map<std::string, UnitSystem>{{"si", UnitSystem::SI}, {"conventional", UnitSystem::Conventional}},
            CLI::ignore_case));
    cmd->add_option("-o,--output", request->output, "The file to write: .amb for a data file, .json for a JSON design")
        ->required();
    cmd->callback([request, &exitCode] {
        DesignData design;
        DocumentState doc;
        NewDocument(design, doc);
        design.general.wallType = static_cast<std::int32_t>(request->type);
        design.condition.unitSystem = static_cast<std::int32_t>(request->units);
        // Must follow the unit system assignment: the call receives only the design, so it can
        // learn the chosen units from nowhere else.
        ApplyUnitDefaultValues(design);
        auto results = std::make_unique<CalcResults>();
        std::string error;
        if (!SaveDesignFile(request->output, design, *results, doc, error)) {
            std::cerr << error << '\n';
            exitCode = kExitBadInput;
            return;
        }
        exitCode = kExitDone;
    });
}

}  // namespace ambo::cli
