// SPDX-License-Identifier: MIT
// ambo-cli optimize: the section search on a design file, current and proposed values side by side.
#include "commands.h"
#include "design_issues.h"

#include "core/calc/driver.h"
#include "core/calc/rebar_table.h"
#include "core/document/design_file.h"
#include "core/document/trial_calculation.h"
#include "core/judgement/result_page.h"
#include "core/numeric/number_text.h"
#include "core/optimize/proposal_rows.h"
#include "core/optimize/section_search.h"
#include "core/platform/program_folder.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cmath>
#include <iostream>
#include <memory>

namespace ambo::cli {

namespace {

// Searches for a section that passes the checks and prints current and proposed values side by
// side, as a text table or as JSON. The parsed options become search dimensions and a rebar flag.
// The search and a trial of the unchanged design then run with the same calculation options, so
// their checks can be compared. When no section passes, the closest candidate takes the proposal's
// place in the output, and the exit code tells the two cases apart.
struct OptimizeRequest {
    std::string input;
    std::vector<std::string> free;
    double step = 0.05;
    std::string output;
    bool json = false;
};

// The names --free takes, and the dimension each stands for.
struct FreeName {
    const char* name;
    SearchDimension dimension;
};
constexpr FreeName kFreeNames[] = {{"heel", SearchDimension::HeelLength},
                                   {"toe", SearchDimension::ToeLength},
                                   {"wall", SearchDimension::WallThickness},
                                   {"base", SearchDimension::BaseThickness},
                                   {"haunch", SearchDimension::Haunch}};
// Kept out of the table because it names no dimension: it sets a flag in the search request
// instead of adding a grid.
constexpr const char* kRebarName = "rebar";

// The request as the search takes it; false with one line per fault on err.
bool ToSearchRequest(const OptimizeRequest& r, SearchRequest& out, std::ostream& err)
{
    // The loop carries on after an unknown name so that one run reports them all. With
    // heel,foo,bar two lines are printed and false is returned, while out already holds the heel
    // grid, so a caller must drop it on false.
    bool ok = true;
    for (const std::string& name : r.free) {
        if (name == kRebarName) {
            out.freeRebar = true;
            continue;
        }
        const FreeName* known = nullptr;
        for (const FreeName& f : kFreeNames)
            if (name == f.name)
                known = &f;
        if (!known) {
            err << "--free: 変える量は heel, toe, wall, base, haunch, rebar の中から指定してください: " << name << '\n';
            ok = false;
            continue;
        }
        out.dimensions.push_back(DefaultGrid(known->dimension, r.step));
    }
    return ok;
}

// The initial values mean that no check governs: they stay when GoverningCheck returns null. Code
// that prints the ratio has to test for the NaN first.
struct Governing {
    std::string name = "-";
    double utilisation = NAN;
};

Governing GoverningOf(const std::vector<Check>& checks)
{
    Governing g;
    if (const Check* c = GoverningCheck(checks)) {
        g.name = c->name;
        g.utilisation = c->utilisation;
    }
    return g;
}

// Only NaN becomes a dash; an infinite ratio still goes to UtilisationText, unlike in
// GoverningJson.
std::string Percent(double utilisation) { return std::isnan(utilisation) ? "-" : UtilisationText(utilisation); }

nlohmann::ordered_json GoverningJson(const Governing& g)
{
    nlohmann::ordered_json j = {{"check", g.name}};
    // JSON has no NaN or infinity, so either one is written as null and the key is still present.
    j["utilisation"] =
        std::isfinite(g.utilisation) ? nlohmann::ordered_json(g.utilisation) : nlohmann::ordered_json(nullptr);
    return j;
}

// Faults in the input, the names, the rebar table or the save end the run with kExitBadInput
// before anything reaches standard output. Past those points the code is kExitDone or
// kExitNothingPasses, the same for both output forms.
int RunOptimize(const OptimizeRequest& request)
{
    DesignData design;
    DocumentState doc;
    auto results = std::make_unique<CalcResults>();
    if (!OpenInput(request.input, design, *results, doc, std::cerr))
        return kExitBadInput;
    SearchRequest search;
    if (!ToSearchRequest(request, search, std::cerr))
        return kExitBadInput;

    CalcOptions options;
    RebarTable table;
    // The table filled here is needed again after the search, for the steel figures of both
    // designs.
    if (!OptionsForManyRuns(ProgramFolder(), table, options)) {
        std::cerr << RebarTableUnreadable(ProgramFolder()) << '\n';
        return kExitBadInput;
    }

    const SearchResult found = SearchSection(design, search, options);
    if (found.status == SearchStatus::BadInput) {
        PrintDesignIssues(found.issues, std::cerr);
        return kExitBadInput;
    }
    const std::vector<Check> currentChecks = TryDesign(design, *results, options).checks;
    const Governing before = GoverningOf(currentChecks);
    const Governing after = GoverningOf(found.checks);
    // Bad input has already returned, so any status other than Found means that found.proposal is
    // a candidate failing at least one check.
    const bool passes = found.status == SearchStatus::Found;

    // Written only for a passing section, so a failed search leaves an existing output file
    // untouched. The empty result store and fresh document state keep the current design's results
    // out of the file.
    if (passes && !request.output.empty()) {
        DocumentState written;
        std::string error;
        if (!SaveDesignFile(request.output, found.proposal, CalcResults{}, written, error)) {
            std::cerr << error << '\n';
            return kExitBadInput;
        }
    }

    const DesignData& proposal = found.proposal;
    if (request.json) {
        nlohmann::ordered_json j;
        j["status"] = passes ? "found" : "none";
        j["file"] = request.input;
        nlohmann::ordered_json values = nlohmann::ordered_json::array();
        // The dimensions are chosen by the design alone, not by --free, so ones that were held
        // fixed can appear too, with equal current and proposed values.
        for (SearchDimension d : DimensionsOf(design)) {
            values.push_back({{"field", DimensionField(design, d)},
                              {"label", DimensionLabel(design, d)},
                              {"current", DimensionValue(design, d)},
                              {"proposed", DimensionValue(proposal, d)}});
        }
        j["dimensions"] = values;
        nlohmann::ordered_json bars = nlohmann::ordered_json::array();
        // Each face holds a pointer to a member, which reads the same bars from both designs.
        for (const RebarFace& f : kRebarFaces)
            bars.push_back(
                {{"field", f.field},
                 {"label", f.label},
                 {"current", {{"diameter", (design.*f.bars).diameter}, {"pitch", (design.*f.bars).pitch}}},
                 {"proposed", {{"diameter", (proposal.*f.bars).diameter}, {"pitch", (proposal.*f.bars).pitch}}}});
        j["rebar"] = bars;
        j["area"] = {{"current", SectionArea(design)}, {"proposed", SectionArea(proposal)}};
        j["steel"] = {{"current", SteelPerMetre(design, table)}, {"proposed", SteelPerMetre(proposal, table)}};
        j["governing"] = {{"current", GoverningJson(before)}, {"proposed", GoverningJson(after)}};
        // This key exists only when the status is none; a reader should test the status first.
        if (!passes)
            j["closest"] = GoverningJson({found.closest.name, found.closest.utilisation});
        j["trials"] = found.trials;
        std::cout << j.dump(1) << '\n';
        return passes ? kExitDone : kExitNothingPasses;
    }

    if (!passes)
        std::cout << "探索した範囲には全ての照査を満たす断面がありません。最も近い案の照査: " << found.closest.name
                  << " " << Percent(found.closest.utilisation) << "\n\n";
    // The result pages' plain-text table; the last column (a page's verdict) holds the proposal.
    ResultPage page;
    page.title = passes ? "断面の自動決定" : "断面の自動決定（最も近い案）";
    page.headers = {"項目", "現在", passes ? "提案" : "最も近い案"};
    for (const ProposalRow& r : ProposalRows(design, currentChecks, proposal, found.checks, table)) {
        ResultRow row;
        row.label = r.label;
        // One ordinary cell holds the current value and the verdict holds the proposal, which
        // together with the label fill the three headers.
        row.cells.push_back({});
        row.cells.back().text = r.current;
        row.verdict.text = r.proposed;
        page.rows.push_back(row);
    }
    std::cout << ResultPageText(page);
    return passes ? kExitDone : kExitNothingPasses;
}

}  // namespace

void AddOptimizeCommand(CLI::App& app, int& exitCode)
{
    auto request = std::make_shared<OptimizeRequest>();
    CLI::App* cmd = app.add_subcommand(
        "optimize", "Find the section of least concrete, then least steel, that passes every check.");
    cmd->add_option("FILE", request->input, "The design (.amb or JSON)")->required()->check(CLI::ExistingFile);
    // The comma delimiter splits heel,toe,rebar into three entries. The names are not checked
    // while parsing; ToSearchRequest does that once the design has been read.
    cmd->add_option("--free", request->free,
                    "What may change: heel, toe, wall, base (L); wall, base, haunch (U); rebar")
        ->required()
        ->delimiter(',');
    cmd->add_option("--step", request->step, "Grid step of the dimensions, m")->capture_default_str();
    cmd->add_option("-o,--output", request->output, "Write the proposed design, inputs only (.amb or .json)");
    cmd->add_flag("--json", request->json, "Print the comparison as one JSON object");
    cmd->callback([request, &exitCode] { exitCode = RunOptimize(*request); });
}

}  // namespace ambo::cli
