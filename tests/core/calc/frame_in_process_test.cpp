// SPDX-License-Identifier: MIT
// Frames solved in process give the calculate command's store bit for bit, and its refusals code for code.
#include "core/calc/frame_exchange.h"
#include "core/datafile/data_file.h"
#include "core/document/calculate_command.h"
#include "core/store/calc_errors.h"
#include "core/store/record_fields.h"
#include "reference_design.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace ambo {
namespace {

// Everything one run can differ in: what the command reports, the error codes, and the store as
// bytes.
struct Calculated {
    CalculateOutcome outcome;
    CalcErrors errors;
    std::string store;  // the saved document's bytes, then the bits of every number of the result store
};

// Takes the design by value, so whatever the command changes in it stays in this run and the
// second path starts from the same input. An empty solve leaves the frame to the file exchange.
Calculated Calculate(DesignData design, const FrameSolve& solve)
{
    const testing::ReferenceProgramFolder folder("utype");
    EXPECT_TRUE(folder.Ready());
    CalcOptions options;
    options.programFolder = folder.Path();
    options.solveFrame = solve;
    auto results = std::make_unique<CalcResults>();
    DocumentState doc;
    Calculated run;
    run.outcome = CalculateCommand(design, *results, run.errors, doc, options);
    // Taken after the command, so the saved document includes what the run changed in the design
    // and the document state.
    run.store = DataFileBytes(design, doc.calculated, *results);
    // Raw bytes tell apart values that print alike or compare equal, such as 0.0 and -0.0. Going
    // number by number leaves out padding between the fields, whose content is not defined.
    ForEachNumber(*results, [&](auto& v) { run.store.append(reinterpret_cast<const char*>(&v), sizeof v); });
    return run;
}

void ExpectSame(const Calculated& file, const Calculated& inProcess)
{
    EXPECT_EQ(inProcess.outcome.status, file.outcome.status);
    EXPECT_EQ(inProcess.outcome.message, file.outcome.message);
    EXPECT_EQ(inProcess.errors.Codes(), file.errors.Codes());
    // This form of mismatch stops at the end of the shorter range, so both iterators must be at
    // their ends: a store that is only a prefix of the other counts as different. The first
    // iterator also gives the offset for the message.
    const auto [a, b] =
        std::mismatch(file.store.begin(), file.store.end(), inProcess.store.begin(), inProcess.store.end());
    EXPECT_TRUE(a == file.store.end() && b == inProcess.store.end())
        << "the stores differ from byte " << (a - file.store.begin()) << " of " << file.store.size();
}

TEST(FrameInProcess, EveryReferenceDesignGivesTheCalculateCommandsStoreBitForBit)
{
    const auto names = testing::ReferenceNames("utype", ".design.json");
    // Without this an empty or misplaced reference folder would let the loop pass with nothing
    // compared.
    ASSERT_GE(names.size(), 4u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        DesignData design;
        ASSERT_TRUE(testing::LoadReferenceDesign("utype", name, design));
        const Calculated file = Calculate(design, {});
        // The file path has to succeed first, or two runs that fail in the same way would count as
        // a match.
        ASSERT_EQ(file.outcome.status, CalculateOutcome::Status::Done) << file.outcome.message;
        ExpectSame(file, Calculate(design, SolveFrameInProcess));
    }
}

TEST(FrameInProcess, RefusalsAreTheSameOnBothPaths)
{
    // One change that makes a good design unusable, with the status it must give and the number of
    // solver errors expected.
    struct Case {
        const char* what;
        std::function<void(DesignData&)> change;
        CalculateOutcome::Status status;
        int frameFailures;  // 8002 codes the run raises
    };
    // No case expects a solver error. The value 1e305 still fits a double, whose limit is about
    // 1.8e308, but scaled by 1e7, as the frame input does with its modulus, it would not.
    const Case cases[] = {
        {"no height", [](DesignData& d) { d.uShape.totalHeight = 0; }, CalculateOutcome::Status::MissingHeight, 0},
        // Refused by the design checks before any frame is solved.
        {"zero Young's modulus", [](DesignData& d) { d.spec.youngModulus = 0; }, CalculateOutcome::Status::InvalidInput,
         0},
        {"Young's modulus beyond a double", [](DesignData& d) { d.spec.youngModulus = 1e305; },
         CalculateOutcome::Status::InvalidInput, 0},
    };
    DesignData reference;
    ASSERT_TRUE(
        testing::LoadReferenceDesign("utype", testing::ReferenceNames("utype", ".design.json").front(), reference));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so the changes do not add up.
        DesignData design = reference;
        c.change(design);
        const Calculated file = Calculate(design, {});
        // Pins the file path to the expected refusal; ExpectSame then holds the in-process path to
        // the same status, message, codes and store.
        EXPECT_EQ(file.outcome.status, c.status);
        EXPECT_EQ(std::count(file.errors.Codes().begin(), file.errors.Codes().end(), kErrorFrameSolver),
                  c.frameFailures);
        ExpectSame(file, Calculate(design, SolveFrameInProcess));
    }
}

}  // namespace
}  // namespace ambo
