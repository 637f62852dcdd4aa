// SPDX-License-Identifier: MIT
// Times the U-type calculation: the whole run with the frame solved by the solver program and in process, and
// one solver run alone.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "core/calc/driver.h"
#include "core/calc/frame_exchange.h"
#include "core/calc/utype.h"
#include "core/design/design_defaults.h"
#include "core/platform/program_folder.h"
#include "core/platform/run_process.h"
#include "core/store/calc_errors.h"
#include "solver/frame_solve.h"

namespace {

using Clock = std::chrono::steady_clock;

// A channel with back water half-way up the walls, inner water and seismic inertia.
ambo::DesignData Channel()
{
    ambo::DesignData d;
    // The defaults come first because they would overwrite the values set below.
    ambo::ResetDesignDefaults(d);
    d.general.wallType = 1;
    ambo::UShapeRecord& u = d.uShape;
    // The three heights fit together: a wall of 2.5 on a base of 0.5 makes the total of 3.0.
    // Change them together.
    u.totalHeight = 3.0;
    u.wallHeight = 2.5;
    u.baseThickness = 0.5;
    u.baseWidth = 3.4;
    u.haunch = 0.15;
    u.wallThickness = 0.4;
    u.backWaterNormal = 1.5;
    u.innerWaterNormal = 1.0;
    u.earthCover = 0.5;
    u.backWaterSeismic = 1.5;
    u.innerWaterSeismic = 0.8;
    d.condition.uShearPosition = 1;
    d.condition.uSeismicInertia = 1;
    d.condition.uUpliftInFrame = 1;
    return d;
}

// Times each call of body separately and returns the middle time, which a few slow calls hardly
// move. runs must be at least 1.
template <class F> double MedianMilliseconds(int runs, F&& body)
{
    std::vector<double> times(static_cast<std::size_t>(runs));
    for (double& t : times) {
        const auto start = Clock::now();
        body();
        t = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[static_cast<std::size_t>(runs / 2)];
}

}  // namespace

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 500;
    ambo::DesignData design = Channel();
    ambo::CalcOptions options;
    options.programFolder = ambo::ProgramFolder();
    auto results = std::make_unique<ambo::CalcResults>();
    ambo::CalcErrors errors;

    // Has to run first: it fills the frame loads in results from which the solver input is written
    // below.
    const double whole = MedianMilliseconds(runs, [&] { ambo::RunCalculation(design, *results, errors, options); });
    if (errors.Failed()) {
        std::fprintf(stderr, "the U-type run raised error codes; is trabex beside this program?\n");
        return 1;
    }

    // The same solver input as the run above, solved again and again in one folder.
    const fs::path folder = fs::temp_directory_path() / "ambo-bench-utype";
    fs::create_directories(folder);
    const fs::path control = folder / ambo::kFrameControlName;
    const fs::path input = folder / ambo::kFrameInputName;
    // The control file names the input on its first line and the output on its second. The stream
    // is a temporary, closed at the end of the statement, so the file is complete before the
    // solver starts.
    std::ofstream(control) << input.string() << '\n' << (folder / ambo::kFrameOutputName).string() << '\n';
    ambo::WriteFrameInput(input.string(), design, results->frameLoads[ambo::Seismic], ambo::Seismic);
    const std::string solver = options.programFolder + "/" + ambo::kFrameSolverName;
    bool solved = true;
    // &= on a bool evaluates its right side even when solved is already false, so each sample does
    // the full work, and one failure stays recorded until the exit status.
    const double one = MedianMilliseconds(runs, [&] { solved &= ambo::RunProcessAndWait(solver, {control.string()}); });

    // What is left when no process is started: the calculation with its exchange files, the solver answered
    // from a copy of its output; and the solver's own work in this process.
    std::string text, output;
    {
        std::ifstream in(input);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::string error;
    // Input and answer are strings here, so the exchange files do not count. output keeps the
    // answer for the next measurement.
    const double inProcess = MedianMilliseconds(
        runs, [&] { solved &= trabex::SolveFrameText(text, output, error) == trabex::SolveStatus::Solved; });
    ambo::RebarTable table;
    ambo::ReadRebarTable(ambo::RebarTablePath(options.programFolder), table);
    // The callback takes the place of the solver program: it finds the output path in the control
    // file and writes the stored answer there. Each call writes the same text, whatever loads the
    // frame has.
    const double withoutProcess = MedianMilliseconds(runs, [&] {
        ambo::CalculateUType(design, table, *results, errors, options, [&](const std::string& controlPath) {
            std::ifstream in(controlPath);
            std::string line;
            std::getline(in, line);
            // Overwrites the input path just read; line now holds the output path.
            std::getline(in, line);
            std::ofstream(line) << output;
            return true;
        });
    });
    fs::remove_all(folder);

    // A copy with one difference, solveFrame, so that the two whole runs compare just the way the
    // frame is solved.
    ambo::CalcOptions inProcessOptions = options;
    inProcessOptions.solveFrame = ambo::SolveFrameInProcess;
    const double wholeInProcess = MedianMilliseconds(runs, [&] {
        ambo::RunCalculation(design, *results, errors, inProcessOptions);
        // Checked inside the body so that a failure in any run counts, not just in the last.
        solved &= !errors.Failed();
    });

    std::printf("U-type calculation, median of %d runs\n", runs);
    std::printf("  whole run with both solver runs (RunCalculation)  %7.3f ms   target < 10 ms\n", whole);
    std::printf("  whole run, frames solved in process (solveFrame)  %7.3f ms\n", wholeInProcess);
    std::printf("  one solver run (start, solve, write, exit)        %7.3f ms   target < 2 ms\n", one);
    std::printf("  the run without starting processes                %7.3f ms\n", withoutProcess);
    std::printf("  the solver's own work, in process                 %7.3f ms\n", inProcess);
    return solved ? 0 : 1;
}
