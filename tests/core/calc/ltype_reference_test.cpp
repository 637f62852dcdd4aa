// SPDX-License-Identifier: MIT
// Every value of every L-type record against the results of an independent implementation.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "core/calc/driver.h"
#include "core/json/design_json.h"
#include "core/json/results_json.h"
#include "core/store/calc_errors.h"
#include "reference_design.h"

namespace ambo {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Holds the designs, their expected results and the one rebar table that the parameterised runs
// share.
const fs::path kReferenceDir = fs::path(AMBO_TEST_DATA_DIR) / "reference" / "ltype";
// Relative to the reference value, with a floor of 1e-3 on its size: a reference of 250 allows
// 2.5e-7, and a reference of 0 still allows 1e-12.
constexpr double kRelativeTolerance = 1e-9;

// Walks the reference and compares each number with the value at the same place in ours.
void Compare(const json& expected, const json& actual, const std::string& path, int& compared,
             std::vector<std::string>& differences)
{
    // The walk follows the reference, so a key that exists in our results alone is not reported.
    // Text, booleans and nulls in the reference match none of the branches and are passed over.
    if (expected.is_object()) {
        for (const auto& [key, value] : expected.items()) {
            if (!actual.is_object() || !actual.contains(key)) {
                differences.push_back(path + "." + key + " missing");
                continue;
            }
            Compare(value, actual[key], path + "." + key, compared, differences);
        }
    } else if (expected.is_array()) {
        // Must come before the loop, which indexes our array with the reference's indices. One
        // entry stands for the whole array, and its numbers are not counted as compared.
        if (!actual.is_array() || actual.size() != expected.size()) {
            differences.push_back(path + " has another length");
            return;
        }
        for (std::size_t i = 0; i < expected.size(); ++i)
            Compare(expected[i], actual[i], path + "[" + std::to_string(i) + "]", compared, differences);
    } else if (expected.is_number()) {
        // Counted before the check, so the total says how many reference numbers were reached,
        // whether or not they agreed.
        ++compared;
        const double want = expected.get<double>();
        // A value of ours that is not a number becomes NaN. Every comparison with NaN is false, so
        // the negated condition below records it as a difference.
        const double got = actual.is_number() ? actual.get<double>() : NAN;
        // Zeros that come out of a subtraction may carry a sign or a last-bit remainder.
        if (!(std::fabs(got - want) <= kRelativeTolerance * std::max(std::fabs(want), 1e-3)))
            differences.push_back(path + ": expected " + expected.dump() + ", got " + actual.dump());
    }
}

// The parameter is the base name of a design, to which the test appends the suffixes of the input
// and result files.
class LTypeReference : public ::testing::TestWithParam<std::string> {};

TEST_P(LTypeReference, EveryRecordMatches)
{
    const fs::path base = kReferenceDir / GetParam();
    DesignData design;
    std::string error;
    ASSERT_TRUE(DesignFromJson(testing::ReadFileBytes(base.string() + ".design.json"), design, error)) << error;

    // The driver reads the rebar table under its own name from the program folder.
    const fs::path folder = fs::path(::testing::TempDir()) / ("ltype_reference_" + GetParam());
    // The folder carries the design's name, so runs of different designs do not share a copy of
    // the rebar file. An existing folder is accepted.
    fs::create_directories(folder);
    // Without overwrite_existing, a second run would fail on the copy left behind by the first.
    fs::copy_file(kReferenceDir / "rebar.dat", folder / kRebarFileName, fs::copy_options::overwrite_existing);
    CalcOptions options;
    options.programFolder = folder.string();
    auto results = std::make_unique<CalcResults>();
    CalcErrors errors;
    RunCalculation(design, *results, errors, options);
    EXPECT_FALSE(errors.Failed());

    const json expected = json::parse(testing::ReadFileBytes(base.string() + ".results.json"));
    const json actual = json::parse(ResultsToJson(*results));
    int compared = 0;
    std::vector<std::string> differences;
    Compare(expected, actual, GetParam(), compared, differences);
    // Guards against an empty or badly cut reference, which would give no differences and pass
    // without checking anything.
    EXPECT_GT(compared, 2000);
    // The message is evaluated only when the expectation fails, that is when the list has an
    // element, so front() is not called on an empty vector.
    EXPECT_TRUE(differences.empty()) << differences.size() << " differences, the first: " << differences.front();
}

// The parameter doubles as the test name, and GoogleTest accepts letters, digits and underscores
// there, so the reference files must be named accordingly and be unique.
INSTANTIATE_TEST_SUITE_P(Designs, LTypeReference, ::testing::ValuesIn(testing::ReferenceNames("ltype", ".design.json")),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace ambo
