// SPDX-License-Identifier: MIT
// The data file: bytes of the current layout, round trips bit for bit, older versions with their defaults,
// damaged and foreign files, and saves that never lose the previous file.
#include "core/datafile/data_file.h"

#include "core/design/design_defaults.h"
#include "core/document/document.h"
#include "core/json/design_json.h"
#include "core/platform/atomic_file.h"
#include "core/store/record_fields.h"

#include <gtest/gtest.h>

#include "reference_design.h"

#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sys/resource.h>

namespace ambo {
namespace {

namespace fs = std::filesystem;

// Sizes of the layout, counted independently of the reader and writer.
std::size_t DesignSectionBytes(int v)
{
    // Starts from the fields that version 1 already has; each later step adds what that version
    // brought. This gives 660 bytes for version 1 and 756 for version 7. The fields that came
    // later do not all lie at the end, so this is a size and not a map of offsets.
    std::size_t n = 12 + 4 + 4 + 8 * (5 + 17 + 16) + 4 + 60 + 8 * 12 + 4 * 9 + 8 * 12 + 4 * 4 + 8 * 2 + 4 * 2;
    if (v >= 2)
        n += 8 * 6 + 8 * 2 + 4;
    if (v >= 3)
        n += 4;
    if (v >= 4)
        n += 4;
    if (v >= 6)
        n += 4 * 5;
    return n + 4;  // calculated
}

std::size_t ResultSectionBytes(int v)
{
    // Version 1 stores one load condition for the frame records, later versions two.
    const int conditions = v >= 2 ? 2 : 1;
    // A nomogram record and a general record always count together: 15 and 10 doubles, each with 8
    // bytes of integers, 216 bytes in all.
    const std::size_t stressPair = (15 * 8 + 8) + (10 * 8 + 8);
    // The frame load record grew in versions 4, 6 and 7, so its size depends on the version more
    // finely than the other terms.
    const std::size_t frameLoad = v < 4 ? 11 : v < 6 ? 13 : v < 7 ? 16 : 17;
    std::size_t doubles = 20 + 56 + 4 * (v < 2 ? 26 : 32) + 8 + 8 + 28 + 36 + 216 + 28;  // stability
    doubles += 9 + 28 + 36 + 8 + 152;                                                    // wall
    doubles += 8 + 112 + 104 + 20 + 28 + 36 + 24 + 24 + 160 + 40;                        // heel
    doubles += 15;                                                                       // reserved
    // The 800 doubles are the frame result of one condition: four member slots with 50 points,
    // each having x, N, S and M. Its four point counts are the 16 bytes added below.
    doubles += conditions * (3 + frameLoad + 800);
    std::size_t bytes = 8 * doubles + conditions * 16 + (8 + conditions * 5) * stressPair;
    // Version 7 comes to 31912 bytes of results, which with the design section makes a file of
    // 32668 bytes. Version 1 has 19800 bytes here.
    if (v >= 2)
        bytes += 8 * (18 + 21 + (v >= 7 ? 4 : 0) + 372) + 4 * stressPair;
    if (v >= 6)
        bytes += 8 * 4;
    return bytes;
}

// Gives every number of the store a distinct value.
void FillResults(CalcResults& r)
{
    std::int64_t i = 0;
    // Sevenths have no exact binary form, so a value that went through a shorter format on its way
    // would come back changed. Integers take the running number itself.
    ForEachNumber(r, [&](auto& v) {
        ++i;
        if constexpr (std::is_same_v<std::remove_reference_t<decltype(v)>, double>)
            v = 0.5 + static_cast<double>(i) / 7.0;
        else
            v = static_cast<std::int32_t>(i);
    });
    // The running numbers would be far outside the point arrays, and the reader discards all
    // results when a count is out of range. These counts, 50 down to 47, are valid and still
    // differ from each other.
    for (auto& frame : r.frameResults)
        for (int k = 0; k < kFrameMemberSlots; ++k)
            frame.pointCount[k] = kFramePointCapacity - k;
}

// A design in which no two filled numbers are equal, so swapped or skipped fields show up. It is
// meant for storage tests and makes no sense as a structure.
DesignData OddDesign()
{
    DesignData d;
    ResetDesignDefaults(d);
    int i = 0;
    // Gives 3.125, 6.125, 9.125 and so on, exact in binary. An integer field drops the fraction
    // and gets 3, 6 or 9.
    auto fill = [&](auto& v) { v = static_cast<std::remove_reference_t<decltype(v)>>(++i * 3 + 0.125); };
    ForEachNumber(d.general, fill);
    ForEachNumber(d.lShape, fill);
    ForEachNumber(d.uShape, fill);
    ForEachNumber(d.spec, fill);
    ForEachNumber(d.rebarWall, fill);
    ForEachNumber(d.rebarBaseBottom, fill);
    ForEachNumber(d.rebarBaseTop, fill);
    ForEachNumber(d.allowNormal, fill);
    ForEachNumber(d.allowSeismic, fill);
    ForEachNumber(d.condition, fill);
    d.uShape.youngModulusWork = 0;  // not saved
    // Fills the 30 bytes of each reserved text with bytes above ASCII in one and zeros between
    // letters in the other. A writer that stopped at the first zero, or a conversion of the text,
    // would lose some of them.
    for (int k = 0; k < 30; ++k) {
        d.spec.reservedText1[k] = static_cast<char>(0x81 + k);
        d.spec.reservedText2[k] = static_cast<char>(k % 2 ? 0 : 'a' + k);
    }
    return d;
}

TEST(DataFile, NewDesignBytes)
{
    DesignData d;
    ResetDesignDefaults(d);
    auto r = std::make_unique<CalcResults>();
    const std::string bytes = DataFileBytes(d, 0, *r);
    ASSERT_EQ(bytes.size(), DesignSectionBytes(7) + ResultSectionBytes(7));
    // The name takes twelve bytes with its closing zero, and the version follows as a four-byte
    // integer, lowest byte first. The explicit length of 16 is needed because the literal contains
    // zeros.
    EXPECT_EQ(bytes.substr(0, 16), std::string("AmboProject\0\x07\0\0\0", 16));
    double concrete = 0;
    // The offset is 20 + 8 × 44 + 4 + 60 = 436, past the header, the dimensions and the two
    // reserved texts. The value is copied out because a position in a string need not be aligned
    // for a double.
    std::memcpy(&concrete, bytes.data() + 20 + 8 * (5 + 17 + 16 + 6) + 4 + 60, 8);
    EXPECT_EQ(concrete, 24.5);
}

// Puts markers into a few members at the borders of the layout and looks for them at computed
// offsets. A round trip alone would miss a writer and a reader that are wrong in the same way.
TEST(DataFile, ResultMembersLieWhereTheLayoutPutsThem)
{
    DesignData d;
    ResetDesignDefaults(d);
    auto r = std::make_unique<CalcResults>();
    r->bodyWeight.xg = 11;
    r->bodyWeight.area[0] = 12;
    r->uShearFactors.slabAtCheck = 13;
    r->uNomogram[SlabCentre][Normal].moment = 14;
    r->toeGeneral[Seismic][Without].neutralAxis = 15;
    const std::string bytes = DataFileBytes(d, 1, *r);
    auto at = [&](std::size_t offset) {
        double v;
        std::memcpy(&v, bytes.data() + offset, 8);
        return v;
    };
    const std::size_t results = DesignSectionBytes(7);
    // The flag is the last four bytes of the design section. Its lowest byte comes first, so
    // looking at one byte is enough.
    EXPECT_EQ(bytes[results - 4], 1) << "calculated";
    EXPECT_EQ(at(results), 11);
    EXPECT_EQ(at(results + 16), 12);
    EXPECT_EQ(at(bytes.size() - 8), 13);
    // The four shear factors take the last 32 bytes, so the double before them is the end of the
    // last general stress record.
    EXPECT_EQ(at(bytes.size() - 32 - 8), 15);
    // The normal-condition stresses follow the two frame results.
    const std::size_t frameEnd = results +
                                 8 * (20 + 18 + 56 + 128 + 8 + 8 + 28 + 36 + 216 + 28 + 9 + 28 + 36 + 8 + 152 + 8 +
                                      112 + 104 + 20 + 28 + 36 + 24 + 24 + 160 + 40 + 15 + 6 + 34 + 25 + 1600) +
                                 4 * 216 * 2 + 32;
    // The closing terms of the offset are 1600 doubles for two frame results, eight stress pairs
    // of 216 bytes, and 32 bytes for the eight point counts.
    EXPECT_EQ(at(frameEnd), 14);
}

// Comparing the bytes covers all saved fields at once. The zero store and the filled one are both
// tried, because a lost field would go unnoticed among zeros.
TEST(DataFile, SavedReadAndSavedAgainGivesTheSameBytes)
{
    for (bool filled : {false, true}) {
        DesignData d;
        ResetDesignDefaults(d);
        auto r = std::make_unique<CalcResults>();
        if (filled) {
            d = OddDesign();
            FillResults(*r);
        }
        const std::string bytes = DataFileBytes(d, filled ? 1 : 0, *r);
        DesignData back;
        std::int32_t calculated = -1;
        auto backResults = std::make_unique<CalcResults>();
        ASSERT_EQ(ParseDataFile(bytes, back, calculated, *backResults), DataFileStatus::Ok);
        EXPECT_EQ(calculated, filled ? 1 : 0);
        EXPECT_EQ(DataFileBytes(back, calculated, *backResults), bytes) << filled;
        // Compares 31 bytes, one more than was filled, so the terminator behind the text is
        // covered too.
        EXPECT_EQ(std::memcmp(back.spec.reservedText1, d.spec.reservedText1, 31), 0);
        EXPECT_EQ(back.condition.reserved3, d.condition.reserved3);
        EXPECT_EQ(backResults->frameResults[Seismic].M[3][49], r->frameResults[Seismic].M[3][49]);
    }
}

// Equal bytes mean that JSON must write doubles with enough digits to restore them exactly, and
// must carry the reserved texts with their zeros and non-ASCII bytes.
TEST(DataFile, ThroughJsonAndBackGivesTheSameBytes)
{
    const DesignData d = OddDesign();
    auto r = std::make_unique<CalcResults>();
    const std::string bytes = DataFileBytes(d, 0, *r);
    DesignData viaJson;
    std::string error;
    ASSERT_TRUE(DesignFromJson(DesignToJson(d), viaJson, error)) << error;
    EXPECT_EQ(DataFileBytes(viaJson, 0, *r), bytes);
}

// Some members of the store have no place in the file. Reading must leave them as they were, while
// a saved member such as Fs is overwritten, here with 0.
TEST(DataFile, UnsavedRecordsKeepTheirValues)
{
    const std::string bytes = DataFileBytes(OddDesign(), 0, CalcResults{});
    DesignData d;
    std::int32_t calculated = 0;
    auto r = std::make_unique<CalcResults>();
    r->forceDigits = 3;
    r->surcharge[Seismic].load = 5;
    r->heelShearSurcharge[Normal].x = 6;
    r->stability[Normal][With].Fs = 7;
    ASSERT_EQ(ParseDataFile(bytes, d, calculated, *r), DataFileStatus::Ok);
    EXPECT_EQ(r->forceDigits, 3);
    EXPECT_EQ(r->surcharge[Seismic].load, 5);
    EXPECT_EQ(r->heelShearSurcharge[Normal].x, 6);
    EXPECT_EQ(r->stability[Normal][With].Fs, 0) << "saved: read from the file";
}

// Files of older versions kept in tests/data/datafile (tools/write_old_data_files.py wrote them once): the
// same design in each, the results all zero.
TEST(DataFile, OlderVersionsLoadWithTheirDefaults)
{
    struct OldFile {
        const char* name;
        int v;
        std::int32_t wallType;
    };
    const OldFile files[] = {
        {"v1_ltype.amb", 1, 0}, {"v1_utype.amb", 1, 1}, {"v2_ltype.amb", 2, 0},
        {"v5_utype.amb", 5, 1}, {"v6_ltype.amb", 6, 0},
    };
    for (const OldFile& file : files) {
        const int v = file.v;
        SCOPED_TRACE(file.name);
        const std::string bytes = testing::ReadFileBytes(AMBO_TEST_DATA_DIR "/datafile/" + std::string(file.name));
        // Checks the size formulas against real files, so the sizes computed for old versions are
        // not only consistent with themselves.
        ASSERT_EQ(bytes.size(), DesignSectionBytes(v) + ResultSectionBytes(v));
        DesignData d;
        std::int32_t calculated = 0;
        auto r = std::make_unique<CalcResults>();
        // A marker that has to be replaced by the file's zero, which proves that the results were
        // read and not just left alone.
        r->bodyWeight.xg = 99;
        ASSERT_EQ(ParseDataFile(bytes + "trailing bytes are ignored", d, calculated, *r), DataFileStatus::Ok);
        EXPECT_EQ(d.general.wallType, file.wallType);
        EXPECT_EQ(calculated, 1);
        EXPECT_EQ(r->bodyWeight.xg, 0);
        EXPECT_EQ(d.condition.unitSystem, 1);
        EXPECT_EQ(d.lShape.frontWaterSeismic, 0.8);
        EXPECT_EQ(d.uShape.totalHeight, 3.0);
        EXPECT_EQ(d.condition.lMemberLoadStart, 2);
        EXPECT_EQ(d.rebarBaseBottom.pitch, 125);
        // From here on, the first value is what the file holds and the second is what a version
        // without the field must get. The two differ in each line, so a reader that ignored the
        // field, or read it where it is absent, would be noticed.
        EXPECT_EQ(d.lShape.toeLength, v >= 2 ? 0.6 : 0.0);
        EXPECT_EQ(d.uShape.backWaterSeismicCopy, v >= 2 ? 1.25 : 0.0);
        EXPECT_EQ(d.spec.youngModulus, v >= 2 ? 2.0 : 2.5);
        EXPECT_EQ(d.spec.concreteStrength, v >= 2 ? 210 : 24);
        EXPECT_EQ(d.allowNormal.allowBearing, v >= 2 ? 111 : 300);
        EXPECT_EQ(d.allowSeismic.allowBearing, v >= 2 ? 222 : 450);
        // For version 1 the top bars depend on the wall type: an L-type file yields 19 and 150,
        // where the others have 22 and 100.
        EXPECT_EQ(d.rebarBaseTop.diameter, v < 2 && file.wallType == 0 ? 19 : 22);
        EXPECT_EQ(d.rebarBaseTop.cover, v < 2 && file.wallType == 0 ? 150 : 100);
        EXPECT_EQ(d.condition.uSkipBaseOuterTension, v >= 3 ? 0 : 1);
        EXPECT_EQ(d.condition.uSeismicInertia, v >= 4 ? 1 : 0);
        EXPECT_EQ(d.condition.uUpliftInFrame, v >= 6 ? 1 : 0);
        EXPECT_EQ(d.condition.uShearIncrease, v >= 6 ? 0 : 1);
        EXPECT_EQ(d.condition.uAxialInBase, v >= 6 ? 1 : 0);

        // Extra bytes are ignored, but a single missing one refuses the file. The check uses the
        // size that belongs to the file's own version.
        EXPECT_EQ(ParseDataFile(bytes.substr(0, bytes.size() - 1), d, calculated, *r), DataFileStatus::Truncated);
    }
}

// Cuts the file at every length from 0 up, so each field is the broken one at some point. ASSERT
// ends the loop at the first wrong answer and avoids thousands of repeats.
TEST(DataFile, EveryTruncationIsRefused)
{
    auto r = std::make_unique<CalcResults>();
    FillResults(*r);
    const std::string bytes = DataFileBytes(OddDesign(), 1, *r);
    DesignData d;
    ResetDesignDefaults(d);
    const DesignData before = d;
    auto out = std::make_unique<CalcResults>();
    std::int32_t calculated = 5;
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        ASSERT_EQ(ParseDataFile(std::string_view(bytes).substr(0, n), d, calculated, *out), DataFileStatus::Truncated)
            << n;
    }
    // After all those attempts the caller's design, flag and results are unchanged: a refused file
    // must not be copied out in part.
    EXPECT_EQ(DesignToJson(d), DesignToJson(before));
    EXPECT_EQ(calculated, 5);
    EXPECT_EQ(out->bodyWeight.xg, 0);
}

// A store no reader could use: a point count outside the 50-element arrays (a report once read past them), or a
// value that is not finite. The inputs are read all the same.
TEST(DataFile, StoredResultsNoReaderCouldUseAreCleared)
{
    // Each case spoils one value in an otherwise valid store, so the refusal can be put down to
    // that value.
    struct Case {
        const char* what;
        void (*damage)(CalcResults&);
    };
    // The limits of a count are just above 50, far above it, and below 0. The last case sits in
    // the final element of a member's moments, so the search for non-finite values has to reach
    // the end of the arrays.
    const Case cases[] = {
        {"count 51", [](CalcResults& r) { r.frameResults[Normal].pointCount[1] = 51; }},
        {"count 100000", [](CalcResults& r) { r.frameResults[Seismic].pointCount[1] = 100000; }},
        {"count -1", [](CalcResults& r) { r.frameResults[Normal].pointCount[3] = -1; }},
        {"NaN", [](CalcResults& r) { r.stability[Seismic][Without].Fs = std::nan(""); }},
        {"infinity", [](CalcResults& r) { r.frameResults[Seismic].M[1][49] = -HUGE_VAL; }},
    };
    const DesignData design = OddDesign();
    auto zero = std::make_unique<CalcResults>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto stored = std::make_unique<CalcResults>();
        FillResults(*stored);
        c.damage(*stored);
        DesignData d;
        std::int32_t calculated = 5;
        auto r = std::make_unique<CalcResults>();
        r->forceDigits = 3;
        // A status of its own, neither Ok nor a refusal: the design is delivered, the calculated
        // flag drops to 0, and the saved results are zeroed together, not just the bad one.
        ASSERT_EQ(ParseDataFile(DataFileBytes(design, 1, *stored), d, calculated, *r), DataFileStatus::ResultsCleared);
        EXPECT_EQ(calculated, 0);
        // Not part of the file, so clearing the results has to spare it.
        EXPECT_EQ(r->forceDigits, 3);
        EXPECT_EQ(DataFileBytes(d, 0, *r), DataFileBytes(design, 0, *zero)) << "the inputs read, no result kept";
    }
}

// The strict check applies to results alone. Odd inputs have to reach the user, who can correct
// them, so the reader neither refuses nor changes them.
TEST(DataFile, InputsAreReadWhateverTheirValues)
{
    DesignData design = OddDesign();
    design.uShape.totalHeight = std::nan("");
    design.lShape.wallHeight = 1e300;
    design.spec.cohesion = HUGE_VAL;
    design.rebarWall.pitch = -250;
    auto r = std::make_unique<CalcResults>();
    const std::string bytes = DataFileBytes(design, 0, *r);
    DesignData d;
    std::int32_t calculated = 5;
    ASSERT_EQ(ParseDataFile(bytes, d, calculated, *r), DataFileStatus::Ok);
    // Compares bytes, because a NaN is not equal to itself and a comparison of values would fail
    // on a correct copy.
    EXPECT_EQ(DataFileBytes(d, calculated, *r), bytes);
}

// Gives each test a folder of its own with a new document in memory, and removes the folder
// afterwards.
struct DocumentFileTest : ::testing::Test {
    fs::path dir;
    DesignData design;
    std::unique_ptr<CalcResults> results = std::make_unique<CalcResults>();
    DocumentState doc;

    void SetUp() override
    {
        dir = fs::temp_directory_path() /
              ("ambo-datafile-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an aborted run may have left; two tests look at the folder's contents to
        // find leftover temporary files.
        fs::remove_all(dir);
        fs::create_directories(dir);
        NewDocument(design, doc);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Void, so ASSERT may be used. A fatal failure ends this helper but not the test that called
    // it.
    void Write(const fs::path& p, std::string_view bytes)
    {
        std::string error;
        ASSERT_TRUE(WriteFileAtomically(p.string(), bytes, error)) << error;
    }
    std::string Read(const fs::path& p)
    {
        std::string bytes, error;
        EXPECT_TRUE(ReadWholeFile(p.string(), bytes, error)) << error;
        return bytes;
    }
};

TEST_F(DocumentFileTest, SaveAndOpen)
{
    // A name outside ASCII, so the path has to survive saving and opening without a conversion.
    const fs::path file = dir / "設計.amb";
    design = OddDesign();
    doc.calculated = 1;
    doc.modified = true;
    std::string error;
    ASSERT_TRUE(SaveDocument(file.string(), design, *results, doc, error)) << error;
    EXPECT_FALSE(doc.modified);
    EXPECT_EQ(doc.path, file.string());

    DesignData opened;
    // Starts with the opposite of what is expected in all three members, so opening has to set the
    // flag, clear the modified mark and replace the path.
    DocumentState openedDoc{0, true, "old.amb"};
    ASSERT_EQ(OpenDocument(file.string(), opened, *results, openedDoc, error), OpenStatus::Opened);
    EXPECT_EQ(openedDoc.calculated, 1);
    EXPECT_FALSE(openedDoc.modified);
    EXPECT_EQ(openedDoc.path, file.string());
    EXPECT_EQ(DesignToJson(opened), DesignToJson(design));
    EXPECT_EQ(fs::directory_iterator(dir)->path(), file) << "no temporary file left";
}

TEST_F(DocumentFileTest, StoredResultsThatCannotBeUsedOpenWithANote)
{
    const fs::path file = dir / "fuzzed.amb";
    results->frameResults[Normal].pointCount[1] = 100000;
    Write(file, DataFileBytes(OddDesign(), 1, *results));
    doc = {1, true, "mine.amb"};
    std::string error;
    // The file counts as opened although the error text is filled. A caller must therefore look at
    // the text after success too, or the user will not learn that the results are gone.
    ASSERT_EQ(OpenDocument(file.string(), design, *results, doc, error), OpenStatus::Opened);
    EXPECT_EQ(error, "ファイルの計算結果に使えない値が含まれているため、計算結果を読み込みませんでした。\n\n"
                     "入力データを確認し、再計算してください。");
    EXPECT_EQ(doc.calculated, 0);
    EXPECT_EQ(doc.path, file.string());
    EXPECT_EQ(results->frameResults[Normal].pointCount[1], 0);
    EXPECT_EQ(DesignToJson(design), DesignToJson(OddDesign()));
}

TEST_F(DocumentFileTest, ForeignFileLeavesTheDesign)
{
    const fs::path file = dir / "other.amb";
    std::string bytes = DataFileBytes(OddDesign(), 1, *results);
    // Changes one letter of the name at the start of the file, which is enough to make it foreign.
    // Everything behind it is a valid design.
    bytes[10] = 'T';  // "AmboProjecT"
    Write(file, bytes);
    design.lShape.wallHeight = 4;
    doc = {1, true, "mine.amb"};
    std::string error;
    EXPECT_EQ(OpenDocument(file.string(), design, *results, doc, error), OpenStatus::Foreign);
    EXPECT_EQ(error, "ファイル形式が異なります。データを読み込みません。");
    EXPECT_EQ(design.lShape.wallHeight, 4);
    EXPECT_EQ(doc.path, "mine.amb");
    // The design and its path stay, but the calculated flag is cleared, so the old results no
    // longer count as current.
    EXPECT_EQ(doc.calculated, 0);
}

TEST_F(DocumentFileTest, DamagedFileGivesANewDocument)
{
    const fs::path file = dir / "cut.amb";
    const std::string bytes = DataFileBytes(OddDesign(), 1, *results);
    // The cuts fall before the first byte, within the name, within the design section, and one
    // byte before the end. A file cut within the name is damaged, not foreign.
    for (std::size_t n : {std::size_t{0}, std::size_t{5}, std::size_t{200}, bytes.size() - 1}) {
        Write(file, bytes.substr(0, n));
        design.lShape.wallHeight = 4;
        doc = {1, true, "mine.amb"};
        std::string error;
        EXPECT_EQ(OpenDocument(file.string(), design, *results, doc, error), OpenStatus::Damaged) << n;
        EXPECT_NE(error.find("cut.amb"), std::string::npos) << error;
        // Unlike a foreign file, a damaged one replaces the open design with a new document: the
        // entered height of 4 is gone, the defaults are back and the path is empty.
        EXPECT_EQ(design.lShape.wallHeight, 0);
        EXPECT_EQ(design.spec.unitWeightConcrete, 24.5);
        EXPECT_EQ(doc.path, "");
        EXPECT_EQ(doc.calculated, 0);
        EXPECT_FALSE(doc.modified);
    }
    std::string error;
    doc.path = "mine.amb";
    // A file that cannot be read at all leaves the path of the open document, unlike the damaged
    // files above.
    EXPECT_EQ(OpenDocument((dir / "missing.amb").string(), design, *results, doc, error), OpenStatus::Unreadable);
    EXPECT_EQ(doc.path, "mine.amb");
}

TEST_F(DocumentFileTest, FailedSaveKeepsThePreviousFile)
{
    const fs::path file = dir / "keep.amb";
    const std::string previous = "the previous file";
    Write(file, previous);
    design = OddDesign();
    doc.modified = true;

    // The write fails midway: the file size limit stops it after 1000 bytes.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Exceeding the limit raises SIGXFSZ, which by default ends the process. Once it is ignored,
    // the write returns an error that the code under test can handle.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered, so the process may raise it again without special rights.
    // The data file is about 32 kB, well above 1000 bytes.
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    const bool saved = SaveDocument(file.string(), design, *results, doc, error);
    // Restored before the first expectation, because the limit applies to the whole process and
    // would also hit any file the test framework writes.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_NE(error.find("keep.amb"), std::string::npos) << error;
    EXPECT_EQ(Read(file), previous);
    // The changes exist only in memory after a failed save, so the document must still count as
    // modified.
    EXPECT_TRUE(doc.modified);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "temporary file removed";

    // Here the save cannot even begin, as the folder does not exist. The message must name the
    // file in this case too.
    EXPECT_FALSE(SaveDocument((dir / "no-such-folder" / "x.amb").string(), design, *results, doc, error));
    EXPECT_NE(error.find("x.amb"), std::string::npos) << error;
}

}  // namespace
}  // namespace ambo
