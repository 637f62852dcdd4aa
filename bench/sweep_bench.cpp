// SPDX-License-Identifier: MIT
// Times a parameter study of L-type walls as ambo-cli sweep runs it: L-type designs per second per core, the
// CSV rows formatted and written (to /dev/null) included.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/calc/driver.h"
#include "core/calc/rebar_table.h"
#include "core/json/design_json.h"
#include "core/platform/atomic_file.h"
#include "core/platform/program_folder.h"
#include "core/study/design_sweep.h"

namespace {

double ProcessCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

struct Figures {
    double wallSeconds, cpuSeconds;
    std::size_t bytes;
};

Figures Run(const ambo::DesignSweep& sweep, const ambo::CalcOptions& options, unsigned workers, std::FILE* sink)
{
    std::size_t bytes = 0;
    const auto write = [&](std::string_view text) {
        bytes += text.size();
        return std::fwrite(text.data(), 1, text.size(), sink) == text.size();
    };
    const double cpu = ProcessCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    ambo::RunDesignSweep(sweep, options, workers, write);
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), ProcessCpuSeconds() - cpu,
            bytes};
}

}  // namespace

int main(int argc, char** argv)
{
    // The heel in steps of 1 cm by default; a finer step for a longer run.
    const std::string heelStep = argc > 1 ? argv[1] : "0.01";
    const std::string path = std::string(AMBO_TEST_DATA_DIR) + "/reference/ltype/si_01_toe_heel_basic.design.json";
    std::string text, error;
    ambo::DesignData design;
    if (!ambo::ReadWholeFile(path, text, error) || !ambo::DesignFromJson(text, design, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    std::vector<ambo::SweepAxis> axes(2);
    ambo::DesignSweep sweep;
    if (!ambo::ParseSweepAxis("lShape.heelLength=1.0:3.0:" + heelStep, design, axes[0], error) ||
        !ambo::ParseSweepAxis("lShape.wallThickness=0.3:1.0:0.01", design, axes[1], error) ||
        !ambo::MakeDesignSweep(design, axes, sweep, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    ambo::CalcOptions options;
    ambo::RebarTable table;
    if (!ambo::OptionsForManyRuns(ambo::ProgramFolder(), table, options)) {
        std::fprintf(stderr, "%s\n", ambo::RebarTableUnreadable(ambo::ProgramFolder()).c_str());
        return 2;
    }
    std::FILE* sink = std::fopen("/dev/null", "wb");
    if (!sink)
        return 2;

    const double designs = static_cast<double>(sweep.Count());
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    std::printf("L-type sweep of si_01_toe_heel_basic: heel 1.0-3.0 m by %s m x wall 0.3-1.0 m by 0.01 m, %.0f "
                "designs\n",
                heelStep.c_str(), designs);
    // A shared virtual machine's speed varies from run to run: each setting runs five times, and the figures are
    // those of the median and the best run by processor time.
    constexpr int kRuns = 5;
    for (const unsigned workers : {1u, cores}) {
        std::vector<Figures> runs;
        for (int i = 0; i < kRuns; ++i)
            runs.push_back(Run(sweep, options, workers, sink));
        std::sort(runs.begin(), runs.end(),
                  [](const Figures& a, const Figures& b) { return a.cpuSeconds < b.cpuSeconds; });
        for (const auto& [label, f] : {std::pair{"median", runs[kRuns / 2]}, std::pair{"best", runs[0]}})
            std::printf("  %u worker(s), %-6s of %d: %6.2f s wall, %6.2f s CPU, %8.0f designs/s per core (CPU), "
                        "%8.0f designs/s in all, %5.0f bytes a row   target >= 100000/s per core\n",
                        workers, label, kRuns, f.wallSeconds, f.cpuSeconds, designs / f.cpuSeconds,
                        designs / f.wallSeconds, static_cast<double>(f.bytes) / designs);
    }
    std::fclose(sink);
    return 0;
}
