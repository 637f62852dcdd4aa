// SPDX-License-Identifier: MIT
// ambo-cli sweep: a parameter study over a design file, one CSV row per design.
#include "commands.h"
#include "design_issues.h"

#include "core/calc/driver.h"
#include "core/calc/rebar_table.h"
#include "core/platform/atomic_file.h"
#include "core/platform/program_folder.h"
#include "core/store/calc_errors.h"
#include "core/study/design_sweep.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>
#include <unistd.h>

namespace ambo::cli {

namespace {

struct SweepRequest {
    std::string input;
    std::vector<std::string> vary;
    std::string csv;
    // 0 means the option was not given; RunSweep then takes the number of hardware threads.
    unsigned jobs = 0;
};

// A line on standard error once the sweep has run for a second, then about every second.
class ProgressLine {
public:
    // last_ copies start_, which works because start_ is declared before it and is therefore
    // initialised first.
    explicit ProgressLine(std::size_t total) : total_(total), start_(Clock::now()), last_(start_) {}
    ~ProgressLine()
    {
        // On a terminal the line was rewritten in place and has no line end yet. Nothing is
        // written when no progress was ever shown.
        if (shown_)
            std::cerr << (tty_ ? "\n" : "") << std::flush;
    }
    void Update(std::size_t done)
    {
        const auto now = Clock::now();
        // Silent for the first second, then at most one line a second; the final count skips the
        // interval, but only if a line has been shown. Calls at 0.4 s, 1.2 s, 1.9 s and 2.3 s
        // print at 1.2 s and 2.3 s, and also at 1.9 s if that call reports the last design.
        if (now - start_ < std::chrono::seconds(1) ||
            (shown_ && now - last_ < std::chrono::seconds(1) && done < total_))
            return;
        last_ = now;
        shown_ = true;
        // On a terminal the carriage return overwrites the previous text; in a log each update
        // gets its own line. The percentage is an integer division that rounds down, so 199 of 200
        // shows 99 %, and total_ must not be 0.
        std::cerr << (tty_ ? "\r" : "") << "計算中: " << done << " / " << total_ << " 設計 (" << done * 100 / total_
                  << " %)" << (tty_ ? "" : "\n") << std::flush;
    }

private:
    using Clock = std::chrono::steady_clock;
    std::size_t total_;
    Clock::time_point start_, last_;
    bool shown_ = false;
    bool tty_ = ::isatty(STDERR_FILENO) != 0;
};

// All input is checked before a worker starts: the design file, each axis, their combination and
// the rebar table. A mistake in any of them therefore ends the command before the output file is
// opened.
int RunSweep(const SweepRequest& request)
{
    DesignData design;
    DocumentState doc;
    // OpenInput needs a place for stored results; the sweep does not read them afterwards.
    auto stored = std::make_unique<CalcResults>();
    if (!OpenInput(request.input, design, *stored, doc, std::cerr))
        return kExitBadInput;

    std::string error;
    std::vector<SweepAxis> axes;
    for (const std::string& text : request.vary) {
        SweepAxis axis;
        if (!ParseSweepAxis(text, design, axis, error)) {
            std::cerr << error << '\n';
            return kExitBadInput;
        }
        // The order of the --vary options is kept, because the first axis varies slowest in the
        // CSV.
        axes.push_back(axis);
    }
    DesignSweep sweep;
    if (!MakeDesignSweep(design, std::move(axes), sweep, error)) {
        std::cerr << error << '\n';
        return kExitBadInput;
    }

    // Read once for every design; without it no design could be calculated.
    CalcOptions options;
    // options keeps a pointer to this table, so it has to live until RunDesignSweep has returned.
    RebarTable table;
    if (!OptionsForManyRuns(ProgramFolder(), table, options)) {
        CalcErrors errors;
        errors.Add(kErrorRebarFile);
        std::cerr << ErrorMessage(errors) << '\n';
        return kExitCalculationErrors;
    }

    // Left empty when the CSV goes to standard output; the code below tests it to choose the
    // destination.
    std::optional<AtomicFileWriter> file;
    if (!request.csv.empty())
        file.emplace(request.csv);
    // Returns false on a failed or short write, which is how RunDesignSweep learns that the output
    // is lost.
    const SweepWrite write = [&](std::string_view text) {
        if (file)
            return file->Write(text);
        return std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    };
    // hardware_concurrency may return 0 when the number is unknown, hence the minimum of one
    // worker.
    const unsigned workers = request.jobs > 0 ? request.jobs : std::max(1u, std::thread::hardware_concurrency());
    bool ok;
    {
        // The inner scope ends the progress line before an error message is printed, so the two do
        // not share a line on a terminal.
        ProgressLine progress(sweep.Count());
        ok = RunDesignSweep(sweep, options, workers, write, [&](std::size_t done) { progress.Update(done); });
    }
    // The file is committed only after a complete sweep. For standard output the flush brings out
    // write errors that buffering had hidden until now.
    ok = ok && (file ? file->Commit() : std::fflush(stdout) == 0);
    if (!ok) {
        std::cerr << (file ? file->Error() : "標準出力に書き込めません。") << '\n';
        return kExitBadInput;
    }
    return kExitDone;
}

}  // namespace

void AddSweepCommand(CLI::App& app, int& exitCode)
{
    // Shared with the callback, which runs during parsing, after this function has returned.
    auto request = std::make_shared<SweepRequest>();
    CLI::App* cmd = app.add_subcommand(
        "sweep", "Calculate every combination of stepped input fields; one CSV row per design with every check.");
    cmd->add_option("FILE", request->input, "The design (.amb or JSON) the others differ from")
        ->required()
        ->check(CLI::ExistingFile);
    // Each --vary takes exactly one value. If extra arguments were allowed, a vector option would
    // also swallow the ones after it, such as FILE.
    cmd->add_option("--vary", request->vary,
                    "A field as the JSON design names it and its values, e.g. lShape.heelLength=1.0:3.0:0.1 "
                    "(repeatable; the first varies slowest)")
        ->required()
        ->allow_extra_args(false)
        ->type_name("FIELD=FROM:TO:STEP");
    cmd->add_option("--csv", request->csv, "Write the CSV to this file instead of standard output")
        ->type_name("OUT.csv");
    // An explicit 0 is refused here, so jobs is 0 only when the option is absent.
    cmd->add_option("--jobs", request->jobs, "Worker threads (default: one per core)")->check(CLI::PositiveNumber);
    cmd->callback([request, &exitCode] { exitCode = RunSweep(*request); });
}

}  // namespace ambo::cli
