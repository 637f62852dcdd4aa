// SPDX-License-Identifier: MIT
// The calculate command: refusal without a height, the error message, the completion and the document flags.
#include "core/document/calculate_command.h"

#include "core/calc/driver.h"
#include "core/design/design_defaults.h"
#include "core/store/record_fields.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace ambo {
namespace {

// Runs CalculateCommand on small designs and checks three things together: the outcome it returns,
// the codes left in errors, and the calculated and modified flags of doc. Each test starts from an
// L-shaped design that passes the input checks and spoils one input or the rebar folder. A refusal
// must return before the run touches errors, so tests seed a code and expect it to survive. The
// design, results, errors and doc are passed by the caller and carry over between calls, which is
// why loops reset them and two-step tests rely on what the first call left.
struct CalculateCommandTest : ::testing::Test {
    DesignData design;
    CalcResults results;
    CalcErrors errors;
    DocumentState doc;
    CalcOptions withRebar = InFolder(AMBO_PROGRAM_DIR);
    // Nothing here creates this folder, so a run that is pointed at it gets past the input checks
    // and then finds no rebar file.
    CalcOptions withoutRebar = InFolder((std::filesystem::temp_directory_path() / "ambo-no-such-folder").string());

    static CalcOptions InFolder(const std::string& folder)
    {
        CalcOptions options;
        options.programFolder = folder;
        return options;
    }

    void SetUp() override
    {
        // The order matters: defaults would overwrite the shape, and the derived values have to
        // follow the dimensions set just before. The braces fill lShape by position, so reordering
        // its fields would change the design without a compile error.
        ResetDesignDefaults(design);
        design.lShape = {3.5, 3.0, 0.5, 2.5, 0.4, 1.5, 0.6};
        UpdateShapeDerived(design);
    }
};

TEST_F(CalculateCommandTest, ZeroHeightIsRefusedForBothWallTypes)
{
    // Type 0 gets a height of 1e-10, so the check has to treat nearly zero as missing. Type 1 gets
    // a valid L height of 3.0 while the U shape keeps its default, so the command must look at the
    // height of the selected wall type.
    for (int type : {0, 1}) {
        ResetDesignDefaults(design);
        design.general.wallType = type;
        design.lShape.totalHeight = type == 1 ? 3.0 : 1e-10;
        errors.Add(kErrorFrameSolver);  // a code of an earlier run, which a run would drop
        const auto out = CalculateCommand(design, results, errors, doc, withRebar);
        EXPECT_EQ(out.status, CalculateOutcome::Status::MissingHeight);
        EXPECT_EQ(out.message, "Ｌ型翼壁全高を設定してください。");
        EXPECT_EQ(errors.Codes().size(), 1u) << "nothing ran";
        // errors outlives the loop pass, so the seeded code is removed before the next pass counts
        // its own.
        errors.Clear();
    }
}

TEST_F(CalculateCommandTest, CoverNotInsideItsMemberIsRefusedBeforeRunning)
{
    // The member pointer selects which rebar record gets the cover, so one loop body serves the
    // wall and both base layers.
    struct Case {
        int wallType;
        RebarRecord DesignData::*bar;
        int cover;  // mm; wall 0.4 m, base 0.5 m thick
        bool refused;
    };
    // Cover is in millimetres and thickness in metres: 399 against 0.4 m is accepted, while 400,
    // equal to the thickness, is already refused. The base has the same edge at 499 and 500.
    const Case cases[] = {
        {0, &DesignData::rebarWall, 399, false},   {0, &DesignData::rebarWall, 400, true},
        {0, &DesignData::rebarBaseTop, 500, true}, {0, &DesignData::rebarBaseBottom, 650, true},
        {1, &DesignData::rebarWall, 400, true},    {1, &DesignData::rebarBaseBottom, 499, false},
        {1, &DesignData::rebarBaseTop, 500, true},
    };
    for (const Case& c : cases) {
        // Restores the covers changed by the previous row. The U dimensions are then set for both
        // wall types, with the same 0.4 and 0.5 thicknesses, so the limits in the table hold for
        // either type.
        SetUp();
        design.general.wallType = c.wallType;
        design.uShape.totalHeight = 3.5;
        design.uShape.wallHeight = 3.0;
        design.uShape.baseThickness = 0.5;
        design.uShape.baseWidth = 3.0;
        design.uShape.wallThickness = 0.4;
        UpdateShapeDerived(design);
        (design.*c.bar).cover = c.cover;
        // A row that is not refused really runs and may change the codes, so each row starts from
        // exactly one seeded code.
        errors = {};
        errors.Add(kErrorFrameSolver);
        const auto out = CalculateCommand(design, results, errors, doc, withRebar);
        // Comparing two booleans checks both directions. An accepted row only has to avoid
        // InvalidInput; whether its run ends in Done or Failed is not tested here.
        EXPECT_EQ(out.status == CalculateOutcome::Status::InvalidInput, c.refused) << c.wallType << ' ' << c.cover;
        EXPECT_EQ(out.Refused(), c.refused);
        const char* coverField = c.bar == &DesignData::rebarWall      ? "rebarWall.cover"
                                 : c.bar == &DesignData::rebarBaseTop ? "rebarBaseTop.cover"
                                                                      : "rebarBaseBottom.cover";
        if (c.refused) {
            EXPECT_EQ(out.issues.front().field, coverField) << "the field the front end points to";
            EXPECT_EQ(out.dialog, InputDialog::Spec);
            EXPECT_EQ(errors.Codes().size(), 1u) << "nothing ran";
            // rfind from position 0 that returns 0 means the message starts with this sentence;
            // more text may follow it.
            EXPECT_EQ(out.message.rfind("鉄筋のかぶりが部材厚以上です。", 0), 0u);
        }
    }
}

TEST_F(CalculateCommandTest, FailingChecksRefuseWithTheFirstMessageAndItsDialog)
{
    struct Case {
        void (*spoil)(DesignData&);
        const char* message;
        InputDialog dialog;
    };
    // Each row breaks one input just enough to fail: friction angle 100 against 0 to 99, load
    // start 5 against 0, 1 or 2, unit system 2 against 0 or 1. The rows cover four different
    // dialogs, so a fixed dialog value could not pass.
    const Case cases[] = {
        {[](DesignData& d) { d.lShape.frontWaterSeismic = 4; }, "翼壁全高以内で前面水位（地震時）を設定してください。",
         InputDialog::Shape},
        {[](DesignData& d) { d.spec.frictionAngle = 100; }, "内部摩擦角は0～99の範囲で入力してください。",
         InputDialog::Spec},
        {[](DesignData& d) { d.condition.lMemberLoadStart = 5; },
         "L型部材設計の荷重載荷開始位置は0（仮想背面）、1（竪壁背面）、2（竪壁前面）のいずれかを設定してください。",
         InputDialog::Condition},
        {[](DesignData& d) { d.condition.unitSystem = 2; },
         "単位系は0（SI単位）、1（従来単位）のいずれかを設定してください。", InputDialog::Units},
    };
    for (const Case& c : cases) {
        SetUp();
        c.spoil(design);
        errors = {};
        errors.Add(kErrorFrameSolver);
        doc = {};
        const auto out = CalculateCommand(design, results, errors, doc, withRebar);
        EXPECT_EQ(out.status, CalculateOutcome::Status::InvalidInput) << c.message;
        EXPECT_EQ(out.message, c.message);
        EXPECT_EQ(out.dialog, c.dialog) << c.message;
        EXPECT_EQ(errors.Codes().size(), 1u) << "nothing ran";
        EXPECT_EQ(doc.calculated, 0);
    }
}

TEST_F(CalculateCommandTest, CleanRunSetsCalculatedAndModifiedOnce)
{
    // Starting at 0 shows that the run itself sets the digits: 2 with the default unit system, 3
    // after the switch to unit system 1 below.
    results.forceDigits = 0;
    auto out = CalculateCommand(design, results, errors, doc, withRebar);
    EXPECT_EQ(out.status, CalculateOutcome::Status::Done);
    EXPECT_EQ(out.message, "計算が正常に終了しました。");
    EXPECT_FALSE(errors.Failed());
    EXPECT_EQ(results.forceDigits, 2);
    EXPECT_EQ(doc.calculated, 1);
    EXPECT_TRUE(doc.modified);

    // calculated is still 1 from the first run, so a second success must leave modified alone.
    // Only the change from not calculated to calculated marks the document.
    doc.modified = false;
    design.condition.unitSystem = 1;
    out = CalculateCommand(design, results, errors, doc, withRebar);
    EXPECT_EQ(out.status, CalculateOutcome::Status::Done);
    EXPECT_EQ(results.forceDigits, 3);
    EXPECT_FALSE(doc.modified) << "already calculated";
}

TEST_F(CalculateCommandTest, MissingRebarFileThenRestored)
{
    auto out = CalculateCommand(design, results, errors, doc, withoutRebar);
    EXPECT_EQ(out.status, CalculateOutcome::Status::Failed);
    EXPECT_EQ(out.message, "エラーが発生しました。\n\n ・使用鉄筋ファイルが見つかりません。");
    EXPECT_EQ(doc.calculated, 0);
    EXPECT_FALSE(doc.modified);

    // Uses the same errors object as the failed run, so success also depends on the command
    // dropping the earlier codes when it starts.
    out = CalculateCommand(design, results, errors, doc, withRebar);
    EXPECT_EQ(out.status, CalculateOutcome::Status::Done);
    EXPECT_FALSE(errors.Failed()) << "the codes of the failed run are gone";
}

// A rebar table whose areas overflow the section stresses: the run clears its results, so a document that was
// calculated is no longer.
// A run that fails over a calculated design (its rebar table gone since) leaves the results that belong to it.
TEST_F(CalculateCommandTest, AFailedRunKeepsTheCalculatedResults)
{
    ASSERT_EQ(CalculateCommand(design, results, errors, doc, withRebar).status, CalculateOutcome::Status::Done);
    // Collects the raw bytes of each number, so the comparison is exact: a NaN equals itself and
    // 0.0 differs from -0.0, which == on doubles would not give.
    auto bits = [](CalcResults& r) {
        std::string out;
        ForEachNumber(r, [&](auto& v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); });
        return out;
    };
    const std::string before = bits(results);
    const double moment = results.wallGeneral[0][0].moment;
    // With a moment of zero, the comparison below could not tell kept results from cleared ones.
    ASSERT_NE(moment, 0);

    const auto out = CalculateCommand(design, results, errors, doc, withoutRebar);
    EXPECT_EQ(out.status, CalculateOutcome::Status::Failed);
    EXPECT_EQ(doc.calculated, 1);
    EXPECT_EQ(results.wallGeneral[0][0].moment, moment);
    // Compares inside EXPECT_TRUE so that a mismatch does not print the raw bytes of both strings.
    EXPECT_TRUE(bits(results) == before) << "the failed run's results replaced the calculated ones";
}

TEST_F(CalculateCommandTest, NonFiniteResultsLeaveTheDocumentNotCalculated)
{
    ASSERT_EQ(CalculateCommand(design, results, errors, doc, withRebar).status, CalculateOutcome::Status::Done);
    // The first success set this flag, so it is cleared to show that the failing run sets it
    // again.
    doc.modified = false;

    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / "ambo-huge-rebar-areas";
    fs::create_directories(folder);
    std::ifstream in(fs::path(AMBO_PROGRAM_DIR) / kRebarFileName, std::ios::binary);
    std::ostringstream table;
    table << in.rdbuf();
    // Turns each decimal number after a comma into 1e300, so ",12.5" becomes ",1e300", while
    // integers and the first column stay as they are. The unnamed stream is destroyed at the end
    // of the statement, which flushes and closes the file before the run opens it.
    std::ofstream(folder / kRebarFileName, std::ios::binary)
        << std::regex_replace(table.str(), std::regex(R"(,\d+\.\d+)"), ",1e300");
    const auto out = CalculateCommand(design, results, errors, doc, {folder.string(), {}});
    fs::remove_all(folder);

    EXPECT_EQ(out.status, CalculateOutcome::Status::Failed);
    EXPECT_EQ(out.message, "エラーが発生しました。\n\n ・計算結果に数値でない値が含まれています。");
    // Unlike a missing table, this failure comes after computing has begun: calculated drops from
    // 1 to 0, and that change marks the document as modified.
    EXPECT_EQ(doc.calculated, 0);
    EXPECT_TRUE(doc.modified);
}

}  // namespace
}  // namespace ambo
