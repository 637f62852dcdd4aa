// SPDX-License-Identifier: MIT
// Times the section search over the default grids with every diameter and pitch: an L-type wall with toe and heel
// (target under 1 s on one core) and a U-type channel (target under 10 s).
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include "core/calc/driver.h"
#include "core/calc/rebar_table.h"
#include "core/document/design_file.h"
#include "core/optimize/section_search.h"
#include "core/platform/program_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

// Opens one design, searches its section and prints the times, then the sizes before and after.
// Returns 2 when the file does not open and 0 otherwise, also when the search finds nothing.
int Run(const char* title, const std::string& path, const ambo::RebarTable& table)
{
    ambo::DesignData design;
    auto results = std::make_unique<ambo::CalcResults>();
    ambo::DocumentState doc;
    std::string message;
    if (ambo::OpenDesignFile(path, design, *results, doc, message) != ambo::OpenStatus::Opened) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), message.c_str());
        return 2;
    }
    ambo::SearchRequest request;
    // The grids follow from the design's own dimensions, which lets one function serve both wall
    // types.
    for (ambo::SearchDimension d : ambo::DimensionsOf(design))
        request.dimensions.push_back(ambo::DefaultGrid(d));
    request.freeRebar = true;
    ambo::CalcOptions options;
    // Only a pointer is stored, so the caller's table must outlive the search.
    options.rebarTable = &table;

    const auto start = Clock::now();
    const std::clock_t cpuStart = std::clock();
    const ambo::SearchResult result = ambo::SearchSection(design, request, options);
    // clock() counts the processor time of the whole process, which leaves out waiting. Over 40000
    // trials, 0.8 s would print as 20 us each; with no trials the divisor becomes 1 instead of 0.
    const double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

    std::printf("%s\n", title);
    // The processor time is what one core spends; the wall time also counts what others take from it.
    std::printf("  search, processor time  %8.3f s   (%lld calculation runs, %.1f us each)\n", cpu, result.trials,
                cpu * 1e6 / static_cast<double>(result.trials ? result.trials : 1));
    std::printf("  search, wall time       %8.3f s\n", seconds);
    std::printf("  status                  %8s\n", result.status == ambo::SearchStatus::Found ? "found" : "not found");
    // The left figure comes from the design, the right one from the proposal; both are printed
    // whatever the status is.
    std::printf("  area                    %8.4f m2/m -> %.4f m2/m\n", ambo::SectionArea(design),
                ambo::SectionArea(result.proposal));
    for (ambo::SearchDimension d : ambo::DimensionsOf(design))
        std::printf("  %-23s %8.3f m    -> %.3f m\n", ambo::DimensionField(design, d).c_str(),
                    ambo::DimensionValue(design, d), ambo::DimensionValue(result.proposal, d));
    return 0;
}

}  // namespace

int main()
{
    const std::string folder = ambo::ProgramFolder();
    ambo::RebarTable table;
    // Read once here and shared by both searches, so that reading it stays outside the timed part.
    if (ambo::ReadRebarTable(ambo::RebarTablePath(folder), table) != 0) {
        std::fprintf(stderr, "rebar table not found in %s\n", folder.c_str());
        return 2;
    }
    std::printf("Section search over the default grids, every diameter (%d) and pitch (4) on each face\n", table.count);
    const std::string data = AMBO_TEST_DATA_DIR;
    int status = Run("L-type si_01_toe_heel_basic (target < 1 s)",
                     data + "/reference/ltype/si_01_toe_heel_basic.design.json", table);
    // The second search runs even when the first design did not open, and |= keeps the first
    // failure: 2 | 0 is 2.
    status |= Run("U-type u02_midwater_inner_cover_SI (target < 10 s)",
                  data + "/reference/utype/u02_midwater_inner_cover_SI.design.json", table);
    return status;
}
