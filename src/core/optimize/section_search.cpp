// SPDX-License-Identifier: MIT
// The section search: dimensions in order of area, each face's bars chosen on its own checks.
#include "core/optimize/section_search.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <queue>

#include "core/calc/driver.h"
#include "core/calc/frame_exchange.h"
#include "core/calc/rebar_table.h"
#include "core/design/design_defaults.h"
#include "core/document/trial_calculation.h"
#include "core/numeric/number_text.h"

namespace ambo {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr int kFaces = 3;
// More sets of dimensions than a search can visit when nothing passes.
constexpr double kMaxTuples = 1e7;
constexpr BarFace kFaceOrder[kFaces] = {BarFace::Wall, BarFace::BaseTop, BarFace::BaseBottom};

RebarRecord& Bars(DesignData& d, int face)
{
    return face == 0 ? d.rebarWall : face == 1 ? d.rebarBaseTop : d.rebarBaseBottom;
}

// The field of a dimension, const or not as the design.
template <class Design> auto& DimensionOf(Design& d, SearchDimension dimension)
{
    const bool u = IsUType(d);
    switch (dimension) {
    case SearchDimension::HeelLength: return d.lShape.heelLength;
    case SearchDimension::ToeLength: return d.lShape.toeLength;
    case SearchDimension::BaseThickness: return u ? d.uShape.baseThickness : d.lShape.baseThickness;
    case SearchDimension::Haunch: return d.uShape.haunch;
    default: return u ? d.uShape.wallThickness : d.lShape.wallThickness;
    }
}

// The totals and derived levels the shape dialog computes from its entries.
void DeriveShape(DesignData& d)
{
    if (IsUType(d)) {
        d.uShape.totalHeight = d.uShape.wallHeight + d.uShape.baseThickness;
    } else {
        d.lShape.totalHeight = d.lShape.wallHeight + d.lShape.baseThickness;
        d.lShape.baseWidth = d.lShape.wallThickness + d.lShape.heelLength + d.lShape.toeLength;
    }
    UpdateShapeDerived(d);
}

// One freed dimension: its values on the millimetre (the step rounded to it), so that areas compare exactly.
struct Axis {
    SearchDimension dimension;
    std::int64_t minMm = 0, stepMm = 0;
    int count = 0;
};

std::int64_t Mm(double metres) { return std::llround(metres * 1000); }

// One bar option: a diameter and a pitch, with its area per metre.
struct BarOption {
    int diameter = 0, pitch = 0;
    double area = 0;
};

struct Grid {
    std::vector<Axis> axes;
    std::vector<BarOption> bars;  // in order of steel; empty when the bars are not freed
    double size = 1;              // dimension tuples
};

std::string Metres(double v) { return FormatC("%.3f", v); }

// The request's faults, in the order of its dimensions; fills the grid when there are none.
std::vector<DesignIssue> BuildGrid(const DesignData& design, const SearchRequest& request, const RebarTable& table,
                                   Grid& grid)
{
    std::vector<DesignIssue> issues;
    const std::vector<SearchDimension> own = DimensionsOf(design);
    for (const DimensionGrid& g : request.dimensions) {
        const std::string field = DimensionField(design, g.dimension);
        if (std::find(own.begin(), own.end(), g.dimension) == own.end()) {
            issues.push_back(
                {field, IsUType(design) ? "Ｕ型翼壁では変えられない寸法です。" : "Ｌ型翼壁では変えられない寸法です。"});
            continue;
        }
        const std::string label = DimensionLabel(design, g.dimension);
        if (std::count_if(request.dimensions.begin(), request.dimensions.end(),
                          [&](const DimensionGrid& o) { return o.dimension == g.dimension; }) > 1) {
            issues.push_back({field, label + "が二度指定されています。"});
            continue;
        }
        if (!(g.step >= 0.001) || !std::isfinite(g.step)) {
            issues.push_back({field, label + "の刻みは0.001m以上にしてください。"});
            continue;
        }
        const EntryRange& range = EntryRangeOf(field, IsConventional(design));
        const double lo = std::max(g.min, range.min), hi = std::min(g.max, range.max);
        if (!std::isfinite(g.min) || !std::isfinite(g.max) || !(lo <= hi)) {
            issues.push_back({field, label + "の探索範囲（" + Metres(g.min) + "～" + Metres(g.max) +
                                         " m）に入力できる値がありません。"});
            continue;
        }
        Axis axis{g.dimension, Mm(lo), Mm(g.step), 0};
        axis.count = static_cast<int>((Mm(hi) - axis.minMm) / axis.stepMm) + 1;
        grid.axes.push_back(axis);
        grid.size *= axis.count;
    }
    if (request.freeRebar) {
        for (int p : request.pitches)
            if (p <= 0)
                issues.push_back({"rebarWall.pitch", "鉄筋ピッチは正の値にしてください。"});
        for (int i = 0; i < table.count; ++i)
            for (int p : request.pitches)
                if (p > 0)
                    grid.bars.push_back({table.diameters[i], p, RebarAreaPerMetre(table.diameters[i], p, table)});
        if (grid.bars.empty() && issues.empty())
            issues.push_back({"rebarWall.diameter", "鉄筋表に鉄筋径がありません。"});
        // Least steel first; equal areas in the table's order and then the request's.
        std::stable_sort(grid.bars.begin(), grid.bars.end(),
                         [](const BarOption& a, const BarOption& b) { return a.area < b.area; });
    }
    if (issues.empty() && grid.size > kMaxTuples)
        issues.push_back(
            {"",
             FormatC(
                 "探索する寸法の組合せが多すぎます（%.0f通り、上限%.0f通り）。刻みを大きくするか範囲を狭めてください。",
                 grid.size, kMaxTuples)});
    if (grid.axes.empty() && !request.freeRebar && issues.empty())
        issues.push_back({"", "変える寸法も鉄筋も指定されていません。"});
    return issues;
}

// One set of dimensions as grid indices, with its area key.
struct Tuple {
    std::int64_t area = 0;
    std::vector<int> index;
    int lastRaised = 0;  // the last axis raised from the all-minimum tuple; its children raise it or later axes
};

struct TupleOrder {
    bool operator()(const Tuple& a, const Tuple& b) const
    {
        return a.area != b.area ? a.area > b.area : a.index > b.index;
    }
};

// The best a design of one tuple of dimensions can do.
struct Evaluation {
    bool passes = false;
    double steel = kInfinity;  // when it passes
    DesignData design;         // with the chosen bars
    // When it fails: the highest utilisation among its failing checks with each face's nearest bars, and that check.
    double shortfall = kInfinity;
    Check worst;
};

// The check that fails worst among those for which take is true; null when they all pass.
template <class Take> const Check* WorstFailing(const std::vector<Check>& checks, Take take)
{
    const Check* worst = nullptr;
    for (const Check& c : checks)
        if (take(c) && !c.passes && (!worst || c.utilisation > worst->utilisation))
            worst = &c;
    return worst;
}

class Search {
public:
    Search(const DesignData& design, const Grid& grid, const CalcOptions& options, const RebarTable& table)
        : base_(design), grid_(grid), options_(options), table_(table), results_(std::make_unique<CalcResults>())
    {
    }

    DesignData At(const std::vector<int>& index) const
    {
        DesignData d = base_;
        for (std::size_t i = 0; i < grid_.axes.size(); ++i) {
            const Axis& a = grid_.axes[i];
            SetDimension(d, a.dimension, static_cast<double>(a.minMm + a.stepMm * index[i]) / 1000);
        }
        return d;
    }

    // The area in units of 10⁻⁹ m²: exact for dimensions on the millimetre, so that equal areas compare equal.
    std::int64_t AreaKey(const std::vector<int>& index) const { return std::llround(SectionArea(At(index)) * 1e9); }

    // The design of the dimensions with the least steel that passes; when none does, its shortfall, worked out
    // only as far as needed to tell that it is not below bound.
    Evaluation Evaluate(const std::vector<int>& index, double bound)
    {
        Evaluation e;
        e.design = At(index);
        if (grid_.bars.empty()) {
            const Trial trial = Run(e.design);
            e.passes = trial.Passes();
            if (e.passes)
                e.steel = SteelPerMetre(e.design, table_);
            else if (!trial.Done())
                e.worst = Refusal(trial);
            else
                Fail(e, *GoverningCheck(trial.checks));
            return e;
        }

        bool settled[kFaces] = {false, false, false};
        Check nearest[kFaces];  // each unsettled face's worst check with its nearest bars
        RebarRecord nearestBars[kFaces];
        bool calculated = false;
        Trial last;
        for (const BarOption& option : grid_.bars) {
            DesignData d = e.design;
            for (int f = 0; f < kFaces; ++f)
                Bars(d, f) = {option.diameter, option.pitch, Bars(d, f).cover};
            last = Run(d);
            if (!last.Done())
                continue;
            if (!calculated) {
                calculated = true;
                // The checks of the dimensions alone: the same with any bars.
                const Check* worst = WorstFailing(last.checks, [](const Check& c) { return c.bars == BarFace::None; });
                if (worst) {
                    Fail(e, *worst);
                    if (e.shortfall >= bound)
                        return e;
                }
            }
            bool allSettled = true;
            for (int f = 0; f < kFaces; ++f) {
                if (settled[f])
                    continue;
                const Check* worst = WorstFailing(last.checks, [f](const Check& c) { return c.bars == kFaceOrder[f]; });
                if (!worst) {
                    settled[f] = true;
                    Bars(e.design, f) = Bars(d, f);
                    continue;
                }
                allSettled = false;
                if (nearest[f].name.empty() || worst->utilisation < nearest[f].utilisation) {
                    nearest[f] = *worst;
                    nearestBars[f] = Bars(d, f);
                }
            }
            if (allSettled)
                break;
        }
        if (!calculated) {
            e.worst = Refusal(last);
            return e;
        }
        bool passes = e.worst.name.empty();
        for (int f = 0; f < kFaces; ++f) {
            if (settled[f])
                continue;
            passes = false;
            Bars(e.design, f) = nearestBars[f];
            if (e.worst.name.empty() || nearest[f].utilisation > e.shortfall)
                Fail(e, nearest[f]);
        }
        e.passes = passes;
        if (passes)
            e.steel = SteelPerMetre(e.design, table_);
        return e;
    }

    // Every check of a design.
    std::vector<Check> ChecksOf(const DesignData& d) { return Run(d).checks; }

    long long trials = 0;

private:
    Trial Run(const DesignData& d)
    {
        ++trials;
        return TryDesign(d, *results_, options_);
    }

    static void Fail(Evaluation& e, const Check& worst)
    {
        e.shortfall = worst.utilisation;
        e.worst = worst;
    }

    // A design the calculate command refuses, or whose run fails, as a check that fails without a value.
    static Check Refusal(const Trial& trial)
    {
        Check c;
        c.name = trial.message;
        c.utilisation = kInfinity;
        return c;
    }

    const DesignData& base_;
    const Grid& grid_;
    const CalcOptions& options_;
    const RebarTable& table_;
    std::unique_ptr<CalcResults> results_;
};

}  // namespace

DimensionGrid DefaultGrid(SearchDimension dimension, double step)
{
    switch (dimension) {
    case SearchDimension::HeelLength: return {dimension, 0, 4, step};
    case SearchDimension::ToeLength: return {dimension, 0, 2, step};
    case SearchDimension::WallThickness: return {dimension, 0.3, 1.0, step};
    case SearchDimension::BaseThickness: return {dimension, 0.3, 1.2, step};
    case SearchDimension::Haunch: return {dimension, 0, 0.5, step};
    }
    return {dimension, 0, 0, step};
}

std::vector<SearchDimension> DimensionsOf(const DesignData& design)
{
    if (IsUType(design))
        return {SearchDimension::WallThickness, SearchDimension::BaseThickness, SearchDimension::Haunch};
    return {SearchDimension::HeelLength, SearchDimension::ToeLength, SearchDimension::WallThickness,
            SearchDimension::BaseThickness};
}

std::string DimensionLabel(const DesignData& design, SearchDimension dimension)
{
    const std::string field = DimensionField(design, dimension);
    for (const InputEntry& e : InputEntries())
        if (field == e.field)
            return e.label;
    return field;
}

std::string DimensionField(const DesignData& design, SearchDimension dimension)
{
    const std::string record = IsUType(design) ? "uShape." : "lShape.";
    switch (dimension) {
    case SearchDimension::HeelLength: return record + "heelLength";
    case SearchDimension::ToeLength: return record + "toeLength";
    case SearchDimension::WallThickness: return record + "wallThickness";
    case SearchDimension::BaseThickness: return record + "baseThickness";
    case SearchDimension::Haunch: return record + "haunch";
    }
    return record;
}

double DimensionValue(const DesignData& design, SearchDimension dimension) { return DimensionOf(design, dimension); }

void SetDimension(DesignData& design, SearchDimension dimension, double value)
{
    DimensionOf(design, dimension) = value;
    DeriveShape(design);
}

double SectionArea(const DesignData& design)
{
    if (IsUType(design)) {
        const UShapeRecord& u = design.uShape;
        return u.baseWidth * u.baseThickness + u.haunch * u.haunch + 2 * u.wallHeight * u.wallThickness;
    }
    const LShapeRecord& l = design.lShape;
    return l.wallThickness * l.wallHeight + l.baseThickness * (l.wallThickness + l.heelLength + l.toeLength);
}

double SteelPerMetre(const DesignData& design, const RebarTable& table)
{
    double steel = 0;
    for (const RebarRecord* r : {&design.rebarWall, &design.rebarBaseTop, &design.rebarBaseBottom})
        steel += RebarAreaPerMetre(r->diameter, r->pitch, table);
    return steel;
}

SearchResult SearchSection(const DesignData& design, const SearchRequest& request, const CalcOptions& callerOptions,
                           const SearchProgress& progress)
{
    SearchResult result;
    result.proposal = design;
    if (const CalculateOutcome refusal = RefusalOf(design); refusal.Refused()) {
        result.issues = refusal.issues;
        if (result.issues.empty())
            result.issues.push_back({"", refusal.message});
        return result;
    }

    CalcOptions options = callerOptions;
    RebarTable read;
    if (!options.rebarTable && !OptionsForManyRuns(callerOptions.programFolder, read, options)) {
        result.issues.push_back({"", RebarTableUnreadable(options.programFolder)});
        return result;
    }
    // A solver the caller gives is kept; otherwise frames are solved in process.
    options.solveFrame = callerOptions.solveFrame ? callerOptions.solveFrame : SolveFrameInProcess;

    Grid grid;
    result.issues = BuildGrid(design, request, *options.rebarTable, grid);
    if (!result.issues.empty())
        return result;

    Search search(design, grid, options, *options.rebarTable);
    const std::size_t axes = grid.axes.size();
    // Every tuple once, in order of area: a tuple's parent lowers the last axis it raised, and has less area.
    // Progress runs from start to start + 0.5 over a visit of the whole grid. A body returning false ends the visit.
    bool cancelled = false;
    const auto visit = [&](double start, const std::function<bool(const std::vector<int>&, std::int64_t)>& body) {
        std::priority_queue<Tuple, std::vector<Tuple>, TupleOrder> queue;
        Tuple first{0, std::vector<int>(axes, 0), 0};
        first.area = search.AreaKey(first.index);
        queue.push(first);
        long long visited = 0;
        while (!queue.empty()) {
            const Tuple t = queue.top();
            queue.pop();
            if (!body(t.index, t.area))
                return;
            for (std::size_t a = static_cast<std::size_t>(t.lastRaised); a < axes; ++a) {
                if (t.index[a] + 1 >= grid.axes[a].count)
                    continue;
                Tuple child{0, t.index, static_cast<int>(a)};
                ++child.index[a];
                child.area = search.AreaKey(child.index);
                queue.push(child);
            }
            ++visited;
            if (progress && visited % 64 == 0 && !progress(start + 0.5 * static_cast<double>(visited) / grid.size)) {
                cancelled = true;
                return;
            }
        }
    };

    // The first area at which something passes; within it the least steel, then the first visited.
    bool found = false;
    std::int64_t foundArea = 0;
    Evaluation best;
    visit(0, [&](const std::vector<int>& index, std::int64_t area) {
        if (found && area > foundArea)
            return false;
        Evaluation e = search.Evaluate(index, 0);
        if (e.passes && (!found || e.steel < best.steel)) {
            found = true;
            foundArea = area;
            best = std::move(e);
        }
        return true;
    });
    result.trials = search.trials;
    if (cancelled) {
        result.status = SearchStatus::Cancelled;
        return result;
    }
    if (found) {
        result.status = SearchStatus::Found;
        result.proposal = best.design;
        result.checks = search.ChecksOf(best.design);
        result.trials = search.trials;
        return result;
    }

    // Nothing passes: the design of least shortfall, in a second pass that stops early on a design that cannot
    // beat the best so far.
    Evaluation closest;
    bool first = true;
    visit(0.5, [&](const std::vector<int>& index, std::int64_t) {
        Evaluation e = search.Evaluate(index, closest.shortfall);
        if (first || e.shortfall < closest.shortfall)
            closest = std::move(e);
        first = false;
        return true;
    });
    result.trials = search.trials;
    if (cancelled) {
        result.status = SearchStatus::Cancelled;
        return result;
    }
    result.status = SearchStatus::NonePasses;
    result.proposal = closest.design;
    result.closest = closest.worst;
    result.checks = search.ChecksOf(closest.design);
    return result;
}

}  // namespace ambo
