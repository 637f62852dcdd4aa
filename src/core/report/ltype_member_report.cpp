// SPDX-License-Identifier: MIT
// The L-type member chapters: vertical wall, heel and toe slabs for bending and shear, with result tables.
#include "core/report/ltype_member_report.h"

#include <cmath>

#include "core/calc/ltype.h"
#include "core/judgement/verdicts.h"
#include "core/numeric/numeric.h"
#include "core/report/ltype_report_parts.h"

namespace ambo {

namespace {

// Writes the report chapters for the vertical wall and for the heel and toe slabs. A chapter runs
// through four load cases in index order; a case prints weights, pressures, a summary of forces,
// the design forces and then the stress check, and the chapters for a member end in result tables.
// Most numbers are read from the calculation results, with the formula printed beside them as
// text, so a changed formula has to be changed in both places. Heel and toe share their functions,
// and Kind selects the records and wording. The first case carries details that later cases refer
// back to, so it must come first.
enum Kind { WallKind = 1, HeelBending = 2, HeelShear = 3, ToeBending = 4, ToeShear = 5 };

// A kind that is not a heel is handled as a toe by the slab functions. WallKind answers false here
// and in IsShear, so it must not be passed to them.
bool IsHeel(Kind k) { return k == HeelBending || k == HeelShear; }
bool IsShear(Kind k) { return k == HeelShear || k == ToeShear; }

// Allowable values depend on the condition alone, so two cases that differ only in buoyancy share
// the same ones.
const AllowRecord& AllowOf(const DesignData& d, const LCase& k) { return Allowables(d, k.cond); }

void WriteMemberIntro(ReportLines& w)
{
    w.Plain(kIndentSection, "躯体または土砂を分割し、各要素の重量及びつま先からの距離(x@_{i}, "
                            "y@_{i})を求めて、自重及び重心位置を算出する。");
    w.Blank();
}

void WriteUnitWeightLine(ReportLines& w)
{
    w.Text(kIndentDetail, "躯体の単位重量 γ = %F %s  重量 W@_{i} = γ・V@_{i}", w.c.design.spec.unitWeightConcrete,
           w.u.unitWeight.text.c_str());
}

// Callers pass both records of the same case, and the section method of the design decides which
// is printed. Any method other than the nomogram falls to the general calculation.
void WriteStressBlock(ReportLines& w, const NomogramStressRecord& n, const GeneralStressRecord& g,
                      const AllowRecord& allow, StressBlock block)
{
    if (w.c.design.condition.sectionMethod == kSectionNomogram) {
        WriteNomogramBlock(w, n, allow, block, std::nullopt);
    } else {
        WriteGeneralBlock(w, g, allow, block, std::nullopt);
    }
}

// ---- vertical wall ----

void WriteWallForceTable(ReportLines& w, const LCase& k, const SectionForceTable& s)
{
    CLumoFile& f = w.f;
    // Eight rows are two heading rows plus the six labelled entries, which is why entry i goes to
    // row i + 2. A new entry needs a label in the same position as its enum value and a larger row
    // count.
    BeginForceTable(w, 8);
    using enum SectionForceTable::Row;
    const char* labels[kRows] = {"自重/地震時慣性力", "背面水圧", "前面水圧", "土圧", "その他の荷重", "合　　計"};
    for (int i = 0; i < SectionForceTable::kRows; ++i) {
        // Dashes mark forces that cannot occur, as opposed to a calculated zero. Water acts on the
        // wall only horizontally, and only in cases with water. Self-weight has a horizontal part
        // only in an earthquake, as inertia, so its H, y and H·y cells are dashes in the other
        // cases.
        const bool water = i == BackWater || i == FrontWater;
        const bool noVertical = water;
        const bool noHorizontal = (water && !k.withWater()) || (i == SelfWeight && !k.seismic());
        const int row = i + 2;
        f.SetCell(0, row, labels[i], i == Total ? AlignCentre : AlignLeft);
        auto put = [&](int col, bool dash, const std::string& text) {
            f.SetCell(col, row, dash ? "---" : text, AlignCentre);
        };
        put(1, noVertical, w.Cell("%7F", s.V[i]));
        put(2, noHorizontal, w.Cell("%7F", s.H[i]));
        put(3, noVertical, FormatReal("%6.3lf", s.x[i]));
        put(4, noHorizontal, FormatReal("%6.3lf", s.y[i]));
        put(5, noVertical, w.Cell("%7F", s.Vx[i]));
        put(6, noHorizontal, w.Cell("%7F", s.Hy[i]));
    }
    f.WriteTable(kIndentItem);
}

void WriteExplanation(ReportLines& w)
{
    w.Blank();
    w.Plain(kIndentItem, "　ただし、x@_{i}は設計断面中心からの距離 (前面側に向かって + )");
    w.Plain(kIndentItem, "　　　　　y@_{i}は設計断面位置からの高さ");
    w.Blank();
}

// Prints one wall case from records with different indexes: earth pressure goes by buoyancy, water
// pressure by condition, and section forces and stresses by condition and then buoyancy. Keep the
// two apart when adding a record.
void WriteWallCase(ReportLines& w, const LCase& k)
{
    const DesignData& d = w.c.design;
    const CalcResults& r = w.c.results;
    const LShapeRecord& L = d.lShape;
    w.Title(2, LCaseHeading(k));
    w.Title(3, "断面力の算定");
    // Weight and centroid of the wall body are the same in the four cases, so only case 0 prints
    // them; the others print a line that points back to it.
    if (k.index == 0) {
        WriteMemberIntro(w);
        w.Plain(kIndentSection, "a.躯体自重");
        w.FramedFigure(FigureFileName("Tatekabe_Wei"), 6, 15);
        w.Plain(kIndentItem, "躯体の重量と重心位置");
        WriteUnitWeightLine(w);
        const WallWeightRecord& ww = r.wallWeight;
        // The moment of the weight about the base is formed here and rounded to the force digits,
        // so the table and the centroid line below show the same number. With two digits, 61.2 ×
        // 2.53 = 154.836 is shown as 154.84.
        const double weightY = RoundTo(ww.weight * ww.y, r.forceDigits);
        const ElementRow row{L.wallThickness, L.wallHeight, ww.area, ww.weight, ww.x, ww.y, ww.weightX, weightY};
        WriteWeightElementTable(w, &row, 1, row, true, false);
        w.Blank();
        w.Plain(kIndentItem, "基部前面からの重心位置");
        WriteCentroidLine(w, "x", "W", ww.weightX, ww.weight, ww.x);
        WriteCentroidLine(w, "y", "W", weightY, ww.weight, ww.y);
        w.Plain(kIndentItem, "設計断面中心からの重心位置");
        // Moves the centroid from the front face of the wall to the centre of the section,
        // positive towards the front. A wall 0.500 m thick with x = 0.250 m gives x' = 0.000 m.
        // The result is printed from the record, not from this subtraction.
        w.Text(kIndentDetail, "x'= x@_{0} - x = %.3lf - %.3lf = %.3lf m", L.wallThickness / 2, ww.x, ww.xc);
        w.Text(kIndentDetail, "y'= y = %.3lf m", ww.yc);
        w.Plain(kIndentDetail, "ここに、");
        w.Plain(kIndentDetail, "　　x@_{0}: 基部前面と設計断面中心の水平距離 (m)");
        w.Page();
    } else {
        w.Plain(kIndentSection, "a.躯体自重");
        w.Plain(kIndentItem, "躯体自重は、最初のケースと同様なので省略する。");
        w.Blank();
    }
    const double phi = d.spec.frictionAngle;
    // Describes the plane on which the earth pressure acts. The third value is an angle taken from
    // the soil friction angle: a third of it in ordinary cases and zero in an earthquake, so 30°
    // gives 10° or 0°. The water level is counted from the wall foot, which lies one base
    // thickness above the level BackWater is measured from: 3.0 m with a 0.5 m base gives 2.5 m.
    const EarthPressureFace face{L.wallThickness / 2,
                                 L.wallHeight,
                                 k.seismic() ? 0.0 : phi / 3,
                                 BackWater(d, k.cond) - L.baseThickness,
                                 true,
                                 FigureFileName("Tatekabe_Doatu", k.index + 1)};
    WriteEarthPressure(w, k, "b.土圧", face, r.wallEarthPressure[k.buoy], r.wallSeismicEarthPressure[k.buoy]);
    w.Page();
    if (k.withWater()) {
        w.Plain(kIndentSection, "c.水圧");
        // Water that stays below the top of the base slab does not press on the wall. A level of
        // 0.3 m over a 0.5 m base would give -0.2 m, so the height is held at zero.
        WriteWaterPressure(w, std::fmax(0.0, BackWater(d, k.cond) - L.baseThickness),
                           std::fmax(0.0, FrontWater(d, k.cond) - L.baseThickness), r.wallWaterPressure[k.cond]);
        w.Page();
    }
    const SectionForceTable& s = r.wallForces[k.cond][k.buoy];
    // The water section takes the letter c only in cases that have water, which moves the two
    // headings after it along by one letter.
    w.Plain(kIndentSection, k.withWater() ? "d.断面力の集計" : "c.断面力の集計");
    w.Plain(kIndentItem, "設計断面位置　たて壁基部");
    WriteWallForceTable(w, k, s);
    WriteExplanation(w);
    w.Plain(kIndentSection, k.withWater() ? "e.設計断面力" : "d.設計断面力");
    w.Plain(kIndentItem, "鉛直力による偏心モーメントを考慮しない設計断面力は、次のようになる。");
    // Both design values use the horizontal forces alone, as the sentence above says; the vertical
    // forces in the table do not enter M.
    w.Text(kIndentItem, "曲げモーメント　M = ∑(H@_{i}･y@_{i}) = %7F %s", s.M, w.u.moment.text.c_str());
    w.Text(kIndentItem, "せん断力　　　　S = ∑(H@_{i})    = %7F %s", s.S, w.u.force.text.c_str());
    w.Page();
    w.Title(3, "応力度計算");
    WriteStressBlock(w, r.wallNomogram[k.cond][k.buoy], r.wallGeneral[k.cond][k.buoy], AllowOf(d, k),
                     StressBlock::BendingAndShear);
    w.Page();
}

// ---- result tables ----

struct ResultRow {
    // Held in the units of the section records. The table multiplies the moment by 1e-6, the shear
    // by 0.001 and, in conventional units, the stresses by 100.
    double moment, concreteStress, steelStress;  // bending, from the shown record
    // The allowable shear is the exception: it is compared and printed as it stands, so the caller
    // must supply it in display units with any increase factor already applied.
    double shear, shearStress, shearAllowable;   // shear
};

// Prints the bending table and then the shear table for one member. Entry i of rows must belong to
// LCaseAt(i), because labels and allowable bending stresses are looked up from the index and not
// from the row. The array must hold four entries.
void WriteResultTables(ReportLines& w, const char* heading, const ResultRow rows[4])
{
    const DesignData& d = w.c.design;
    CLumoFile& f = w.f;
    const bool conv = w.c.conventional;
    // Lengths in the records are in mm, so stresses are per mm². Conventional units show them per
    // cm², which is 100 times as much: 0.65 becomes 65.0. The allowable values are not scaled, as
    // they are already in display units.
    const double scale = conv ? 100.0 : 1.0;
    w.Title(2, heading);
    w.Blank();
    w.Title(3, "曲げモーメントに対する検討");
    w.Blank();
    // Seven rows are three heading rows and four load cases, so case i goes to row i + 3.
    f.BeginTable({20, 14, 18, 18, 7}, 5, 7);
    DrawAllVertical(f, 5);
    DrawRowsFrom(f, 3, 7);
    f.SetCell(0, 0, "荷重ケース", AlignCentre, -1, 2);
    f.SetCell(1, 0, "曲げ", AlignCentre);
    f.SetCell(2, 0, "コンクリートの", AlignCentre);
    f.SetCell(3, 0, "鉄筋の", AlignCentre);
    f.SetCell(4, 0, "判定", AlignCentre, -1, 2);
    f.SetCell(1, 1, "モーメント", AlignCentre);
    f.SetCell(2, 1, "圧縮応力度", AlignCentre);
    f.SetCell(3, 1, "引張応力度", AlignCentre);
    f.SetCell(1, 2, "M(" + w.u.moment.text + ")", AlignCentre);
    f.SetCell(2, 2, "σ@_{c}   σ@_{ca}", AlignCentre);
    f.SetCell(3, 2, "σ@_{s}   σ@_{sa}", AlignCentre);
    for (int i = 0; i < 4; ++i) {
        const LCase k = LCaseAt(i);
        const AllowRecord& allow = AllowOf(d, k);
        const ResultRow& r = rows[i];
        // Stresses and limits are rounded before they are compared, and the same rounded values
        // are printed. Comparing the raw values could give a verdict that the numbers in the row
        // do not support.
        const double sc = RoundStep(r.concreteStress * scale, -1, 2);
        const double ss = RoundStep(r.steelStress * scale, -1, 2);
        const double ca = RoundStep(allow.allowCompression, -1, 2);
        const double sa = RoundStep(allow.allowTension, -1, 2);
        const bool cOk = StressPasses(sc, ca);
        const bool sOk = StressPasses(ss, sa);
        const int row = i + 3;
        f.SetCell(0, row, LCaseTableLabel(k), AlignLeft);
        // A recorded moment of 50,000,000 is handed to Cell as 50, and a shear of 120,000 in the
        // second table as 120.
        f.SetCell(1, row, w.Cell("%6F", r.moment * 1e-6), AlignCentre);
        const char* ok = conv ? "%6.1lf < %6.1lf" : "%5.1lf < %5.1lf";
        const char* out = conv ? "%6.1lf > %6.1lf" : "%5.1lf > %5.1lf";
        f.SetCell(2, row, FormatReals(cOk ? ok : out, sc, ca, 0), AlignCentre);
        f.SetCell(3, row, FormatReals(sOk ? ok : out, ss, sa, 0), AlignCentre);
        // One verdict covers both materials: the row is OK only if concrete and steel both pass,
        // while each cell shows its own comparison sign.
        f.SetCell(4, row, cOk && sOk ? "OK" : "OUT", AlignCentre);
    }
    f.WriteTable(kIndentItem);
    w.Blank(2);
    w.Title(3, "せん断力に対する検討");
    w.Blank();
    f.BeginTable({20, 14, 18, 7}, 4, 7);
    DrawAllVertical(f, 4);
    DrawRowsFrom(f, 3, 7);
    f.SetCell(0, 0, "荷重ケース", AlignCentre, -1, 2);
    f.SetCell(1, 0, "せん断力", AlignCentre);
    f.SetCell(2, 0, "コンクリートの", AlignCentre);
    f.SetCell(3, 0, "判定", AlignCentre, -1, 2);
    f.SetCell(2, 1, "せん断応力度", AlignCentre);
    f.SetCell(1, 2, "S(" + w.u.force.text + ")", AlignCentre);
    f.SetCell(2, 2, "τ      τ@_{a}", AlignCentre);
    for (int i = 0; i < 4; ++i) {
        const ResultRow& r = rows[i];
        // Rounded to the two decimals that are printed, before the comparison, so the verdict
        // agrees with the figures shown.
        const double tau = RoundTo(r.shearStress * scale, 2);
        const bool ok = ShearPasses(tau, r.shearAllowable);
        const int row = i + 3;
        f.SetCell(0, row, LCaseTableLabel(LCaseAt(i)), AlignLeft);
        f.SetCell(1, row, w.Cell("%6F", r.shear * 0.001), AlignCentre);
        f.SetCell(2, row, FormatReals(ok ? "%5.2lf < %5.2lf" : "%5.2lf > %5.2lf", tau, r.shearAllowable, 0),
                  AlignCentre);
        f.SetCell(3, row, ok ? "OK" : "OUT", AlignCentre);
    }
    f.WriteTable(kIndentItem);
}

// Writes the four wall cases and collects one result row from each on the way, so the closing
// table needs no second pass over the cases.
void WriteWallChapter(ReportLines& w)
{
    const DesignData& d = w.c.design;
    const CalcResults& r = w.c.results;
    w.Title(1, "たて壁の設計");
    w.Plain(kIndentLead, "設計断面位置 ： たて壁基部");
    w.Plain(kIndentLead, "なお、断面設計はたて壁の奥行き 1m 当たりで行う。");
    w.Blank();
    ResultRow rows[4];
    for (int i = 0; i < 4; ++i) {
        const LCase k = LCaseAt(i);
        WriteWallCase(w, k);
        const BendingView v = ViewOf(d, r.wallNomogram[k.cond][k.buoy], r.wallGeneral[k.cond][k.buoy]);
        // The wall is checked against the plain allowable shear stress. The slabs multiply theirs
        // by a factor that depends on the shear span.
        rows[i] = {v.moment, v.concreteStress, v.steelStress, v.shear, v.shearStress, AllowOf(d, k).allowShear};
    }
    WriteResultTables(w, "たて壁結果一覧表", rows);
    w.Page();
}

// ---- slabs ----

struct SlabRecords {
    // These pointers refer to records inside CalcResults and own nothing, so the results must
    // outlive this struct. Members marked for one slab are null for the other and are read without
    // a null test; each use has to sit behind the matching heel or toe branch.
    const SlabWeightRecord* slabWeight;
    const ByCondition<SoilWeightTable>* soil;    // heel only
    const ByCondition<SlabWeightRecord>* water;  // toe only
    const ByCase<SlabWeightTable>* weights;
    const ByCondition<SlabUpliftRecord>* uplift;
    const ByCase<VerticalLoadRecord>* verticalLoad;  // heel only
    const ByCase<ReactionRecord>* reaction;
    const ByCase<SlabForceTable>* forces;
    double length;   // loaded length of the slab in front of its design section
    double section;  // distance of the design section from the slab root
};

double SlabLength(const DesignData& d, Kind kind) { return IsHeel(kind) ? d.lShape.heelLength : d.lShape.toeLength; }

// Where a slab is designed: at its root for bending, at C/2 from it for shear unless the slab is shorter.
double SectionFromRoot(const DesignData& d, Kind kind)
{
    return IsShear(kind) ? ShearSectionFromRoot(SlabLength(d, kind), d.lShape.baseThickness) : 0.0;
}

bool ShortSlab(const DesignData& d, Kind kind)
{
    // True only for a shear check that has been moved back to the root because the slab is shorter
    // than C/2: with C = 0.6 m, a 0.25 m slab is short of 0.3 m. Bending is designed at the root
    // anyway and gives false, so this also tells whether the explanation from AtRootLine is
    // printed.
    return IsShear(kind) && ShearCheckedAtRoot(SlabLength(d, kind), d.lShape.baseThickness);
}

// Lets one set of functions write all four slab chapters by pointing them at the records of the
// given kind. The loaded length is what remains beyond the design section: a 2.0 m slab with its
// section 0.3 m from the root leaves 1.7 m.
SlabRecords RecordsOf(const DesignData& d, const CalcResults& r, Kind kind)
{
    const double section = SectionFromRoot(d, kind);
    const double length = SlabLength(d, kind) - section;
    switch (kind) {
    case HeelBending:
        // The values follow the member order of SlabRecords. The last two are both plain lengths,
        // so swapping them would still compile and would spoil every formula that uses them.
        return {&r.heelSlabWeight,   &r.heelSoil,     nullptr,       &r.heelWeights, &r.heelUplift,
                &r.heelVerticalLoad, &r.heelReaction, &r.heelForces, length,         section};
    case HeelShear:
        return {&r.heelShearSlabWeight,
                &r.heelShearSoil,
                nullptr,
                &r.heelShearWeights,
                &r.heelShearUplift,
                &r.heelShearVerticalLoad,
                &r.heelShearReaction,
                &r.heelShearForces,
                length,
                section};
    case ToeBending:
        return {&r.toeSlabWeight, nullptr,        &r.toeWater,  &r.toeWeights, &r.toeUplift,
                nullptr,          &r.toeReaction, &r.toeForces, length,        section};
    default:
        return {&r.toeShearSlabWeight,
                nullptr,
                &r.toeShearWater,
                &r.toeShearWeights,
                &r.toeShearUplift,
                nullptr,
                &r.toeShearReaction,
                &r.toeShearForces,
                length,
                section};
    }
}

// The line under the design position of a slab checked for shear at its root.
std::string AtRootLine(const DesignData& d, Kind kind)
{
    // The caller must have checked ShortSlab first, since the sentence states as fact that the
    // slab is shorter than C/2.
    return Fmt("%sの長さ %.3lf m が C / 2 = %.3lf m より短いので、せん断照査は付け根で行う。",
               IsHeel(kind) ? "かかと版" : "つま先版", SlabLength(d, kind), d.lShape.baseThickness / 2);
}

// Selects by kind, with ToeShear as the default. Calls made inside a heel branch can reach only
// the first two names.
const char* Fig(Kind kind, const char* heelBending, const char* heelShear, const char* toeBending, const char* toeShear)
{
    switch (kind) {
    case HeelBending: return heelBending;
    case HeelShear: return heelShear;
    case ToeBending: return toeBending;
    default: return toeShear;
    }
}

// Prints the loads that rest on the slab beyond the design section and then their sum. The heel
// carries backfill, split at the water level in cases with water; the toe carries only the water
// in front of the wall, if there is any.
void WriteSlabWeights(ReportLines& w, const LCase& k, Kind kind, const SlabRecords& rec)
{
    const DesignData& d = w.c.design;
    const LShapeRecord& L = d.lShape;
    const SpecRecord& sp = d.spec;
    const bool heel = IsHeel(kind);
    w.Plain(kIndentSection, "a.自重");
    w.Plain(kIndentSection, heel ? "  1) かかと版自重" : "  1) つま先版自重");
    if (k.index == 0) {
        w.FramedFigure(FigureFileName(Fig(kind, "Kakatom_Wei", "Kakatos_Wei", "Tumasakim_Wei", "Tumasakis_Wei")), 6,
                       15);
        w.Plain(kIndentItem, "躯体の重量と重心位置");
        WriteUnitWeightLine(w);
        const SlabWeightRecord& sw = *rec.slabWeight;
        // Only the part of the slab beyond the design section counts, so the width is the loaded
        // length and not the full slab length. The zeros stand for the vertical centroid, which
        // the slab checks do not use.
        const ElementRow row{rec.length, L.baseThickness, sw.area, sw.weight, sw.x, 0, sw.weightX, 0};
        WriteWeightElementTable(w, &row, 1, row, false, false);
        w.Blank();
        w.Plain(kIndentItem, "基部前面からの重心位置");
        WriteCentroidLine(w, "x", "W", sw.weightX, sw.weight, sw.x);
        w.Page();
    } else {
        w.Plain(kIndentItem, "躯体自重は、最初のケースと同様なので省略する。");
        w.Blank();
    }
    // Number of the closing summary, which follows however many items were printed before it: 3
    // for a dry heel, 5 for a heel with water, 2 for a dry toe and 3 for a toe with water.
    int item = 2;
    if (heel) {
        w.Plain(kIndentSection, "  2) 背面土砂全体積");
        if (k.index == 0) {
            w.FramedFigure(FigureFileName(Fig(kind, "Kakatom_Dosya", "Kakatos_Dosya", "", "")), 6, 15);
            w.Plain(kIndentItem, "背面土砂の体積と重心位置");
            // The whole backfill does not depend on the water level, so the record of the Normal
            // condition serves for the one time it is printed.
            const ElementRow soil = BackfillRow((*rec.soil)[Normal], SoilWeightTable::Whole, rec.length, L.wallHeight);
            WriteBackfillElementTable(w, soil, false);
            w.Plain(kIndentItem, "基部前面からの重心位置");
            WriteCentroidLine(w, "x", "V", soil.weightX, soil.volume, soil.x);
        } else {
            w.Plain(kIndentItem, "背面土砂全体積は、最初のケースと同様なので省略する。");
        }
        w.Page();
        item = 3;
        if (k.withWater()) {
            // Takes two item numbers, one for the soil below the water level and one for the soil
            // above it, hence the jump from 3 to 5.
            WriteBelowWater(w, k, (*rec.soil)[k.cond], rec.length, "  3) 水位以下の背面土砂体積",
                            "  4) 水位以上の土砂体積", Fig(kind, "Kakatom_Dosya_Lw", "Kakatos_Dosya_Lw", "", ""),
                            false);
            w.Page();
            item = 5;
        }
    } else if (k.withWater()) {
        const SlabWeightRecord& water = (*rec.water)[k.cond];
        w.Plain(kIndentSection, "  2) 水重");
        const char* figure = kind == ToeBending ? (k.seismic() ? "Tumasakim_Suiju1" : "Tumasakim_Suiju0")
                                                : (k.seismic() ? "Tumasakis_Suiju1" : "Tumasakis_Suiju0");
        w.FramedFigure(FigureFileName(figure), 6, 15);
        // Height of the water standing on the toe slab, counted from the slab's upper face. Water
        // lower than that face gives zero and not a negative height.
        const double height = std::fmax(0.0, FrontWater(d, k.cond) - L.baseThickness);
        const ElementRow row{rec.length, height, water.area, water.weight, water.x, 0, water.weightX, 0};
        WriteWeightElementTable(w, &row, 1, row, false, false);
        w.Page();
        item = 3;
    }
    w.Plain(kIndentSection, Fmt("  %d) 自重の集計", item));
    const SlabWeightTable& t = (*rec.weights)[k.cond][k.buoy];
    // Three is the largest number of rows in use: the slab and the backfill above and below water.
    // The lambda writes without a bounds check, so a further load needs a larger array.
    WeightSummaryRow rows[3];
    int n = 0;
    // Volume and unit weight are shown next to the recorded weight and are not multiplied here. An
    // area can serve as the volume because the design covers a strip 1 m deep.
    auto row = [&](const char* label, double volume, double unitWeight, int i) {
        rows[n++] = {label, volume, unitWeight, t.weight[i], t.x[i], t.weightX[i], 0, 0, 0};
    };
    using enum SlabWeightTable::Row;
    row("躯体", rec.slabWeight->area, sp.unitWeightConcrete, Slab);
    if (heel) {
        // The Load entry changes its meaning with the case: all the backfill on a dry heel, the
        // part above water on a wet heel, and the water on a toe. The soil above water uses the
        // wet unit weight, the soil below it the saturated one.
        const SoilWeightTable& s = (*rec.soil)[k.cond];
        if (k.withWater()) {
            row("背面土砂 水位以上", s.volume[SoilWeightTable::AboveWater], sp.unitWeightSoilWet, Load);
            row("背面土砂 水位以下", s.volume[SoilWeightTable::BelowWater], sp.unitWeightSoilSat, BackfillBelowWater);
        } else {
            row("背面土砂", s.volume[SoilWeightTable::Whole], sp.unitWeightSoilWet, Load);
        }
    } else if (k.withWater()) {
        row("前面水重", (*rec.water)[k.cond].area, sp.unitWeightWater, Load);
    }
    WriteWeightSummary(w, rows, n, t.weight[Total], t.weightX[Total], t.xg);
    w.Page();
}

// Prints the soil reaction under the slab in the order of the hand calculation: shape of the
// pressure distribution, loaded length L, pressure q3 at the design section, resultant Q and its
// arm. L is settled first because each later formula shows it. Apart from the heel's L under a
// triangle, the numbers are read from the stability and reaction records.
void WriteGroundReaction(ReportLines& w, const LCase& k, Kind kind, const SlabRecords& rec)
{
    const DesignData& d = w.c.design;
    const LShapeRecord& L = d.lShape;
    const StabilityResult& st = w.c.results.stability[k.cond][k.buoy];
    const ReactionRecord& re = (*rec.reaction)[k.cond][k.buoy];
    const bool heel = IsHeel(kind);
    const bool shear = IsShear(kind);
    const bool toeToo = heel && HasToe(d.lShape);
    const double B = L.baseWidth;
    const double C = L.baseThickness;
    // The pressure falls to zero at 3·d from the toe end. If that lies beyond the base width B,
    // the whole base is loaded and the shape is a trapezoid; otherwise it is a triangle. With B =
    // 4.0 m, d = 1.5 m gives 4.5 m and a trapezoid, d = 1.2 m gives 3.6 m and a triangle.
    const bool trapezoid = IsGreater(st.x3d, B);
    const char* P = w.u.pressure.text.c_str();

    w.Plain(kIndentSection, heel && k.withWater() ? "d.地盤反力" : "c.地盤反力");
    w.Blank();
    w.Plain(kIndentItem, trapezoid ? "地盤反力度の分布形　　台形分布" : "地盤反力度の分布形　　三角分布");
    w.Plain(kIndentItem, Fmt("%s q@_{%d} = %6.2lf %s", "つま先での地盤反力度", 1, st.q1, P));
    w.Plain(kIndentItem, Fmt("%s q@_{%d} = %6.2lf %s", "かかとでの地盤反力度", 2, st.q2, P));
    w.Plain(kIndentItem, Fmt("%s %s@_{ } = %6.3lf m", "地盤反力度の全作用幅", "B", B));
    // Only a triangle needs these lengths, since they are the terms of the formulas for L printed
    // further down.
    if (!trapezoid) {
        w.Plain(kIndentItem, Fmt("%s %s@_{ } = %6.3lf m", "合力の作用位置　　　", "d", st.d));
        if (heel) {
            w.Plain(kIndentItem, Fmt("%s %s@_{%s} = %6.3lf m", "たて壁厚　　　　　　", "b", "1", L.wallThickness));
        }
        if (!heel || toeToo) {
            w.Plain(kIndentItem, Fmt("%s %s@_{%s} = %6.3lf m", "つま先長　　　　　　", "b", "3", L.toeLength));
        }
        if (kind == HeelShear) {
            w.Plain(kIndentItem, Fmt("%s %s@_{ } = %6.3lf m", "底版厚　　　　　　　", "C", C));
        }
    }
    w.Plain(kIndentItem, "設計断面位置より前方の地盤反力度の作用幅");
    const bool atRoot = ShortSlab(d, kind);
    // The formulas contain C/2 only if the shear section really lies there; a slab checked at its
    // root uses the same formulas as bending.
    const bool halfC = shear && !atRoot;
    const char* pad = "　　　　　　　　　　 ";
    double length = rec.length;
    if (heel && !trapezoid) {
        // The heel root lies b3 + b1 from the toe end; the triangle reaches 3·d from there.
        const double toe = toeToo ? L.toeLength : 0.0;
        // With d = 1.2 m, a toe of 0.8 m, a wall of 0.5 m and the section 0.3 m behind the root,
        // the section lies 1.6 m from the toe end, and the triangle reaches 3.6 - 1.6 = 2.0 m past
        // it.
        const double xr = toe + L.wallThickness + rec.section;
        const double reach = st.x3d - xr;
        length = TriangleLoadedLength(st.x3d, xr);
        // Four variants of one formula leave out the terms that do not apply: b3 without a toe,
        // C/2 at the root. Each prints reach, the plain result of the subtraction, so that the
        // line adds up as written.
        if (toeToo && halfC) {
            w.Plain(kIndentItem, Fmt("%sL@_{ } = 3・d - b@_{3} - b@_{1} - C / 2", pad));
            w.Plain(kIndentItem, Fmt("%s @_{ } = 3×%.3lf - %.3lf - %.3lf - %.3lf / 2 = %.3lf m", pad, st.d, toe,
                                     L.wallThickness, C, reach));
        } else if (toeToo) {
            w.Plain(kIndentItem, Fmt("%sL@_{ } = 3・d - b@_{3} - b@_{1}", pad));
            w.Plain(kIndentItem,
                    Fmt("%s @_{ } = 3×%.3lf - %.3lf - %.3lf = %.3lf m", pad, st.d, toe, L.wallThickness, reach));
        } else if (halfC) {
            w.Plain(kIndentItem, Fmt("%sL@_{ } = 3・d - b@_{1} - C / 2", pad));
            w.Plain(kIndentItem,
                    Fmt("%s @_{ } = 3×%.3lf - %.3lf - %.3lf / 2 = %.3lf m", pad, st.d, L.wallThickness, C, reach));
        } else {
            w.Plain(kIndentItem, Fmt("%sL@_{ } = 3・d - b@_{1}", pad));
            w.Plain(kIndentItem, Fmt("%s @_{ } = 3×%.3lf - %.3lf = %.3lf m", pad, st.d, L.wallThickness, reach));
        }
        // The two differ when the triangle ends before the design section. The formula above then
        // shows the plain difference, and this line states the length used in its place.
        if (length != reach) {
            w.Plain(kIndentItem, "地盤反力度の三角形分布が設計断面位置に達しないので、");
            w.Plain(kIndentItem, Fmt("%sL@_{ } = %.3lf m とする。", pad, length));
        }
    } else if (atRoot) {
        // With the section at the root, the loaded length is the whole slab, so it is printed as
        // b2 for the heel or b3 for the toe.
        w.Plain(kIndentItem, Fmt(heel ? "%sL@_{ } = b@_{2} = %.3lf m" : "%sL@_{ } = b@_{3} = %.3lf", pad, length));
    } else if (heel) {
        w.Plain(kIndentItem, Fmt("%s L@_{ } = %6.3lf m", "　　　　　　　　　　", length));
    } else if (shear) {
        w.Plain(kIndentItem, Fmt("　　　　　　　　　　 L@_{ } = %.3lf", length));
    } else {
        w.Plain(kIndentItem, Fmt("　　　　　　　　　　 L@_{ } = b@_{3} = %.3lf", length));
    }
    if (atRoot) {
        w.Plain(kIndentItem, AtRootLine(d, kind));
    }
    w.Plain(kIndentItem, "設計断面位置での地盤反力度");
    const char* prefix = "　　　　　　　　　 ";
    const char* Pe = w.u.pressure.equation.c_str();
    // The heel is loaded from its free end, where the pressure is q2, so q3 is found by rising
    // from q2. With q1 = 120, q2 = 40, B = 4 m and L = 2 m, q3 = 40 + 80 / 4 × 2 = 80.
    if (heel && trapezoid) {
        w.Equation(kIndentItem, "%sq_{3} = q_{%d} %s @frac{q_{1} - q_{2}}{B}・L = %F %s", prefix, 2, "+", re.q3, Pe);
    } else if (heel) {
        // In a triangle, L is measured from the point of zero pressure, so q3 is a simple
        // proportion: 150 × 2.0 / 3.6 = 83.33.
        w.Equation(kIndentItem, "%sq_{3} = q_{1}×@frac{L}{3・d} = %F %s", prefix, re.q3, Pe);
    } else if (trapezoid) {
        // The toe starts at the largest pressure q1, so q3 is found by going down: 120 - 80 / 4 ×
        // 0.8 = 104.
        w.Equation(kIndentItem, "%sq_{3} = q_{%d} %s @frac{q_{1} - q_{2}}{B}・L = %F %s", prefix, 1, "-", re.q3, Pe);
    } else {
        w.Equation(kIndentItem, "%sq_{3} = q_{1}×(1-@frac{L}{3・d}) = %F %s", prefix, re.q3, Pe);
    }
    const char* F = w.u.force.text.c_str();
    w.Plain(kIndentItem, "地盤反力");
    if (heel && trapezoid) {
        // Mean of the two edge pressures times the length: (40 + 80) / 2 × 2 m = 120. For a heel
        // under a triangle the outer pressure is zero, which leaves q3 · L / 2.
        w.Text(kIndentDetail, "Q = 1 / 2・(q@_{2} + q@_{3})・L = 1 / 2×(%F + %F)×%.3lf = %F %s", st.q2, re.q3, length,
               re.Q, F);
    } else if (heel) {
        w.Text(kIndentDetail, "Q = 1 / 2・q@_{3}・L = 1 / 2×%F×%.3lf = %F %s", re.q3, length, re.Q, F);
    } else {
        w.Text(kIndentDetail, "Q = 1 / 2・(q@_{%d} + q@_{%d})・L = 1 / 2×(%F + %F)×%.3lf = %F %s", 1, 3, st.q1, re.q3,
               length, re.Q, F);
    }
    w.Plain(kIndentItem, "作用位置 (設計断面位置より)");
    // Distance from the design section to the centroid of the trapezoid, with the outer pressure
    // weighted twice because it lies farther away. For the heel numbers above, (80 + 2 × 40) / (80
    // + 40) × 2 / 3 = 0.889 m. The heel passes q2 as the outer pressure and the toe q1.
    const char* arm = "x = @frac{q_{%d} + 2・q_{%d}}{q_{%d} + q_{%d}}・@frac{L}{3} = @frac{%F + 2×%F}{%F + "
                      "%F}×@frac{%.3lf}{3} = %.3lf m";
    if (heel && trapezoid) {
        w.Equation(kIndentDetail, arm, 3, 2, 3, 2, re.q3, st.q2, re.q3, st.q2, length, re.arm);
    } else if (heel) {
        w.Text(kIndentDetail, "x = L / 3 = %.3lf / 3 = %.3lf m", length, re.arm);
    } else {
        w.Equation(kIndentDetail, arm, 3, 1, 3, 1, re.q3, st.q1, re.q3, st.q1, length, re.arm);
    }
    w.Blank();
    w.Figure(FigureFileName("Antei_Jiban", k.index + 1), 12, 15);
    w.Blank(2);
}

void WriteSlabForceTable(ReportLines& w, const LCase& k, Kind kind, const SlabForceTable& s)
{
    // Eight rows are two heading rows and the six labelled entries. Slabs are designed for
    // vertical forces only, so there are no horizontal columns as in the wall table.
    CLumoFile& f = w.f;
    f.BeginTable({20, 12, 10, 16}, 4, 8);
    DrawAllVertical(f, 4);
    DrawRowsFrom(f, 2, 8);
    f.SetCell(0, 0, "区分", AlignCentre, -1, 1);
    f.SetCell(1, 0, "鉛直力", AlignCentre);
    f.SetCell(2, 0, "アーム長", AlignCentre);
    f.SetCell(3, 0, "モーメント", AlignCentre);
    f.SetCell(1, 1, "V@_{i}(" + w.u.force.text + ")", AlignCentre);
    f.SetCell(2, 1, "x@_{i}(m)", AlignCentre);
    f.SetCell(3, 1, "V@_{i}･x@_{i}(" + w.u.moment.text + ")", AlignCentre);
    using enum SlabForceTable::Row;
    const char* labels[kRows] = {"自重", "揚圧力", "土圧", "地表面載荷荷重", "地盤反力", "合　　計"};
    for (int i = 0; i < SlabForceTable::kRows; ++i) {
        // Uplift needs water, and earth pressure and surcharge act only on the heel, so a toe
        // shows dashes for both in every case.
        const bool dash = (i == Uplift && !k.withWater()) || (!IsHeel(kind) && (i == EarthPressure || i == Surcharge));
        const int row = i + 2;
        f.SetCell(0, row, labels[i], i == Total ? AlignCentre : AlignLeft);
        f.SetCell(1, row, dash ? "---" : w.Cell("%7F", s.V[i]), AlignCentre);
        f.SetCell(2, row, dash ? "---" : FormatReal("%6.3lf", s.x[i]), AlignCentre);
        f.SetCell(3, row, dash ? "---" : w.Cell("%7F", s.Vx[i]), AlignCentre);
    }
    f.WriteTable(kIndentItem);
}

// Prints the shear check of a slab from section values to verdict. Records hold lengths in mm;
// conventional units show cm, so 430 mm becomes 43.0 cm, and the moment is multiplied by 0.1 for
// the same reason.
void WriteShearCheck(ReportLines& w, const LCase& k, Kind kind, const ShearCheckRecord& s)
{
    const DesignData& d = w.c.design;
    const bool conv = w.c.conventional;
    const bool heel = IsHeel(kind);
    const double len = conv ? 0.1 : 1.0;
    const double scale = conv ? 100.0 : 1.0;
    w.Plain(kIndentSection, "a.せん断応力度に対する検討");
    w.Plain(kIndentItem,
            Fmt(heel ? "設計位置　かかと版付け根から  = %11.3lf m" : "設計位置　つま先版付け根から  = %11.3lf m",
                SectionFromRoot(d, kind)));
    if (ShortSlab(d, kind)) {
        w.Plain(kIndentItem, AtRootLine(d, kind));
    }
    const char* sectionF = w.u.sectionForce.text.c_str();
    const char* sectionM = w.u.sectionMoment.text.c_str();
    if (conv) {
        w.Plain(kIndentItem, Fmt("断面の幅　　　　　　　　　　B = %11.1lf cm", s.width * len));
        w.Plain(kIndentItem, Fmt("断面の高さ　　　　　　　　　H = %11.1lf cm", s.depth * len));
        w.Plain(kIndentItem, Fmt("せん断力　　　　　　　　　　S = %11.1lf %s", s.shear, sectionF));
        w.Plain(kIndentItem, Fmt("曲げモーメント　　　　　　　M = %11.1lf %s", s.moment * 0.1, sectionM));
    } else {
        w.Plain(kIndentItem, Fmt("断面の幅　　　　　　　　　　B = %11.0lf mm", s.width));
        w.Plain(kIndentItem, Fmt("断面の高さ　　　　　　　　　H = %11.0lf mm", s.depth));
        w.Plain(kIndentItem, Fmt("せん断力　　　　　　　　　　S = %11.0lf %s", s.shear, sectionF));
        w.Plain(kIndentItem, Fmt("曲げモーメント　　　　　　　M = %11.0lf %s", s.moment, sectionM));
    }
    w.Blank();
    w.Plain(kIndentSection, "b.平均せん断応力度");
    const char* Se = w.u.stress.equation.c_str();
    // Distance from the tension edge to the steel, recovered from the two depths only to print the
    // subtraction: 500 - 430 = 70 mm.
    const double cover = s.depth - s.effectiveDepth;
    // The width in the fraction is fixed text, 100 cm or 1000 mm, for the strip 1 m deep; it does
    // not follow s.width. A reduced shear of 120,000 over 1000 × 430 gives 0.28. The numerator is
    // the shear after the correction for varying depth, not S itself.
    if (conv) {
        w.f.WriteEquation(kIndentDetail, Fmt("τ_{m} = @frac{S_{h}}{b・d} = @frac{%.1lf}{100.0×%.1lf} = %.2lf %s",
                                             s.reducedShear, s.effectiveDepth * len, s.shearStress * scale, Se));
    } else {
        w.f.WriteEquation(kIndentDetail, Fmt("τ_{m} = @frac{S_{h}}{b・d} = @frac{%.0lf}{1000×%.0lf} = %.2lf %s",
                                             s.reducedShear, s.effectiveDepth, s.shearStress, Se));
    }
    w.Plain(kIndentDetail, "ここに、");
    const char* unit = w.u.sectionLength.text.c_str();
    if (conv) {
        w.Plain(kIndentDetail, Fmt("　　　b@_{ }: 断面の幅 ( = %.1lf %s)", s.width * len, unit));
        w.Plain(kIndentDetail, Fmt("　　　d@_{ }: 断面の有効高 ( = %.1lf %s)", s.effectiveDepth * len, unit));
        w.Plain(kIndentDetail,
                Fmt("　　　   (= %.1lf - %.1lf = %.1lf cm)", s.depth * len, cover * len, s.effectiveDepth * len));
    } else {
        w.Plain(kIndentDetail, Fmt("　　　b@_{ }: 断面の幅 ( = %.0lf %s)", s.width, unit));
        w.Plain(kIndentDetail, Fmt("　　　d@_{ }: 断面の有効高 ( = %.0lf %s)", s.effectiveDepth, unit));
        w.Plain(kIndentDetail, Fmt("　　　   (= %.0lf - %.0lf = %.0lf mm)", s.depth, cover, s.effectiveDepth));
    }
    w.Plain(kIndentDetail, Fmt("　　　S@_{h}: 断面の有効高の変化の影響を考慮したせん断力 (%s)", sectionF));
    w.Plain(kIndentDetail, "　　　 @_{ }  S@_{h} = S - M / d・tanθ");
    w.Plain(kIndentDetail, Fmt("　　　S@_{ }: 断面に作用するせん断力 (%s)", sectionF));
    w.Plain(kIndentDetail, Fmt("　　　M@_{ }: 断面に作用する曲げモーメント (%s)", sectionM));
    w.Plain(kIndentDetail, "　　 θ@_{ }: 底版上面と水平面のなす角度 (°)");
    w.Blank();
    w.Plain(kIndentSection, "c.許容せん断応力度の割増し係数");
    // These lines only state the rule; the factor itself comes from the record. The three ranges
    // join without a step. A shear span of 860 mm over a depth of 500 mm gives a ratio of 1.72 and
    // a factor of 3 - 1.72 = 1.28.
    w.Plain(kIndentDetail, "α@_{ } = 2.0      @_{ } (a / d@_{o} < 1.0)");
    w.Plain(kIndentDetail, "α@_{ } = 3 - a / d@_{o} (1.0 ≦ a / d@_{o} < 2.0)");
    w.Plain(kIndentDetail, "α@_{ } = 1.0      @_{ } (2.0 ≦ a / d@_{o})");
    w.Blank();
    w.Plain(kIndentDetail, "ここに、");
    // The wording has to follow the position of the section: at the root the shear span is the
    // whole slab, otherwise C/2 is taken off.
    if (ShortSlab(d, kind)) {
        w.Plain(kIndentDetail, heel ? "　    a@_{ }: かかと版の長さ" : "　    a@_{ }: つま先版の長さ");
    } else {
        w.Plain(kIndentDetail, heel ? "　    a@_{ }: かかと版の長さから、つま先版前面の高さの1/2を差し引いた値"
                                    : "　    a@_{ }: つま先版の長さから、つま先版前面の高さの1/2を差し引いた値");
    }
    if (conv) {
        w.Plain(kIndentDetail, Fmt(heel ? "　    d@_{o}: かかと版付け根の有効高 (= %.1lf cm)"
                                        : "　    d@_{o}: つま先版付け根の有効高 (= %.1lf cm)",
                                   s.effectiveDepth * len));
        w.Plain(kIndentDetail,
                Fmt("　a / d@_{o} = %.1lf / %.1lf = %.2lf", s.shearSpan * len, s.effectiveDepth * len, s.spanRatio));
    } else {
        w.Plain(kIndentDetail, Fmt(heel ? "　    d@_{o}: かかと版付け根の有効高 (= %.0lf mm)"
                                        : "　    d@_{o}: つま先版付け根の有効高 (= %.0lf mm)",
                                   s.effectiveDepth));
        w.Plain(kIndentDetail, Fmt("　a / d@_{o} = %.0lf / %.0lf = %.2lf", s.shearSpan, s.effectiveDepth, s.spanRatio));
    }
    w.Plain(kIndentDetail, "従って、");
    w.Plain(kIndentDetail, Fmt("     α@_{ } = %.3lf", s.alpha));
    w.Blank();
    w.Plain(kIndentSection, "d.せん断応力度の判定");
    // The factor raises the allowable stress and not the strength of the section: 1.28 × 0.23 =
    // 0.2944 is used as 0.29. WriteSlabChapters repeats this rounding for the result table, and
    // the two must stay alike or the table could contradict this page.
    const double allowable = RoundTo(s.alpha * AllowOf(d, k).allowShear, 2);
    const double tau = RoundTo(s.shearStress * scale, 2);
    const char* S = w.u.stress.text.c_str();
    if (ShearPasses(tau, allowable)) {
        w.Plain(kIndentDetail, Fmt("τ@_{m} = %.2lf %s < α・τ@_{a} = %.2lf %s　　%s", tau, S, allowable, S, "OK"));
    } else {
        w.Plain(kIndentDetail, Fmt("τ@_{m} = %.2lf %s > α・τ@_{a} = %.2lf %s　　%s", tau, S, allowable, S, "OUT"));
    }
}

// Prints one slab case for bending or shear. Both kinds show the same sequence of loads, but with
// their own records and loaded length, because a shear section away from the root has less slab
// beyond it.
void WriteSlabCase(ReportLines& w, const LCase& k, Kind kind)
{
    const DesignData& d = w.c.design;
    const CalcResults& r = w.c.results;
    const SlabRecords rec = RecordsOf(d, r, kind);
    const bool heel = IsHeel(kind);
    w.Title(2, LCaseHeading(k));
    w.Title(3, "断面力の算定");
    if (k.index == 0) {
        WriteMemberIntro(w);
    }
    WriteSlabWeights(w, k, kind, rec);
    if (k.withWater()) {
        const SlabUpliftRecord& u = (*rec.uplift)[k.cond];
        WriteUplift(w, "b.揚圧力", k.cond, heel ? UpliftPart::Heel : UpliftPart::Toe, u.toePressure, u.heelPressure,
                    u.rootPressure, u.force, u.x, rec.length);
        w.Page();
    }
    if (heel) {
        const double phi = d.spec.frictionAngle;
        // For the heel, the pressure acts on a plane at the rear end of the base over the total
        // height, so the water level is used without taking off the base. The angle is the full
        // friction angle, halved in an earthquake: 30° or 15°.
        const EarthPressureFace face{d.lShape.baseWidth,
                                     d.lShape.totalHeight,
                                     k.seismic() ? phi / 2 : phi,
                                     BackWater(d, k.cond),
                                     false,
                                     FigureFileName("Kakatom_Doatu", k.index + 1)};
        WriteEarthPressure(w, k, k.withWater() ? "c.土圧" : "b.土圧", face, r.heelEarthPressure[k.buoy],
                           r.heelSeismicEarthPressure[k.buoy]);
        // The resultant belongs to the whole member and is the same for bending and shear; only
        // the triangular load derived from it depends on the loaded length.
        const double Pv = ResultantOf(r.heelEarthPressure, r.heelSeismicEarthPressure, k.cond, k.buoy).Pv;
        const VerticalLoadRecord& v = (*rec.verticalLoad)[k.cond][k.buoy];
        w.Plain(kIndentItem, "土圧の鉛直成分は、これと等価の三角形分布荷重とする。");
        // The triangle must have the same resultant as the vertical pressure, and it is largest at
        // the free end. With Pv = 30 and L = 1.5 m, pv = 2 × 30 / 1.5 = 40, N = 1.5 × 40 / 2 = 30
        // again, and the arm is 2 / 3 × 1.5 = 1.0 m.
        w.Text(kIndentDetail, "p@_{v} = 2・P@_{v} / L = 2×%F / %.3lf = %F %s", Pv, rec.length, v.pv,
               w.u.pressure.text.c_str());
        w.Text(kIndentDetail, "N@_{ } = L・p@_{v} / 2 = %.3lf×%F / 2 = %F %s", rec.length, v.pv, v.N,
               w.u.force.text.c_str());
        w.Text(kIndentDetail, "x@_{ } = 2・L / 3 = 2×%.3lf / 3 = %.3lf m", rec.length, v.x);
        w.Page();
    }
    WriteGroundReaction(w, k, kind, rec);
    w.Page();
    // Only a heel with water has both an uplift and an earth pressure section, so its later
    // headings are one letter further on. WriteGroundReaction tests the same condition for its own
    // letter.
    const bool lateItems = heel && k.withWater();
    const SlabForceTable& s = (*rec.forces)[k.cond][k.buoy];
    w.Plain(kIndentSection, lateItems ? "e.断面力の集計" : "d.断面力の集計");
    w.Plain(kIndentItem, IsShear(kind) ? "設計断面位置  せん断照査位置"
                         : heel        ? "設計断面位置　かかと版付け根"
                                       : "設計断面位置　つま先版付け根");
    WriteSlabForceTable(w, k, kind, s);
    WriteExplanation(w);
    w.Plain(kIndentSection, lateItems ? "f.設計断面力" : "e.設計断面力");
    const char* M = w.u.moment.text.c_str();
    const char* F = w.u.force.text.c_str();
    switch (kind) {
    case HeelBending: {
        const double m3 = s.Vx[SlabForceTable::Total];
        const double m1 = r.wallForces[k.cond][k.buoy].M;
        w.Plain(kIndentItem, "設計断面力は、たて壁基部の曲げモーメントと比較して小さい方を用いる。");
        w.Text(kIndentItem, "かかと版付け根の曲げモーメント　M@_{3} = ∑(V@_{i}･x@_{i}) = %F %s", m3, M);
        w.Plain(kIndentItem, "　(かかと版は上側引張)");
        w.Text(kIndentItem, "たて壁基部の曲げモーメント　　　M@_{1} = %F %s", m1, M);
        // Compares magnitudes, so the signs do not matter, and a tie goes to the heel's own
        // moment. With M1 = 40 and M3 = -55, M1 is used. Only the wording is decided here: the
        // printed M comes from the record, so the calculation must choose by the same rule.
        const bool useM3 = IsGreaterOrEqual(std::fabs(m1), std::fabs(m3));
        w.Plain(kIndentItem, useM3 ? "M@_{1} ≧ M@_{3}なので" : "M@_{1} < M@_{3}なので");
        w.Text(kIndentItem, "　M = M@_{%d} = %7F %s", useM3 ? 3 : 1, s.M, M);
        break;
    }
    case HeelShear:
        w.Text(kIndentItem, "せん断力　S = ∑(V@_{i}) = %F %s", s.V[SlabForceTable::Total], F);
        w.Plain(kIndentItem, "　(かかと版は上側引張)");
        break;
    case ToeBending:
        w.Text(kIndentItem, "曲げモーメント　M = ∑(V@_{i}･x@_{i}) = %F %s", s.Vx[SlabForceTable::Total], M);
        w.Plain(kIndentItem, "  (つま先版は下側引張)");
        break;
    default:
        w.Text(kIndentItem, "せん断力　S = ∑(V@_{i}) = %F %s", s.V[SlabForceTable::Total], F);
        w.Plain(kIndentItem, "　(つま先版は下側引張)");
        break;
    }
    w.Page();
    w.Title(3, "応力度計算");
    if (IsShear(kind)) {
        // The shear chapter checks shear alone and the bending chapter bending alone; the wall
        // does both in one block.
        WriteShearCheck(w, k, kind, heel ? r.heelShearCheck[k.cond][k.buoy] : r.toeShearCheck[k.cond][k.buoy]);
    } else if (heel) {
        WriteStressBlock(w, r.heelNomogram[k.cond][k.buoy], r.heelGeneral[k.cond][k.buoy], AllowOf(d, k),
                         StressBlock::BendingOnly);
    } else {
        WriteStressBlock(w, r.toeNomogram[k.cond][k.buoy], r.toeGeneral[k.cond][k.buoy], AllowOf(d, k),
                         StressBlock::BendingOnly);
    }
    w.Page();
}

// Writes two chapters for one slab, bending and then shear, and closes with result tables that
// cover both.
void WriteSlabChapters(ReportLines& w, bool heel)
{
    const DesignData& d = w.c.design;
    const CalcResults& r = w.c.results;
    const char* member = heel ? "かかと版" : "つま先版";
    const Kind bending = heel ? HeelBending : ToeBending;
    const Kind shear = heel ? HeelShear : ToeShear;

    w.Title(1, std::string(member) + "の設計（曲げモーメントに対する検討）");
    w.Plain(kIndentLead, std::string("設計断面位置 ： ") + member + "付け根");
    w.Plain(kIndentLead, std::string("なお、断面設計は") + member + "の奥行き 1m 当たりで行う。");
    w.Blank();
    for (int i = 0; i < 4; ++i) {
        WriteSlabCase(w, LCaseAt(i), bending);
    }

    w.Title(1, std::string(member) + "の設計（せん断力に対する検討）");
    w.Plain(kIndentLead, Fmt("設計断面位置 : %s付け根から　　%.3lf m", member, SectionFromRoot(d, shear)));
    if (ShortSlab(d, shear)) {
        w.Plain(kIndentLead, AtRootLine(d, shear));
    }
    w.Plain(kIndentLead, std::string("なお、断面設計は") + member + "の奥行き 1m 当たりで行う。");
    w.Blank();
    // Rows are collected in the shear loop because the tables come after both chapters. Each row
    // joins two sources: bending values from the section records and shear values from the shear
    // check of the same case.
    ResultRow rows[4];
    for (int i = 0; i < 4; ++i) {
        const LCase k = LCaseAt(i);
        WriteSlabCase(w, k, shear);
        const BendingView v = heel ? ViewOf(d, r.heelNomogram[k.cond][k.buoy], r.heelGeneral[k.cond][k.buoy])
                                   : ViewOf(d, r.toeNomogram[k.cond][k.buoy], r.toeGeneral[k.cond][k.buoy]);
        const ShearCheckRecord& sc = heel ? r.heelShearCheck[k.cond][k.buoy] : r.toeShearCheck[k.cond][k.buoy];
        // The allowable shear includes the factor of this case and is rounded as in
        // WriteShearCheck, so it can differ from row to row, even between cases with the same
        // basic allowable stress.
        rows[i] = {v.moment, v.concreteStress, v.steelStress,
                   sc.shear, sc.shearStress,   RoundTo(sc.alpha * AllowOf(d, k).allowShear, 2)};
    }
    WriteResultTables(w, heel ? "かかと版結果一覧表" : "つま先版結果一覧表", rows);
    w.Page();
}

}  // namespace

// The wall is always written. A slab that the shape does not have gets no chapters at all, which
// keeps the slab functions from being run for a missing heel or toe.
void WriteLMemberChapters(ReportLines& w)
{
    WriteWallChapter(w);
    if (HasHeel(w.c.design.lShape)) {
        WriteSlabChapters(w, true);
    }
    if (HasToe(w.c.design.lShape)) {
        WriteSlabChapters(w, false);
    }
}

}  // namespace ambo
