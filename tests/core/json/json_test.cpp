// SPDX-License-Identifier: MIT
// The JSON design file and the JSON result store: reference files read and write back unchanged, defaults
// for absent fields, refusals that name the key, and reals that survive to the last bit.
#include "core/json/design_json.h"
#include "core/json/results_json.h"

#include "core/design/design_defaults.h"
#include "core/store/record_fields.h"
#include "reference_design.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <vector>

namespace ambo {
namespace {

namespace fs = std::filesystem;

// Collects the files of both wall types. The order of a directory listing is unspecified, so
// callers must not rely on it.
std::vector<fs::path> ReferenceFiles(const std::string& suffix)
{
    std::vector<fs::path> files;
    for (const char* type : {"ltype", "utype"})
        for (const auto& e : fs::directory_iterator(fs::path(AMBO_TEST_DATA_DIR) / "reference" / type))
            if (e.path().string().ends_with(suffix))
                files.push_back(e.path());
    return files;
}

// Turns a record's numbers into bit patterns, so 0.0 and -0.0 count as different, which a
// comparison of doubles would miss. The record is taken by value because the visitor receives its
// fields as modifiable references. Integers pass through 32 unsigned bits: -1 becomes 4294967295.
template <class R> std::vector<std::uint64_t> Bits(R record)
{
    std::vector<std::uint64_t> bits;
    ForEachNumber(record, [&](auto& v) {
        if constexpr (std::is_same_v<std::remove_reference_t<decltype(v)>, double>)
            bits.push_back(std::bit_cast<std::uint64_t>(v));
        else
            bits.push_back(static_cast<std::uint32_t>(v));
    });
    return bits;
}

TEST(DesignJson, ReferenceDesignsReadAndWriteBackUnchanged)
{
    const auto files = ReferenceFiles(".design.json");
    // The fixed count catches missing reference files, which would otherwise only make the loop
    // shorter. Adding a reference design means raising it here and in the results test.
    ASSERT_EQ(files.size(), 9u);
    for (const auto& f : files) {
        const std::string text = testing::ReadFileBytes(f);
        DesignData d;
        std::string error;
        ASSERT_TRUE(DesignFromJson(text, d, error)) << f << ": " << error;
        // Parsed values are compared rather than text, so layout and the order of keys do not
        // matter.
        EXPECT_EQ(nlohmann::json::parse(DesignToJson(d)), nlohmann::json::parse(text)) << f;
    }
}

// Gives only a few inputs and checks three things: defaults in the chosen unit system, sizes
// derived from the inputs, and a derived field that is given explicitly. The key "_comment" must
// not be refused.
TEST(DesignJson, AbsentFieldsTakeTheDefaultsOfTheUnitSystemAndDerivedValues)
{
    const char* text = R"({
        "_comment": "conventional units, only the inputs",
        "condition": {"unitSystem": 1},
        "lShape": {"wallHeight": 3, "baseThickness": 0.5, "wallThickness": 0.4, "heelLength": 1.5,
                   "toeLength": 0.6, "backWaterNormal": 1.5, "frontWaterSeismic": 0.8},
        "uShape": {"wallHeight": 2.5, "baseThickness": 0.5, "backWaterNormal": 1.5, "backWaterSeismicCopy": 9}
    })";
    DesignData d;
    std::string error;
    ASSERT_TRUE(DesignFromJson(text, d, error)) << error;
    EXPECT_EQ(d.condition.unitSystem, 1);
    EXPECT_EQ(d.spec.unitWeightConcrete, 2.5);
    EXPECT_EQ(d.spec.concreteStrength, 240);
    EXPECT_EQ(d.allowSeismic.allowBearing, 45);
    EXPECT_EQ(d.spec.frictionAngle, 30);
    EXPECT_EQ(d.rebarBaseBottom.cover, 150);
    EXPECT_EQ(d.condition.uShearIncrease, 1);
    // The derived values are 3 + 0.5 = 3.5 for the height, 0.6 + 0.4 + 1.5 = 2.5 for the base, 3.5
    // - 1.5 = 2.0 and 3.5 - 0.8 = 2.7 for the water depths.
    EXPECT_EQ(d.lShape.totalHeight, 3.5);
    EXPECT_EQ(d.lShape.baseWidth, 2.5);
    EXPECT_EQ(d.lShape.backWaterFromTopNormal, 2.0);
    EXPECT_EQ(d.lShape.frontWaterFromTopSeismic, 2.7);
    EXPECT_EQ(d.uShape.totalHeight, 3.0);
    // On paper this is 1.5 - 0.5 / 2 = 1.25. EXPECT_EQ compares doubles exactly, so a different
    // order of operations in the derivation can change the last bit and fail here.
    EXPECT_EQ(d.uShape.frameBackWaterNormal, 1.2500000000000002);
    EXPECT_EQ(d.uShape.backWaterSeismicCopy, 9) << "a given derived value is kept";
}

TEST(DesignJson, RefusesUnknownKeysAndWrongTypesNamingTheKey)
{
    // Pairs a faulty document with text its error must contain, mostly the path of the offending
    // key. The cases cover misspelt names, wrong types, a fraction or 2^32 given for an integer,
    // text that is not hexadecimal, a root that is no object, broken JSON and values that are not
    // finite.
    struct Case {
        const char* json;
        const char* key;
    };
    const Case cases[] = {
        {R"({"lshape": {}})", "\"lshape\""},
        {R"({"lShape": {"wallHieght": 3}})", "\"lShape.wallHieght\""},
        {R"({"lShape": {"wallHeight": "3"}})", "\"lShape.wallHeight\""},
        {R"({"lShape": {"wallHeight": true}})", "\"lShape.wallHeight\""},
        {R"({"rebarWall": {"diameter": 16.5}})", "\"rebarWall.diameter\""},
        {R"({"rebarWall": {"pitch": 4294967296}})", "\"rebarWall.pitch\""},
        {R"({"condition": {"unitSystem": "SI"}})", "\"condition.unitSystem\""},
        {R"({"general": [0]})", "\"general\""},
        {R"({"spec": {"reservedText1": "zz"}})", "\"spec.reservedText1\""},
        {R"({"spec": {"reservedText2": 0}})", "\"spec.reservedText2\""},
        {R"([1, 2])", "オブジェクト"},
        {R"({"general": )", "JSON"},
        {R"({"uShape": {"totalHeight": "NaN"}})", "\"uShape.totalHeight\" の値 \"NaN\" は数値として使えません"},
        {R"({"spec": {"cohesion": "Infinity"}})", "\"spec.cohesion\" の値 \"Infinity\""},
        {R"({"spec": {"cohesion": "-Infinity"}})", "\"spec.cohesion\" の値 \"-Infinity\""},
    };
    for (const auto& c : cases) {
        DesignData d;
        // A marker set beforehand. It must still be there after the refusal, showing that a failed
        // read leaves the caller's design alone.
        d.general.wallType = 7;
        std::string error;
        EXPECT_FALSE(DesignFromJson(c.json, d, error)) << c.json;
        EXPECT_NE(error.find(c.key), std::string::npos) << c.json << " -> " << error;
        EXPECT_EQ(d.general.wallType, 7) << "untouched";
    }
}

TEST(DesignJson, EveryBitSurvivesARoundTrip)
{
    DesignData d;
    ResetDesignDefaults(d);
    // Values that a short or rounded decimal form would lose: a sum with a rounding error,
    // negative zero, subnormal numbers, the neighbour of 1 and the largest double.
    const double specials[] = {0.1 + 0.2,
                               -0.0,
                               1e-310,
                               std::nextafter(1.0, 2.0),
                               -123456.789e200,
                               std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::denorm_min(),
                               -std::numeric_limits<double>::min()};
    int i = 0;
    auto fill = [&](auto& v) {
        // The factor 1 + i makes repeated specials differ from field to field, so swapped fields
        // are noticed. Index 5 is the largest double and keeps the factor 1; at i = 13 a factor of
        // 14 would overflow to infinity, which the reader refuses.
        if constexpr (std::is_same_v<std::remove_reference_t<decltype(v)>, double>)
            v = specials[i % 8] * (i % 8 == 5 ? 1 : (1 + i));
        else
            v = -1000 * i;
        ++i;
    };
    ForEachNumber(d.general, fill);
    ForEachNumber(d.lShape, fill);
    ForEachNumber(d.uShape, fill);
    ForEachNumber(d.spec, fill);
    ForEachNumber(d.condition, fill);
    ForEachNumber(d.rebarBaseTop, fill);
    // Mixes zero bytes with bytes above 0x7F. The first four are 00, 81, 82 and 00, which is the
    // hexadecimal text looked for below.
    for (int k = 0; k < 30; ++k)
        d.spec.reservedText1[k] = static_cast<char>(k % 3 == 0 ? 0 : 0x80 + k);

    DesignData back;
    std::string error;
    const std::string json = DesignToJson(d);
    ASSERT_TRUE(DesignFromJson(json, back, error)) << error;
    EXPECT_EQ(Bits(back.general), Bits(d.general));
    EXPECT_EQ(Bits(back.lShape), Bits(d.lShape));
    EXPECT_EQ(Bits(back.uShape), Bits(d.uShape));
    EXPECT_EQ(Bits(back.spec), Bits(d.spec));
    EXPECT_EQ(Bits(back.condition), Bits(d.condition));
    EXPECT_EQ(Bits(back.rebarBaseTop), Bits(d.rebarBaseTop));
    // A string comparison would stop at the first zero byte, which is byte 0. The 31 bytes include
    // one beyond the 30 filled, which must come back unchanged.
    EXPECT_EQ(std::memcmp(back.spec.reservedText1, d.spec.reservedText1, 31), 0);
    EXPECT_NE(json.find("\"reservedText1\": \"00818200"), std::string::npos);
    EXPECT_NE(json.find("\"reservedText2\": \"\""), std::string::npos);
}

// Goes through the keys of the reference only, so the writer may add keys the stored file does not
// have. A key the writer leaves out makes at() throw, which fails the test.
TEST(ResultsJson, ReferenceResultsReadAndWriteBackUnchanged)
{
    const auto files = ReferenceFiles(".results.json");
    ASSERT_EQ(files.size(), 9u);
    for (const auto& f : files) {
        const std::string text = testing::ReadFileBytes(f);
        CalcResults r;
        std::string error;
        ASSERT_TRUE(ResultsFromJson(text, r, error)) << f << ": " << error;
        const auto reference = nlohmann::json::parse(text);
        const auto written = nlohmann::json::parse(ResultsToJson(r));
        for (const auto& [key, value] : reference.items())
            EXPECT_EQ(written.at(key), value) << f << " " << key;
    }
}

// Gives the numbers values from a running count, so that misplaced fields show. At i = 8 a double
// becomes 1/8 - 1 = -0.875 and an integer becomes 8.
TEST(ResultsJson, WholeStoreSurvivesARoundTrip)
{
    auto r = std::make_unique<CalcResults>();
    std::int64_t i = 0;
    ForEachNumber(*r, [&](auto& v) {
        ++i;
        if constexpr (std::is_same_v<std::remove_reference_t<decltype(v)>, double>)
            v = 1.0 / static_cast<double>(i) - static_cast<double>(i % 7);
        else
            v = static_cast<std::int32_t>(i);
    });
    // The fill above also put running numbers into the point counts. They must be reset before
    // writing, because only counted points are stored and a count beyond the capacity is refused.
    // At full capacity each point of each member takes part in the round trip.
    for (auto& frame : r->frameResults)
        for (auto& n : frame.pointCount)
            n = kFramePointCapacity;
    auto back = std::make_unique<CalcResults>();
    std::string error;
    const std::string json = ResultsToJson(*r);
    ASSERT_TRUE(ResultsFromJson(json, *back, error)) << error;
    EXPECT_EQ(Bits(*back), Bits(*r));

    const auto j = nlohmann::json::parse(json);
    EXPECT_EQ(j.at("weightTable").size(), 2u);
    EXPECT_EQ(j.at("weightTable")[1].size(), 2u);
    EXPECT_EQ(j.at("uNomogram").size(), 5u);
    EXPECT_EQ(j.at("seismicFramePressure").size(), 25u);
}

// The count of each member cuts its arrays, so the 99 at index 1 of a member with one point is not
// written. The members after it have no points and leave no empty arrays, and a frame without
// points gives an empty array.
TEST(ResultsJson, FrameResultsHoldOnlyTheReturnedPoints)
{
    CalcResults r;
    r.frameResults[0].pointCount[0] = 2;
    r.frameResults[0].pointCount[1] = 1;
    r.frameResults[0].x[0][1] = 0.5;
    r.frameResults[0].M[1][0] = -3;
    r.frameResults[0].M[1][1] = 99;  // beyond the count
    const auto j = nlohmann::json::parse(ResultsToJson(r));
    EXPECT_EQ(j["frameResults"][0]["x"], nlohmann::json::parse("[[0.0, 0.5], [0.0]]"));
    EXPECT_EQ(j["frameResults"][0]["M"], nlohmann::json::parse("[[0.0, 0.0], [-3.0]]"));
    EXPECT_EQ(j["frameResults"][1]["x"], nlohmann::json::array());
}

TEST(ResultsJson, RefusesWhatIsNotInTheStore)
{
    // The expected paths carry array indexes as well as names, such as stability[1][1].q3. The
    // last two kinds of case are a list with too many members and a point count of 51, refused by
    // its own index.
    struct Case {
        const char* json;
        const char* key;
    };
    const Case cases[] = {
        {R"({"bodyWeigth": {}})", "\"bodyWeigth\""},
        {R"({"bodyWeight": {"area": [1, 2]}})", "\"bodyWeight.area\""},
        {R"({"stability": [[{"Fs": 1}, {}], [{}, {"q3": 1}]]})", "\"stability[1][1].q3\""},
        {R"({"wallNomogram": [[{"pitch": 2.5}, {}], [{}, {}]]})", "\"wallNomogram[0][0].pitch\""},
        {R"({"frameResults": [{"x": [[1], [2], [3], [4], [5]]}, {}]})", "\"frameResults[0].x\""},
        {R"({"stability": [[{"Fs": "NaN"}, {}], [{}, {}]]})", "\"stability[0][0].Fs\" の値 \"NaN\""},
        {R"({"frameResults": [{}, {"pointCount": [2, 51, 2, 0]}]})", "\"frameResults[1].pointCount[1]\""},
    };
    for (const auto& c : cases) {
        CalcResults r;
        // Set before the read and expected unchanged afterwards, as a refused file must not alter
        // the store.
        r.forceDigits = 7;
        std::string error;
        EXPECT_FALSE(ResultsFromJson(c.json, r, error)) << c.json;
        EXPECT_NE(error.find(c.key), std::string::npos) << c.json << " -> " << error;
        EXPECT_EQ(r.forceDigits, 7);
    }
}

// Adds up the sizes of the numbers the visitor reaches. Where the expected value is a sizeof, a
// field added to the record but not to its visitor makes the sum fall short.
TEST(RecordFields, NameEveryFieldOfEveryRecord)
{
    auto bytes = [](auto record) {
        std::size_t n = 0;
        ForEachNumber(record, [&](auto& v) { n += sizeof v; });
        return n;
    };
    // Counted by hand as one 32-bit integer and five doubles, 44 bytes. The counts for SpecRecord
    // and ConditionRecord work the same way, giving 116 and 72, and must be updated when a number
    // is added to those records.
    EXPECT_EQ(bytes(GeneralRecord{}), 4u + 5 * 8);
    EXPECT_EQ(bytes(LShapeRecord{}), sizeof(LShapeRecord));
    EXPECT_EQ(bytes(UShapeRecord{}), sizeof(UShapeRecord));
    EXPECT_EQ(bytes(SpecRecord{}), 4u + 14 * 8);
    EXPECT_EQ(bytes(ConditionRecord{}), 14u * 4 + 2 * 8);
    EXPECT_EQ(bytes(NomogramStressRecord{}), sizeof(NomogramStressRecord));
    EXPECT_EQ(bytes(GeneralStressRecord{}), sizeof(GeneralStressRecord));
    EXPECT_EQ(bytes(SeismicFramePressureRecord{}), sizeof(SeismicFramePressureRecord));
    EXPECT_EQ(bytes(FrameLoadRecord{}), sizeof(FrameLoadRecord));
    auto store = std::make_unique<CalcResults>();
    EXPECT_EQ(bytes(*store), sizeof(CalcResults) - 4) << "every member but the padding after forceDigits";
}

}  // namespace
}  // namespace ambo
