// SPDX-License-Identifier: MIT
// The U-type checks of the result dialog: the texts, failed cells and verdicts of both pages.
#include "core/judgement/utype_judgement.h"

#include "core/calc/utype.h"
#include "core/calc/wall_rules.h"
#include "core/judgement/verdicts.h"
#include "core/numeric/number_text.h"

namespace ambo {
namespace {

// Turns the calculated records of a U-type wall into judged rows, first for the normal and then
// for the seismic condition. Uplift gives one row per condition; stresses give three, for the
// wall, the slab end and the slab centre. The places of these rows are fixed: where a check does
// not apply, text cells stand in for it, so keys and columns mean the same for every design. A
// single row is refilled and handed to the visitor each time, and the page functions collect
// copies of it.
constexpr LoadCondition kConditions[] = {Normal, Seismic};
ResultCell TextCell(const char* text)
{
    // The check and failed flags keep their default of false, so such a cell cannot turn a verdict
    // to "OUT".
    ResultCell cell;
    cell.text = text;
    return cell;
}

struct Stresses {
    double concrete, steel, shear;
};

// The dialog picks the record by the unit system, whatever section method the report uses.
Stresses Shown(const DesignData& design, const CalcResults& results, UCheckPosition p, LoadCondition c)
{
    if (IsConventional(design)) {
        // Held in kgf/mm², shown in kgf/cm².
        const NomogramStressRecord& r = results.uNomogram[p][c];
        return {r.concreteStress * 100, r.steelStress * 100, r.shearStress * 100};
    }
    const GeneralStressRecord& r = results.uGeneral[p][c];
    return {r.concreteStress, r.steelStress, r.shearStress};
}

// The rows of a condition in page order; a row's key is its condition times their count plus the row's.
constexpr int WallRow = 0, SlabEndRow = 1, SlabCentreRow = 2, kRows = 3;

// Concrete and steel stresses come from the bending position and τ from a position of its own, so
// one row can join two records. A null shear position means that no shear is checked there.
void StressRow(ResultRow& row, const DesignData& design, const CalcResults& results, LoadCondition c, int place,
               const char* label, BarFace bars, UCheckPosition bending, const UCheckPosition* shear, PageDetail detail)
{
    const AllowRecord& allow = Allowables(design, c);
    const bool centre = bending == SlabCentre;
    // Only the slab centre gets the wider column, and only in conventional units. The width
    // affects the padding alone; a longer number is still printed whole.
    const int steelWidth = centre && IsConventional(design) ? 6 : 5;
    const Stresses s = Shown(design, results, bending, c);
    StartRow(row, c * kRows + place, bars);
    if (detail == PageDetail::Full) {
        row.group = ConditionLabel(c);
        row.label = label;
    }
    AddUpperLimitCell(row.cells, s.concrete, allow.allowCompression, {4, 1, 4, 1},
                      StressPasses(s.concrete, allow.allowCompression), detail);
    AddUpperLimitCell(row.cells, s.steel, allow.allowTension, {steelWidth, 1, steelWidth, 1},
                      StressPasses(s.steel, allow.allowTension), detail);
    if (shear) {
        // Shown is asked again for the shear position, which brings τ into the page's unit just as
        // it did for the bending stresses.
        const double tau = Shown(design, results, *shear, c).shear;
        AddUpperLimitCell(row.cells, tau, allow.allowShear, {4, 2, 4, 2}, ShearPasses(tau, allow.allowShear), detail);
    } else {
        // Holds the place of τ, so that the row still has three cells to match the three check
        // names.
        row.cells.push_back(TextCell("-"));
    }
    row.verdict = Verdict(row.cells);
}

}  // namespace

void UTypeUpliftRows(const DesignData&, const CalcResults& results, PageDetail detail, const RowVisitor& visit)
{
    const bool full = detail == PageDetail::Full;
    ResultRow row;
    for (LoadCondition c : kConditions) {
        const UpliftCheckRecord& u = results.uUplift[c];
        StartRow(row, c);
        if (full)
            row.label = ConditionLabel(c);
        // Written as a negation so that a NaN uplift force also lands here and not in a check. The
        // cell checks nothing, so the row's verdict becomes "OK".
        if (!(u.U > 0)) {
            ResultCell& cell = row.cells.emplace_back();
            if (full)
                cell.text = "外水位なし";
        } else {
            ResultCell& cell =
                AddLowerLimitCell(row.cells, u.Fs, kRequiredUpliftFactor, {5, 3, 0, 0}, UpliftPasses(u.Fs), detail);
            if (full) {
                // The limit is no round decimal, and the format above, with no decimals, would
                // print it as "1". The fraction therefore replaces it in both texts, while the
                // numeric limit and the utilisation keep the exact factor: an F_s of 1.5 uses
                // 1.333 / 1.5 = 0.89 of it.
                cell.limitText = "4/3";
                cell.text = FormatC("%5.3f", u.Fs) + (cell.failed ? " < " : " > ") + cell.limitText;
            }
        }
        // Has to come after the cell is filled in either branch, as it reads the failed flags.
        row.verdict = Verdict(row.cells);
        visit(row);
    }
}

void UTypeStressRows(const DesignData& design, const CalcResults& results, PageDetail detail, const RowVisitor& visit)
{
    // Named variables because StressRow takes the shear position by pointer, with null for none.
    const UCheckPosition wallShear = WallShear, slabShear = SlabShear;
    ResultRow row;
    for (LoadCondition c : kConditions) {
        StressRow(row, design, results, c, WallRow, "たて壁", BarFace::Wall, WallBase, &wallShear, detail);
        visit(row);
        StressRow(row, design, results, c, SlabEndRow, "底版端部", BarFace::BaseBottom, SlabEnd, &slabShear, detail);
        visit(row);
        if (SlabCentreChecked(design, results, c)) {
            // Compares addresses, not contents, so top and bottom bars of equal size are still
            // told apart. This relies on SlabCentreBar returning a reference to the design's own
            // member; a returned copy would never match.
            const bool top = &SlabCentreBar(design, results, c) == &design.rebarBaseTop;
            StressRow(row, design, results, c, SlabCentreRow, "底版中央", top ? BarFace::BaseTop : BarFace::BaseBottom,
                      SlabCentre, nullptr, detail);
            visit(row);
            continue;
        }
        // An unchecked centre is still visited as a row, with the key it would have if checked.
        // Its bars stay None, since no reinforcement is judged.
        StartRow(row, c * kRows + SlabCentreRow);
        if (detail == PageDetail::Full) {
            row.group = ConditionLabel(c);
            row.label = "底版中央";
        }
        row.cells.assign(3, TextCell("-"));
        // Set directly, because Verdict would call three cells without a failure "OK" although
        // nothing was checked.
        row.verdict = TextCell("-");
        visit(row);
    }
}

ResultPage UTypeUpliftPage(const DesignData& design, const CalcResults& results, PageDetail detail)
{
    ResultPage page;
    if (detail == PageDetail::Full) {
        page.title = "浮き上がり計算";
        page.headers = {"荷重ケース", "浮き上がり\nF_s          F_s_a", "判定"};
        page.checks = {"浮き上がり F_s"};
    }
    // The visitor copies the row, as the builder overwrites it for the next condition.
    UTypeUpliftRows(design, results, detail, [&](const ResultRow& row) { page.rows.push_back(row); });
    return page;
}

ResultPage UTypeStressPage(const DesignData& design, const CalcResults& results, PageDetail detail)
{
    // The frame has the same headers and check names as the L-type stress page, which fits because
    // StressRow appends its cells in that order: concrete, steel, shear.
    ResultPage page = detail == PageDetail::Full ? StressPageFrame(IsConventional(design)) : ResultPage{};
    UTypeStressRows(design, results, detail, [&](const ResultRow& row) { page.rows.push_back(row); });
    return page;
}

}  // namespace ambo
