// SPDX-License-Identifier: MIT
// The section search against plain enumeration of every design of small grids, its minimality and its refusals.
#include "core/optimize/section_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>

#include "core/calc/frame_exchange.h"
#include "core/calc/rebar_table.h"
#include "core/document/trial_calculation.h"
#include "reference_design.h"

namespace ambo {
namespace {

using Dim = SearchDimension;

// Three diameters of the reference table, so that plain enumeration of every face's bars stays small.
RebarTable SmallTable()
{
    // The count bounds what is read from the table; the entries of diameters and areas belong
    // together by index.
    RebarTable t;
    t.count = 3;
    const int diameters[] = {13, 16, 25};
    const double areas[] = {126.7, 198.6, 506.7};
    for (int i = 0; i < t.count; ++i) {
        t.diameters[i] = diameters[i];
        t.areas[i] = areas[i];
    }
    return t;
}

// Keeps the table, options and results that a series of trials shares. The options hold a pointer
// to the table member, so a Searcher must stay where it was built: a copy would still point to the
// table of the first one.
struct Searcher {
    RebarTable table = SmallTable();
    CalcOptions options;
    std::unique_ptr<CalcResults> results = std::make_unique<CalcResults>();

    Searcher()
    {
        options.rebarTable = &table;
        options.solveFrame = SolveFrameInProcess;
    }
    // Each trial is given the same CalcResults, so a verdict should be taken from the returned
    // Trial and not from results kept from an earlier one.
    Trial Try(const DesignData& d) { return TryDesign(d, *results, options); }
};

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. A design that
// fails to load is reported and still returned.
DesignData Reference(const char* kind, const char* name)
{
    DesignData d;
    EXPECT_TRUE(testing::LoadReferenceDesign(kind, name, d));
    return d;
}

// Every design of the grid, bars of each face set one by one: the fewest assumptions, the most runs.
struct Plain {
    bool found = false;
    DesignData best;
    // Both belong to best and mean something only when found is true.
    double area = 0, steel = 0;
    double shortfall = INFINITY;  // least, over every design, of the utilisation of its governing check
    DesignData closest;
};

// Lists each combination of the dimension grids, sorts them by section area and tries them with
// the bars that the request allows. The best design has the least area, then the least steel, and
// the first one met wins a tie. If nothing passes, the whole grid is tried and the design with the
// smallest governing utilisation is kept as the closest.
Plain Enumerate(Searcher& s, const DesignData& design, const SearchRequest& request)
{
    // Dimension tuples in the search's order: area, then the grid indices.
    std::vector<std::tuple<long long, std::vector<int>, DesignData>> tuples;
    // Works like a counter with one digit per dimension, the last dimension turning fastest.
    std::vector<int> index(request.dimensions.size(), 0);
    for (;;) {
        DesignData d = design;
        for (std::size_t i = 0; i < index.size(); ++i) {
            const DimensionGrid& g = request.dimensions[i];
            // Rounded to a thousandth to remove binary tails: 0.2 + 0.1 would otherwise be
            // 0.30000000000000004 and not equal the same dimension reached another way.
            SetDimension(d, g.dimension, std::round((g.min + g.step * index[i]) * 1000) / 1000);
        }
        // The area is kept as a whole number of 1e-9 units, so two combinations with the same area
        // compare equal even if their last bits differ.
        tuples.emplace_back(std::llround(SectionArea(d) * 1e9), index, d);
        std::size_t a = index.size();
        while (a > 0) {
            const DimensionGrid& g = request.dimensions[a - 1];
            // The slack of 1e-9 keeps the upper end in the grid when min plus the steps comes out
            // a little above max.
            if (g.min + g.step * (index[a - 1] + 1) <= g.max + 1e-9) {
                ++index[a - 1];
                break;
            }
            // This digit has reached its end: it returns to the start and the next one to the left
            // is advanced.
            index[a - 1] = 0;
            --a;
        }
        // Every digit has turned over, so the list is complete. With no dimensions this holds at
        // once, and only the given design is listed.
        if (a == 0)
            break;
    }
    // Only area and indices are compared, since a DesignData has no order of its own. Equal areas
    // thus stay in grid order.
    std::sort(tuples.begin(), tuples.end(), [](const auto& x, const auto& y) {
        return std::tie(std::get<0>(x), std::get<1>(x)) < std::tie(std::get<0>(y), std::get<1>(y));
    });

    // Every diameter with every pitch. Three diameters and two pitches make 6 choices, so 216 for
    // three independent faces. The cover of 0 is never used; each face keeps the cover of the
    // design.
    std::vector<RebarRecord> options;
    for (int i = 0; i < s.table.count; ++i)
        for (int p : request.pitches)
            options.push_back({s.table.diameters[i], p, 0});
    Plain plain;
    for (const auto& [area, unused, dims] : tuples) {
        const auto consider = [&](DesignData d) {
            const Trial trial = s.Try(d);
            if (trial.Passes()) {
                const double steel = SteelPerMetre(d, s.table);
                // The first passing design is always taken. After that only the same area with
                // strictly less steel replaces it, so equal steel leaves the earlier one in place.
                if (!plain.found || (area == std::llround(plain.area * 1e9) && steel < plain.steel)) {
                    // Replacing the whole record also sets shortfall to 0 and clears closest,
                    // which are needed only when nothing passes.
                    plain = {true, d, SectionArea(d), steel, 0, {}};
                }
            } else {
                const Check* governing = GoverningCheck(trial.checks);
                // A trial without a governing check counts as infinitely far off, and since
                // infinity is not less than the initial shortfall, it never becomes the closest
                // design.
                const double u = governing ? governing->utilisation : INFINITY;
                if (u < plain.shortfall) {
                    plain.shortfall = u;
                    plain.closest = d;
                }
            }
        };
        // The list is sorted by area, so nothing after this point can be better. Combinations with
        // the same area are still tried, because one of them may need less steel.
        if (plain.found && area != std::llround(plain.area * 1e9))
            break;
        // With fixed bars there is one trial per combination, using the bars of the given design.
        if (!request.freeRebar) {
            consider(dims);
            continue;
        }
        for (const RebarRecord& w : options)
            for (const RebarRecord& t : options)
                for (const RebarRecord& b : options) {
                    DesignData d = dims;
                    d.rebarWall = {w.diameter, w.pitch, d.rebarWall.cover};
                    d.rebarBaseTop = {t.diameter, t.pitch, d.rebarBaseTop.cover};
                    d.rebarBaseBottom = {b.diameter, b.pitch, d.rebarBaseBottom.cover};
                    consider(d);
                }
    }
    return plain;
}

// Runs the search and the enumeration on the same request and compares them. expectFound states
// which outcome the case is meant to show, so a grid that no longer shows it fails instead of
// testing the other branch.
void ExpectSameAsEnumeration(const DesignData& design, const SearchRequest& request, bool expectFound)
{
    Searcher s;
    const SearchResult result = SearchSection(design, request, s.options);
    const Plain plain = Enumerate(s, design, request);
    ASSERT_EQ(plain.found, expectFound) << "the grid does not show what the case is for";
    if (!plain.found) {
        ASSERT_EQ(result.status, SearchStatus::NonePasses);
        // The closest design is as close as plain enumeration's: its governing check fails as little.
        EXPECT_DOUBLE_EQ(result.closest.utilisation, plain.shortfall) << result.closest.name;
        // When nothing passes, the proposal holds the closest design. It is calculated again here,
        // so that the reported utilisation is checked against the design and not just against the
        // search's own figure.
        const Check* governing = GoverningCheck(s.Try(result.proposal).checks);
        ASSERT_NE(governing, nullptr);
        EXPECT_FALSE(governing->passes);
        EXPECT_DOUBLE_EQ(governing->utilisation, result.closest.utilisation);
        return;
    }
    ASSERT_EQ(result.status, SearchStatus::Found);
    EXPECT_DOUBLE_EQ(SectionArea(result.proposal), plain.area);
    // The steel is compared but not the bars themselves, because different bar choices can weigh
    // the same. The dimensions below must agree exactly, since both sides settle equal areas in
    // the same order.
    EXPECT_DOUBLE_EQ(SteelPerMetre(result.proposal, s.table), plain.steel);
    for (const DimensionGrid& g : request.dimensions)
        EXPECT_DOUBLE_EQ(DimensionValue(result.proposal, g.dimension), DimensionValue(plain.best, g.dimension));
    EXPECT_TRUE(s.Try(result.proposal).Passes());
    EXPECT_FALSE(result.checks.empty());
}

TEST(SectionSearch, LTypeFindsWhatPlainEnumerationFinds)
{
    const DesignData design = Reference("ltype", "si_01_toe_heel_basic");
    SearchRequest request;
    // 5 × 3 × 3 × 2 = 90 combinations of dimensions, few enough to enumerate with up to 216 bar
    // choices each.
    request.dimensions = {{Dim::HeelLength, 1.0, 3.0, 0.5},
                          {Dim::ToeLength, 0, 0.6, 0.3},
                          {Dim::WallThickness, 0.3, 0.5, 0.1},
                          {Dim::BaseThickness, 0.3, 0.5, 0.2}};
    request.pitches = {125, 250};
    ExpectSameAsEnumeration(design, request, true);
    // The same grid again, now with the bars of the three faces free; before this, only the
    // design's own bars were tried.
    request.freeRebar = true;
    ExpectSameAsEnumeration(design, request, true);
}

TEST(SectionSearch, UTypeFindsWhatPlainEnumerationFinds)
{
    DesignData design = Reference("utype", "u02_midwater_inner_cover_SI");
    // The slab centre checked under its hogging moment too, with the bottom bars.
    design.condition.uSkipBaseOuterTension = 0;
    SearchRequest request;
    request.dimensions = {
        {Dim::WallThickness, 0.2, 0.4, 0.1}, {Dim::BaseThickness, 0.2, 0.6, 0.2}, {Dim::Haunch, 0, 0.15, 0.15}};
    // A single pitch leaves 3 choices per face, so 27 bar arrangements for each of the 18
    // combinations of dimensions.
    request.pitches = {250};
    request.freeRebar = true;
    ExpectSameAsEnumeration(design, request, true);
}

TEST(SectionSearch, WhenNothingPassesTheClosestDesignIsPlainEnumerationsClosest)
{
    // No bar of the grid keeps σs below so low an allowable stress.
    DesignData design = Reference("ltype", "si_01_toe_heel_basic");
    // Lowered for both load conditions.
    design.allowNormal.allowTension = 20;
    design.allowSeismic.allowTension = 20;
    SearchRequest request;
    // Kept small because the enumeration cannot stop early when nothing passes: 3 × 2 dimensions
    // with 216 bar choices make 1296 trials.
    request.dimensions = {{Dim::HeelLength, 1.5, 2.5, 0.5}, {Dim::WallThickness, 0.3, 0.4, 0.1}};
    request.pitches = {125, 250};
    request.freeRebar = true;
    ExpectSameAsEnumeration(design, request, false);
}

// No design one grid step smaller in any freed dimension passes with any bars of the grid.
TEST(SectionSearch, TheProposalIsMinimal)
{
    Searcher s;
    const DesignData design = Reference("ltype", "si_01_toe_heel_basic");
    SearchRequest request;
    // Frees every dimension that this type of design has, each with its default range and a step
    // of 0.1.
    for (Dim d : DimensionsOf(design))
        request.dimensions.push_back(DefaultGrid(d, 0.1));
    request.pitches = {125, 250};
    request.freeRebar = true;
    const SearchResult result = SearchSection(design, request, s.options);
    ASSERT_EQ(result.status, SearchStatus::Found);
    // The proposal is calculated anew, so the result does not rest on the checks that the search
    // itself reports.
    ASSERT_TRUE(s.Try(result.proposal).Passes());
    for (const Check& c : result.checks)
        EXPECT_TRUE(c.passes) << c.name;

    std::vector<RebarRecord> options;
    for (int i = 0; i < s.table.count; ++i)
        for (int p : request.pitches)
            options.push_back({s.table.diameters[i], p, 0});
    for (const DimensionGrid& g : request.dimensions) {
        const double value = DimensionValue(result.proposal, g.dimension);
        // A dimension at the lower end of its grid has no smaller step to try.
        if (value - g.step < g.min - 1e-9)
            continue;
        // Only this dimension is reduced and the others stay as proposed. With three free faces,
        // each smaller section gets all 216 bar choices, so more steel cannot make up for less
        // concrete.
        DesignData smaller = result.proposal;
        SetDimension(smaller, g.dimension, std::round((value - g.step) * 1000) / 1000);
        for (const RebarRecord& w : options)
            for (const RebarRecord& t : options)
                for (const RebarRecord& b : options) {
                    // The covers come from the original design, as the search changes diameter and
                    // pitch only.
                    smaller.rebarWall = {w.diameter, w.pitch, design.rebarWall.cover};
                    smaller.rebarBaseTop = {t.diameter, t.pitch, design.rebarBaseTop.cover};
                    smaller.rebarBaseBottom = {b.diameter, b.pitch, design.rebarBaseBottom.cover};
                    ASSERT_FALSE(s.Try(smaller).Passes()) << DimensionField(design, g.dimension) << " one step less";
                }
    }
}

TEST(SectionSearch, BadInputIsRefusedWithAMessage)
{
    Searcher s;
    const DesignData l = Reference("ltype", "si_01_toe_heel_basic");
    // One refused request, with the first field and message that must be reported for it.
    struct Case {
        const char* what;
        DesignData design;
        DimensionGrid grid;
        const char* field;
        const char* message;
    };
    DesignData refused = l;
    // Outside the accepted range of 0 to 99. The grid of this case is a valid one, so the refusal
    // can come only from the design.
    refused.spec.frictionAngle = 120;
    const Case cases[] = {
        {"a design the checks refuse",
         refused,
         {Dim::HeelLength, 0, 4, 0.05},
         "spec.frictionAngle",
         "内部摩擦角は0～99の範囲で入力してください。"},
        {"an empty range",
         l,
         {Dim::HeelLength, 2, 1, 0.05},
         "lShape.heelLength",
         "かかと長の探索範囲（2.000～1.000 m）に入力できる値がありません。"},
        {"a zero step", l, {Dim::ToeLength, 0, 2, 0}, "lShape.toeLength", "つま先長の刻みは0.001m以上にしてください。"},
        {"a negative step",
         l,
         {Dim::WallThickness, 0.3, 1, -0.05},
         "lShape.wallThickness",
         "たて壁厚の刻みは0.001m以上にしてください。"},
        {"a dimension of the other type",
         l,
         {Dim::Haunch, 0, 0.5, 0.05},
         "lShape.haunch",
         "Ｌ型翼壁では変えられない寸法です。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SearchRequest request;
        request.dimensions = {c.grid};
        const SearchResult result = SearchSection(c.design, request, s.options);
        EXPECT_EQ(result.status, SearchStatus::BadInput);
        ASSERT_FALSE(result.issues.empty());
        // Only the first issue is pinned; others may follow it.
        EXPECT_EQ(result.issues.front().field, c.field);
        EXPECT_EQ(result.issues.front().message, c.message);
        // The refusal comes before any design is calculated.
        EXPECT_EQ(result.trials, 0);
    }

    // More sets of dimensions than could be visited if nothing passed: 4001 × 2001 × 8.
    SearchRequest fine;
    fine.dimensions = {
        {Dim::HeelLength, 0, 4, 0.001}, {Dim::ToeLength, 0, 2, 0.001}, {Dim::WallThickness, 0.3, 1, 0.1}};
    // The design itself is accepted, so the number of combinations is the only reason to refuse.
    // It counts dimensions alone: 4001 × 2001 × 8 = 64048008, against a limit of 10000000.
    const SearchResult result = SearchSection(l, fine, s.options);
    EXPECT_EQ(result.status, SearchStatus::BadInput);
    ASSERT_EQ(result.issues.size(), 1u);
    EXPECT_EQ(result.issues[0].message, "探索する寸法の組合せが多すぎます（64048008通り、上限10000000通り）。"
                                        "刻みを大きくするか範囲を狭めてください。");
}

TEST(SectionSearch, TheProgressCallbackCancels)
{
    Searcher s;
    SearchRequest request;
    const DesignData design = Reference("ltype", "si_01_toe_heel_basic");
    for (Dim d : DimensionsOf(design))
        request.dimensions.push_back(DefaultGrid(d));
    double last = 0;
    int calls = 0;
    // The reported progress must not go back and must stay within 1.0.
    const SearchResult result = SearchSection(design, request, s.options, [&](double done) {
        EXPECT_GE(done, last);
        EXPECT_LE(done, 1.0);
        last = done;
        // Returning true lets the search go on. The third call returns false, and the count below
        // shows that the callback is not called again after that.
        return ++calls < 3;
    });
    EXPECT_EQ(result.status, SearchStatus::Cancelled);
    EXPECT_EQ(calls, 3);
}

}  // namespace
}  // namespace ambo
