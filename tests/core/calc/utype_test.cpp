// SPDX-License-Identifier: MIT
// The U-type calculation against the reference designs: the exchange files it writes byte for byte, every
// record it computes from the reference solver output, and the whole run with our own solver.
#include "core/calc/utype.h"

#include "core/json/design_json.h"
#include "core/json/results_json.h"
#include "core/store/calc_errors.h"
#include "core/store/record_fields.h"
#include "reference_design.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

namespace ambo {
namespace {

namespace fs = std::filesystem;

// Holds, for each design, its input, the expected results, the solver's input and output for both
// conditions, and a common rebar table.
const fs::path kReference = fs::path(AMBO_TEST_DATA_DIR) / "reference" / "utype";

// ---- every number of the U-type records, by its path ----

using Flat = std::vector<std::pair<std::string, double>>;

// Declared ahead because the array versions below call them for their elements. Argument-dependent
// lookup does not search this unnamed namespace for the record types, so later declarations would
// not be found.
template <class R> void FlattenValue(R& record, const std::string& path, Flat& out);
void FlattenValue(FrameResultRecord& r, const std::string& path, Flat& out);

void FlattenValue(double& v, const std::string& path, Flat& out) { out.push_back({path, v}); }
// A double holds every 32-bit integer exactly, so counts and diameters can share one list with the
// real values.
void FlattenValue(std::int32_t& v, const std::string& path, Flat& out) { out.push_back({path, double(v)}); }
// Calls itself for nested arrays, which gives paths such as M[1][2] with one index per dimension.
template <class T, std::size_t N> void FlattenValue(T (&values)[N], const std::string& path, Flat& out)
{
    for (std::size_t i = 0; i < N; ++i)
        FlattenValue(values[i], path + "[" + std::to_string(i) + "]", out);
}
template <class T, std::size_t N> void FlattenValue(std::array<T, N>& values, const std::string& path, Flat& out)
{
    for (std::size_t i = 0; i < N; ++i)
        FlattenValue(values[i], path + "[" + std::to_string(i) + "]", out);
}
// Lists the members by hand. As a non-template it is preferred over the general record version for
// the same argument.
void FlattenValue(FrameResultRecord& r, const std::string& path, Flat& out)
{
    FlattenValue(r.pointCount, path + ".pointCount", out);
    FlattenValue(r.x, path + ".x", out);
    FlattenValue(r.N, path + ".N", out);
    FlattenValue(r.S, path + ".S", out);
    FlattenValue(r.M, path + ".M", out);
}
// Any other record is walked by its field visitor, which supplies the names for the path and leads
// back into the overloads for each field's type.
template <class R> void FlattenValue(R& record, const std::string& path, Flat& out)
{
    Fields(record, [&](const char* name, auto& field) { FlattenValue(field, path + "." + name, out); });
}

// Limits the comparison to what the U-type calculation fills. A new U-type record has to be named
// here, spelled as the member visitor spells it, or it will not be compared.
const std::set<std::string> kUTypeMembers = {
    "frameLoads", "seismicFramePressure", "frameResults", "uUplift", "uNomogram", "uGeneral", "uShearFactors"};

// Takes a copy because the visitor hands out modifiable references, while the callers hold
// constant results.
Flat UTypeNumbers(CalcResults results)
{
    Flat out;
    Members(results, [&](const char* name, auto& member) {
        if (kUTypeMembers.count(name))
            FlattenValue(member, name, out);
    });
    return out;
}

// Relative tolerance, absolute below 1; frame forces get their own tolerance.
void ExpectAgree(const CalcResults& ours, const CalcResults& theirs, double tolerance, double frameTolerance)
{
    // Both lists come from the same type through the same walk, so equal positions mean equal
    // paths and the comparison can go by index.
    const Flat a = UTypeNumbers(ours), b = UTypeNumbers(theirs);
    ASSERT_EQ(a.size(), b.size());
    int failures = 0;
    // Stops after 20 failures, since one wrong force can spread through most of the records.
    for (std::size_t i = 0; i < a.size() && failures < 20; ++i) {
        // A reference of 250 with tolerance 1e-9 allows 2.5e-7. A reference of 0.01 allows 1e-9
        // absolute, so values near zero do not demand impossible precision.
        const double tol = (a[i].first.starts_with("frameResults") ? frameTolerance : tolerance) *
                           std::max(1.0, std::fabs(b[i].second));
        if (std::fabs(a[i].second - b[i].second) > tol) {
            ADD_FAILURE() << a[i].first << ": ours " << a[i].second << ", reference " << b[i].second;
            ++failures;
        }
    }
}

// Everything one run needs. The design is modified by the calculation, which stores derived
// dimensions in it, so each run loads its own.
struct Case {
    DesignData design;
    RebarTable table;
    CalcResults results;
    CalcResults reference;
};

// Uses EXPECT because the ASSERT macros return without a value and so cannot stand in a function
// that returns one. A failed load is reported and the case is returned all the same.
Case Load(const std::string& name)
{
    Case c;
    std::string error;
    EXPECT_TRUE(DesignFromJson(testing::ReadFileBytes(kReference / (name + ".design.json")), c.design, error)) << error;
    EXPECT_TRUE(ResultsFromJson(testing::ReadFileBytes(kReference / (name + ".results.json")), c.reference, error))
        << error;
    EXPECT_EQ(ReadRebarTable((kReference / "rebar.dat").string(), c.table), 0);
    // The calculation is called without the driver, so the force decimals are chosen here: three
    // for the conventional units, otherwise two.
    c.results.forceDigits = IsConventional(c.design) ? 3 : 2;
    EXPECT_NE(c.reference.uGeneral[WallBase][Seismic].moment, 0);  // the reference was read
    return c;
}

// Stands in for the solver: checks the input file against the reference and answers with the reference output.
FrameSolverRunner ReferenceSolver(const std::string& name, std::vector<std::string>& mismatches)
{
    // Shared because std::function may copy the closure, and all copies have to advance one
    // counter.
    auto run = std::make_shared<int>(0);
    // The list is captured by reference, so it must outlive the returned function.
    return [name, run, &mismatches](const std::string& controlPath) {
        // The condition is told from the order of the calls alone: the first is taken as normal
        // and any later one as seismic. Running the conditions the other way round would compare
        // the wrong files.
        const char* condition = (*run)++ == 0 ? "normal" : "seismic";
        std::istringstream control(testing::ReadFileBytes(controlPath));
        std::string input, output;
        // The control file names the solver's input on its first line and its output on the
        // second.
        std::getline(control, input);
        std::getline(control, output);
        // A mismatch is noted and the reference output delivered anyway, so the records can still
        // be compared and the test shows both kinds of error in one run.
        if (testing::ReadFileBytes(input) !=
            testing::ReadFileBytes(kReference / (name + ".TrabexIn_" + condition + ".dat")))
            mismatches.push_back(condition);
        // Copying without options fails if the target exists, so the calculation must not leave an
        // output file in place before calling the solver.
        fs::copy_file(kReference / (name + ".TrabexOut_" + condition + ".dat"), output);
        return true;
    };
}

TEST(UTypeReference, InputFilesAreByteIdenticalAndEveryRecordAgreesWithin1e9)
{
    const auto names = testing::ReferenceNames("utype", ".design.json");
    // An empty or misplaced reference folder would leave the loop without work and the test green.
    ASSERT_GE(names.size(), 4u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        Case c = Load(name);
        CalcErrors errors;
        std::vector<std::string> mismatches;
        // With the solver's answer fixed, a difference in the records can only come from the code
        // before or after the solver. That is why the frame forces get the tight tolerance too.
        CalculateUType(c.design, c.table, c.results, errors, {}, ReferenceSolver(name, mismatches));
        EXPECT_EQ(mismatches, std::vector<std::string>{});
        EXPECT_FALSE(errors.Failed());
        ExpectAgree(c.results, c.reference, 1e-9, 1e-9);
    }
}

TEST(UTypeReference, OurSolverGivesTheSameRecords)
{
    for (const std::string& name : testing::ReferenceNames("utype", ".design.json")) {
        SCOPED_TRACE(name);
        Case c = Load(name);
        CalcErrors errors;
        CalcOptions options;
        options.programFolder = AMBO_PROGRAM_DIR;
        CalculateUType(c.design, c.table, c.results, errors, options);
        EXPECT_FALSE(errors.Failed());
        ExpectAgree(c.results, c.reference, 1e-9, 2e-6);
    }
}

TEST(UType, DerivedFrameGeometry)
{
    Case c = Load("u02_midwater_inner_cover_SI");
    CalcErrors errors;
    // A solver that fails at once is enough, because these dimensions are derived before it is
    // called and written back into the design.
    CalculateUType(c.design, c.table, c.results, errors, {}, [](const std::string&) { return false; });
    const UShapeRecord& u = c.design.uShape;
    EXPECT_DOUBLE_EQ(u.frameSpan, 3.0);
    EXPECT_DOUBLE_EQ(u.frameHeight, 2.75);
    // Thickness cubed over 12, rounded to five decimals: 0.4³ / 12 = 0.005333 for the wall and
    // 0.5³ / 12 = 0.010417 for the slab.
    EXPECT_DOUBLE_EQ(u.wallInertia, 0.00533);
    EXPECT_DOUBLE_EQ(u.baseInertia, 0.01042);
    EXPECT_DOUBLE_EQ(u.backWaterFromTopNormal, 1.5);
    EXPECT_NEAR(u.frameBackWaterNormal, 1.25, 1e-12);
    EXPECT_DOUBLE_EQ(u.backWaterSeismicCopy, 1.5);
    EXPECT_DOUBLE_EQ(u.youngModulusWork, 2.5);
}

TEST(UType, SolverFailureIsRaisedForEachConditionAndTheRunGoesOn)
{
    Case c = Load("u02_midwater_inner_cover_SI");
    CalcErrors errors;
    CalculateUType(c.design, c.table, c.results, errors, {}, [](const std::string&) { return false; });
    // One code for each load condition: the first failure must not keep the seismic run from being
    // tried.
    EXPECT_EQ(errors.Codes(), (std::vector<ErrorCode>{kErrorFrameSolver, kErrorFrameSolver}));
    EXPECT_EQ(c.results.frameResults[Normal].pointCount[0], 0);
    // The checks ran on the empty forces, the uplift check before the frame runs is complete.
    EXPECT_EQ(c.results.uGeneral[WallBase][Normal].moment, 0);
    // Uplift does not depend on the frame forces, so its result is the real one even when both
    // solver runs fail.
    EXPECT_NEAR(c.results.uUplift[Normal].Fs, 2.335, 1e-12);
}

TEST(UType, ShearPositionsAndIncreaseFactors)
{
    // Positions are measured along the frame axis from the corner. Choice 0 is twice the effective
    // depth, 2 × 0.28 and 2 × 0.35. Choice 1 gives 0.25 + 0.2 = 0.45 for both members. Choice 2
    // adds the entered offset to half the thickness of the other member, and choice 3 is the
    // corner itself.
    struct Row {
        int position, increase;
        double wallPos, slabPos, wallAtCheck, slabAtCheck;
    };
    // Wall: t3 = 0.4, d_w = 0.28; slab: C = 0.5, d_s = 0.35.
    const Row rows[] = {
        {0, 1, 0.56, 0.7, 1.0, 1.0}, {1, 1, 0.45, 0.45, 1.2, 1.36}, {2, 1, 0.25 + 0.1, 0.2 + 0.3, 1.38, 1.29},
        {3, 1, 0, 0, 2.0, 2.0},      {1, 0, 0.45, 0.45, 1.0, 1.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.position);
        Case c = Load("u02_midwater_inner_cover_SI");
        c.design.condition.uShearPosition = row.position;
        c.design.condition.uShearIncrease = row.increase;
        // Set for every row, though only the rows with position 2 have expectations that contain
        // them.
        c.design.condition.uShearOffsetWall = 0.1;
        c.design.condition.uShearOffsetBase = 0.3;
        CalcErrors errors;
        CalcOptions options;
        options.programFolder = AMBO_PROGRAM_DIR;
        CalculateUType(c.design, c.table, c.results, errors, options);
        EXPECT_FALSE(errors.Failed());
        for (LoadCondition k : {Normal, Seismic}) {
            EXPECT_NEAR(c.results.frameLoads[k].wallShearPos, row.wallPos, 1e-12);
            EXPECT_NEAR(c.results.frameLoads[k].slabShearPos, row.slabPos, 1e-12);
        }
        const UShearFactors& f = c.results.uShearFactors;
        // At the corner the distance is 0, so the factor has its largest value, 2, whatever
        // position was chosen. With the increase switched off it is 1.
        EXPECT_EQ(f.wallCorner, row.increase ? 2.0 : 1.0);
        EXPECT_EQ(f.slabCorner, row.increase ? 2.0 : 1.0);
        // The expected factors follow 2 - a / (2d), rounded to two decimals. The wall at 0.45
        // gives 2 - 0.45 / 0.56 = 1.196, so 1.2, and the slab gives 2 - 0.45 / 0.7 = 1.357, so
        // 1.36. At a = 2d the factor is down to 1.
        EXPECT_NEAR(f.wallAtCheck, row.wallAtCheck, 1e-12);
        EXPECT_NEAR(f.slabAtCheck, row.slabAtCheck, 1e-12);
    }
}

// Calls the decision directly on a hand-made slab result, so neither the solver nor the
// calculation runs.
TEST(UType, SlabCentreIsLeftOutOnlyForOuterTensionWhenTheConditionSaysSo)
{
    Case c = Load("u02_midwater_inner_cover_SI");
    CalcResults& r = c.results;
    // Three points on frame member 1, at 0, 1.5 and 3. With a span of 3 the middle one is the slab
    // centre, and it is the one whose moment the loop changes.
    r.frameResults[Normal].pointCount[1] = 3;
    const double x[3] = {0, 1.5, 3};
    std::copy(x, x + 3, r.frameResults[Normal].x[1]);
    c.design.uShape.frameSpan = 3;
    struct Row {
        double M;
        int skip, checked;
    };
    // The centre is left out only when the moment is negative and the condition asks for it. A
    // moment of -0.004 is still checked while -0.01 is not, so a remainder close to zero does not
    // count as outer tension. Zero and positive moments are checked.
    const Row rows[] = {{-0.01, 1, 0}, {-0.01, 0, 1}, {-0.004, 1, 1}, {0, 1, 1}, {5, 1, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.M);
        r.frameResults[Normal].M[1][1] = row.M;
        c.design.condition.uSkipBaseOuterTension = row.skip;
        EXPECT_EQ(SlabCentreChecked(c.design, r, Normal), row.checked);
    }
}

}  // namespace
}  // namespace ambo
