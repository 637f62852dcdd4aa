// SPDX-License-Identifier: MIT
// The L-type checks of the result dialog: the texts, failed cells and verdicts of both pages.
#include "core/judgement/ltype_judgement.h"

#include <cmath>

#include "core/calc/wall_rules.h"
#include "core/judgement/verdicts.h"

namespace ambo {
namespace {

struct Stresses {
    double concrete, steel, shear;
};

Stresses Shown(const DesignData& design, const NomogramStressRecord& nomogram, const GeneralStressRecord& general)
{
    // The dialog picks the record by the unit system, whatever section method the report uses.
    if (IsConventional(design))
        return {nomogram.concreteStress, nomogram.steelStress, nomogram.shearStress};
    return {general.concreteStress, general.steelStress, general.shearStress};
}

// The slabs show the τ of the shear check at C/2 from the root, or the root's own τ when that is negative.
double ShownSlabShear(const ShearCheckRecord& check, double rootShear)
{
    return check.shearStress < 0 ? rootShear : check.shearStress;
}

ResultRow MemberRow(const DesignData& design, const LoadCase& c, const char* member, BarFace bars, Stresses s)
{
    const bool conventional = IsConventional(design);
    const double scale = conventional ? 100 : 1;
    const AllowRecord& allow = Allowables(design, c.condition);
    const int steelWidth = conventional ? 6 : 5;
    ResultRow row;
    row.group = LoadCaseLabel(c);
    row.label = member;
    row.bars = bars;
    const double concrete = s.concrete * scale, steel = s.steel * scale, shear = s.shear * scale;
    row.cells.push_back(
        UpperLimitCell(concrete, allow.allowCompression, {4, 1, 4, 1}, StressPasses(concrete, allow.allowCompression)));
    row.cells.push_back(UpperLimitCell(steel, allow.allowTension, {steelWidth, 1, steelWidth, 1},
                                       StressPasses(steel, allow.allowTension)));
    row.cells.push_back(UpperLimitCell(shear, allow.allowShear, {4, 2, 4, 2}, ShearPasses(shear, allow.allowShear)));
    row.verdict = Verdict(row.cells);
    return row;
}

}  // namespace

ResultPage LTypeStabilityPage(const DesignData& design, const CalcResults& results)
{
    ResultPage page;
    page.title = "安定計算";
    page.headers = {"荷重ケース", "転倒(m)\n|e|          e_a", "滑動   \nF_s          F_s_a",
                    IsConventional(design) ? "地盤反力(tf/m^2)\nq          q_a" : "地盤反力(kN/m^2)\nq          q_a",
                    "判定"};
    page.checks = {"転倒 |e|", "滑動 F_s", "地盤反力 q"};
    const double baseWidth = design.lShape.baseWidth;
    for (const LoadCase& c : kLoadCases) {
        const StabilityResult& s = results.stability[c.condition][c.buoyancy];
        const double requiredFs = RequiredSlidingFactor(design, c);
        const double qa = AllowableBearing(design, c.condition);
        const double q = GoverningBaseReaction(s);
        ResultRow row;
        row.label = LoadCaseLabel(c);
        row.cells.push_back(UpperLimitCell(std::fabs(s.e), s.ea, {5, 3, 5, 3}, EccentricityPasses(s.e, s.ea)));
        row.cells.push_back(LowerLimitCell(s.Fs, requiredFs, {5, 3, 3, 1}, SlidingPasses(s.Fs, requiredFs)));
        if (ResultantWithinBase(s.d, baseWidth))
            row.cells.push_back(UpperLimitCell(q, qa, {5, 2, 5, 2}, BearingPasses(q, qa, s.d, baseWidth)));
        else
            row.cells.push_back(FailedTextCell(kResultantOutsideBase));
        row.verdict = Verdict(row.cells);
        page.rows.push_back(row);
    }
    return page;
}

ResultPage LTypeStressPage(const DesignData& design, const CalcResults& results)
{
    ResultPage page = StressPageFrame(IsConventional(design));
    const bool hasToe = HasToe(design.lShape);
    const bool hasHeel = HasHeel(design.lShape);
    for (const LoadCase& c : kLoadCases) {
        const int k = c.condition, b = c.buoyancy;
        page.rows.push_back(MemberRow(design, c, "たて壁", BarFace::Wall,
                                      Shown(design, results.wallNomogram[k][b], results.wallGeneral[k][b])));
        if (hasHeel) {
            Stresses s = Shown(design, results.heelNomogram[k][b], results.heelGeneral[k][b]);
            s.shear = ShownSlabShear(results.heelShearCheck[k][b], s.shear);
            page.rows.push_back(MemberRow(design, c, "かかと版", BarFace::BaseTop, s));
        }
        if (hasToe || !hasHeel) {
            Stresses s = Shown(design, results.toeNomogram[k][b], results.toeGeneral[k][b]);
            s.shear = ShownSlabShear(results.toeShearCheck[k][b], s.shear);
            page.rows.push_back(MemberRow(design, c, "つま先版", BarFace::BaseBottom, s));
        }
    }
    return page;
}

}  // namespace ambo
