// SPDX-License-Identifier: MIT
// The numbers a report prints agree with the result store: the stability summary and the stress result tables
// are read back from the written report and compared with the records, case by case.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>

#include "core/calc/utype.h"
#include "core/numeric/number_text.h"
#include "core/report/report_driver.h"
#include "core/text/cp932.h"
#include "reference_design.h"

namespace ambo {
namespace {

namespace fs = std::filesystem;

// Writes the report into a folder of its own, decodes the file from code page 932 and returns its
// lines without line ends. The folder is named after the design, so two runs with the same name at
// the same time would delete each other's files.
std::vector<std::string> ReportLinesOf(const DesignData& design, const CalcResults& results, const std::string& name)
{
    const fs::path out = fs::temp_directory_path() / ("ambo_values_" + name);
    fs::remove_all(out);
    ReportRequest request;
    request.hasDocument = true;
    request.documentPath = name + ".amb";
    request.programFolder = AMBO_PROGRAM_DIR;
    request.outFolder = out.string();
    request.launchViewer = false;
    const ReportOutcome outcome = WriteReport(request, design, results);
    // A gtest ASSERT cannot be used in a function that returns a value, so a failed write is only
    // recorded here. Text that does not decode becomes an empty string; TableAfter then returns no
    // rows and the row count checks of the callers fail.
    EXPECT_TRUE(outcome.written);
    const std::string text = FromCp932(testing::ReadFileBytes(outcome.reportPath)).value_or("");
    fs::remove_all(out);
    std::vector<std::string> lines;
    std::stringstream ss(text);
    std::string line;
    while (std::getline(ss, line)) {
        // getline splits at the line feed only. A carriage return left at the end would keep
        // TableAfter from recognising "@Chart_End;", which it compares as a whole line.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

// The cells of the n-th table after the first line that contains marker, alignment codes removed.
std::vector<std::vector<std::string>> TableAfter(const std::vector<std::string>& lines, const std::string& marker,
                                                 int n = 0)
{
    std::vector<std::vector<std::string>> rows;
    std::size_t i = 0;
    // If no line contains the marker, i stops at the end, the loops below do nothing and the
    // result is empty, which the callers catch by the number of rows.
    while (i < lines.size() && lines[i].find(marker) == std::string::npos) {
        ++i;
    }
    // For n = 1 the first pass finds a "@Chart_Begin;" line and steps past it, so that the second
    // pass finds the next one. The last pass leaves i on the begin line of the wanted table.
    for (int k = 0; k <= n; ++k) {
        while (i < lines.size() && lines[i].rfind("@Chart_Begin;", 0) != 0) {
            ++i;
        }
        if (k < n) {
            ++i;
        }
    }
    // Adding 2 skips the begin line and the line after it; every line from there to "@Chart_End;"
    // becomes one row, heading rows included.
    for (i += 2; i < lines.size() && lines[i] != "@Chart_End;"; ++i) {
        std::vector<std::string> cells;
        // The text up to the first semicolon is dropped, so cell 0 is what follows it. Empty cells
        // between two semicolons are kept, which holds the column numbers steady.
        std::stringstream ss(lines[i].substr(lines[i].find(';') + 1));
        std::string cell;
        while (std::getline(ss, cell, ';')) {
            // Strips one code at the end of the cell: an @, optional digits, one of l, c or r, and
            // an optional slash with digits. "0.833@2c/3" becomes "0.833".
            cells.push_back(std::regex_replace(cell, std::regex("@[0-9]*[lcr](/[0-9]+)?$"), ""));
        }
        rows.push_back(cells);
    }
    return rows;
}

// The reals of a cell such as "0.026 < 0.833".
std::vector<double> Numbers(const std::string& cell)
{
    std::vector<double> out;
    // A number needs a decimal point with digits on both sides: "0.026 < 0.833" gives 0.026 and
    // 0.833, while a plain "5" is passed over. The expression is static, so it is compiled once.
    static const std::regex number("-?[0-9]+\\.[0-9]+");
    for (std::sregex_iterator it(cell.begin(), cell.end(), number), end; it != end; ++it) {
        out.push_back(LeadingReal(it->str()));
    }
    return out;
}

// The first real of a cell; a cell without one fails the test.
double First(const std::string& cell)
{
    const std::vector<double> n = Numbers(cell);
    if (n.empty()) {
        ADD_FAILURE() << "no number in \"" << cell << "\"";
        // Every comparison with NaN is false, so the ExpectPrinted that receives this value fails
        // too, and n[0] is not read from an empty vector.
        return std::nan("");
    }
    return n[0];
}

// Printed with `decimals` digits, the value is the stored one.
void ExpectPrinted(double printed, double stored, int decimals, const std::string& what)
{
    // Allows half a unit of the last printed digit. With 3 decimals the limit is 0.0005: a stored
    // 0.0264 may be printed as 0.026 (off by 0.0004) but not as 0.027 (off by 0.0006). The 1e-9
    // absorbs rounding of the doubles at an exact half.
    EXPECT_LE(std::fabs(printed - stored), 0.5 * std::pow(10.0, -decimals) + 1e-9)
        << what << ": printed " << printed << ", stored " << stored;
}

// The two indexes that select one case in the result store, load condition first, then buoyancy.
struct LCaseIndex {
    LoadCondition c;
    Buoyancy b;
};
// The order is that of the case rows in the printed tables: both load conditions with buoyancy,
// then both without. The tests match entry i to a table row by position, so a change of order here
// compares the wrong cases.
const LCaseIndex kCases[4] = {{Normal, With}, {Seismic, With}, {Normal, Without}, {Seismic, Without}};

class LTypeValues : public ::testing::TestWithParam<const char*> {};

TEST_P(LTypeValues, StabilitySummaryAndResultTablesAgreeWithTheStore)
{
    DesignData d;
    CalcResults r;
    ASSERT_TRUE(testing::CalculateReference("ltype", GetParam(), d, r));
    const bool conv = IsConventional(d);
    // In a conventional design the stresses are printed at 100 times the stored number, so a
    // stored 0.6 is expected as 60.0. Moments and forces are not multiplied by this factor; they
    // only get a third decimal.
    const double scale = conv ? 100.0 : 1.0;
    const int forceDecimals = conv ? 3 : 2;
    const std::vector<std::string> lines = ReportLinesOf(d, r, GetParam());

    const auto summary = TableAfter(lines, "Text=安定照査結果一覧表;");
    // Two heading rows and four case rows, hence the i + 2 below.
    ASSERT_EQ(summary.size(), 6u);
    for (int i = 0; i < 4; ++i) {
        const StabilityResult& s = r.stability[kCases[i].c][kCases[i].b];
        const auto& row = summary[i + 2];
        const std::vector<double> e = Numbers(row[1]), fs = Numbers(row[2]), q = Numbers(row[3]);
        ASSERT_EQ(e.size(), 2u);
        ExpectPrinted(e[0], std::fabs(s.e), 3, "|e|");
        ExpectPrinted(e[1], s.ea, 3, "ea");
        ExpectPrinted(fs[0], s.Fs, 3, "Fs");
        // The table shows one pressure per case, the larger of q1 and q2.
        ExpectPrinted(q[0], std::fmax(s.q1, s.q2), forceDecimals, "q");
        // The verdict is checked against the signs printed in the same row: it must be OK only if
        // the row shows '<' for e, '>' for Fs and '<' for q. One reversed sign makes it OUT.
        const bool pass = row[1].find('<') != std::string::npos && row[2].find('>') != std::string::npos &&
                          row[3].find('<') != std::string::npos;
        EXPECT_EQ(row[4], pass ? "OK" : "OUT");
    }

    // One member's table heading and the records its numbers come from. The pointers refer into r,
    // so r must outlive the list. A null shear means that the shear values are taken from the
    // stress records instead.
    struct Member {
        const char* heading;
        const ByCase<GeneralStressRecord>* general;
        const ByCase<NomogramStressRecord>* nomogram;
        const ByCase<ShearCheckRecord>* shear;  // slabs
    };
    std::vector<Member> members = {{"Text=たて壁結果一覧表;", &r.wallGeneral, &r.wallNomogram, nullptr}};
    // A table is looked up only for a slab that exists. A heel shorter than 1e-10 counts as
    // absent; a toe counts as soon as its length is above zero.
    if (d.lShape.heelLength >= 1e-10) {
        members.push_back({"Text=かかと版結果一覧表;", &r.heelGeneral, &r.heelNomogram, &r.heelShearCheck});
    }
    if (d.lShape.toeLength > 0) {
        members.push_back({"Text=つま先版結果一覧表;", &r.toeGeneral, &r.toeNomogram, &r.toeShearCheck});
    }
    for (const Member& m : members) {
        // Under each heading the first table holds bending and the second shear, both with three
        // heading rows before the four cases.
        const auto bending = TableAfter(lines, m.heading, 0);
        const auto shear = TableAfter(lines, m.heading, 1);
        ASSERT_EQ(bending.size(), 7u) << m.heading;
        ASSERT_EQ(shear.size(), 7u) << m.heading;
        for (int i = 0; i < 4; ++i) {
            const LCaseIndex k = kCases[i];
            // The section method decides which of the two record sets the report must agree with.
            const bool nomogram = d.condition.sectionMethod == kSectionNomogram;
            const double moment = nomogram ? (*m.nomogram)[k.c][k.b].moment : (*m.general)[k.c][k.b].moment;
            const double sc = nomogram ? (*m.nomogram)[k.c][k.b].concreteStress : (*m.general)[k.c][k.b].concreteStress;
            const double ss = nomogram ? (*m.nomogram)[k.c][k.b].steelStress : (*m.general)[k.c][k.b].steelStress;
            const auto& b = bending[i + 3];
            // A stored moment of 12340000 is expected as 12.34, and a stored shear force of 12340,
            // further down, as 12.34 as well.
            ExpectPrinted(First(b[1]), moment * 1e-6, forceDecimals, std::string(m.heading) + " M");
            ExpectPrinted(First(b[2]), sc * scale, 1, "σc");
            ExpectPrinted(First(b[3]), ss * scale, 1, "σs");
            const auto& s = shear[i + 3];
            double S = 0, tau = 0;
            // Slabs take shear force and stress from their shear check record whichever section
            // method is chosen; only the wall follows the method here.
            if (m.shear != nullptr) {
                S = (*m.shear)[k.c][k.b].shear;
                tau = (*m.shear)[k.c][k.b].shearStress;
            } else {
                S = nomogram ? (*m.nomogram)[k.c][k.b].shear : (*m.general)[k.c][k.b].shear;
                tau = nomogram ? (*m.nomogram)[k.c][k.b].shearStress : (*m.general)[k.c][k.b].shearStress;
            }
            ExpectPrinted(First(s[1]), S * 0.001, forceDecimals, "S");
            ExpectPrinted(First(s[2]), tau * scale, 2, "τ");
        }
    }
}

// Each name selects a reference design and also names its temporary folder and document, so the
// names must be distinct and valid as file names.
INSTANTIATE_TEST_SUITE_P(Reference, LTypeValues,
                         ::testing::Values("si_01_toe_heel_basic", "si_02_no_toe", "si_03_no_heel", "conv_13_toe_heel",
                                           "conv_14_no_toe_cohesion"));

class UTypeValues : public ::testing::TestWithParam<const char*> {};

TEST_P(UTypeValues, ResultTablesAndUpliftAgreeWithTheStore)
{
    DesignData d;
    CalcResults r;
    ASSERT_TRUE(testing::CalculateReference("utype", GetParam(), d, r));
    const bool conv = IsConventional(d);
    const double scale = conv ? 100.0 : 1.0;
    const int forceDecimals = conv ? 3 : 2;
    const std::vector<std::string> lines = ReportLinesOf(d, r, GetParam());
    const bool nomogram = d.condition.sectionMethod == kSectionNomogram;
    // Gives the values of either section method as one record type, so the checks below need no
    // second branch. The list fills the fields by position and must follow any change in their
    // order; the zeros stand in fields this test does not read.
    auto view = [&](UCheckPosition p, LoadCondition c) {
        return nomogram ? GeneralStressRecord{r.uNomogram[p][c].moment,
                                              r.uNomogram[p][c].shear,
                                              0,
                                              0,
                                              0,
                                              0,
                                              0,
                                              0,
                                              r.uNomogram[p][c].steelStress,
                                              r.uNomogram[p][c].concreteStress,
                                              r.uNomogram[p][c].shearStress,
                                              0}
                        : r.uGeneral[p][c];
    };

    const auto bending = TableAfter(lines, "Text=曲げ応力度");
    // Three heading rows, then three positions for each of two load conditions. The slab end of
    // the second condition (c = 1, i = 1) is in row 3 + 3 + 1 = 7.
    ASSERT_EQ(bending.size(), 9u);
    const UCheckPosition at[3] = {WallBase, SlabEnd, SlabCentre};
    for (int c = 0; c < 2; ++c) {
        const LoadCondition cond = static_cast<LoadCondition>(c);
        for (int i = 0; i < 3; ++i) {
            const auto& row = bending[3 + 3 * c + i];
            const GeneralStressRecord g = view(at[i], cond);
            ExpectPrinted(First(row[2]), g.moment * 1e-6, forceDecimals, "M");
            // A slab centre that is not checked still prints its moment, but dashes for the
            // stresses. The continue is needed because First fails on a cell without a number.
            if (at[i] == SlabCentre && SlabCentreChecked(d, r, cond) == 0) {
                EXPECT_EQ(row[3], "-");
                EXPECT_EQ(row[5], "-");
                continue;
            }
            ExpectPrinted(First(row[3]), g.concreteStress * scale, 1, "σc");
            ExpectPrinted(First(row[4]), g.steelStress * scale, 1, "σs");
        }
    }
    const auto shear = TableAfter(lines, "Text=せん断応力度");
    ASSERT_EQ(shear.size(), 7u);
    // Shear is checked at other positions than bending, two per load condition; the first of the
    // second condition is in row 3 + 2 = 5.
    const UCheckPosition shearAt[2] = {WallShear, SlabShear};
    for (int c = 0; c < 2; ++c) {
        for (int i = 0; i < 2; ++i) {
            const auto& row = shear[3 + 2 * c + i];
            const GeneralStressRecord g = view(shearAt[i], static_cast<LoadCondition>(c));
            ExpectPrinted(First(row[2]), g.shear * 0.001, forceDecimals, "S");
            ExpectPrinted(First(row[3]), g.shearStress * scale, 2, "τ");
        }
    }
    std::vector<std::vector<double>> uplift;
    for (const std::string& line : lines) {
        // Matches only lines that start with this formula. The symbols hold no decimals, so
        // Numbers yields P, U and, where printed, the factor, in that order.
        if (line.rfind("F_{s} = @frac{P}{U} = @frac{", 0) == 0) {
            uplift.push_back(Numbers(line));
        }
    }
    ASSERT_EQ(uplift.size(), 2u);
    for (int c = 0; c < 2; ++c) {
        ASSERT_GE(uplift[c].size(), 2u);
        ExpectPrinted(uplift[c][0], r.uUplift[c].P, forceDecimals, "P");
        ExpectPrinted(uplift[c][1], r.uUplift[c].U, forceDecimals, "U");
        // Without an uplift force there is no quotient to compare, so the third number is demanded
        // only when U is above zero.
        if (r.uUplift[c].U > 0) {
            ASSERT_GE(uplift[c].size(), 3u);
            ExpectPrinted(uplift[c][2], r.uUplift[c].Fs, 3, "Fs");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Reference, UTypeValues,
                         ::testing::Values("u02_midwater_inner_cover_SI", "u03_water_top_pos2_SI",
                                           "u05_conv_midwater_pos2", "u13_conv_top_water_inertia"));

}  // namespace
}  // namespace ambo
