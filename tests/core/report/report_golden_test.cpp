// SPDX-License-Identifier: MIT
// Whole reports of reference designs, byte for byte against reviewed golden copies.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/report/report_driver.h"
#include "reference_design.h"

namespace ambo {
namespace {

namespace fs = std::filesystem;
using testing::CalculateReference;
using testing::ReadFileBytes;

struct GoldenCase {
    const char* kind;
    const char* name;
};

class ReportGolden : public ::testing::TestWithParam<GoldenCase> {};

// Set AMBO_REPORT_OUT to a folder to collect the reports written here (tools/regenerate_report_golden.sh).
TEST_P(ReportGolden, ReportMatchesTheReviewedCopy)
{
    const GoldenCase c = GetParam();
    DesignData design;
    CalcResults results;
    ASSERT_TRUE(CalculateReference(c.kind, c.name, design, results)) << c.name;

    const fs::path out = fs::temp_directory_path() / (std::string("ambo_golden_") + c.name);
    fs::remove_all(out);
    ReportRequest request;
    request.hasDocument = true;
    request.documentPath = std::string("/designs/") + c.name + ".amb";
    request.programFolder = AMBO_PROGRAM_DIR;
    request.outFolder = out.string();
    request.launchViewer = false;
    const ReportOutcome outcome = WriteReport(request, design, results);
    ASSERT_TRUE(outcome.written);
    EXPECT_EQ(fs::path(outcome.reportPath).filename(), std::string(c.name) + ".out");
    const std::string bytes = ReadFileBytes(outcome.reportPath);

    if (const char* collect = std::getenv("AMBO_REPORT_OUT")) {
        fs::create_directories(collect);
        std::ofstream(fs::path(collect) / (std::string(c.name) + ".out"), std::ios::binary) << bytes;
    }
    const std::string golden = ReadFileBytes(std::string(AMBO_TEST_DATA_DIR) + "/report/" + c.name + ".out");
    ASSERT_FALSE(golden.empty()) << "no golden copy for " << c.name;
    EXPECT_TRUE(bytes == golden) << c.name << ": the report differs from tests/data/report/" << c.name << ".out";
    fs::remove_all(out);
}

INSTANTIATE_TEST_SUITE_P(Reference, ReportGolden,
                         ::testing::Values(GoldenCase{"ltype", "si_01_toe_heel_basic"},
                                           GoldenCase{"ltype", "conv_14_no_toe_cohesion"}, GoldenCase{"utype", "u02_midwater_inner_cover_SI"}, GoldenCase{"utype", "u13_conv_top_water_inertia"}),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ambo
