// SPDX-License-Identifier: MIT
// Trial calculations: the calculate command's refusals and verdicts, the document untouched.
#include "core/document/trial_calculation.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/calc/driver.h"
#include "core/calc/frame_exchange.h"
#include "core/calc/rebar_table.h"
#include "reference_design.h"

namespace ambo {
namespace {

CalcOptions InFolder(const std::string& folder)
{
    CalcOptions options;
    options.programFolder = folder;
    return options;
}

TEST(TrialCalculation, ARefusedDesignGivesTheCommandsMessageAndNoChecks)
{
    DesignData design;
    ASSERT_TRUE(testing::LoadReferenceDesign("ltype", "si_01_toe_heel_basic", design));
    design.lShape.totalHeight = 0;
    auto results = std::make_unique<CalcResults>();
    const Trial trial = TryDesign(design, *results, InFolder(AMBO_PROGRAM_DIR));
    EXPECT_EQ(trial.status, CalculateOutcome::Status::MissingHeight);
    EXPECT_EQ(trial.message, "Ｌ型翼壁全高を設定してください。");
    EXPECT_TRUE(trial.checks.empty());
    EXPECT_FALSE(trial.Passes());
}

// A table read once by the caller and frames solved in process judge as the command's own run does.
TEST(TrialCalculation, APreloadedTableAndInProcessFramesJudgeAsTheCommand)
{
    for (const auto& [kind, name] :
         {std::pair{"ltype", "si_01_toe_heel_basic"}, std::pair{"utype", "u05_conv_midwater_pos2"}}) {
        SCOPED_TRACE(name);
        const testing::ReferenceProgramFolder folder(kind);
        ASSERT_TRUE(folder.Ready());
        DesignData design;
        ASSERT_TRUE(testing::LoadReferenceDesign(kind, name, design));
        auto results = std::make_unique<CalcResults>();
        const Trial command = TryDesign(design, *results, InFolder(folder.Path()));
        ASSERT_TRUE(command.Done()) << command.message;

        RebarTable table;
        ASSERT_EQ(ReadRebarTable(RebarTablePath(folder.Path()), table), 0);
        CalcOptions fast;
        fast.rebarTable = &table;
        fast.solveFrame = SolveFrameInProcess;
        const Trial trial = TryDesign(design, *results, fast);
        ASSERT_EQ(trial.checks.size(), command.checks.size());
        for (std::size_t i = 0; i < trial.checks.size(); ++i) {
            EXPECT_EQ(trial.checks[i].name, command.checks[i].name);
            EXPECT_EQ(trial.checks[i].value, command.checks[i].value) << trial.checks[i].name;
            EXPECT_EQ(trial.checks[i].passes, command.checks[i].passes) << trial.checks[i].name;
        }
        // Both reference designs fail a check (seismic sliding; σs of the wall).
        EXPECT_FALSE(trial.Passes());
    }
}

}  // namespace
}  // namespace ambo
