// SPDX-License-Identifier: MIT
// The figure series of both wall types: file names and order, what each figure shows for its inputs.
#include "core/dxf/dxf_reader.h"
#include "core/figures/report_figures.h"
#include "core/json/design_json.h"
#include "core/json/results_json.h"
#include "core/report/report_figures.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace ambo {
namespace {

namespace fs = std::filesystem;

// The folder is emptied first, so a file left by an earlier run cannot satisfy a check that a
// figure exists.
fs::path FreshFolder(const std::string& name)
{
    const auto dir = fs::temp_directory_path() / ("ambo_figures_" + std::to_string(::getpid())) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

DesignData LDesign()
{
    DesignData d;
    auto& s = d.lShape;
    s.wallHeight = 3.0;
    s.baseThickness = 0.5;
    s.totalHeight = 3.5;
    s.wallThickness = 0.4;
    s.heelLength = 1.5;
    s.toeLength = 0.6;
    s.baseWidth = 2.5;
    // Equal in both conditions, which EqualFrontLevelsShowOneMarkAndOneRow relies on. The back
    // levels differ on purpose of having two marks.
    s.frontWaterNormal = s.frontWaterSeismic = 1.0;
    s.frontWaterFromTopNormal = s.frontWaterFromTopSeismic = 2.5;
    s.backWaterNormal = 1.5;
    s.backWaterFromTopNormal = 2.0;
    s.backWaterSeismic = 0.4;  // not above the base slab
    s.backWaterFromTopSeismic = 3.1;
    d.spec.surchargeNormal = 10;
    // No surcharge in the seismic condition, so one design shows figures both with and without its
    // arrows.
    d.spec.surchargeSeismic = 0;
    return d;
}

// Fills every stability case with one reaction, 60 and 40 at its ends, then makes one case
// triangular. The first value is the resultant's distance d and the third its eccentricity B/2 -
// d, here 1.25 - 1.2 = 0.05. The fifth is 3d, so 3.6 exceeds the base width 2.5 and the whole base
// is loaded.
CalcResults LResults()
{
    CalcResults r;
    for (auto& byCond : r.stability) {
        for (auto& st : byCond)
            st = {1.2, 0, 0.05, 0, 3.6, 60.0, 40.0};
    }
    r.stability[Seismic][Without] = {0.6, 0, 0.65, 0, 1.8, 90.0, 0.0};  // triangular, loaded width 1.8 < B
    r.earthPressure[With].Ph = 29.85;
    r.earthPressure[With].Pv = 17.24;
    return r;
}

// Uses EXPECT because a fatal assertion can only return from a void function. After a failed read
// the caller still gets a drawing and goes on.
DxfDrawing Read(const fs::path& path)
{
    const DxfReadResult r = ReadDxfFile(path.string());
    EXPECT_TRUE(r.ok) << path << ": " << r.message;
    return r.drawing;
}

// Collects the texts and the dimension texts in file order. Several tests compare the whole list,
// so the order counts there.
std::vector<std::string> Texts(const DxfDrawing& d)
{
    std::vector<std::string> texts;
    for (const auto& e : d.entities) {
        if (e.kind == DxfRecord::Kind::Text || e.kind == DxfRecord::Kind::Dimension)
            texts.push_back(e.text);
    }
    return texts;
}

int Count(const DxfDrawing& d, DxfRecord::Kind kind)
{
    return static_cast<int>(
        std::count_if(d.entities.begin(), d.entities.end(), [&](const DxfRecord& e) { return e.kind == kind; }));
}

// Only a positive number is appended. Zero, a negative number and a left-out number all give the
// bare name.
TEST(FigureFileName, NumbersFromOneAreAppended)
{
    EXPECT_EQ(FigureFileName("Load_Case", 0), "Load_Case.dxf");
    EXPECT_EQ(FigureFileName("Kutai_L"), "Kutai_L.dxf");
    EXPECT_EQ(FigureFileName("Antei_Dosya_Lw", 2), "Antei_Dosya_Lw2.dxf");
    EXPECT_EQ(FigureFileName("Antei_Doatu", -1), "Antei_Doatu.dxf");
}

// The written list is compared as a whole, so both names and order are fixed. The toe figures come
// last, which is why the list without a toe is simply the common part.
TEST(ReportFigures, LSeriesInItsOrderWithAndWithoutToe)
{
    const std::vector<std::string> common = {
        "Kutai_L.dxf",         "Haimen_Dosya.dxf",    "Load_Case.dxf",         "Antei_Kutai.dxf",
        "Antei_Dosya.dxf",     "Antei_Dosya_Lw1.dxf", "Antei_Dosya_Lw2.dxf",   "Antei_Doatu1.dxf",
        "Antei_Doatu2.dxf",    "Antei_Doatu3.dxf",    "Antei_Doatu4.dxf",      "Antei_Jiban1.dxf",
        "Antei_Jiban2.dxf",    "Antei_Jiban3.dxf",    "Antei_Jiban4.dxf",      "Tatekabe_Wei.dxf",
        "Tatekabe_Doatu1.dxf", "Tatekabe_Doatu2.dxf", "Tatekabe_Doatu3.dxf",   "Tatekabe_Doatu4.dxf",
        "Kakatom_Wei.dxf",     "Kakatom_Dosya.dxf",   "Kakatom_Dosya_Lw1.dxf", "Kakatom_Dosya_Lw2.dxf",
        "Kakatom_Doatu1.dxf",  "Kakatom_Doatu2.dxf",  "Kakatom_Doatu3.dxf",    "Kakatom_Doatu4.dxf",
        "Kakatos_Wei.dxf",     "Kakatos_Dosya.dxf",   "Kakatos_Dosya_Lw1.dxf", "Kakatos_Dosya_Lw2.dxf"};
    std::vector<std::string> withToe = common;
    for (const char* name : {"Tumasakim_Wei.dxf", "Tumasakim_Suiju0.dxf", "Tumasakim_Suiju1.dxf", "Tumasakis_Wei.dxf",
                             "Tumasakis_Suiju0.dxf", "Tumasakis_Suiju1.dxf"})
        withToe.push_back(name);

    const auto dir = FreshFolder("l_series");
    auto result = WriteLFigures(dir.string(), LDesign(), LResults());
    ASSERT_TRUE(result.ok()) << result.Message();
    EXPECT_EQ(result.written, withToe);
    for (const auto& name : withToe)
        EXPECT_TRUE(fs::exists(dir / name)) << name;

    DesignData noToe = LDesign();
    noToe.lShape.toeLength = 0;
    // The base without its toe: 0.4 + 1.5 = 1.9.
    noToe.lShape.baseWidth = 1.9;
    const auto dir2 = FreshFolder("l_series_no_toe");
    // The folder is given with a trailing slash here and without one above; both forms must work.
    result = WriteLFigures(dir2.string() + "/", noToe, LResults());
    ASSERT_TRUE(result.ok()) << result.Message();
    EXPECT_EQ(result.written, common);
    EXPECT_FALSE(fs::exists(dir2 / "Tumasakim_Wei.dxf"));
}

// The front level is 1.0 in both conditions, so one combined mark replaces the two separate ones.
// The back levels 1.5 and 0.4 differ and keep a mark each.
TEST(ReportFigures, EqualFrontLevelsShowOneMarkAndOneRow)
{
    const auto dir = FreshFolder("front_equal");
    ASSERT_TRUE(WriteLFigures(dir.string(), LDesign(), LResults()).ok());
    const auto texts = Texts(Read(dir / "Kutai_L.dxf"));
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "常時･地震時前面水位"), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "地震時前面水位"), 0);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "常時前面水位"), 0);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "1.000"), 1);  // the front level row, once
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "常時背面水位"), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "地震時背面水位"), 1);
    for (const char* dim : {"3.500", "2.500", "0.600", "0.400", "1.500"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), dim), texts.end()) << dim;
}

// The slab is 0.5 thick. The back water at 1.5 in the normal condition leaves a region to label,
// while 0.4 in the seismic condition lies below the slab's top and leaves the second stability
// figure without any text.
TEST(ReportFigures, RegionLabelOnlyWhenTheWaterIsAboveTheSlab)
{
    const auto dir = FreshFolder("regions");
    ASSERT_TRUE(WriteLFigures(dir.string(), LDesign(), LResults()).ok());
    EXPECT_EQ(Texts(Read(dir / "Antei_Dosya_Lw1.dxf")), std::vector<std::string>{"1"});
    EXPECT_TRUE(Texts(Read(dir / "Antei_Dosya_Lw2.dxf")).empty());
    EXPECT_EQ(Texts(Read(dir / "Kakatos_Dosya_Lw2.dxf")), std::vector<std::string>{"1"});
    EXPECT_EQ(Texts(Read(dir / "Antei_Kutai.dxf")), (std::vector<std::string>{"1", "2"}));
    // The label is drawn at the scaled text height and centred on its region, the wall (0.4 × 3.0).
    const DxfDrawing wall = Read(dir / "Tatekabe_Wei.dxf");
    // The text height grows with the total height 3.5 and comes to 0.21. The wall's centre is at x
    // = 0.4 / 2 = 0.2 and y = 0.5 + 3.0 / 2 = 2.0. Half a text height back both ways puts the
    // text's start at (0.095, 1.895).
    const double h = 0.12 * 0.5 * 3.5;
    for (const auto& e : wall.entities) {
        if (e.kind == DxfRecord::Kind::Text) {
            EXPECT_NEAR(e.points[0].x, 0.2 - h / 2, 1e-9);
            EXPECT_NEAR(e.points[0].y, 2.0 - h / 2, 1e-9);
            EXPECT_NEAR(e.height, h, 1e-9);
        }
    }
}

// Arrows are counted by their filled heads. The surcharge has 11, and the earth pressure figure
// adds the two resultants to make 13. With a seismic surcharge of 0 only those two remain.
TEST(ReportFigures, SurchargeArrowsOnlyWithASurcharge)
{
    const auto dir = FreshFolder("surcharge");
    ASSERT_TRUE(WriteLFigures(dir.string(), LDesign(), LResults()).ok());
    EXPECT_EQ(Count(Read(dir / "Load_Case.dxf"), DxfRecord::Kind::Solid), 11);
    const DxfDrawing normal = Read(dir / "Antei_Doatu1.dxf");
    EXPECT_EQ(Count(normal, DxfRecord::Kind::Solid), 13);
    // The resultants Ph and Pv from LResults, with two decimals and their unit.
    EXPECT_EQ(Texts(normal), (std::vector<std::string>{"29.85 kN", "17.24 kN"}));
    const DxfDrawing seismic = Read(dir / "Antei_Doatu2.dxf");
    EXPECT_EQ(Count(seismic, DxfRecord::Kind::Solid), 2);  // the resultant arrows alone
}

// Finds the leftmost arrow tip above y = 3.0, taking a solid's first point as the tip. The height
// limit leaves out arrows lower on the wall, whose top is at 3.5. Without a matching solid the
// result stays 1e9 and the caller's comparison fails.
double FirstArrowTipX(const DxfDrawing& d)
{
    double x = 1e9;
    for (const auto& e : d.entities) {
        if (e.kind == DxfRecord::Kind::Solid && e.points[0].y > 3.0)
            x = std::min(x, e.points[0].x);
    }
    return x;
}

// The two load starts are set differently, so a figure using the wrong one shows. The wall's front
// face is x = 0 and the heel ends at 0.4 + 1.5 = 1.9. The first two figures follow the stability
// setting, the last two the member setting.
TEST(ReportFigures, MemberFiguresLoadTheSurchargeFromTheMemberStart)
{
    DesignData d = LDesign();
    d.condition.lStabilityLoadStart = kLoadFromHeelEnd;
    d.condition.lMemberLoadStart = kLoadFromWallFront;
    const auto dir = FreshFolder("load_start");
    ASSERT_TRUE(WriteLFigures(dir.string(), d, LResults()).ok());
    EXPECT_NEAR(FirstArrowTipX(Read(dir / "Load_Case.dxf")), 1.9, 1e-9);
    EXPECT_NEAR(FirstArrowTipX(Read(dir / "Antei_Doatu1.dxf")), 1.9, 1e-9);
    EXPECT_NEAR(FirstArrowTipX(Read(dir / "Tatekabe_Doatu1.dxf")), 0.0, 1e-9);
    EXPECT_NEAR(FirstArrowTipX(Read(dir / "Kakatom_Doatu1.dxf")), 0.0, 1e-9);
}

TEST(ReportFigures, TriangularReactionStopsAtTheLoadedWidth)
{
    const auto dir = FreshFolder("reaction");
    ASSERT_TRUE(WriteLFigures(dir.string(), LDesign(), LResults()).ok());
    const DxfDrawing d = Read(dir / "Antei_Jiban4.dxf");
    // The reaction begins at the toe's end, x = -0.6, and its loaded width is 1.8, so it stops at
    // x = 1.2, short of the heel's end at 1.9.
    const double xr = 1.8 - 0.6;
    int arrows = 0;
    for (const auto& e : d.entities) {
        if (e.kind == DxfRecord::Kind::Solid) {
            ++arrows;
            EXPECT_LE(e.points[0].x, xr + 1e-9);
        }
    }
    EXPECT_EQ(arrows, 10);  // the eleventh, at the end of the triangle, has no length
    // The end pressures named, with their unit; the eccentricity as a length from the base centre.
    const auto texts = Texts(d);
    // These come from the case LResults makes triangular, seismic without surcharge, which this
    // figure draws.
    for (const char* t : {"q1 = 90.00 kN/m2", "q2 = 0.00 kN/m2", "0.600", "e = 0.650"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << t;
}

// A negative eccentricity must appear as a plain length, 0.026, with its side left to the drawing.
// Half the base width is written as 1.250.
TEST(ReportFigures, GroundReactionPrintsNoNegativeLength)
{
    // The resultant on the heel side of the centre: e = B/2 - d = 1.25 - 1.276 = -0.026.
    CalcResults r = LResults();
    // Only the case drawn by Antei_Jiban1 is replaced; the others keep the values of LResults.
    r.stability[Normal][With] = {1.276, 0, -0.026, 0, 2.5, 50.59, 57.23};
    const auto dir = FreshFolder("reaction_heel_side");
    ASSERT_TRUE(WriteLFigures(dir.string(), LDesign(), r).ok());
    const auto texts = Texts(Read(dir / "Antei_Jiban1.dxf"));
    for (const char* t : {"1.276", "e = 0.026", "1.250", "q1 = 50.59 kN/m2", "q2 = 57.23 kN/m2"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << t;
    // Looks through all texts of the figure, so a minus sign in any other value fails the test
    // too.
    for (const auto& t : texts)
        EXPECT_EQ(t.find('-'), std::string::npos) << t;
}

// Gives an empty string when the file cannot be opened. LoadU passes that on to the JSON reader,
// whose failure is then reported.
std::string Slurp(const fs::path& path)
{
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// A U-type reference design with its stored results.
void LoadU(const std::string& name, DesignData& d, CalcResults& r)
{
    const fs::path ref = fs::path(AMBO_TEST_DATA_DIR) / "reference/utype";
    std::string error;
    // A fatal assertion leaves only this function, not the test that called it. Callers therefore
    // wrap the call in ASSERT_NO_FATAL_FAILURE so as not to go on with a half-loaded design.
    ASSERT_TRUE(DesignFromJson(Slurp(ref / (name + ".design.json")), d, error)) << error;
    ASSERT_TRUE(ResultsFromJson(Slurp(ref / (name + ".results.json")), r, error)) << error;
}

TEST(ReportFigures, USeriesWithTheFrameAxesAndSectionForceValues)
{
    DesignData d;
    CalcResults r;
    ASSERT_NO_FATAL_FAILURE(LoadU("u02_midwater_inner_cover_SI", d, r));
    // The span and height of the frame are set here so that their dimension texts, 3.000 and
    // 2.750, are known.
    d.uShape.frameSpan = 3.0;
    d.uShape.frameHeight = 2.75;
    const auto dir = FreshFolder("u_series");
    const auto result = WriteUFigures(dir.string(), d, r);
    ASSERT_TRUE(result.ok()) << result.Message();
    EXPECT_EQ(result.written, (std::vector<std::string>{"Kutai_U.dxf", "Danmen_M.dxf", "Danmen_S.dxf", "Danmen_N.dxf",
                                                        "Danmen_MJ.dxf", "Danmen_SJ.dxf", "Danmen_NJ.dxf"}));
    const DxfDrawing body = Read(dir / "Kutai_U.dxf");
    // Each comparison adds 1 or 0, counting the lines with the line type CENTER: one axis for each
    // of the two walls and one for the slab.
    int centreLines = 0;
    for (const auto& e : body.entities)
        centreLines += e.kind == DxfRecord::Kind::Line && e.lineType == "CENTER";
    EXPECT_EQ(centreLines, 3);
    const auto texts = Texts(body);
    for (const char* t : {"常時外水位", "地震時外水位", "常時内水位", "地震時内水位", "3.000", "2.750", "0.500"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << t;

    const auto moments = Texts(Read(dir / "Danmen_M.dxf"));
    EXPECT_EQ(std::count(moments.begin(), moments.end(), "-55.22 kN･m"), 2);  // the feet of both walls
    EXPECT_EQ(std::count(moments.begin(), moments.end(), "0.00 kN･m"), 2);    // the tops
    // Two feet, two tops and one value for the slab make five, so an additional label anywhere
    // fails.
    EXPECT_EQ(moments.size(), 5u);                                            // and the slab's extreme
    const auto shears = Texts(Read(dir / "Danmen_S.dxf"));
    for (const auto& t : shears)
        EXPECT_TRUE(t.ends_with(" kN")) << t;
}

// Each haunch replaces one inner corner by two points, taking the outline from 8 points to 10.
// Without it the inner corners would be at (0.4, 0.5) and (3.0, 0.5), the second from 3.4 - 0.4.
TEST(ReportFigures, TheUBodyDrawsItsHaunches)
{
    DesignData d;
    d.general.wallType = static_cast<std::int32_t>(WallType::U);
    auto& s = d.uShape;
    s.totalHeight = 3.0;
    s.baseThickness = 0.5;
    s.baseWidth = 3.4;
    s.wallThickness = 0.4;
    s.haunch = 0.15;
    const auto outline = UOutline(s);
    // Must be fatal, because the checks below index the outline up to point 6.
    ASSERT_EQ(outline.size(), 10u);
    // The inner corners cut by 0.15 both ways: (0.4, 0.65)-(0.55, 0.5) and (2.85, 0.5)-(3.0, 0.65).
    EXPECT_NEAR(outline[3].x, 0.4, 1e-12);
    EXPECT_NEAR(outline[3].y, 0.65, 1e-12);
    EXPECT_NEAR(outline[4].x, 0.55, 1e-12);
    EXPECT_NEAR(outline[5].x, 2.85, 1e-12);
    EXPECT_NEAR(outline[6].y, 0.65, 1e-12);
    s.haunch = 0;
    EXPECT_EQ(UOutline(s).size(), 8u);
}

// Builds a frame result by hand whose slab moment peaks at midspan, away from both ends, and
// checks the peak's label and its position.
TEST(ReportFigures, SlabExtremeBetweenItsEndsIsWrittenAtItsStation)
{
    DesignData d;
    d.general.wallType = static_cast<std::int32_t>(WallType::U);
    d.uShape.totalHeight = 3.0;
    d.uShape.baseThickness = 0.5;
    d.uShape.baseWidth = 3.4;
    d.uShape.wallThickness = 0.4;
    CalcResults r;
    FrameResultRecord& fr = r.frameResults[Normal];
    // Members 0 and 2 are the walls and member 1 is the slab. Only as many points as the count
    // says are drawn, and the values not set here stay zero.
    fr.pointCount[0] = fr.pointCount[2] = 2;
    // The walls reach from the slab's axis to the top: 3.0 - 0.5 / 2 = 2.75.
    fr.x[0][1] = fr.x[2][1] = 2.75;
    fr.M[0][0] = fr.M[2][0] = -10.0;
    fr.pointCount[1] = 3;
    // The slab's axis spans 3.4 - 0.4 = 3.0 between the wall axes. The peak 20.004 must be written
    // as 20.00, which also checks the rounding.
    const double x[] = {0, 1.5, 3.0}, m[] = {-10.0, 20.004, -10.0};
    for (int i = 0; i < 3; ++i) {
        fr.x[1][i] = x[i];
        fr.M[1][i] = m[i];
    }
    const auto dir = FreshFolder("slab_extreme");
    ASSERT_TRUE(WriteUFigures(dir.string(), d, r).ok());
    const DxfDrawing diagram = Read(dir / "Danmen_M.dxf");
    bool found = false;
    for (const auto& e : diagram.entities) {
        // The label has ten characters, each as wide as the text height 0.15, so half its width is
        // 0.75. The left wall's axis is at 0.2 and the peak 1.5 further on, which puts the text's
        // start at x = 0.95.
        if (e.kind == DxfRecord::Kind::Text && e.text == "20.00 kN･m") {
            found = true;
            // Centred a quarter text height (0.12 × 1.25) over the diagram point: the slab axis 0.25 up by the
            // largest ordinate, the slab thickness.
            EXPECT_NEAR(e.points[0].x, 0.2 + 1.5 - 10 * 0.15 / 2, 1e-9);
            // The slab's axis is at 0.25, the largest ordinate is drawn 0.5 long and the gap is
            // 0.0375, giving y = 0.7875.
            EXPECT_NEAR(e.points[0].y, 0.25 + 0.5 + 0.15 / 4, 1e-9);
        }
    }
    EXPECT_TRUE(found);
    const auto texts = Texts(diagram);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "-10.00 kN･m"), 2);
}

// The centre moment is smaller in size than the values beside the ends, yet it is the one to be
// labelled. Picking the largest absolute value between the ends would give -6.135 instead.
TEST(ReportFigures, TheSlabsCentreMomentIsLabelledWhereItsDiagramPeaks)
{
    // The slab of u13 in the normal condition: -7.100 at its ends, -6.135 next to them, -2.101 at its centre.
    DesignData d;
    CalcResults r;
    ASSERT_NO_FATAL_FAILURE(LoadU("u13_conv_top_water_inertia", d, r));
    const auto dir = FreshFolder("slab_centre");
    ASSERT_TRUE(WriteUFigures(dir.string(), d, r).ok());
    const auto moments = Texts(Read(dir / "Danmen_M.dxf"));
    EXPECT_NE(std::find(moments.begin(), moments.end(), "-2.101 tf･m"), moments.end());
    EXPECT_EQ(std::find(moments.begin(), moments.end(), "-6.135 tf･m"), moments.end());
}

// The writer does not create the missing folder, so each of the 38 figures fails: 32 common ones
// and 6 for the toe. Finding both the first and the last name in the message shows that the series
// did not stop at the first failure.
TEST(ReportFigures, AFailedFigureIsReportedAndTheSeriesGoesOn)
{
    const auto result =
        WriteLFigures((fs::temp_directory_path() / "ambo_no_such_folder" / "x").string(), LDesign(), LResults());
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.written.empty());
    EXPECT_EQ(result.failures.size(), 38u);
    EXPECT_NE(result.Message().find("Kutai_L.dxf"), std::string::npos);
    EXPECT_NE(result.Message().find("Tumasakis_Suiju1.dxf"), std::string::npos);
}

// An empty string means success. The design leaves its wall type at the default, for which the L
// series is written and no U figure.
TEST(ReportFigures, TheReportWritesTheSeriesOfItsWallTypeAndNamesWhatFailed)
{
    const auto dir = FreshFolder("report_hook");
    EXPECT_EQ(WriteReportFigures(dir.string(), LDesign(), LResults()), "");
    EXPECT_TRUE(fs::exists(dir / "Kutai_L.dxf"));
    EXPECT_FALSE(fs::exists(dir / "Kutai_U.dxf"));
    const std::string message = WriteReportFigures((dir / "missing").string(), LDesign(), LResults());
    // Searching backwards from position 0 tests for a prefix: the heading must come first, then
    // the first failed figure on a new line.
    EXPECT_EQ(message.rfind("次の図を出力できませんでした。\nKutai_L.dxf: ", 0), 0u) << message;
}

}  // namespace
}  // namespace ambo
