// SPDX-License-Identifier: MIT
// Whole reports of reference designs, byte for byte against reviewed golden copies.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/report/report_driver.h"
#include "core/text/cp932.h"
#include "reference_design.h"

namespace ambo {
namespace {

namespace fs = std::filesystem;
using testing::CalculateReference;
using testing::ReadFileBytes;

// The name does several jobs: it selects the reference design, forms the document path and the
// report name, finds the golden copy and becomes the test's name. For the last it may hold only
// letters, digits and underscores.
struct GoldenCase {
    const char* kind;
    const char* name;
};

// The first line in which two reports differ, with its number and both texts in UTF-8; "" when they agree.
std::string FirstDifferingLine(const std::string& expected, const std::string& actual)
{
    // Returns the text up to the next newline, or the rest when none follows. A carriage return
    // stays in it, so line ends are compared too.
    auto line = [](const std::string& text, std::size_t start) {
        const std::size_t end = text.find('\n', start);
        return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    };
    // Used for the message only. The lossy conversion still shows a line that holds invalid bytes,
    // which may be just the line that differs.
    auto readable = [](const std::string& bytes) {
        std::string text = FromCp932Lossy(bytes);
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        return text;
    };
    std::size_t e = 0, a = 0;
    for (int number = 1;; ++number) {
        const bool eEnd = e >= expected.size(), aEnd = a >= actual.size();
        // Reached when all lines agreed. A missing final newline shows up only here: "a" and "a\n"
        // have the same line, and both offsets step to 2, past either end, so the whole strings
        // are compared.
        if (eEnd && aEnd)
            return expected == actual ? "" : "the last line ends differently";
        // The end flags guard the call, because substr throws when the start lies beyond the end,
        // as it can after an unterminated last line.
        const std::string el = eEnd ? "" : line(expected, e), al = aEnd ? "" : line(actual, a);
        if (eEnd || aEnd || el != al) {
            return "line " + std::to_string(number) + "\n  expected: " + (eEnd ? "(end of file)" : readable(el)) +
                   "\n  actual:   " + (aEnd ? "(end of file)" : readable(al));
        }
        e += el.size() + 1;
        a += al.size() + 1;
    }
}

TEST(FirstDifferingLine, NamesTheLineAndBothTexts)
{
    EXPECT_EQ(FirstDifferingLine("a\r\nb\r\n", "a\r\nb\r\n"), "");
    EXPECT_EQ(FirstDifferingLine("a\r\nb\r\nc\r\n", "a\r\nB\r\nc\r\n"), "line 2\n  expected: b\n  actual:   B");
    // A report that stops early is reported at the first missing line.
    EXPECT_EQ(FirstDifferingLine("a\nb\n", "a\n"), "line 2\n  expected: b\n  actual:   (end of file)");
}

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
    // The document path gives the report its name, and a fixed one keeps anything taken from it
    // equal on every machine.
    request.hasDocument = true;
    request.documentPath = std::string("/designs/") + c.name + ".amb";
    request.programFolder = AMBO_PROGRAM_DIR;
    request.outFolder = out.string();
    request.launchViewer = false;
    const ReportOutcome outcome = WriteReport(request, design, results);
    ASSERT_TRUE(outcome.written);
    EXPECT_EQ(fs::path(outcome.reportPath).filename(), std::string(c.name) + ".out");
    const std::string bytes = ReadFileBytes(outcome.reportPath);

    // The copy is saved before the golden file is looked at, so a new design without one can still
    // be collected. Binary mode keeps the bytes unchanged.
    if (const char* collect = std::getenv("AMBO_REPORT_OUT")) {
        fs::create_directories(collect);
        std::ofstream(fs::path(collect) / (std::string(c.name) + ".out"), std::ios::binary) << bytes;
    }
    const std::string golden = ReadFileBytes(std::string(AMBO_TEST_DATA_DIR) + "/report/" + c.name + ".out");
    ASSERT_FALSE(golden.empty()) << "no golden copy for " << c.name;
    // Comparing the message with "" prints one differing line on failure, where comparing the
    // reports directly would print both in full.
    EXPECT_EQ(FirstDifferingLine(golden, bytes), "")
        << c.name << ": the report differs from tests/data/report/" << c.name << ".out";
    fs::remove_all(out);
}

// A new entry needs a reference design and a golden copy of the same name.
INSTANTIATE_TEST_SUITE_P(Reference, ReportGolden,
                         ::testing::Values(GoldenCase{"ltype", "si_01_toe_heel_basic"},
                                           GoldenCase{"ltype", "conv_14_no_toe_cohesion"},
                                           GoldenCase{"utype", "u02_midwater_inner_cover_SI"},
                                           GoldenCase{"utype", "u13_conv_top_water_inertia"}),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ambo
