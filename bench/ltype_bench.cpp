// SPDX-License-Identifier: MIT
// Times the calculation of an L-type wall with toe and heel: the whole run, the rebar table, the L-type path and
// the design checks that come before every run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "core/calc/driver.h"
#include "core/calc/ltype.h"
#include "core/calc/rebar_table.h"
#include "core/design/design_check.h"
#include "core/design/design_defaults.h"
#include "core/platform/program_folder.h"
#include "core/store/calc_errors.h"

namespace {

using Clock = std::chrono::steady_clock;

// Starts from the defaults so that a field not set here still has its default value. The numbers
// for lShape go in by position, so they must follow the order of that record's members.
ambo::DesignData WallWithToeAndHeel()
{
    ambo::DesignData d;
    ambo::ResetDesignDefaults(d);
    d.lShape = {3.5, 3.0, 0.5, 2.5, 0.4, 1.5, 0.6, 0, 0, 0, 2.0, 1.5, 2.3, 1.2, 2.5, 1.0, 2.7, 0.8};
    d.spec.seismicCoefWater = 0.15;
    d.spec.surchargeNormal = 10;
    d.spec.surchargeSeismic = 5;
    d.condition.lStabilityLoadStart = 1;
    d.condition.lMemberLoadStart = 1;
    return d;
}

// Times each call of body on its own and returns the median, so that a few calls slowed by the
// system do not move the figure. Needs runs of at least 1, or there is no element to return.
template <class F> double MedianMicroseconds(int runs, F&& body)
{
    std::vector<double> times(static_cast<std::size_t>(runs));
    for (double& t : times) {
        const auto start = Clock::now();
        body();
        t = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    }
    // Only the middle element has to be in place, so no full sort is needed. With 20000 runs that
    // is index 10000, the upper of the two middle times.
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[static_cast<std::size_t>(runs / 2)];
}

}  // namespace

int main(int argc, char** argv)
{
    // atoi gives 0 for text that is no number; max raises that to 1, so there is a sample to take
    // the median of.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20000;
    ambo::DesignData design = WallWithToeAndHeel();
    ambo::CalcOptions options;
    options.programFolder = ambo::ProgramFolder();
    const std::string rebarPath = ambo::RebarTablePath(options.programFolder);

    ambo::RebarTable table;
    if (ambo::ReadRebarTable(rebarPath, table) != 0) {
        std::fprintf(stderr, "rebar table not found: %s\n", rebarPath.c_str());
        return 2;
    }
    auto results = std::make_unique<ambo::CalcResults>();
    ambo::CalcErrors errors;
    results->forceDigits = 2;

    const double whole = MedianMicroseconds(runs, [&] { ambo::RunCalculation(design, *results, errors, options); });
    const double reading = MedianMicroseconds(runs, [&] { ambo::ReadRebarTable(rebarPath, table); });
    // Works on the table as the last timed reading left it, so reading the file is not part of
    // this figure.
    const double calculation = MedianMicroseconds(runs, [&] { ambo::CalculateLType(design, table, *results); });
    // A batch per sample: one check is too short for the clock.
    constexpr int kChecksPerSample = 100;
    // The sum keeps the results of the checks in use and feeds the exit status.
    std::size_t issues = 0;
    // Dividing by the batch size gives the time of one check: a sample of 80 us stands for 0.8 us.
    const double checks = MedianMicroseconds(runs,
                                             [&] {
                                                 for (int i = 0; i < kChecksPerSample; ++i)
                                                     issues += ambo::CheckDesign(design).size();
                                             }) /
                          kChecksPerSample;

    std::printf("L-type calculation, median of %d runs\n", runs);
    std::printf("  whole run (RunCalculation)  %8.2f us   target < 200 us\n", whole);
    std::printf("  reading the rebar table     %8.2f us\n", reading);
    std::printf("  the calculation itself      %8.2f us   target < 20 us\n", calculation);
    std::printf("  the design checks           %8.3f us   target < 1 us\n", checks);
    return errors.Failed() || issues != 0 ? 1 : 0;
}
