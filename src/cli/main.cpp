// SPDX-License-Identifier: MIT
// ambo-cli: batch use of the design core without the desktop program.
#include "commands.h"

#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv)
{
    using namespace ambo::cli;
    CLI::App app{"Ambo: design of the wing walls of a sluice gate, from the command line."};
    app.require_subcommand(1);
    // The subcommand callbacks hold a reference to this and set it while parse runs, so it must be
    // declared here and outlive the call.
    int exitCode = kExitDone;
    AddNewCommand(app, exitCode);
    AddConvertCommand(app, exitCode);
    AddCalcCommand(app, exitCode);
    AddReportCommand(app, exitCode);
    AddOptimizeCommand(app, exitCode);
    AddSweepCommand(app, exitCode);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // exit prints the help or the error message. A request for help arrives as an exception
        // too, with status 0; every other parse error becomes 2, whatever code CLI11 gives it.
        const int status = app.exit(e);
        return status == 0 ? kExitDone : kExitBadInput;
    }
    return exitCode;
}
