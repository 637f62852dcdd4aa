// SPDX-License-Identifier: MIT
// The subcommands of ambo-cli and the exit codes they share.
#pragma once

namespace CLI {
class App;
}

namespace ambo::cli {

enum ExitCode : int {
    kExitDone = 0,
    kExitCalculationErrors = 1,  // the calculation raised error codes
    kExitNothingPasses = 1,      // optimize: no design of the grid passes every check
    kExitBadInput = 2,           // bad input or usage; nothing written
};

// Each adds its subcommand; running it stores the exit status in exitCode.
void AddNewCommand(CLI::App& app, int& exitCode);
void AddConvertCommand(CLI::App& app, int& exitCode);
void AddCalcCommand(CLI::App& app, int& exitCode);
void AddReportCommand(CLI::App& app, int& exitCode);
void AddOptimizeCommand(CLI::App& app, int& exitCode);
void AddSweepCommand(CLI::App& app, int& exitCode);

}  // namespace ambo::cli
