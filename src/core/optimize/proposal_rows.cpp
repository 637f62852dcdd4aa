// SPDX-License-Identifier: MIT
// The rows comparing a design with its proposal.
#include "core/optimize/proposal_rows.h"

#include "core/numeric/number_text.h"
#include "core/optimize/section_search.h"

namespace ambo {
namespace {

// Turns two designs and their check lists into rows of text for a side-by-side comparison. Values
// on both sides go through the same formatting, and the rows are compared as text afterwards.
// Where a list yields no governing check, its name and utilisation both show as "-".
std::string GoverningName(const std::vector<Check>& checks)
{
    const Check* c = GoverningCheck(checks);
    return c ? c->name : "-";
}

std::string GoverningUtilisation(const std::vector<Check>& checks)
{
    const Check* c = GoverningCheck(checks);
    return c ? UtilisationText(c->utilisation) : "-";
}

}  // namespace

std::string BarsText(const RebarRecord& bars)
{
    return "D" + std::to_string(bars.diameter) + "@" + std::to_string(bars.pitch);
}

std::vector<ProposalRow> ProposalRows(const DesignData& current, const std::vector<Check>& currentChecks,
                                      const DesignData& proposal, const std::vector<Check>& proposalChecks,
                                      const RebarTable& table)
{
    std::vector<ProposalRow> rows;
    const auto add = [&rows](std::string label, std::string now, std::string proposed) {
        // Compares the formatted text, so a difference below the printed precision counts as
        // unchanged: 0.3001 and 0.3004 both give "0.300". It must come before the moves below,
        // which give up both strings.
        const bool changed = now != proposed;
        rows.push_back({std::move(label), std::move(now), std::move(proposed), changed});
    };
    // The current design alone decides which dimensions are listed, so the proposal has to be of
    // the same wall type.
    for (SearchDimension d : DimensionsOf(current))
        add(DimensionLabel(current, d) + "(m)", FormatC("%.3f", DimensionValue(current, d)),
            FormatC("%.3f", DimensionValue(proposal, d)));
    for (const RebarFace& f : kRebarFaces)
        add(f.label, BarsText(current.*f.bars), BarsText(proposal.*f.bars));
    add("断面積(m^2/m)", FormatC("%.4f", SectionArea(current)), FormatC("%.4f", SectionArea(proposal)));
    add("鉄筋量(mm^2/m)", FormatC("%.1f", SteelPerMetre(current, table)),
        FormatC("%.1f", SteelPerMetre(proposal, table)));
    add("決定照査", GoverningName(currentChecks), GoverningName(proposalChecks));
    add("利用率", GoverningUtilisation(currentChecks), GoverningUtilisation(proposalChecks));
    return rows;
}

}  // namespace ambo
