// SPDX-License-Identifier: MIT
// The solver against closed-form beams and frames, and against the member forces of the reference designs.
#include "solver/frame_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace trabex {
namespace {

// Member forces of statically determinate frames do not depend on the stiffness; only round-off remains.
constexpr double kTol = 1e-9;

FrameModel SimpleBeam(double L, std::vector<double> stations)
{
    FrameModel model;
    model.nodes = {{Support::Pin, 0, 0}, {Support::Roller, L, 0}};
    Member m{0, 1, 2.5e7, 0.5, 0.0104, std::move(stations)};
    model.members = {m};
    return model;
}

std::vector<StationResult> Solve(const FrameModel& model, int member = 0)
{
    std::vector<MemberResult> results;
    std::string error;
    EXPECT_TRUE(AnalyseFrame(model, results, error)) << error;
    return results.at(member).points;
}

TEST(FrameAnalysis, SimpleBeamUniformLoadGivesParabolicMoment)
{
    const double L = 6, w = 10;
    FrameModel model = SimpleBeam(L, {0, 1.5, 3, 4.5, 6});
    model.loads = {{LoadType::Transverse, 0, w, w, 0, L}};
    for (const StationResult& r : Solve(model)) {
        SCOPED_TRACE(r.x);
        EXPECT_NEAR(r.M, w * r.x * (L - r.x) / 2, kTol);  // sagging positive: w·x·(L − x)/2
        EXPECT_NEAR(r.S, w * (L / 2 - r.x), kTol);
        EXPECT_NEAR(r.N, 0, kTol);
    }
}

TEST(FrameAnalysis, SimpleBeamTriangularLoad)
{
    const double L = 5, w = 12;
    FrameModel model = SimpleBeam(L, {0, 1, L / std::sqrt(3.0), 3, 5});
    model.loads = {{LoadType::Transverse, 0, 0, w, 0, L}};
    const auto points = Solve(model);
    for (const StationResult& r : points) {
        SCOPED_TRACE(r.x);
        EXPECT_NEAR(r.M, w * L * r.x / 6 * (1 - r.x * r.x / (L * L)), kTol);
        EXPECT_NEAR(r.S, w * L / 6 - w * r.x * r.x / (2 * L), kTol);
    }
    // The largest moment w·L²/(9·√3) sits at L/√3, where the shear vanishes.
    EXPECT_NEAR(points[2].M, w * L * L / (9 * std::sqrt(3.0)), kTol);
    EXPECT_NEAR(points[2].S, 0, kTol);
}

TEST(FrameAnalysis, PartialTrapezoidReachingPastTheEndIsClipped)
{
    // 4 at x = 2 rising to 8 at x = 6 on a beam of 5: the part beyond the end is cut off at intensity 7.
    const double L = 5, a = 2, p1 = 4, p2 = 7, c = 3;
    FrameModel model = SimpleBeam(L, {0, 1, 2, 3.5, 5});
    model.loads = {{LoadType::Transverse, 0, 4, 8, 2, 4}};
    const double W = (p1 + p2) * c / 2;
    const double xc = a + c * (p1 + 2 * p2) / (3 * (p1 + p2));
    const double RA = W * (L - xc) / L;
    const auto M = [&](double x) {
        if (x <= a)
            return RA * x;
        const double u = x - a;
        return RA * x - (p1 * u * u / 2 + (p2 - p1) * u * u * u / (6 * c));
    };
    for (const StationResult& r : Solve(model)) {
        SCOPED_TRACE(r.x);
        EXPECT_NEAR(r.M, M(r.x), kTol);
    }
    EXPECT_NEAR(Solve(model).back().S, RA - W, kTol);
}

TEST(FrameAnalysis, PointLoadShearIsTakenJustBeforeTheLoad)
{
    const double L = 4, P = 10, a = 1;
    FrameModel model = SimpleBeam(L, {0, 1, 1.00001, 4});
    model.loads = {{LoadType::Point, 0, P, 0, a, 0}};
    const auto points = Solve(model);
    const double RA = P * (L - a) / L;
    EXPECT_NEAR(points[1].M, RA * a, kTol);
    EXPECT_NEAR(points[1].S, RA, kTol);
    EXPECT_NEAR(points[2].S, RA - P, kTol);
    EXPECT_NEAR(points[3].M, 0, kTol);
}

TEST(FrameAnalysis, AxialLoadTowardsTheStartNodeCompressesAColumn)
{
    // Pushed towards its pinned start, the beam is compressed from there to the free-running roller end.
    FrameModel model = SimpleBeam(3, {0, 1, 3});
    model.loads = {{LoadType::Axial, 0, 2, 2, 0, 3}};
    const auto points = Solve(model);
    EXPECT_NEAR(points[0].N, -6, kTol);
    EXPECT_NEAR(points[1].N, -4, kTol);
    EXPECT_NEAR(points[2].N, 0, kTol);
    EXPECT_NEAR(points[1].M, 0, kTol);
}

// The frame of the U-type wall: left wall node 2 → 1, slab 2 → 3, right wall 3 → 4, pin at 2, roller at 3.
FrameModel UFrame(double L, double H)
{
    FrameModel model;
    model.nodes = {{Support::Free, 0, H}, {Support::Pin, 0, 0}, {Support::Roller, L, 0}, {Support::Free, L, H}};
    const std::vector<double> wall = {0, H / 4, H / 2, H};
    model.members = {{1, 0, 2.5e7, 0.4, 0.00533, wall},
                     {1, 2, 2.5e7, 0.5, 0.0104, {0, L / 3, L / 2, L}},
                     {2, 3, 2.5e7, 0.4, 0.00533, wall}};
    return model;
}

TEST(FrameAnalysis, SymmetricUFrameBalancesItsLoadsAndCarriesTheWallMomentIntoTheSlab)
{
    const double L = 3, H = 2.75, p = 26.45, g = 9.8, q = 20;
    FrameModel model = UFrame(L, H);
    model.loads = {{LoadType::Axial, 0, g, g, 0, H},
                   {LoadType::Axial, 2, g, g, 0, H},
                   {LoadType::Transverse, 1, q, q, 0, L},
                   {LoadType::Transverse, 0, p, 0, 0, H},
                   {LoadType::Transverse, 2, -p, 0, 0, H}};
    std::vector<MemberResult> results;
    std::string error;
    ASSERT_TRUE(AnalyseFrame(model, results, error)) << error;
    const auto& left = results[0].points;
    const auto& slab = results[1].points;
    const auto& right = results[2].points;

    // Earth pressure pushes the walls inwards: tension on the outer face at the base, p·H²/6.
    EXPECT_NEAR(left[0].M, -p * H * H / 6, kTol);
    EXPECT_NEAR(left[0].S, p * H / 2, kTol);
    EXPECT_NEAR(left[0].N, -g * H, kTol);
    // The wall-base moment turns into the slab-end moment with the outer faces in tension on both.
    EXPECT_NEAR(slab[0].M, -left[0].M, kTol);
    EXPECT_NEAR(slab.back().M, right[0].M, kTol);
    EXPECT_NEAR(right[0].M, p * H * H / 6, kTol);
    // The slab is the strut between the walls.
    EXPECT_NEAR(slab[0].N, -p * H / 2, kTol);

    // Support reactions from the member ends; they balance the loads.
    const double r2x = -left[0].S - slab[0].N;
    const double r2y = -left[0].N + slab[0].S;
    const double r3x = slab.back().N - right[0].S;
    const double r3y = -slab.back().S - right[0].N;
    EXPECT_NEAR(r2x, 0, kTol);
    EXPECT_NEAR(r3x, 0, kTol);
    EXPECT_NEAR(r2y + r3y, 2 * g * H + q * L, kTol);
    EXPECT_NEAR(r2y, r3y, kTol);
    EXPECT_NEAR(slab[2].M, -left[0].M + q * L * L / 8, kTol);
}

TEST(FrameAnalysis, SidewaysLoadIsTakenByThePin)
{
    const double L = 3, H = 2, w = 1.5;
    FrameModel model = UFrame(L, H);
    model.loads = {{LoadType::Transverse, 0, w, w, 0, H}, {LoadType::Transverse, 2, w, w, 0, H}};
    std::vector<MemberResult> results;
    std::string error;
    ASSERT_TRUE(AnalyseFrame(model, results, error)) << error;
    const auto& left = results[0].points;
    const auto& slab = results[1].points;
    const auto& right = results[2].points;
    EXPECT_NEAR(-left[0].S - slab[0].N, -2 * w * H, kTol);
    EXPECT_NEAR(slab.back().N - right[0].S, 0, kTol);
    // Both walls bend the same way; the slab takes the sum of their base moments through its reactions.
    EXPECT_NEAR(left[0].M, -w * H * H / 2, kTol);
    EXPECT_NEAR(right[0].M, -w * H * H / 2, kTol);
    EXPECT_NEAR(slab[0].M - slab.back().M, w * H * H, kTol);
}

TEST(FrameAnalysis, FrameWithoutEnoughSupportsIsRefused)
{
    FrameModel model = UFrame(3, 2);
    model.nodes[2].support = Support::Free;
    std::vector<MemberResult> results;
    std::string error;
    EXPECT_FALSE(AnalyseFrame(model, results, error));
    EXPECT_NE(error.find("supports"), std::string::npos);
}

TEST(FrameAnalysis, OutputLinesCarrySixDecimalsAndNoNegativeZero)
{
    std::vector<MemberResult> results(2);
    results[0].points = {{0, -26.95, 52.005, -55.2225}, {2.75, -1e-12, 3e-13, -4e-7}};
    EXPECT_EQ(FormatFrameOutput(results), "1 2\n"
                                          "1 0.000000 -26.950000 52.005000 -55.222500\n"
                                          "2 2.750000 0.000000 0.000000 0.000000\n"
                                          "2 0\n");
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// "member count" headers and "point x N S M" lines.
std::vector<std::vector<double>> Rows(const std::string& text)
{
    std::vector<std::vector<double>> rows;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::vector<double> row;
        double v = 0;
        while (fields >> v)
            row.push_back(v);
        rows.push_back(row);
    }
    return rows;
}

TEST(FrameAnalysis, AgreesWithTheReferenceOutputsWithin2e6)
{
    const std::filesystem::path dir = std::filesystem::path(AMBO_TEST_DATA_DIR) / "reference" / "utype";
    int compared = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        const auto at = name.find(".TrabexIn_");
        if (at == std::string::npos)
            continue;
        SCOPED_TRACE(name);
        std::string outName = name;
        outName.replace(at, 10, ".TrabexOut_");
        FrameModel model;
        std::vector<MemberResult> results;
        std::string error;
        ASSERT_TRUE(ParseFrameInput(ReadFile(entry.path()), model, error)) << error;
        ASSERT_TRUE(AnalyseFrame(model, results, error)) << error;
        const auto ours = Rows(FormatFrameOutput(results));
        const auto theirs = Rows(ReadFile(dir / outName));
        ASSERT_EQ(ours.size(), theirs.size());
        for (std::size_t i = 0; i < ours.size(); ++i) {
            ASSERT_EQ(ours[i].size(), theirs[i].size()) << "line " << i + 1;
            for (std::size_t j = 0; j < ours[i].size(); ++j)
                EXPECT_NEAR(ours[i][j], theirs[i][j], 2e-6) << "line " << i + 1 << " field " << j + 1;
        }
        ++compared;
    }
    EXPECT_GE(compared, 8);
}

}  // namespace
}  // namespace trabex
