// SPDX-License-Identifier: MIT
// The L-type report: title, design conditions, load cases, external forces and the stability checks.
#include <cmath>

#include "core/judgement/verdicts.h"
#include "core/numeric/numeric.h"
#include "core/report/ltype_member_report.h"
#include "core/report/ltype_report_parts.h"
#include "core/report/report_context.h"

namespace ambo {

namespace {

void SectionHead(ReportLines& w, const char* title)
{
    w.Title(2, title);
    w.Blank();
}

// Prints only input data from the design record, with no calculated results, so a wrong figure
// here points at the input and not at the calculation. The chapter ends with two figure blocks,
// one for the body shape and one for the ground surface behind the wall. The closing page break
// makes the next chapter start on a fresh page.
void WriteDesignConditions(ReportLines& w)
{
    const DesignData& d = w.c.design;
    const SpecRecord& s = d.spec;
    // These pointers refer to text held by the unit strings in w.u, so those strings must stay
    // unchanged while the function runs.
    const char* UW = w.u.unitWeight.text.c_str();
    const char* ST = w.u.stress.text.c_str();
    const char* PR = w.u.pressure.text.c_str();
    w.Title(1, "設計条件");
    w.Blank();

    SectionHead(w, "構造形式");
    w.Text(kIndentSection,
           HasToe(d.lShape) ? "片持ち梁式 逆T式擁壁     H = %.3lf m" : "片持ち梁式 L型擁壁     H = %.3lf m",
           d.lShape.totalHeight);
    w.Blank();

    SectionHead(w, "基礎形式");
    w.Plain(kIndentSection, "直接基礎");
    w.Blank();

    SectionHead(w, "単位体積重量");
    w.Text(kIndentSection, "鉄筋コンクリートの単位体積重量   γ@_{c}  = %6F %s", s.unitWeightConcrete, UW);
    w.Text(kIndentSection, "土(湿潤)の単位体積重量　　　　　 γ@_{s}  = %6F %s", s.unitWeightSoilWet, UW);
    w.Text(kIndentSection, "土(飽和)の単位体積重量　　　　　 γ@_{t}  = %6F %s", s.unitWeightSoilSat, UW);
    w.Text(kIndentSection, "水の単位体積重量　　　　　　　　 γ@_{w}  = %6F %s", s.unitWeightWater, UW);
    w.Blank();

    SectionHead(w, "諸元");
    w.Text(kIndentSection, "コンクリートの設計基準強度　　　 σ@_{ck } = %6.1lf %s", s.concreteStrength, ST);
    // The stored modulus is printed unscaled in both branches; only the printed power of ten
    // differs. The input must therefore already be the mantissa for the active unit system: a
    // stored 2.50 reads as 2.50×10^5 with conventional units and as 2.50×10^4 otherwise.
    if (w.c.conventional) {
        w.Text(kIndentSection, "コンクリートのヤング係数　　　　 E@_{c} 　= %6.2lf ×10@^{5} %s", s.youngModulus, ST);
    } else {
        w.Text(kIndentSection, "コンクリートのヤング係数　　　　 E@_{c} 　= %6.2lf ×10@^{4} %s", s.youngModulus, ST);
    }
    w.Text(kIndentSection, "設計水平震度　　　　　空中　　　 K@_{h} 　= %6.2lf", s.seismicCoefAir);
    w.Text(kIndentSection, "設計水平震度　　　　　水中　　　 K@_{h}'　= %6.2lf", s.seismicCoefWater);
    w.Text(kIndentSection, "土砂の内部摩擦角　　　　　　   　φ@_{ }  = %6.0lf°", s.frictionAngle);
    w.Text(kIndentSection, "底面摩擦係数　　　　　　　　　   μ@_{ }  = %6.2lf", s.baseFriction);
    w.Text(kIndentSection, "底面と基礎地盤の粘着力　　　　　 C@_{ } 　= %6F %s", s.cohesion, PR);
    w.Blank();

    SectionHead(w, "許容応力度");
    WriteAllowableTable(w);
    w.Blank();

    SectionHead(w, "載荷重");
    w.Text(kIndentSection, "常時　　　　　　　　　　　　　　 q@_{ } 　= %6F %s", s.surchargeNormal, PR);
    w.Text(kIndentSection, "地震時　　　　　　　　　　　 　　q@_{ } 　= %6F %s", s.surchargeSeismic, PR);
    w.Blank();

    SectionHead(w, "安定条件");
    w.Plain(kIndentSection, "転倒　　　　　　常時 : 合力の作用位置が底版幅中央 1/3 以内に入ること。");
    w.Plain(kIndentSection, "　　　　　　　地震時 : 合力の作用位置が底版幅中央 2/3 以内に入ること。");
    // The normal condition has two sliding limits, the second applying when buoyancy is
    // considered, while the seismic line below prints a single one. The stability chapter looks
    // its limit up by load case through RequiredSlidingFactor.
    w.Text(kIndentSection, "滑動　　　　　　常時 : 安全率　F@_{s} = %3.1lf 以上(浮力を考慮する場合は %.1lf 以上)",
           d.allowNormal.slidingSafety, d.allowNormal.slidingSafetyBuoyant);
    w.Text(kIndentSection, "　　　　　　　地震時 : 安全率　F@_{s} = %3.1lf 以上", d.allowSeismic.slidingSafety);
    w.Text(kIndentSection, "許容支持力　　　常時 : %6.1lf %s", d.allowNormal.allowBearing, PR);
    w.Text(kIndentSection, "　　　　　　　地震時 : %6.1lf %s", d.allowSeismic.allowBearing, PR);
    w.Blank();

    w.Page();
    w.Title(2, "躯体形状");
    w.Blank(2);
    w.Figure(FigureFileName("Kutai_L"), 15, 4);
    w.Blank(5);
    w.Title(2, "背面土砂地表面形状");
    w.Blank(4);
    w.Figure(FigureFileName("Haimen_Dosya"), 12, 8);
    w.Page();
}

// Lists the one surface load that applies to the case. Rows 0 and 1 are the heading and row 2
// holds the data, which is why the horizontal rule sits at 2.
void WriteSurchargeTable(ReportLines& w, const LCase& k)
{
    const DesignData& d = w.c.design;
    CLumoFile& f = w.f;
    f.BeginTable({10, 16, 34}, 3, 3);
    f.DrawHorizontalRule(2, -1, -1);
    f.DrawVerticalRule(1, -1, -1);
    f.DrawVerticalRule(2, -1, -1);
    f.SetCell(0, 0, "No", AlignCentre, -1, 1);
    f.SetCell(1, 0, "荷重強度", AlignCentre);
    f.SetCell(2, 0, "載荷位置", AlignCentre, -1, 1);
    f.SetCell(1, 1, "q(" + w.u.pressure.text + ")", AlignCentre);
    f.SetCell(0, 2, "1", AlignLeft);
    f.SetCell(1, 2, w.Cell("%6F", k.seismic() ? d.spec.surchargeSeismic : d.spec.surchargeNormal), AlignCentre);
    // Only two start positions are tested by name. Every other value falls through to the wording
    // for the virtual back face used in the stability check, so a new start option needs its own
    // branch here.
    const int start = d.condition.lStabilityLoadStart;
    f.SetCell(2, 2,
              start == kLoadFromWallBack    ? "たて壁背面から後方"
              : start == kLoadFromWallFront ? "たて壁前面から後方"
                                            : "安定照査時の仮想背面から後方",
              AlignCentre);
    f.WriteTable(kIndentItem);
}

// Describes the assumptions of the four load cases before any force is calculated: normal or
// seismic treatment, water levels and surface load. LCaseAt fixes the order, and the later
// chapters loop over the same indices, so the cases appear in the same sequence throughout.
void WriteLoadCases(ReportLines& w)
{
    const DesignData& d = w.c.design;
    w.Title(2, "荷重ケース");
    w.Blank();
    for (int i = 0; i < 4; ++i) {
        const LCase k = LCaseAt(i);
        w.Title(3, LCaseHeading(k));
        w.Blank();
        w.Plain(kIndentSection, k.seismic() ? "本ケースは、荷重状態を地震時扱いとして設計する。"
                                            : "本ケースは、荷重状態を常時扱いとして設計する。");
        w.Blank();
        w.Plain(kIndentSection, "a.水位");
        if (k.withWater()) {
            w.Text(kIndentItem, "本ケースでは、前面水位 %.3lf m 背面水位 %.3lf m として水位の影響を考慮する。",
                   FrontWater(d, k.cond), BackWater(d, k.cond));
        } else {
            w.Plain(kIndentItem, "本ケースでは水位を考慮しない。");
        }
        w.Blank();
        w.Plain(kIndentSection, "b.地表面載荷荷重");
        w.Plain(kIndentItem, "本ケースでは、地表面載荷荷重を以下のように設定する。");
        w.FramedFigure(FigureFileName("Load_Case"), 8, 12);
        WriteSurchargeTable(w, k);
        // A page break follows only a seismic case. A normal case leaves two blank lines, so the
        // next case carries on below it.
        if (k.seismic()) {
            w.Page();
        } else {
            w.Blank(2);
        }
    }
}

// Force table about the toe: "---" where a component does not act in the case.
void WriteToeForceTable(ReportLines& w, const LCase& k, const LoadSummary& s)
{
    // Inside this function BackWater and FrontWater are row enumerators brought in by the
    // using-enum declaration. They hide the functions of the same names that return water levels
    // elsewhere in this file, so those functions cannot be called here unqualified.
    CLumoFile& f = w.f;
    BeginForceTable(w, 10);
    using enum LoadSummary::Row;
    // The labels are looked up by LoadSummary row number, so their order must follow that
    // enumeration. Reordering one without the other would put names beside the wrong forces.
    const char* labels[kRows] = {"自重/地震時慣性力", "背面水圧", "前面水圧",     "揚圧力",
                                 "地表面載荷荷重",    "土圧",     "その他の荷重", "合　　計"};
    for (int i = 0; i < LoadSummary::kRows; ++i) {
        // Decides which cells become dashes. Water pressures act only horizontally and uplift only
        // vertically, and all three vanish in a case without water. Self weight has a horizontal
        // part only as seismic inertia, and the surcharge row never shows one. In a dry normal
        // case, for example, self weight shows V, x and V·x but dashes for H, y and H·y, and the
        // uplift row is all dashes.
        const bool water = i == BackWater || i == FrontWater || i == Uplift;
        const bool noWater = water && !k.withWater();
        const bool noVertical = noWater || i == BackWater || i == FrontWater;
        const bool noHorizontal = noWater || (i == SelfWeight && !k.seismic()) || i == Uplift || i == Surcharge;
        const int row = i + 2;
        f.SetCell(0, row, labels[i], i == Total ? AlignCentre : AlignLeft);
        // The text argument is formatted before the call even when a dash replaces it, so the
        // summary arrays are read for every row, including those that do not act.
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

// Lists all four cases, taken either about the toe or about the slab centre. The flag switches V,
// H and M together, because a moment is meaningful only with the reference point it was taken
// about. The six rows are two heading rows plus one for each case, hence the i + 2 offset.
void WriteCaseForceTable(ReportLines& w, bool aboutCentre)
{
    const CalcResults& r = w.c.results;
    CLumoFile& f = w.f;
    f.BeginTable({20, 14, 14, 14}, 4, 6);
    DrawAllVertical(f, 4);
    DrawRowsFrom(f, 2, 6);
    f.SetCell(0, 0, "荷重ケース", AlignCentre, -1, 1);
    f.SetCell(1, 0, "鉛直力", AlignCentre);
    f.SetCell(2, 0, "水平力", AlignCentre);
    f.SetCell(3, 0, "モーメント", AlignCentre);
    f.SetCell(1, 1, "V(" + w.u.force.text + ")", AlignCentre);
    f.SetCell(2, 1, "H(" + w.u.force.text + ")", AlignCentre);
    f.SetCell(3, 1, "M(" + w.u.moment.text + ")", AlignCentre);
    for (int i = 0; i < 4; ++i) {
        const LCase k = LCaseAt(i);
        const LoadSummary& s = r.loadSummary[k.cond][k.buoy];
        f.SetCell(0, i + 2, LCaseShortLabel(k), AlignLeft);
        f.SetCell(1, i + 2, w.Cell("%7F", aboutCentre ? s.sumV2 : s.sumV), AlignCentre);
        f.SetCell(2, i + 2, w.Cell("%7F", aboutCentre ? s.sumH2 : s.sumH), AlignCentre);
        f.SetCell(3, i + 2, w.Cell("%7F", aboutCentre ? s.Mc : s.M), AlignCentre);
    }
    f.WriteTable(kIndentItem);
}

// Gives the angle in degrees that is passed to the earth pressure section for the stability check.
// It depends on whether a heel exists as well as on the load condition. With a friction angle of
// 30, a section with a heel gets 30 in the normal condition and 15 in the seismic one; without a
// heel the values are 10 and 0.
double StabilityDelta(const DesignData& d, LoadCondition cond)
{
    const double phi = d.spec.frictionAngle;
    if (HasHeel(d.lShape)) {
        return cond == Seismic ? phi / 2 : phi;
    }
    return cond == Seismic ? 0.0 : phi / 3;
}

// Derives the body and backfill weights in full for the first case only; the other cases refer
// back to it. That works because the body table has no case index and the backfill block is the
// whole volume, before any split at the water level. The case with index 0 must therefore be
// printed first.
void WriteBodyAndSoil(ReportLines& w, const LCase& k)
{
    const DesignData& d = w.c.design;
    const CalcResults& r = w.c.results;
    const LShapeRecord& L = d.lShape;
    w.Title(3, "躯体自重及び土砂自重");
    if (k.index == 0) {
        w.Plain(kIndentSection, "躯体または土砂を分割し、各要素の重量及びつま先からの距離(x@_{i}, "
                                "y@_{i})を求めて、自重及び重心位置を算出する。");
        w.Blank();
        w.Plain(kIndentSection, "a.躯体自重");
        w.FramedFigure(FigureFileName("Antei_Kutai"), 6, 15);
        w.Plain(kIndentItem, "躯体の重量と重心位置");
        w.Text(kIndentDetail, "躯体の単位重量 γ = %F %s  重量 W@_{i} = γ・V@_{i}", d.spec.unitWeightConcrete,
               w.u.unitWeight.text.c_str());
        using enum BodyWeightTable::Row;
        const BodyWeightTable& b = r.bodyWeight;
        auto element = [&](double width, double height, int i) {
            return ElementRow{width, height, b.area[i], b.weight[i], b.x[i], b.y[i], b.weightX[i], b.weightY[i]};
        };
        const ElementRow rows[2] = {element(L.wallThickness, L.wallHeight, Wall),
                                    element(L.baseWidth, L.baseThickness, BaseSlab)};
        // Width, height and centroid are left at zero in the total row, since a sum of two blocks
        // has no dimensions of its own. The centroid is printed separately below from the moment
        // and weight totals.
        const ElementRow sum{0, 0, b.area[Total], b.weight[Total], 0, 0, b.weightX[Total], b.weightY[Total]};
        WriteWeightElementTable(w, rows, 2, sum, true, false);
        w.Blank();
        w.Plain(kIndentItem, "重心位置");
        WriteCentroidLine(w, "x", "W", b.weightX[Total], b.weight[Total], b.xg);
        WriteCentroidLine(w, "y", "W", b.weightY[Total], b.weight[Total], b.yg);

        w.Plain(kIndentSection, "b.背面土砂全体積");
        w.FramedFigure(FigureFileName("Antei_Dosya"), 6, 15);
        w.Plain(kIndentItem, "背面土砂の体積と重心位置");
        // The Normal table serves as the source for the whole block, which the later cases
        // describe as identical. Volumes split by water level come from the table of the case's
        // own condition instead.
        const SoilWeightTable& s = r.soilWeight[Normal];
        const ElementRow soil = BackfillRow(s, SoilWeightTable::Whole, L.heelLength, L.wallHeight);
        WriteBackfillElementTable(w, soil, true);
        w.Plain(kIndentItem, "重心位置");
        WriteCentroidLine(w, "x", "V", soil.weightX, soil.volume, soil.x);
        WriteCentroidLine(w, "y", "V", soil.weightY, soil.volume, soil.y);
        w.Page();
    } else {
        w.Plain(kIndentSection, "a.躯体自重");
        w.Plain(kIndentItem, "躯体自重は、最初のケースと同様なので省略する。");
        w.Plain(kIndentSection, "b.背面土砂全体積");
        w.Plain(kIndentItem, "背面土砂全体積は、最初のケースと同様なので省略する。");
    }
}

// Collects the weights acting in one case and prints their sum and centroid, plus the inertia
// forces when the case is seismic. Volumes come from the geometry tables, while weights, arms and
// moments come from the case's weight table.
void WriteWeightSummaryOfCase(ReportLines& w, const LCase& k)
{
    const DesignData& d = w.c.design;
    const CalcResults& r = w.c.results;
    const SpecRecord& sp = d.spec;
    const WeightTable& t = r.weightTable[k.cond][k.buoy];
    const SoilWeightTable& s = r.soilWeight[k.cond];
    const FrontWaterTable& fw = r.frontWater;
    // Four is the most that can be filled: body, two backfill parts and front water. A dry case
    // uses two entries. The row helper does not check the bound, so adding another kind of weight
    // means enlarging this array.
    WeightSummaryRow rows[4];
    int n = 0;
    // The volume and unit weight are passed by hand, while the remaining values are read at index
    // i. The caller must make sure both describe the same item.
    auto row = [&](const char* label, double volume, double unitWeight, int i) {
        rows[n++] = {label, volume, unitWeight, t.weight[i], t.x[i], t.weightX[i], t.inertia[i], t.y[i], t.inertiaY[i]};
    };
    using enum WeightTable::Row;
    row("躯体", r.bodyWeight.area[BodyWeightTable::Total], sp.unitWeightConcrete, Body);
    // The Backfill entry has two meanings. With water it is the soil above the water level,
    // printed beside that partial volume; without water it is the whole backfill.
    if (k.withWater()) {
        row("背面土砂 水位以上", s.volume[SoilWeightTable::AboveWater], sp.unitWeightSoilWet, Backfill);
        row("背面土砂 水位以下", s.volume[SoilWeightTable::BelowWater], sp.unitWeightSoilSat, BackfillBelowWater);
        row("前面水重", fw.volume[k.cond], sp.unitWeightWater, ToeWater);
    } else {
        row("背面土砂", s.volume[SoilWeightTable::Whole], sp.unitWeightSoilWet, Backfill);
    }
    // The letter continues the items already printed for the case. Body and backfill take a and b;
    // water adds c and d for the split backfill, and a toe adds e for the water in front. The
    // summary is therefore c, e or f, and has to change if a section is added or dropped.
    const char* item = !k.withWater() ? "c.自重の集計" : HasToe(d.lShape) ? "f.自重の集計" : "e.自重の集計";
    w.Plain(kIndentSection, item);
    WriteWeightSummary(w, rows, n, t.weight[Total], t.weightX[Total], t.xg);
    if (k.seismic()) {
        w.Blank(2);
        WriteInertiaSummary(w, rows, n, t.inertia[Total], t.inertiaY[Total], t.yg);
    }
}

// Shows the water standing on the toe slab, so it is called only for a section with a toe in a
// case with water.
void WriteFrontWater(ReportLines& w, const LCase& k)
{
    const DesignData& d = w.c.design;
    const CalcResults& r = w.c.results;
    const FrontWaterTable& fw = r.frontWater;
    // Only water above the top of the slab counts. A level of 1.2 m over a 0.5 m slab leaves 0.7
    // m, while a level of 0.3 m would give a negative height and is held at zero.
    const double height = std::fmax(0.0, FrontWater(d, k.cond) - d.lShape.baseThickness);
    w.Plain(kIndentSection, "e.前面水重");
    w.FramedFigure(FigureFileName(k.seismic() ? "Tumasakim_Suiju1" : "Tumasakim_Suiju0"), 6, 15);
    // In a seismic case the vertical moment is that of the inertia force, taken from the weight
    // table, instead of weight times height. The seismic flag passed to the table writer goes with
    // this choice.
    const double momentY =
        k.seismic() ? r.weightTable[k.cond][k.buoy].inertiaY[WeightTable::ToeWater] : fw.weightY[k.cond];
    const ElementRow row{d.lShape.toeLength, height,       fw.volume[k.cond],  fw.weight[k.cond],
                         fw.x[k.cond],       fw.y[k.cond], fw.weightX[k.cond], momentY};
    // The single element is also its own total, so the same row is passed twice.
    WriteWeightElementTable(w, &row, 1, row, true, k.seismic());
}

// Gathers the forces about the toe and then restates them about the slab centre. Moving the
// reference point leaves V and H alone and changes the moment to V·B/2 - M. With V = 100, B = 3
// and M = 120, the centre moment is 150 - 120 = 30, which equals V times an eccentricity of 0.3 m.
// The results are read from the load summary; only the substituted formula is written out here.
void WriteForceSummary(ReportLines& w, const LCase& k)
{
    const DesignData& d = w.c.design;
    const LoadSummary& s = w.c.results.loadSummary[k.cond][k.buoy];
    const char* F = w.u.force.text.c_str();
    const char* M = w.u.moment.text.c_str();
    w.Title(3, "作用力の集計");
    w.Plain(kIndentItem, "つま先に関する作用力の集計をすると、次のようになる");
    WriteToeForceTable(w, k, s);
    w.Title(3, "つま先に関する作用力");
    w.Text(kIndentItem, "鉛直力　　　V = %7F %s", s.sumV, F);
    w.Text(kIndentItem, "水平力　　　H = %7F %s", s.sumH, F);
    w.Text(kIndentItem, "モーメント　M = ∑(V@_{i}･x@_{i}) - ∑(H@_{i}･y@_{i}) = %F - %F = %F %s",
           s.Vx[LoadSummary::Total], s.Hy[LoadSummary::Total], s.M, M);
    w.Title(3, "底版中心に関する作用力");
    w.Text(kIndentItem, "鉛直力　　　V@_{c} = V = %7F %s", s.sumV2, F);
    w.Text(kIndentItem, "水平力　　　H@_{c} = H = %7F %s", s.sumH2, F);
    w.Plain(kIndentItem, "モーメント　M@_{c} = (V・B / 2) - M");
    w.Text(kIndentItem, "　　　　　　 @_{ } = (%F×%F / 2) - %F = %F %s", s.sumV, d.lShape.baseWidth, s.M, s.Mc, M);
}

// Builds up the forces case by case in the order the sum needs them: weights, water pressure and
// uplift, earth pressure, then the totals. The sub-item letters run on across the called
// functions, so the calls cannot be reordered without relabelling. Two tables comparing all cases
// close the chapter.
void WriteExternalForces(ReportLines& w)
{
    const DesignData& d = w.c.design;
    const CalcResults& r = w.c.results;
    w.Title(1, "安定照査に用いる外力の集計");
    w.Plain(kIndentLead, "集計計算は擁壁の奥行き 1m 当たりで行う。");
    w.Plain(kIndentLead, "また、計算上の座標原点はつま先とし、集計後に底版中心の外力に換算する。");
    w.Blank();
    for (int i = 0; i < 4; ++i) {
        const LCase k = LCaseAt(i);
        w.Title(2, LCaseHeading(k));
        WriteBodyAndSoil(w, k);
        if (k.withWater()) {
            WriteBelowWater(w, k, r.soilWeight[k.cond], d.lShape.heelLength, "c.水位以下の背面土砂体積",
                            "d.水位以上の土砂体積", "Antei_Dosya_Lw", true);
            if (HasToe(d.lShape)) {
                w.Page();
                WriteFrontWater(w, k);
            }
        }
        // Affects page layout only: a section without a toe has no front water block, and its
        // second case starts the weight summary on a new page instead of after two blank lines.
        if (!HasToe(d.lShape) && i == 1) {
            w.Page();
        } else {
            w.Blank(2);
        }
        WriteWeightSummaryOfCase(w, k);
        if (k.withWater()) {
            w.Page();
            w.Title(3, "水圧、揚圧力");
            w.Plain(kIndentSection, "a.水圧");
            WriteWaterPressure(w, BackWater(d, k.cond), FrontWater(d, k.cond), r.waterPressure[k.cond]);
            const UpliftRecord& u = r.uplift[k.cond];
            WriteUplift(w, "b.揚圧力", k.cond, UpliftPart::Base, u.toePressure, u.heelPressure, 0, u.force, u.x, 0);
        }
        w.Page();
        w.Title(3, "土圧");
        // The fields are filled by position, so the order matters: base width, total height,
        // angle, water level behind the wall, a flag, then the figure name. Figure numbers start
        // at 1 while the case index starts at 0.
        const EarthPressureFace face{d.lShape.baseWidth,
                                     d.lShape.totalHeight,
                                     StabilityDelta(d, k.cond),
                                     BackWater(d, k.cond),
                                     false,
                                     FigureFileName("Antei_Doatu", i + 1)};
        // Earth pressure results are selected by the buoyancy index alone, with separate tables
        // for normal and seismic. Both are passed along with the case. The item letter is c when
        // water pressure and uplift came before it, otherwise b.
        WriteEarthPressure(w, k, k.withWater() ? "c.土圧" : "b.土圧", face, r.earthPressure[k.buoy],
                           r.seismicEarthPressure[k.buoy]);
        w.Page();
        WriteForceSummary(w, k);
        w.Page();
    }
    w.Title(2, "作用力の集計一覧表");
    w.Blank();
    w.Title(3, "つま先に関する作用力");
    w.Blank();
    WriteCaseForceTable(w, false);
    w.Blank(2);
    w.Title(3, "底版中心に関する作用力");
    w.Blank();
    WriteCaseForceTable(w, true);
    w.Page();
}

// Prints the overturning, sliding and bearing checks for one case. The values are stored results;
// the formulas only show how they arise. OK and OUT come from the same pass functions as the
// summary table, which keeps the two in agreement. For M = 120, V = 100 and B = 3, d is 1.2 m and
// the eccentricity is 1.5 - 1.2 = 0.3 m.
void WriteStabilityCase(ReportLines& w, const LCase& k)
{
    const DesignData& d = w.c.design;
    const LoadSummary& s = w.c.results.loadSummary[k.cond][k.buoy];
    const StabilityResult& st = w.c.results.stability[k.cond][k.buoy];
    const double B = d.lShape.baseWidth;
    const char* F = w.u.force.text.c_str();
    const char* M = w.u.moment.text.c_str();

    w.Title(3, "転倒に対する検討");
    w.Plain(kIndentItem, "合力の作用位置 (つま先からの距離)");
    w.Text(kIndentDetail, "d@_{ } = M / V = %F / %F = %.3lf m", s.M, s.sumV, st.d);
    w.Plain(kIndentItem, "許容偏心距離");
    w.Text(kIndentDetail, "e@_{a} = B / %d = %.3lf m", EccentricityDivisor(k.loadCase()), st.ea);
    w.Plain(kIndentItem, "偏心距離");
    w.Text(kIndentDetail, "e@_{ } = B / 2 - d = %.3lf / 2 - %.3lf", B, st.d);
    if (EccentricityPasses(st.e, st.ea)) {
        w.Text(kIndentDetail, " @_{ } = %.3lf m < e@_{a} = %.3lf m ( OK )", st.e, st.ea);
    } else {
        w.Text(kIndentDetail, " @_{ } = %.3lf m > e@_{a} = %.3lf m ( OUT )", st.e, st.ea);
    }
    w.Plain(kIndentDetail, "ここに、");
    w.Plain(kIndentDetail, Fmt("　　M@_{ }: つま先に関するモーメント (%s)", M));
    w.Plain(kIndentDetail, Fmt("　　V@_{ }: 鉛直力 (%s)", F));
    w.Plain(kIndentDetail, "　　B@_{ }: 底版幅 (m)");
    w.Blank();

    w.Title(3, "滑動に対する検討");
    const SpecRecord& sp = d.spec;
    // The branches differ only in the decimals shown for V and H, three with conventional units
    // and two otherwise.
    if (w.c.conventional) {
        w.f.WriteEquation(kIndentDetail, Fmt("F_{ } = @frac{V・μ + C・B}{H} = @frac{%.3lf×%.2lf + %.2lf×%.2lf}{%.3lf}",
                                             s.sumV, sp.baseFriction, sp.cohesion, B, s.sumH));
    } else {
        w.f.WriteEquation(kIndentDetail, Fmt("F_{ } = @frac{V・μ + C・B}{H} = @frac{%.2lf×%.2lf + %.2lf×%.2lf}{%.2lf}",
                                             s.sumV, sp.baseFriction, sp.cohesion, B, s.sumH));
    }
    // The limit is looked up by load case, not just by normal or seismic, because the normal
    // condition has a separate value for buoyancy.
    const double fsa = RequiredSlidingFactor(d, k.loadCase());
    if (SlidingPasses(st.Fs, fsa)) {
        w.Text(kIndentDetail, " @_{ } = %.3lf ≧ %.1lf ( OK )", st.Fs, fsa);
    } else {
        w.Text(kIndentDetail, " @_{ } = %.3lf < %.1lf ( OUT )", st.Fs, fsa);
    }
    w.Plain(kIndentDetail, "ここに、");
    w.Plain(kIndentDetail, Fmt("　　V@_{ }: 鉛直力 (%s)", F));
    w.Plain(kIndentDetail, "　 μ@_{ }: 底版と基礎地盤の間の摩擦係数");
    w.Plain(kIndentDetail, Fmt("　　C@_{ }: 底版と基礎地盤の間の粘着力 (%s)", w.u.pressure.text.c_str()));
    w.Plain(kIndentDetail, "　　B@_{ }: 底版幅 (m)");
    w.Plain(kIndentDetail, Fmt("　　H@_{ }: 水平力 (%s)", F));
    w.Blank();

    w.Title(3, "地盤反力度に対する検討");
    w.Plain(kIndentItem, "底版反力度の作用位置");
    w.Text(kIndentDetail, "x@_{ } = 3・d = 3×%.3lf = %.3lf m", st.d, st.x3d);
    // The contact length x = 3d decides the shape of the ground reaction. If it exceeds B, the
    // whole slab presses on the ground and the reaction is a trapezoid; otherwise it is a triangle
    // of length x. At x = B both formulas give the same peak, 2V/B, so there is no jump between
    // the branches.
    const bool trapezoid = IsGreater(st.x3d, B);
    if (trapezoid) {
        w.Text(kIndentDetail, " @_{ } = %.3lf m > B = %.3lf m ･･･ 台形分布", st.x3d, B);
    } else {
        w.Text(kIndentDetail, " @_{ } = %.3lf m ≦ B = %.3lf m ･･･ 三角分布", st.x3d, B);
    }
    w.Plain(kIndentItem, "底版反力度");
    const char* Pe = w.u.pressure.equation.c_str();
    // With V = 100, centre moment 30 and B = 3, x is 3.6 m and the trapezoid applies: 33.33 + 20 =
    // 53.33 at one edge and 33.33 - 20 = 13.33 at the other. If d were 0.8 m, x would be 2.4 m and
    // the triangular peak 200 / 2.4 = 83.33.
    if (trapezoid) {
        w.Equation(
            kIndentDetail,
            "q_{1} = @frac{V_{c}}{B} + @frac{6・M_{c}}{B^{2}} = @frac{%F}{%.3lf} + @frac{6×%F}{%.3lf^{2}} = %F %s",
            s.sumV2, B, s.Mc, B, st.q1, Pe);
        w.Equation(
            kIndentDetail,
            "q_{2} = @frac{V_{c}}{B} - @frac{6・M_{c}}{B^{2}} = @frac{%F}{%.3lf} - @frac{6×%F}{%.3lf^{2}} = %F %s",
            s.sumV2, B, s.Mc, B, st.q2, Pe);
    } else {
        w.Equation(kIndentDetail, "q_{1} = @frac{2・V_{c}}{x} = @frac{2×%F}{%.3lf} = %F %s", s.sumV2, st.x3d, st.q1,
                   Pe);
        w.Equation(kIndentDetail, "q_{2} = %F %s", st.q2, Pe);
    }
    // Both reaction formulas assume that the resultant meets the slab. When it falls outside, this
    // line marks the check as failed whatever pressures were printed above.
    if (!ResultantWithinBase(st.d, B)) {
        w.Plain(kIndentDetail, "合力の作用位置が底版の外にある ( OUT )");
    }
    w.Plain(kIndentDetail, "ここに、");
    w.Plain(kIndentDetail, "　　d@_{ }: 合力の作用位置 (つま先から) (m)");
    w.Plain(kIndentDetail, Fmt("　　V@_{c}: 底版中心に関する鉛直力 (%s)", F));
    if (trapezoid) {
        w.Plain(kIndentDetail, "　　B@_{ }: 底版幅 (m)");
        w.Plain(kIndentDetail, Fmt("　　M@_{c}: 底版中心に関するモーメント (%s)", M));
    }
    w.Blank();
    w.Figure(FigureFileName("Antei_Jiban", k.index + 1), 12, 15);
    w.Blank(2);
}

// Puts the three checks of every case side by side with one verdict per row. The limits and pass
// functions are those of the detailed pages, so a changed criterion belongs in those shared
// functions and not in this table.
void WriteStabilitySummary(ReportLines& w)
{
    const DesignData& d = w.c.design;
    CLumoFile& f = w.f;
    w.Title(2, "安定照査結果一覧表");
    w.Blank();
    f.BeginTable({19, 18, 15, 20, 6}, 5, 6);
    DrawAllVertical(f, 5);
    DrawRowsFrom(f, 2, 6);
    f.SetCell(0, 0, "荷重ケース", AlignCentre, -1, 1);
    f.SetCell(1, 0, "偏心量 (m)", AlignCentre);
    f.SetCell(2, 0, "滑動安全率", AlignCentre);
    f.SetCell(3, 0, "地盤反力度 (" + w.u.pressure.text + ")", AlignCentre);
    f.SetCell(4, 0, "判定", AlignCentre, -1, 1);
    f.SetCell(1, 1, "|e|    e@_{a}", AlignCentre);
    f.SetCell(2, 1, "F@_{s}     F@_{sa}", AlignCentre);
    f.SetCell(3, 1, "q@_{ }      q@_{a}", AlignCentre);
    for (int i = 0; i < 4; ++i) {
        const LCase k = LCaseAt(i);
        const StabilityResult& st = w.c.results.stability[k.cond][k.buoy];
        // The absolute value is for display, matching the |e| heading. The pass function receives
        // the signed value, as it does on the detailed page.
        const double e = std::fabs(st.e);
        const bool eOk = EccentricityPasses(st.e, st.ea);
        const double fsa = RequiredSlidingFactor(d, k.loadCase());
        const bool fsOk = SlidingPasses(st.Fs, fsa);
        const double q = GoverningBaseReaction(st);
        const double qa = AllowableBearing(d, k.cond);
        // The position of the resultant and the base width go into the bearing check along with
        // the pressures, so the verdict does not rest on comparing q with its limit alone.
        const bool qOk = BearingPasses(q, qa, st.d, d.lShape.baseWidth);
        const int row = i + 2;
        f.SetCell(0, row, LCaseTableLabel(k), AlignLeft);
        f.SetCell(1, row, FormatReals(eOk ? "%5.3lf < %5.3lf" : "%5.3lf > %5.3lf", e, st.ea, 0), AlignCentre);
        f.SetCell(2, row, FormatReals(fsOk ? "%5.3lf > %3.1lf" : "%5.3lf < %3.1lf", st.Fs, fsa, 0), AlignCentre);
        // The comparison sign is chosen from the verdict and not worked out again from the rounded
        // numbers, so a row near the limit can show two equal figures with either sign. The unit
        // system sets the decimals.
        const char* qFormat = w.c.conventional ? (qOk ? "%6.3lf < %6.3lf" : "%6.3lf > %6.3lf")
                                               : (qOk ? "%5.2lf < %5.2lf" : "%5.2lf > %5.2lf");
        // A pressure means nothing once the resultant has left the base, so a fixed message
        // replaces the two numbers.
        if (ResultantWithinBase(st.d, d.lShape.baseWidth)) {
            f.SetCell(3, row, FormatReals(qFormat, q, qa, 0), AlignCentre);
        } else {
            f.SetCell(3, row, kResultantOutsideBase, AlignCentre);
        }
        // One failed check is enough to mark the whole case OUT.
        f.SetCell(4, row, eOk && fsOk && qOk ? "OK" : "OUT", AlignCentre);
    }
    f.WriteTable(kIndentSection);
}

void WriteStability(ReportLines& w)
{
    w.Title(1, "躯体の安定照査");
    for (int i = 0; i < 4; ++i) {
        const LCase k = LCaseAt(i);
        w.Title(2, LCaseHeading(k));
        WriteStabilityCase(w, k);
        w.Page();
    }
    WriteStabilitySummary(w);
    w.Page();
}

}  // namespace

// Entry point for the L-type report. It only formats: the design data and all results must already
// be in the context. One ReportLines object is handed through every chapter, so the order of the
// calls is the order of the printed report, with the member chapters last.
void WriteLTypeReport(CLumoFile& file, const ReportContext& ctx)
{
    ReportLines w(file, ctx);
    w.ReportTitle();
    WriteDesignConditions(w);
    WriteLoadCases(w);
    WriteExternalForces(w);
    WriteStability(w);
    WriteLMemberChapters(w);
}

}  // namespace ambo
