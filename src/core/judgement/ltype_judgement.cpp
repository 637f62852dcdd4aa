// SPDX-License-Identifier: MIT
// The L-type checks of the result dialog: the texts, failed cells and verdicts of both pages.
#include "core/judgement/ltype_judgement.h"

#include <cmath>
#include <iterator>

#include "core/calc/wall_rules.h"
#include "core/judgement/verdicts.h"

namespace ambo {
namespace {

// Turns the calculated records of an L-type wall into judged rows, one load case after another.
// Each row builder reads the records of a case, asks the verdict functions whether each value
// passes, and appends the cells in the column order of its page. One row is reused throughout:
// StartRow empties it, the cells and the verdict fill it, and the visitor then sees it before the
// next row overwrites it. The page functions are thin wrappers whose visitor copies each row into
// a page, so pages and row-by-row studies get the same judgement.
struct Stresses {
    double concrete, steel, shear;
};

Stresses Shown(const DesignData& design, const NomogramStressRecord& nomogram, const GeneralStressRecord& general)
{
    // The dialog picks the record by the unit system, whatever section method the report uses.
    if (IsConventional(design))
        return {nomogram.concreteStress, nomogram.steelStress, nomogram.shearStress};
    // These go out as they are held. Only the conventional record needs a factor, and MemberRow
    // applies it, so values taken from here must not be compared with an allowable before that.
    return {general.concreteStress, general.steelStress, general.shearStress};
}

// The slabs show the τ of the shear check at C/2 from the root, or the root's own τ when that is negative.
double ShownSlabShear(const ShearCheckRecord& check, double rootShear)
{
    // A check of exactly 0 is kept, since only a negative one falls back: a check of -1 with a
    // root τ of 0.35 shows 0.35, a check of 0.20 shows 0.20.
    return check.shearStress < 0 ? rootShear : check.shearStress;
}

// The members in row order; a row's key is its case's index times their count plus the member's.
enum Member { WallMember, HeelMember, ToeMember, kMembers };
// Both tables are indexed by Member, so a new member or a new order has to be carried into the
// enum and both tables together.
constexpr const char* kMemberLabels[kMembers] = {"たて壁", "かかと版", "つま先版"};
constexpr BarFace kMemberBars[kMembers] = {BarFace::Wall, BarFace::BaseTop, BarFace::BaseBottom};

// Expects the stresses still unscaled and, for a slab, with the shear already replaced by
// ShownSlabShear. It fills the row but does not pass it on; the caller visits it.
void MemberRow(ResultRow& row, const DesignData& design, int caseIndex, Member member, Stresses s, PageDetail detail)
{
    const LoadCase& c = kLoadCases[caseIndex];
    const bool conventional = IsConventional(design);
    // Conventional stresses are multiplied by 100 to reach the kgf/cm² of the page header: a held
    // 0.62 is judged and shown as 62.0.
    const double scale = conventional ? 100 : 1;
    const AllowRecord& allow = Allowables(design, c.condition);
    // One more column for conventional steel stresses, whose figures are larger: "1800.0" takes
    // six characters where "176.0" takes five.
    const int steelWidth = conventional ? 6 : 5;
    // With three members, the toe in the case of index 2 has key 2 * 3 + 2 = 8. A missing heel
    // leaves its key unused rather than moving the toe's, so keys stay comparable between designs.
    StartRow(row, caseIndex * kMembers + member, kMemberBars[member]);
    if (detail == PageDetail::Full) {
        row.group = LoadCaseLabel(c);
        row.label = kMemberLabels[member];
    }
    // Scaled once, before both the judgement and the printing, so that the verdict, the text and
    // the utilisation come from the same number.
    const double concrete = s.concrete * scale, steel = s.steel * scale, shear = s.shear * scale;
    AddUpperLimitCell(row.cells, concrete, allow.allowCompression, {4, 1, 4, 1},
                      StressPasses(concrete, allow.allowCompression), detail);
    AddUpperLimitCell(row.cells, steel, allow.allowTension, {steelWidth, 1, steelWidth, 1},
                      StressPasses(steel, allow.allowTension), detail);
    AddUpperLimitCell(row.cells, shear, allow.allowShear, {4, 2, 4, 2}, ShearPasses(shear, allow.allowShear), detail);
    row.verdict = Verdict(row.cells);
}

}  // namespace

void LTypeStabilityRows(const DesignData& design, const CalcResults& results, PageDetail detail,
                        const RowVisitor& visit)
{
    const double baseWidth = design.lShape.baseWidth;
    ResultRow row;
    for (int i = 0; i < static_cast<int>(std::size(kLoadCases)); ++i) {
        const LoadCase& c = kLoadCases[i];
        const StabilityResult& s = results.stability[c.condition][c.buoyancy];
        const double requiredFs = RequiredSlidingFactor(design, c);
        const double qa = AllowableBearing(design, c.condition);
        const double q = GoverningBaseReaction(s);
        StartRow(row, i);
        if (detail == PageDetail::Full)
            row.label = LoadCaseLabel(c);
        // The cell shows the size of e, while the verdict function gets e with its sign.
        AddUpperLimitCell(row.cells, std::fabs(s.e), s.ea, {5, 3, 5, 3}, EccentricityPasses(s.e, s.ea), detail);
        AddLowerLimitCell(row.cells, s.Fs, requiredFs, {5, 3, 3, 1}, SlidingPasses(s.Fs, requiredFs), detail);
        // With the resultant off the base there is no q to show, so a failed text takes its place.
        // The row keeps its three cells in the order of the page's check names, and the failed
        // cell makes the verdict "OUT".
        if (ResultantWithinBase(s.d, baseWidth))
            AddUpperLimitCell(row.cells, q, qa, {5, 2, 5, 2}, BearingPasses(q, qa, s.d, baseWidth), detail);
        else
            AddFailedTextCell(row.cells, kResultantOutsideBase);
        row.verdict = Verdict(row.cells);
        visit(row);
    }
}

void LTypeStressRows(const DesignData& design, const CalcResults& results, PageDetail detail, const RowVisitor& visit)
{
    const bool hasToe = HasToe(design.lShape);
    const bool hasHeel = HasHeel(design.lShape);
    ResultRow row;
    for (int i = 0; i < static_cast<int>(std::size(kLoadCases)); ++i) {
        const int k = kLoadCases[i].condition, b = kLoadCases[i].buoyancy;
        MemberRow(row, design, i, WallMember, Shown(design, results.wallNomogram[k][b], results.wallGeneral[k][b]),
                  detail);
        visit(row);
        if (hasHeel) {
            Stresses s = Shown(design, results.heelNomogram[k][b], results.heelGeneral[k][b]);
            s.shear = ShownSlabShear(results.heelShearCheck[k][b], s.shear);
            MemberRow(row, design, i, HeelMember, s, detail);
            visit(row);
        }
        // A base with neither heel nor toe still gets a toe row, so each case gives at least one
        // slab row besides the wall's.
        if (hasToe || !hasHeel) {
            Stresses s = Shown(design, results.toeNomogram[k][b], results.toeGeneral[k][b]);
            s.shear = ShownSlabShear(results.toeShearCheck[k][b], s.shear);
            MemberRow(row, design, i, ToeMember, s, detail);
            visit(row);
        }
    }
}

ResultPage LTypeStabilityPage(const DesignData& design, const CalcResults& results, PageDetail detail)
{
    ResultPage page;
    if (detail == PageDetail::Full) {
        page.title = "安定計算";
        page.headers = {
            "荷重ケース", "転倒(m)\n|e|          e_a", "滑動   \nF_s          F_s_a",
            IsConventional(design) ? "地盤反力(tf/m^2)\nq          q_a" : "地盤反力(kN/m^2)\nq          q_a", "判定"};
        page.checks = {"転倒 |e|", "滑動 F_s", "地盤反力 q"};
    }
    // The push_back copies the row, which is needed because the builder clears and refills the
    // same object for the next case.
    LTypeStabilityRows(design, results, detail, [&](const ResultRow& row) { page.rows.push_back(row); });
    return page;
}

ResultPage LTypeStressPage(const DesignData& design, const CalcResults& results, PageDetail detail)
{
    // A values-only page stays without title, headers and check names; its rows are then told
    // apart by their keys.
    ResultPage page = detail == PageDetail::Full ? StressPageFrame(IsConventional(design)) : ResultPage{};
    LTypeStressRows(design, results, detail, [&](const ResultRow& row) { page.rows.push_back(row); });
    return page;
}

}  // namespace ambo
