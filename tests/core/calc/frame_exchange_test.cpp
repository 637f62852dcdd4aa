// SPDX-License-Identifier: MIT
// The frame-solver exchange: the stations and load records of the input file, the reading of the output,
// and a run in its own temporary folder with every way it can fail.
#include "core/calc/frame_exchange.h"

#include "core/store/calc_errors.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace ambo {
namespace {

namespace fs = std::filesystem;

// Returns what WriteStations appends for a member divided into 4 parts: a line with member number
// and station count, then a line with the positions.
std::string Stations(int member, double length, const std::vector<double>& extras)
{
    std::string out;
    WriteStations(out, member, 4, length, extras);
    return out;
}

TEST(FrameStations, GridThenExtrasOutsideTheGridSortedAscending)
{
    // The grid over length 2 is 0, 0.5, 1, 1.5, 2. Of the extras, 0.3 is new, 0.5 is on the grid
    // already, and 2.5 and -0.1 lie off the member, which leaves 6 stations.
    EXPECT_EQ(Stations(2, 2, {0.3, 0.5, 2.5, -0.1}),
              "2 6\n0.000000e+00 3.000000e-01 5.000000e-01 1.000000e+00 1.500000e+00 2.000000e+00 \n");
}

TEST(FrameStations, CornerPositionAddsOnlyTheStationsInsideTheMember)
{
    // Shear position 0: -1e-5 and L + 1e-5 fall outside, +1e-5 and L - 1e-5 are added.
    const double L = 3;
    // The grid step is 3 / 4 = 0.75. The stations 1e-5 from the ends survive because that distance
    // is far above the 1e-10 within which two stations count as one.
    EXPECT_EQ(FrameStations(4, L, {-1e-5, 1e-5, L + 1e-5, L - 1e-5}),
              (std::vector<double>{0, 1e-5, 0.75, 1.5, 2.25, L - 1e-5, L}));
}

TEST(FrameStations, ExtrasWithin1e10OfAStationAreNotRepeated)
{
    // Five grid stations, 0 to 2 by 0.5. The first extra is 1e-11 from station 1 and is dropped;
    // the second is 1e-7 away and is added; the third repeats the second. That makes 6.
    EXPECT_EQ(FrameStations(4, 2, {1.00000000001, 1.0000001, 1.0000001}).size(), 6u);
}

// The design the input tests start from. Its lengths belong together: for each condition the dry
// 1.5 and the wet 1.25 add up to the frame height 2.75. A test that moves the water level has to
// change both fields of the condition it uses.
DesignData FrameDesign()
{
    DesignData d;
    d.spec.unitWeightConcrete = 24.5;
    UShapeRecord& u = d.uShape;
    u.wallThickness = 0.4;
    u.baseThickness = 0.5;
    u.frameHeight = 2.75;
    u.frameSpan = 3.0;
    u.wallInertia = 0.00533;
    u.baseInertia = 0.01042;
    u.youngModulusWork = 2.5;
    u.backWaterFromTopNormal = 1.5;
    u.frameBackWaterNormal = 1.25;
    u.backWaterFromTopSeismic = 1.5;
    u.frameBackWaterSeismic = 1.25;
    u.innerWaterNormal = 1.0;
    d.condition.uUpliftInFrame = 1;
    return d;
}

FrameLoadRecord FrameLoads()
{
    FrameLoadRecord f;
    f.pSurcharge = 1.72;
    f.pCover = 4.65;
    f.pSoil = 13.95;
    f.pSubmerged = 6.13;
    f.pWater = 12.25;
    f.pInner = 9.8;
    f.sideWallReaction = 17.97;
    f.wallShearPos = 0.45;
    f.slabShearPos = 0.45;
    f.pUplift = 14.7;
    f.innerWaterLoad = 8.42;
    f.pAxisDry = 25.58;
    return f;
}

// A newline at the end of the text gives no extra empty line, so the number of lines equals the
// number of records written.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

// Drops the 14 lines before the loads: 1 header, 4 nodes, 3 members and 2 station lines for each
// member. Index 0 of the result is therefore the first load record. The text must have at least 14
// lines.
std::vector<std::string> LoadLines(const std::string& text)
{
    const auto lines = Lines(text);
    return {lines.begin() + 14, lines.end()};
}

// The header holds the counts of nodes, members and load records, and its 12 must agree with the
// lines that follow the first 14. Both walls are written from the foot up (node 2 to 1, node 3 to
// 4), so distances along them are measured from the slab axis. Young's modulus 2.5 is written as
// 2.5e7.
TEST(FrameInput, NodesMembersAndStationsOfTheFrame)
{
    const auto lines = Lines(FrameInputText(FrameDesign(), FrameLoads(), Normal));
    ASSERT_GE(lines.size(), 14u);
    EXPECT_EQ(lines[0], "4 3 12");
    EXPECT_EQ(lines[1], "1 0 0.000000e+00 2.750000e+00 0.0");
    EXPECT_EQ(lines[2], "2 2 0.000000e+00 0.000000e+00 0.0");
    EXPECT_EQ(lines[3], "3 3 3.000000e+00 0.000000e+00 0.0");
    EXPECT_EQ(lines[4], "4 0 3.000000e+00 2.750000e+00 0.0");
    EXPECT_EQ(lines[5], "1  2 1 0 2.500000e+07 4.000000e-01 5.330000e-03");
    EXPECT_EQ(lines[6], "2  2 3 0 2.500000e+07 5.000000e-01 1.042000e-02");
    EXPECT_EQ(lines[7], "3  3 4 0 2.500000e+07 4.000000e-01 5.330000e-03");
    EXPECT_EQ(lines[8], "1 23");
    EXPECT_EQ(lines[10], "2 25");
    EXPECT_EQ(lines[12], "3 23");
    EXPECT_EQ(lines.size(), 14u + 12u);
}

TEST(FrameInput, BackWaterBelowTheTopGivesTwoTrapezoidsAndATriangleOnEachWall)
{
    // The whole list is compared, so the order of the records counts as well as their values.
    const auto loads = LoadLines(FrameInputText(FrameDesign(), FrameLoads(), Normal));
    // The last four numbers used are the load at the start, the load at the end, the start and the
    // length. The wall weight is 24.5·0.4 = 9.8. The earth pressure falls from 26.45 to 20.32 over
    // the wet 1.25 and to 6.37 over the dry 1.5, with water of 12.25 to 0 beside it; the right
    // wall has the opposite signs. Inner water starts half a slab thickness up, at 0.25, and on
    // the slab runs between the wall faces: 3.0 - 2·0.2 = 2.6 from 0.2.
    const std::vector<std::string> expected = {
        "4 1 0 0.0 0.0 0.0 0.0 9.800000e+00 9.800000e+00 0.000000e+00 2.750000e+00 0.0 0.0",
        "4 3 0 0.0 0.0 0.0 0.0 9.800000e+00 9.800000e+00 0.000000e+00 2.750000e+00 0.0 0.0",
        "2 2 0 0.0 0.0 0.0 0.0 -4.109000e+01 -4.109000e+01 0.000000e+00 3.000000e+00 0.0 0.0",
        "2 1 0 0.0 0.0 0.0 0.0 2.645000e+01 2.032000e+01 0.000000e+00 1.250000e+00 0.0 0.0",
        "2 1 0 0.0 0.0 0.0 0.0 2.032000e+01 6.370000e+00 1.250000e+00 1.500000e+00 0.0 0.0",
        "2 1 0 0.0 0.0 0.0 0.0 1.225000e+01 0.000000e+00 0.000000e+00 1.250000e+00 0.0 0.0",
        "2 3 0 0.0 0.0 0.0 0.0 -2.645000e+01 -2.032000e+01 0.000000e+00 1.250000e+00 0.0 0.0",
        "2 3 0 0.0 0.0 0.0 0.0 -2.032000e+01 -6.370000e+00 1.250000e+00 1.500000e+00 0.0 0.0",
        "2 3 0 0.0 0.0 0.0 0.0 -1.225000e+01 0.000000e+00 0.000000e+00 1.250000e+00 0.0 0.0",
        "2 1 0 0.0 0.0 0.0 0.0 -9.800000e+00 0.000000e+00 2.500000e-01 1.000000e+00 0.0 0.0",
        "2 3 0 0.0 0.0 0.0 0.0 9.800000e+00 0.000000e+00 2.500000e-01 1.000000e+00 0.0 0.0",
        "2 2 0 0.0 0.0 0.0 0.0 9.800000e+00 9.800000e+00 2.000000e-01 2.600000e+00 0.0 0.0",
    };
    EXPECT_EQ(loads, expected);
}

TEST(FrameInput, DryBackfillWithoutInnerWaterHasSixRecordsAndUpliftMayStayOutOfTheFrame)
{
    DesignData d = FrameDesign();
    // No water stands against the frame, so each wall has one trapezoid, from 25.58 + 6.37 = 31.95
    // at the foot to 6.37 at the top. With two wall weights, the slab reaction and the inner-water
    // record of the slab that makes six; the last one is written even though its load is 0.
    d.uShape.frameBackWaterNormal = 0;
    d.uShape.backWaterFromTopNormal = 3.0;
    d.uShape.innerWaterNormal = 0;
    d.condition.uUpliftInFrame = 0;
    FrameLoadRecord f = FrameLoads();
    f.innerWaterLoad = 0;
    f.pInner = 0;
    const std::string text = FrameInputText(d, f, Normal);
    EXPECT_EQ(Lines(text)[0], "4 3 6");
    const auto loads = LoadLines(text);
    // Only the side-wall reaction of 17.97 is left: uplift is switched off by the condition and
    // the inner-water load is 0.
    EXPECT_EQ(loads[2], "2 2 0 0.0 0.0 0.0 0.0 -1.797000e+01 -1.797000e+01 0.000000e+00 3.000000e+00 0.0 0.0");
    EXPECT_EQ(loads[3], "2 1 0 0.0 0.0 0.0 0.0 3.195000e+01 6.370000e+00 0.000000e+00 2.750000e+00 0.0 0.0");
    EXPECT_EQ(loads[4], "2 3 0 0.0 0.0 0.0 0.0 -3.195000e+01 -6.370000e+00 0.000000e+00 2.750000e+00 0.0 0.0");
    EXPECT_EQ(loads[5], "2 2 0 0.0 0.0 0.0 0.0 0.000000e+00 0.000000e+00 2.000000e-01 2.600000e+00 0.0 0.0");
}

TEST(FrameInput, WaterToTheTopAndSeismicInertia)
{
    DesignData d = FrameDesign();
    // Water over the full 2.75 leaves no dry part, so the upper trapezoid disappears and the lower
    // one runs from 6.37 + 6.13 = 12.5 to 6.37.
    d.uShape.backWaterFromTopSeismic = 0;
    d.uShape.frameBackWaterSeismic = 2.75;
    d.uShape.innerWaterSeismic = 0;
    FrameLoadRecord f = FrameLoads();
    f.wallInertiaLoad = 1.96;
    f.slabInertiaLoad = 2.45;
    const std::string text = FrameInputText(d, f, Seismic);
    // Two wall weights, one slab reaction, two records for each wall, three inertia loads and the
    // inner-water record of the slab: 2 + 1 + 4 + 3 + 1 = 11.
    EXPECT_EQ(Lines(text)[0], "4 3 11");
    const auto loads = LoadLines(text);
    EXPECT_EQ(loads[3], "2 1 0 0.0 0.0 0.0 0.0 1.250000e+01 6.370000e+00 0.000000e+00 2.750000e+00 0.0 0.0");
    EXPECT_EQ(loads[4], "2 1 0 0.0 0.0 0.0 0.0 1.225000e+01 0.000000e+00 0.000000e+00 2.750000e+00 0.0 0.0");
    // Inertia has the same sign on both walls, since it pushes the whole frame one way, while
    // earth and water pressure act on the walls in opposite directions.
    EXPECT_EQ(loads[7], "2 1 0 0.0 0.0 0.0 0.0 1.960000e+00 1.960000e+00 0.000000e+00 2.750000e+00 0.0 0.0");
    EXPECT_EQ(loads[8], "2 3 0 0.0 0.0 0.0 0.0 1.960000e+00 1.960000e+00 0.000000e+00 2.750000e+00 0.0 0.0");
    EXPECT_EQ(loads[9], "4 2 0 0.0 0.0 0.0 0.0 2.450000e+00 2.450000e+00 0.000000e+00 3.000000e+00 0.0 0.0");
    // The normal condition never carries inertia.
    EXPECT_EQ(Lines(FrameInputText(d, f, Normal))[0], "4 3 12");
}

TEST(FrameInput, ALoadShorterThan1e5IsWrittenAsAPointLoad)
{
    DesignData d = FrameDesign();
    // 5e-6 is above zero, so the inner water on the walls is still written, but in the other
    // record form: type 1 in place of 2, with the position 0.25 in place of a start and a length.
    d.uShape.innerWaterNormal = 5e-6;
    const auto loads = LoadLines(FrameInputText(d, FrameLoads(), Normal));
    EXPECT_EQ(loads[9], "1 1 0 0.0 -9.800000e+00 0.0 2.500000e-01 0.0 0.0 0.0 0.0 0.0 0.0");
    EXPECT_EQ(loads[10], "1 3 0 0.0 9.800000e+00 0.0 2.500000e-01 0.0 0.0 0.0 0.0 0.0 0.0");
}

// Builds output in the solver's layout: for each member a line with its number and point count,
// then the points numbered from 1. Every point has the same position 0.5 and forces -2, 3 and -4,
// so a changed sign shows at once.
std::string Output(int n1, int n2, int n3)
{
    std::string out;
    int counts[3] = {n1, n2, n3};
    for (int m = 0; m < 3; ++m) {
        out += std::to_string(m + 1) + " " + std::to_string(counts[m]) + "\n";
        for (int i = 1; i <= counts[m]; ++i)
            out += std::to_string(i) + " 0.500000 -2.000000 3.000000 -4.000000\n";
    }
    return out;
}

TEST(FrameOutput, SlabForcesAndTheRightWallMomentAreNegated)
{
    FrameResultRecord r;
    // The second argument gives the point counts the input asked for, one per member; output with
    // other counts is refused.
    ASSERT_EQ(ReadFrameOutput(Output(2, 3, 2), {2, 3, 2}, r), FrameOutputStatus::Ok);
    EXPECT_EQ(r.pointCount[0], 2);
    EXPECT_EQ(r.pointCount[1], 3);
    EXPECT_EQ(r.pointCount[2], 2);
    EXPECT_EQ(r.pointCount[3], 0);
    EXPECT_EQ(r.x[1][2], 0.5);
    EXPECT_EQ(r.N[0][0], -2);
    EXPECT_EQ(r.M[0][0], -4);
    // On the slab N and M change sign against the raw -2 and -4, while S keeps its 3. On the right
    // wall only the moment changes, and the left wall's N and M are taken as they are.
    EXPECT_EQ(r.N[1][0], 2);
    EXPECT_EQ(r.S[1][0], 3);
    EXPECT_EQ(r.M[1][0], 4);
    EXPECT_EQ(r.N[2][1], -2);
    EXPECT_EQ(r.M[2][1], 4);
}

TEST(FrameOutput, ShortOrMalformedOutputIsRefusedAndLeavesNothing)
{
    const std::string good = Output(2, 3, 2);
    // One defect per text: nothing at all, the last point missing (its line is 40 characters with
    // the newline), a slab with 2 points in place of 3, a point with a number too few, one with a
    // word too many, a wrong member number, a wrong point number, and a value that is not finite.
    // The find("2 0.5") picks up the good text at the second point of member 1.
    const std::string cases[] = {
        "",
        good.substr(0, good.size() - 40),
        Output(2, 2, 2),
        "1 2\n1 0.5 -2 3\n" + good.substr(good.find("2 0.5")),
        "1 2\n1 0.5 -2 3 x\n" + good.substr(good.find("2 0.5")),
        "2 2\n" + good.substr(4),
        "1 2\n2 0.5 -2 3 -4\n" + good.substr(good.find("2 0.5")),
        "1 2\n1 0.5 -2 3 nan\n" + good.substr(good.find("2 0.5")),
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        FrameResultRecord r;
        r.pointCount[0] = 7;
        EXPECT_EQ(ReadFrameOutput(text, {2, 3, 2}, r), FrameOutputStatus::Malformed);
    }
}

TEST(FrameOutput, MoreThanFiftyPointsStopsReadingAtTheCapacity)
{
    FrameResultRecord r;
    // 51 points are both too many for the store and not the 3 asked for; the capacity decides the
    // status. The first member stays complete, the second is cut at 50, and the third is not read.
    EXPECT_EQ(ReadFrameOutput(Output(2, 51, 2), {2, 3, 2}, r), FrameOutputStatus::Overflow);
    EXPECT_EQ(r.pointCount[0], 2);
    EXPECT_EQ(r.pointCount[1], 50);
    EXPECT_EQ(r.pointCount[2], 0);
}

std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class FrameRun : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/frame_run_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A stand-in solver that writes the given text as its output and remembers the folder it ran in.
    FrameSolverRunner Writing(std::string text, bool succeed = true)
    {
        // The control file names the input on its first line and the output on its second. Both
        // the path and the input text are copied into the fixture during the call, because the
        // folder is gone once the run returns. The lambda holds this, so it must not outlive the
        // test.
        return [this, text, succeed](const std::string& control) {
            controlPath_ = control;
            std::istringstream lines(Read(control));
            std::string input, output;
            std::getline(lines, input);
            std::getline(lines, output);
            inputText_ = Read(input);
            // An empty text writes no file, which plays a solver that reports success without
            // leaving output.
            if (!text.empty())
                std::ofstream(output, std::ios::binary) << text;
            return succeed;
        };
    }

    // Turns the codes into plain ints, so that they can be compared with a list, an empty one
    // meaning no error.
    std::vector<int> Codes() const { return {errors_.Codes().begin(), errors_.Codes().end()}; }

    fs::path dir_;
    CalcErrors errors_;
    FrameResultRecord results_;
    std::string controlPath_, inputText_;
};

// The counts equal the stations FrameDesign and FrameLoads ask for, 23, 25 and 23. If a change to
// either moves a station, this must follow, or the run refuses the output as malformed.
std::string OutputForTheFrame() { return Output(23, 25, 23); }

TEST_F(FrameRun, RunsInAPrivateFolderThatIsRemovedAfterwards)
{
    RunFrameSolver(Normal, FrameDesign(), FrameLoads(), results_, errors_, {}, Writing(OutputForTheFrame()));
    EXPECT_EQ(Codes(), std::vector<int>{});
    EXPECT_EQ(results_.pointCount[1], 25);
    const fs::path folder = fs::path(controlPath_).parent_path();
    EXPECT_EQ(fs::path(controlPath_).filename(), "TrabexCtrl.dat");
    EXPECT_NE(folder.filename().string().find("ambo-frame-"), std::string::npos);
    EXPECT_EQ(inputText_, FrameInputText(FrameDesign(), FrameLoads(), Normal));
    EXPECT_FALSE(fs::exists(folder));
}

TEST_F(FrameRun, TwoRunsAtOnceDoNotShareTheirFiles)
{
    // The second run starts while the first one's solver is running, as a second calculation would.
    std::string outerInput, innerControl;
    CalcErrors innerErrors;
    FrameResultRecord innerResults;
    RunFrameSolver(Normal, FrameDesign(), FrameLoads(), results_, errors_, {}, [&](const std::string& control) {
        // The inner run uses Writing and so fills controlPath_ and inputText_; the outer run keeps
        // its own copies in locals. The outer input is read only after the inner run has finished
        // and cleaned up, so it would be missing or changed if the two shared a folder.
        RunFrameSolver(Seismic, FrameDesign(), FrameLoads(), innerResults, innerErrors, {},
                       Writing(OutputForTheFrame()));
        innerControl = controlPath_;
        std::istringstream lines(Read(control));
        std::string input, output;
        std::getline(lines, input);
        std::getline(lines, output);
        outerInput = Read(input);
        std::ofstream(output, std::ios::binary) << OutputForTheFrame();
        // The result goes back as the solver's success, so a shared folder shows up as an error
        // code in the check below.
        return fs::path(innerControl).parent_path() != fs::path(control).parent_path();
    });
    EXPECT_EQ(Codes(), std::vector<int>{});
    EXPECT_EQ(outerInput, FrameInputText(FrameDesign(), FrameLoads(), Normal));
    EXPECT_EQ(inputText_, FrameInputText(FrameDesign(), FrameLoads(), Seismic));
}

TEST_F(FrameRun, ControlFileNamesTheInputAndOutputByFullPath)
{
    std::string control;
    RunFrameSolver(Normal, FrameDesign(), FrameLoads(), results_, errors_, {}, [&](const std::string& path) {
        control = Read(path);
        // Reporting failure is enough here, as only the control file is of interest; it is read
        // during the call, before the folder is removed.
        return false;
    });
    const fs::path folder = fs::path(control.substr(0, control.find('\n'))).parent_path();
    EXPECT_TRUE(folder.is_absolute());
    EXPECT_EQ(control, (folder / "TrabexIn.dat").string() + "\n" + (folder / "TrabexOut.dat").string() + "\n");
}

TEST_F(FrameRun, SolverFailuresRaise8002AndLeaveNoForces)
{
    struct Case {
        std::string output;
        bool succeed;
    };
    // A failing solver is refused even with good output, success without output is refused, and so
    // is a slab with 20 points where 25 were asked for.
    const Case cases[] = {{OutputForTheFrame(), false}, {"", true}, {Output(23, 20, 23), true}};
    for (const Case& c : cases) {
        errors_.Clear();
        // A value left from an earlier run, to show that a failure clears the count and does not
        // just leave it alone.
        results_.pointCount[0] = 9;
        RunFrameSolver(Seismic, FrameDesign(), FrameLoads(), results_, errors_, {}, Writing(c.output, c.succeed));
        EXPECT_EQ(Codes(), std::vector<int>{kErrorFrameSolver});
        EXPECT_EQ(results_.pointCount[0], 0);
    }
}

TEST_F(FrameRun, TooManyPointsRaise1001)
{
    // Unlike a failed solver, this case keeps the points that fit: the slab ends with 50 of its
    // 60.
    RunFrameSolver(Normal, FrameDesign(), FrameLoads(), results_, errors_, {}, Writing(Output(23, 60, 23)));
    EXPECT_EQ(Codes(), std::vector<int>{kErrorCapacityExceeded});
    EXPECT_EQ(results_.pointCount[1], 50);
}

TEST_F(FrameRun, MissingSolverRaises8002)
{
    RunFrameSolver(Normal, FrameDesign(), FrameLoads(), results_, errors_, {},
                   SolverInProgramFolder((dir_ / "nowhere").string()));
    EXPECT_EQ(Codes(), std::vector<int>{kErrorFrameSolver});
}

TEST_F(FrameRun, ARelativeTemporaryFolderStillGivesTheSolverFullPaths)
{
    const char* old = std::getenv("TMPDIR");
    // Copied, because the pointer from getenv may no longer be valid after setenv. The empty copy
    // is not used when the variable was unset; old decides that.
    const std::string saved = old ? old : "";
    const fs::path cwd = fs::current_path();
    // The relative "tmp" is resolved against the working folder, so that is moved to dir_ for the
    // run.
    fs::current_path(dir_);
    fs::create_directory(dir_ / "tmp");
    setenv("TMPDIR", "tmp", 1);
    RunFrameSolver(Normal, FrameDesign(), FrameLoads(), results_, errors_, {}, Writing(OutputForTheFrame()));
    // The environment and the working folder belong to the whole process, so both are put back
    // before the checks. The working folder also has to leave dir_ before TearDown deletes it.
    if (old)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");
    fs::current_path(cwd);
    EXPECT_EQ(Codes(), std::vector<int>{});
    EXPECT_EQ(fs::path(controlPath_).parent_path().parent_path(), dir_ / "tmp");
}

TEST_F(FrameRun, UnusableTemporaryFolderRaises8001AndDoesNotStartTheSolver)
{
    const char* old = std::getenv("TMPDIR");
    const std::string saved = old ? old : "";
    // The folder does not exist, so no exchange folder can be made in it and the run stops before
    // there is an input to solve.
    setenv("TMPDIR", (dir_ / "missing").c_str(), 1);
    bool started = false;
    RunFrameSolver(Normal, FrameDesign(), FrameLoads(), results_, errors_, {}, [&](const std::string&) {
        started = true;
        return true;
    });
    if (old)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");
    EXPECT_EQ(Codes(), std::vector<int>{kErrorFrameInput});
    EXPECT_FALSE(started);
}

TEST_F(FrameRun, TheRealSolverSolvesTheFrame)
{
    RunFrameSolver(Normal, FrameDesign(), FrameLoads(), results_, errors_, {}, SolverInProgramFolder(AMBO_PROGRAM_DIR));
    EXPECT_EQ(Codes(), std::vector<int>{});
    // Stops the test if the solver gave no points, since the moments below would then only be the
    // cleared store.
    ASSERT_EQ(results_.pointCount[0], 23);
    // Member 1 starts at the foot of the left wall and the slab starts at the same node, so the
    // two moments must balance at that corner.
    EXPECT_NEAR(results_.M[0][0], -55.2225, 1e-6);
    EXPECT_NEAR(results_.M[1][0], -55.2225, 1e-6);  // slab end after the negation: the same moment
}

TEST_F(FrameRun, KeptExchangeFilesKeepTheirNamesPerCondition)
{
    CalcOptions options;
    options.keepExchangeDir = (dir_ / "keep").string();
    RunFrameSolver(Seismic, FrameDesign(), FrameLoads(), results_, errors_, options, Writing(OutputForTheFrame()));
    // Each condition has its own subfolder, so a normal and a seismic run can keep files of the
    // same name. The keep folder is not made beforehand; the run creates it.
    const fs::path kept = dir_ / "keep" / "seismic";
    EXPECT_EQ(Read(kept / "TrabexIn.dat"), FrameInputText(FrameDesign(), FrameLoads(), Seismic));
    EXPECT_EQ(Read(kept / "TrabexOut.dat"), OutputForTheFrame());
    EXPECT_TRUE(fs::exists(kept / "TrabexCtrl.dat"));
    EXPECT_FALSE(fs::exists(dir_ / "keep" / "normal"));
}

}  // namespace
}  // namespace ambo
