// SPDX-License-Identifier: MIT
// The calculate command: refusal without a height, the error message, the completion and the document flags.
#include "core/document/calculate_command.h"

#include "core/design/design_defaults.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace ambo {
namespace {

struct CalculateCommandTest : ::testing::Test {
    DesignData design;
    CalcResults results;
    CalcErrors errors;
    DocumentState doc;
    CalcOptions withRebar{AMBO_PROGRAM_DIR, {}};
    CalcOptions withoutRebar{(std::filesystem::temp_directory_path() / "ambo-no-such-folder").string(), {}};

    void SetUp() override
    {
        ResetDesignDefaults(design);
        design.lShape = {3.5, 3.0, 0.5, 2.5, 0.4, 1.5, 0.6};
        UpdateShapeDerived(design);
    }
};

TEST_F(CalculateCommandTest, ZeroHeightIsRefusedForBothWallTypes)
{
    for (int type : {0, 1}) {
        ResetDesignDefaults(design);
        design.general.wallType = type;
        design.lShape.totalHeight = type == 1 ? 3.0 : 1e-10;
        const auto out = CalculateCommand(design, results, errors, doc, withRebar);
        EXPECT_EQ(out.status, CalculateOutcome::Status::MissingHeight);
        EXPECT_EQ(out.message, "Ｌ型翼壁全高を設定してください。");
        EXPECT_EQ(errors.count, 0) << "nothing ran";
    }
}

TEST_F(CalculateCommandTest, CleanRunSetsCalculatedAndModifiedOnce)
{
    results.forceDigits = 0;
    auto out = CalculateCommand(design, results, errors, doc, withRebar);
    EXPECT_EQ(out.status, CalculateOutcome::Status::Done);
    EXPECT_EQ(out.message, "計算が正常に終了しました。");
    EXPECT_EQ(errors.count, 1);
    EXPECT_EQ(errors.codes[0], 0);
    EXPECT_EQ(results.forceDigits, 2);
    EXPECT_EQ(doc.calculated, 1);
    EXPECT_TRUE(doc.modified);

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

    out = CalculateCommand(design, results, errors, doc, withRebar);
    EXPECT_EQ(out.status, CalculateOutcome::Status::Done);
    EXPECT_EQ(errors.count, 1);
}

}  // namespace
}  // namespace ambo
