// SPDX-License-Identifier: MIT
// The U-type report: design conditions, frame model, earth-pressure coefficients, loads, stresses and uplift.
#include <cmath>

#include "core/calc/utype.h"
#include "core/judgement/verdicts.h"
#include "core/numeric/numeric.h"
#include "core/report/report_context.h"
#include "core/report/report_lines.h"

namespace ambo {

namespace {

// Prints the report of a U-shaped wall from finished results: it lists the inputs, writes the load
// formulas with their numbers and takes the computed values from the context. WriteUTypeReport
// creates one ReportLines that the Write functions share, so the order of calls and page breaks is
// the order of the document. Stress blocks go through WriteBlock, which picks the record of the
// section method in use, and the summary tables read the same results through UView. Wall loads
// measure water from the top of the frame: a height of 3.0 with 1.2 of water gives H3 = 1.8.
double BackWaterFromTop(const UShapeRecord& u, LoadCondition c)
{
    // The depth of the back water surface below the top of the wall, so that H2 - H3 is the submerged height
    // of the frame and every load line adds up.
    const double frameWater = c == Seismic ? u.frameBackWaterSeismic : u.frameBackWaterNormal;
    return u.frameHeight - frameWater;
}

// Tells whether the back water reaches the frame in this condition. It decides if the third
// pressure q3 is given at the water level or, without water, at the lower end of the wall.
bool HasFrameWater(const UShapeRecord& u, LoadCondition c)
{
    return !IsZero(c == Seismic ? u.frameBackWaterSeismic : u.frameBackWaterNormal);
}

bool WideFrame(const UShapeRecord& u) { return SafeDiv(u.frameSpan, u.frameHeight) > 2 + kTolerance; }

void WriteConditions(ReportLines& w)
{
    const DesignData& d = w.c.design;
    const SpecRecord& s = d.spec;
    const UShapeRecord& u = d.uShape;
    const bool conv = w.c.conventional;
    // These pointers refer to the strings inside w.u, so those strings must stay unchanged while
    // the function runs.
    const char* UW = w.u.unitWeight.text.c_str();
    const char* ST = w.u.stress.text.c_str();
    const char* PR = w.u.pressure.text.c_str();
    auto section = [&](const char* title) {
        w.Title(2, title);
        w.Blank();
    };
    w.Title(1, "設計条件");
    section("構造形式");
    w.Text(kIndentSection, "U型翼壁     H = %.3lf m", u.totalHeight);
    w.Blank();
    section("単位体積重量");
    w.Text(kIndentSection, "鉄筋コンクリートの単位体積重量   γ@_{c}  = %6F %s", s.unitWeightConcrete, UW);
    w.Text(kIndentSection, "土(湿潤)の単位体積重量　　　　　 γ@_{s}  = %6F %s", s.unitWeightSoilWet, UW);
    w.Text(kIndentSection, "土(飽和)の単位体積重量　　　　　 γ@_{t}  = %6F %s", s.unitWeightSoilSat, UW);
    w.Text(kIndentSection, "水の単位体積重量　　　　　　　　 γ@_{w}  = %6F %s", s.unitWeightWater, UW);
    w.Blank();
    section("諸元");
    w.Plain(kIndentSection, Fmt(conv ? "コンクリートの設計基準強度        σ@_{ck} = %5.1lf %s"
                                     : "コンクリートの設計基準強度        σ@_{ck} = %6.2lf %s",
                                s.concreteStrength, ST));
    // The power of ten is part of the text and the stored modulus is not scaled, so a stored 2.35
    // reads 2.35 ×10^5 in the conventional system and 2.35 ×10^4 otherwise. The input must
    // therefore hold the number that belongs to the unit system.
    w.Plain(kIndentSection, Fmt(conv ? "コンクリートのヤング係数　　　　  E@_{c }  = %4.2lf ×10@^{5} %s"
                                     : "コンクリートのヤング係数　　　　  E@_{c }  = %6.2lf ×10@^{4} %s",
                                s.youngModulus, ST));
    w.Plain(kIndentSection, Fmt("設計水平震度    空中              K@_{h }  = %6.2lf ", s.seismicCoefAir));
    w.Plain(kIndentSection, Fmt("　　　　　　    水中              K@_{h }' = %6.2lf ", s.seismicCoefWater));
    w.Plain(kIndentSection, Fmt("土の内部摩擦角                    φ@_{  } = %6.2lf °", s.frictionAngle));
    w.Plain(kIndentSection, Fmt("静止土圧係数　　　　　　　　　    K@_{o }  =   %4.2lf ", s.earthPressureAtRest));
    w.Blank();
    section("許容応力度");
    WriteAllowableTable(w);
    w.Blank();
    section("載荷重");
    w.Text(kIndentSection, "常時　　　　　　　　　　　　　　 q@_{ } 　= %6F %s", s.surchargeNormal, PR);
    w.Plain(kIndentSection, Fmt("地震時　　　　　　　　　　　 　　q@_{ } 　= %6.2lf %s", s.surchargeSeismic, PR));
    w.Plain(kIndentSection, Fmt("土被り　　　　　　　　　　　 　　H@_{s} 　= %6.3lf m", u.earthCover));
    w.Blank();
    w.Page();
    w.Title(2, "躯体形状");
    w.f.WriteFigureAt(FigureFileName("Kutai_U"), 180, 80, WideFrame(u) ? 0 : 13, 0, "left", "top", 1, 6);
    w.Page();
}

// Prints the geometry given to the frame: the coordinates of four nodes, then three members. Both
// tables use rows 0 and 1 for headings, which is why data goes to row i + 2 and the row counts are
// 6 and 5.
void WriteFrameModel(ReportLines& w)
{
    const UShapeRecord& u = w.c.design.uShape;
    CLumoFile& f = w.f;
    w.Title(1, "ラーメン解析モデル");
    w.Blank();
    w.Title(2, "ラーメン寸法");
    w.Blank();
    w.Figure("DuzevezaUFrm.dxf", 10, 12);
    w.Blank(2);
    w.Title(2, "座標データ");
    w.Blank();
    w.Title(3, "座標データ");
    w.Blank();
    f.BeginTable({12, 12, 12}, 3, 6);
    f.DrawVerticalRule(1, -1, -1);
    f.DrawVerticalRule(2, -1, -1);
    DrawRowsFrom(f, 2, 6);
    f.SetCell(0, 0, "節点符号", AlignCentre);
    f.SetCell(1, 0, "x 座標", AlignCentre);
    f.SetCell(2, 0, "y 座標", AlignCentre);
    f.SetCell(1, 1, "(m)", AlignCentre);
    f.SetCell(2, 1, "(m)", AlignCentre);
    // The origin is B, the foot of the left wall, and the letters run down the left wall, along
    // the slab and up the right one. A span of 4.0 and a height of 3.0 put D at (4.0, 3.0).
    const struct {
        const char* name;
        double x, y;
    } nodes[4] = {{"A", 0, u.frameHeight}, {"B", 0, 0}, {"C", u.frameSpan, 0}, {"D", u.frameSpan, u.frameHeight}};
    for (int i = 0; i < 4; ++i) {
        f.SetCell(0, i + 2, nodes[i].name, AlignLeft);
        f.SetCell(1, i + 2, FormatReal("%6.3lf", nodes[i].x), AlignCentre);
        f.SetCell(2, i + 2, FormatReal("%6.3lf", nodes[i].y), AlignCentre);
    }
    f.WriteTable(kIndentSection);
    w.Blank();
    w.Title(2, "部材データ");
    w.Blank();
    f.BeginTable({12, 10, 10, 10, 20}, 5, 5);
    DrawAllVertical(f, 5);
    // The rule between the two heading rows covers just the node columns, so that 節点符号 stands over
    // 開始 and 終了.
    f.DrawHorizontalRule(1, 1, 3);
    DrawRowsFrom(f, 2, 5);
    f.SetCell(0, 0, "部材番号", AlignCentre, -1, 1);
    f.SetCell(1, 0, "節点符号", AlignCentre, 2, -1);
    f.SetCell(3, 0, "断面積", AlignCentre);
    f.SetCell(4, 0, "断面2次", AlignCentre);
    f.SetCell(1, 1, "開始", AlignCentre);
    f.SetCell(2, 1, "終了", AlignCentre);
    f.SetCell(3, 1, "(m@^{2})", AlignCentre);
    f.SetCell(4, 1, "モーメント(m@^{4})", AlignCentre);
    // The thickness serves as the area because the frame is a strip one metre wide: a 0.4 m wall
    // has 0.400 m2. Both walls share one thickness and one inertia. The member number is the array
    // index plus 1, so reordering the rows renumbers the members.
    const struct {
        const char *from, *to;
        double area, inertia;
    } members[3] = {{"B", "A", u.wallThickness, u.wallInertia},
                    {"B", "C", u.baseThickness, u.baseInertia},
                    {"C", "D", u.wallThickness, u.wallInertia}};
    for (int i = 0; i < 3; ++i) {
        f.SetCell(0, i + 2, FormatInt(i + 1), AlignLeft);
        f.SetCell(1, i + 2, members[i].from, AlignCentre);
        f.SetCell(2, i + 2, members[i].to, AlignCentre);
        f.SetCell(3, i + 2, FormatReal("%6.3lf", members[i].area), AlignCentre);
        f.SetCell(4, i + 2, FormatReal("%7.5lf", members[i].inertia), AlignCentre);
    }
    f.WriteTable(kIndentSection);
    w.Page();
}

// Prints the angles and the earth-pressure formulas with the coefficients found by the
// calculation. The formulas are fixed texts and are not evaluated here; a change of method in the
// calculation has to be carried over to them by hand.
void WriteCoefficients(ReportLines& w)
{
    const SpecRecord& s = w.c.design.spec;
    const SeismicFramePressureRecord& p = w.c.results.seismicFramePressure;
    const char* UW = w.u.unitWeight.text.c_str();
    w.Title(1, "主働土圧係数");
    w.Blank();
    // The zeros for α, β and the seismic δ are constants of the report, not inputs: a vertical
    // back face, level ground and no wall friction in an earthquake.
    w.Plain(kIndentSection, Fmt("背面が鉛直面となす角度　　　   　α@_{ }  = %6.1lf°", 0.0));
    w.Plain(kIndentSection, Fmt("背面土砂の単位体積重量　　　　   γ@_{s}  = %6.2lf %s", s.unitWeightSoilWet, UW));
    w.Plain(kIndentSection, Fmt("背面土砂の内部摩擦角　　　　　　 φ@_{ }　= %6.1lf°", s.frictionAngle));
    w.Plain(kIndentSection, Fmt("地表面が水平面となす角度　　　　 β@_{ }　= %6.1lf°", 0.0));
    // The wall friction for the normal case is a third of the friction angle, worked out for this
    // line: 30° prints as 10.0°.
    w.Plain(kIndentSection, Fmt("壁面摩擦角　　　　　　　常時 　　δ@_{ }　= %6.1lf°", s.frictionAngle / 3));
    w.Plain(kIndentSection, Fmt("壁面摩擦角　　　　　　　地震時 　δ@_{ }　= %6.1lf°", 0.0));
    // By the printed formula a K_h of 0.2 gives 11.310°. The angle itself is read from the results
    // in degrees.
    w.Plain(kIndentSection, Fmt("水位以上の地震時合成角　         θ@_{ }　= tan@^{-1}・K@_{h}  = %6.3lf °", p.theta));
    w.Plain(kIndentSection, Fmt("水位以下の地震時合成角　         θ'@_{ } = tan@^{-1}・K@_{h}' = %6.3lf °", p.thetaW));
    w.Blank();
    w.Plain(kIndentSection, "(1)常時");
    // Equation bodies write powers as ^{2} and indices as _{A}, and put @ before commands such as
    // @frac. The text lines need @^{ } and @_{ } instead, so pieces cannot be copied between the
    // two.
    w.f.WriteEquation(kIndentItem, "K_{A}  = @frac{cos^{2}(φ-α)}{cos^{2}αcos(α+δ)"
                                   "[1+@sqrt{@frac{sin(φ+δ)sin(φ-β)}{cos(α+δ)cos(α-β)}}]^{2}}");
    w.Blank();
    w.Plain(kIndentItem, Fmt("    = %.3lf", p.KA));
    w.Blank();
    w.Plain(kIndentSection, "(2)地震時");
    w.f.WriteEquation(kIndentItem, "K_{EA}  = @frac{cos^{2}(φ-θ-α)}{cosθcos^{2}αcos(α+θ+δ)"
                                   "[1+@sqrt{@frac{sin(φ+δ)sin(φ-β-θ)}{cos(α+θ+δ)cos(α-β)}}]^{2}}");
    w.Plain(kIndentItem, Fmt("    @_{ }= %.3lf", p.KE));
    // With β = 0, a θ above φ would make the sine negative and leave a negative number under the
    // root. The note tells the reader that the term then counts as 0, which turns the bracket into
    // 1.
    w.Plain(kIndentItem, "ただし、(φ-β-θ) < 0 の時はsin(φ-β-θ) = 0 とする");
    w.Blank();
    w.f.WriteEquation(kIndentItem, "K_{EA}' = @frac{cos^{2}(φ-θ'-α)}{cosθ'cos^{2}αcos(α+θ'+δ)"
                                   "[1+@sqrt{@frac{sin(φ+δ)sin(φ-β-θ')}{cos(α+θ'+δ)cos(α-β)}}]^{2}}");
    w.Plain(kIndentItem, Fmt("    @_{ }= %.3lf", p.KEw));
    w.Plain(kIndentItem, "ただし、(φ-β-θ') < 0 の時はsin(φ-β-θ') = 0 とする");
    w.Page();
}

// Writes the result below a formula line, padded so that its equals sign continues the formula.
// The value comes from the results and is not the product of the printed factors, which are
// rounded and may give a slightly different last digit.
void ValueLine(ReportLines& w, int margin, double value)
{
    w.Text(margin, "　　　　　　　 @_{ } = %F %s", value, w.u.pressure.text.c_str());
}

// Serves both conditions. The h3 passed in must belong to the same condition as c, because the
// formula prints H2 - H3 beside the pressure stored for c. With 9.8 for water, 3.0 and 1.8, the
// line works out to 11.76.
void WriteOuterAndInnerWater(ReportLines& w, LoadCondition c, double h2, double h3)
{
    const DesignData& d = w.c.design;
    const FrameLoadRecord& fl = w.c.results.frameLoads[c];
    const double gw = d.spec.unitWeightWater;
    w.Plain(kIndentLead, "外水位強度");
    w.Text(kIndentLead, "側壁下端水圧　q@_{5} = γ@_{w}・(H@_{2} - H@_{3}) = %F×(%.3lf - %.3lf)", gw, h2, h3);
    ValueLine(w, kIndentLead, fl.pWater);
    const double inner = c == Seismic ? d.uShape.innerWaterSeismic : d.uShape.innerWaterNormal;
    // The inner water lines are left out when there is none, whereas the outer water lines are
    // printed even for zero.
    if (!IsZero(inner)) {
        w.Plain(kIndentLead, "内水位強度");
        w.Text(kIndentLead, "側壁下端水圧　q@_{6} = γ@_{w}・h@_{w2} = %F×%.3lf", gw, inner);
        ValueLine(w, kIndentLead, fl.pInner);
    }
}

// Prints the wall loads, first for the normal case as formulas with numbers, then for the
// earthquake as symbols followed by a table. It ends without a page break, which WriteSlabLoads
// supplies.
void WriteSideWallLoads(ReportLines& w)
{
    const DesignData& d = w.c.design;
    const SpecRecord& s = d.spec;
    const UShapeRecord& u = d.uShape;
    const CalcResults& r = w.c.results;
    const FrameLoadRecord& fn = r.frameLoads[Normal];
    const double k0 = s.earthPressureAtRest;
    const double h2 = u.frameHeight;
    const double h3 = BackWaterFromTop(u, Normal);

    w.Title(1, "荷重計算モデル");
    w.Blank();
    w.Title(2, "側壁に作用する荷重");
    w.Blank();
    w.Plain(0, "     (1)常時");
    w.Plain(kIndentSection, "土圧作用位置 (地表面から)");
    w.Plain(kIndentSection, Fmt("側壁下端　　　H@_{2} = %.3lf (m)", h2));
    w.Plain(kIndentSection, Fmt("外水位面　　　H@_{3} = %.3lf (m)", h3));
    w.Blank();
    w.Plain(kIndentLead, "土圧強度");
    w.Text(kIndentSection, "上載荷重分　　q@_{1} = K@_{o}・q = %.2lf×%F", k0, s.surchargeNormal);
    ValueLine(w, kIndentSection, fn.pSurcharge);
    w.Text(kIndentSection, "側壁上端　　　q@_{2} = K@_{o}・H@_{s}・γ@_{s} = %.2lf×%.3lf×%F", k0, u.earthCover,
           s.unitWeightSoilWet);
    ValueLine(w, kIndentSection, fn.pCover);
    // The label, the depth and the stored value change together. With K_o = 0.5, a soil weight of
    // 18 and H2 = 3.0, water at H3 = 1.8 gives 16.2 at the water level; a dry wall gives 27 at its
    // lower end.
    if (HasFrameWater(u, Normal)) {
        w.Text(kIndentSection, "地下水位　　　q@_{3} = K@_{o}・H@_{3}・γ@_{s} = %.2lf×%.3lf×%F", k0, h3,
               s.unitWeightSoilWet);
        ValueLine(w, kIndentSection, fn.pSoil);
    } else {
        w.Text(kIndentSection, "側壁下端　　　q@_{3} = K@_{o}・H@_{2}・γ@_{s} = %.2lf×%.3lf×%F", k0, h2,
               s.unitWeightSoilWet);
        ValueLine(w, kIndentSection, fn.pAxisDry);
    }
    // This pressure is printed without water too. H3 then equals H2 and the last factor is 0.
    w.Plain(kIndentSection, "側壁下端水中　q@_{4} = K@_{o}・(γ@_{t} - γ@_{w})・(H@_{2} - H@_{3})");
    w.Text(kIndentSection, "　　　　　　　 @_{ } = %.2lf×(%F - %F)×(%.3lf - %.3lf)", k0, s.unitWeightSoilSat,
           s.unitWeightWater, h2, h3);
    ValueLine(w, kIndentSection, fn.pSubmerged);
    w.Blank();
    WriteOuterAndInnerWater(w, Normal, h2, h3);
    w.Blank();
    w.Figure("DuzevezaULoad.dxf", 12, 12);
    w.Blank(4);

    // The water level of the earthquake case is a separate input, so H3 is worked out again and
    // must not be taken from the normal case.
    const double h3s = BackWaterFromTop(u, Seismic);
    const FrameLoadRecord& fs = r.frameLoads[Seismic];
    const SeismicFramePressureRecord& p = r.seismicFramePressure;
    const char* PR = w.u.pressure.text.c_str();
    w.Page();
    w.Plain(0, "     (2)地震時");
    w.Blank();
    w.Plain(kIndentSection, "主働土圧強度");
    w.Plain(kIndentItem, "上載荷重分　　q@_{1E} = K・q・cosδ");
    w.Plain(kIndentItem, "側壁上端　　　q@_{2E} = K・H@_{s}・γ@_{s}・cosδ");
    w.Plain(kIndentItem, "地下水位　　　q@_{3E} = K・H@_{3}・γ@_{s}・cosδ");
    w.Plain(kIndentItem, "側壁下端水中　q@_{4E} = K・(γ@_{t} - γ@_{w})・(H@_{2} - H@_{3})・cosδ");
    w.Blank();
    w.Plain(kIndentSection, "地震時静止土圧強度は次式により求める。");
    w.Plain(kIndentItem, "q@_{OE} = q@_{O} + (q@_{HE} - q@_{H})");
    w.Blank();
    w.Plain(kIndentSection, "ここに、");
    w.Plain(kIndentItem, "K@_{  } : 主働土圧係数");
    w.Plain(kIndentItem, Fmt("q@_{iE} : 各深さでの土圧強度 (%s)", PR));
    w.Plain(kIndentItem, "δ@_{  }: 壁面摩擦角 (°)");
    w.Plain(kIndentItem, Fmt("q@_{OE} : 地震時静止土圧強度 (%s)", PR));
    w.Plain(kIndentItem, Fmt("q@_{O } : 常時静止土圧強度 (%s)", PR));
    w.Plain(kIndentItem, Fmt("q@_{HE} : 主働土圧を仮定した場合の地震時の土圧強度 (%s)", PR));
    w.Plain(kIndentItem, Fmt("q@_{H } : 主働土圧を仮定した場合の常時の土圧強度 (%s)", PR));
    w.Blank();
    w.Plain(kIndentSection, "土圧作用位置(地表面から)");
    w.Plain(kIndentSection, Fmt("側壁下端   H@_{2} = %4.3lf (m)", h2));
    w.Plain(kIndentSection, Fmt("外水位面   H@_{3} = %4.3lf (m)", h3s));
    w.Blank();
    w.Plain(kIndentLead, "土圧強度");
    CLumoFile& f = w.f;
    f.BeginTable({20, 16, 16, 16, 16}, 5, 6);
    DrawAllVertical(f, 5);
    DrawRowsFrom(f, 1, 6);
    // The columns follow the order of v below, and the last one is the first plus the second minus
    // the third, as in the formula for q_OE: 5.00 + 4.50 - 3.30 = 6.20. A change of order has to
    // be made in both places.
    const char* head[4] = {"常時静止土圧分", "地震時主働土圧分", "常時主働土圧分", "地震時静止土圧"};
    for (int c = 0; c < 4; ++c) {
        f.SetCell(c + 1, 0, head[c], AlignCentre);
        f.SetCell(c + 1, 1, "(" + w.u.pressure.text + ")", AlignCentre);
    }
    // One flag picks the label and the four values of the q3 row, so that a dry wall does not show
    // a water-level label beside lower-end pressures.
    const bool water = HasFrameWater(u, Seismic);
    const struct {
        const char* label;
        double v[4];
    } rows[4] = {
        {"上載荷重分 q@_{1E}",
         {p.surchargeAtRest, p.surchargeSeismicActive, p.surchargeStaticActive, p.surchargeTotal}},
        {"側壁上端 q@_{2E}", {p.coverAtRest, p.coverSeismicActive, p.coverStaticActive, p.coverTotal}},
        {water ? "地下水位 q@_{3E}" : "側壁下端 q@_{3E}",
         {water ? p.soilAtRest : p.dryAtRest, water ? p.soilSeismicActive : p.drySeismicActive,
          water ? p.soilStaticActive : p.dryStaticActive, water ? p.soilTotal : p.dryTotal}},
        {"側壁下端水中 q@_{4E}",
         {p.submergedAtRest, p.submergedSeismicActive, p.submergedStaticActive, p.submergedTotal}},
    };
    for (int i = 0; i < 4; ++i) {
        f.SetCell(0, i + 2, rows[i].label, AlignLeft);
        for (int c = 0; c < 4; ++c) {
            f.SetCell(c + 1, i + 2, FormatReal("%4.2lf", rows[i].v[c]), AlignCentre);
        }
    }
    f.WriteTable(kIndentSection);
    w.Blank();
    WriteOuterAndInnerWater(w, Seismic, h2, h3s);
    w.Plain(kIndentLead, "地震慣性力");
    // The inertia is a load per area of wall, hence the pressure unit: 0.4 m × 24.5 × 0.2 = 1.96
    // kN/m2.
    w.Text(kIndentLead, "側壁慣性力　　P@_{s} = t@_{3}・γ@_{c}・K@_{h} = %.3lf×%F×%.2lf", u.wallThickness,
           s.unitWeightConcrete, s.seismicCoefAir);
    ValueLine(w, kIndentLead, fs.wallInertiaLoad);
    w.Plain(kIndentLead, "                (t@_{3}：側壁厚)");
    w.Blank();
}

// Prints the slab loads of both conditions in one list. The wall weight, its reaction and the slab
// weight are read from the normal record, the slab inertia from the seismic one.
void WriteSlabLoads(ReportLines& w)
{
    const DesignData& d = w.c.design;
    const SpecRecord& s = d.spec;
    const UShapeRecord& u = d.uShape;
    const CalcResults& r = w.c.results;
    const FrameLoadRecord& fn = r.frameLoads[Normal];
    const FrameLoadRecord& fs = r.frameLoads[Seismic];
    const char* PR = w.u.pressure.text.c_str();
    // Does the work of ValueLine with wider padding, since most of the load symbols in this list
    // carry an extra space before the equals sign.
    auto value = [&](double v) { w.Text(kIndentSection, "　　　　　　　  @_{ }  = %F %s", v, PR); };
    w.Page();
    w.Title(2, "底版に作用する荷重");
    w.Blank();
    w.Text(kIndentSection, "側壁自重　　　 P@_{w}  = t@_{3}・H@_{2}・γ@_{c} = %.3lf×%.3lf×%F", u.wallThickness,
           u.frameHeight, s.unitWeightConcrete);
    // This is the weight of one wall, a force and not a pressure, so it is written directly and
    // not through value.
    w.Text(kIndentSection, "　　　　　　　  @_{ }  = %F %s/(一箇所)", fn.sideWallWeight, w.u.force.text.c_str());
    // Both walls are spread evenly over the span. Walls of 29.4 kN each on a span of 4.0 m give 2
    // × 29.4 / 4.0 = 14.7 kN/m2.
    w.Text(kIndentSection, "底版反力　　　 W@_{ }  = 2・P@_{w} / L = 2×%F / %.3lf", fn.sideWallWeight, u.frameSpan);
    value(fn.sideWallReaction);
    // The uplift uses the backWater heights, not the frameBackWater heights of the wall loads.
    // WriteUplift uses the same ones, so the two parts of the report agree.
    w.Text(kIndentSection, "揚圧力　常時　 P@_{u}  = γ@_{w}・H@_{w} = %F×%.3lf", s.unitWeightWater, u.backWaterNormal);
    value(fn.pUplift);
    w.Text(kIndentSection, "　　　　地震時 P@_{u}' = γ@_{w}・H@_{w} = %F×%.3lf", s.unitWeightWater, u.backWaterSeismic);
    value(fs.pUplift);
    w.Text(kIndentSection, "底版慣性力　　 P@_{b}  = t@_{c}・γ@_{c}・K@_{h} = %.3lf×%F×%.2lf", u.baseThickness,
           s.unitWeightConcrete, s.seismicCoefAir);
    value(fs.slabInertiaLoad);
    w.Plain(kIndentSection, "                (t@_{c}：底版厚)");
    w.Plain(kIndentSection, "内水位底版反力");
    w.Text(kIndentSection, "　　　　常時　 P@_{a}  = A@_{w}・γ@_{w} / L = %.3lf×%F / %.3lf", fn.innerWaterArea,
           s.unitWeightWater, u.frameSpan);
    value(fn.innerWaterLoad);
    w.Text(kIndentSection, "　　　　地震時 P@_{a}' = A@_{w}・γ@_{w} / L = %.3lf×%F / %.3lf", fs.innerWaterArea,
           s.unitWeightWater, u.frameSpan);
    value(fs.innerWaterLoad);
    w.Plain(kIndentSection, "                (A@_{w}：内水面積)");
    // Two triangular haunches of hh by hh have the area hh·hh together, which is spread over the
    // span as extra thickness. For hh = 0.3, L = 4.0 and a slab of 0.5, that is (0.0225 + 0.5) ×
    // 24.5, about 12.80 kN/m2.
    w.Plain(kIndentSection,
            Fmt("底版自重　　　 W@_{t}  = (hh・hh / L + t@_{c})・γ@_{c} = (%.3lf×%.3lf / %.3lf + %.3lf)×%.2lf",
                u.haunch, u.haunch, u.frameSpan, u.baseThickness, s.unitWeightConcrete));
    value(fn.slabWeight);
    w.Plain(kIndentSection, "               (hh：ハンチ高  t@_{c}：底版厚)");
    w.Page();
}

// Places the three force diagrams of each condition on one page. The two lists of names run
// parallel to items, so an entry has to keep its position in all three.
void WriteDiagrams(ReportLines& w)
{
    const int left = WideFrame(w.c.design.uShape) ? 0 : 25;
    w.Title(2, "断面力図");
    w.Blank();
    const char* items[3] = {"a.曲げモーメント", "b.せん断力", "c.軸力"};
    const char* normal[3] = {"Danmen_M", "Danmen_S", "Danmen_N"};
    const char* seismic[3] = {"Danmen_MJ", "Danmen_SJ", "Danmen_NJ"};
    for (int c = 0; c < 2; ++c) {
        w.Plain(kIndentLead, c == 0 ? "(1)常時" : "(2)地震時");
        for (int i = 0; i < 3; ++i) {
            w.Plain(kIndentLead, items[i]);
            w.Blank();
            w.f.WriteFigureAt(FigureFileName(c == 0 ? normal[i] : seismic[i]), 180, 70, left, 0, "left", "top", 1, 6);
        }
        w.Page();
    }
}

// Prints one check from the record of the section method in use; a method other than the nomogram
// takes the general record. Both sets are indexed by position and then condition. The factor is
// empty when the block has no shear part.
void WriteBlock(ReportLines& w, UCheckPosition pos, LoadCondition c, StressBlock block, std::optional<double> factor)
{
    const DesignData& d = w.c.design;
    const AllowRecord& allow = Allowables(d, c);
    if (d.condition.sectionMethod == kSectionNomogram) {
        WriteNomogramBlock(w, w.c.results.uNomogram[pos][c], allow, block, factor);
    } else {
        WriteGeneralBlock(w, w.c.results.uGeneral[pos][c], allow, block, factor);
    }
}

// Under setting 3 the shear is checked at the corner and the distance is ignored. Otherwise the
// distance is shown as measured from the root of the member.
void WriteCheckPosition(ReportLines& w, double distance)
{
    w.Blank();
    if (w.c.design.condition.uShearPosition == 3) {
        w.Plain(kIndentSection, "照査位置：隅角部");
    } else {
        w.Plain(kIndentSection, Fmt("照査位置：付根から  %.3lf m", distance));
    }
    w.Blank();
}

// Prints the stress checks of one condition. The numbers 5-1-1 to 5-2-2 are fixed texts: they rely
// on 応力度計算 being the fifth level 1 title and on the normal case being written before the
// earthquake. A new chapter ahead of it, or another order, means changing them by hand.
void WriteStressSections(ReportLines& w, LoadCondition c)
{
    const DesignData& d = w.c.design;
    const CalcResults& r = w.c.results;
    const UShearFactors& k = r.uShearFactors;
    const FrameLoadRecord& fl = r.frameLoads[c];
    const bool seismic = c == Seismic;
    // This changes the headings alone. With seismic inertia in use they name the left end of the
    // slab; otherwise they stand for both ends.
    const bool leftOnly = seismic && d.condition.uSeismicInertia != 0;
    w.Title(2, ConditionLabel(c));
    w.Plain(kIndentLead, seismic ? "5-2-1 たて壁" : "5-1-1 たて壁");
    w.Plain(kIndentLead, "(1)たて壁 下端部");
    w.Blank();
    WriteBlock(w, WallBase, c, StressBlock::BendingAndShear, k.wallCorner);
    w.Blank(2);
    w.Plain(kIndentLead, "(2)たて壁 せん断照査位置");
    // Takes half the slab thickness off the position along the frame axis, to get the distance
    // from the slab face. A position of 0.75 with a 0.5 slab gives 0.500 m. The slab check below
    // does the same with half the wall thickness.
    WriteCheckPosition(w, fl.wallShearPos - d.uShape.baseThickness / 2);
    WriteBlock(w, WallShear, c, StressBlock::ShearOnly, k.wallAtCheck);
    w.Page();
    w.Plain(kIndentLead, seismic ? "5-2-2 底版" : "5-1-2 底版");
    w.Plain(kIndentLead, !seismic ? "(1)底版 左(右)端部" : leftOnly ? "(1) 底版 左端部" : "(1) 底版 左(右)端部");
    w.Blank();
    WriteBlock(w, SlabEnd, c, StressBlock::BendingAndShear, k.slabCorner);
    w.Blank(2);
    w.Plain(kIndentLead, leftOnly ? "(2) 底版 左 せん断照査位置" : "(2) 底版 左(右) せん断照査位置");
    WriteCheckPosition(w, fl.slabShearPos - d.uShape.wallThickness / 2);
    WriteBlock(w, SlabShear, c, StressBlock::ShearOnly, k.slabAtCheck);
    w.Page();
    // When the centre is not checked, the page break above has already ended the condition. When
    // it is, the normal case breaks the page again for the earthquake, while the earthquake leaves
    // only space, because the result tables follow on the same page.
    if (SlabCentreChecked(d, r, c) != 0) {
        w.Plain(kIndentLead, "(3) 底版 中央");
        w.Blank();
        WriteBlock(w, SlabCentre, c, StressBlock::BendingOnly, std::nullopt);
        if (seismic) {
            w.Blank(2);
        } else {
            w.Page();
        }
    }
}

// Gives the tables one set of fields to read for either section method, so that they need no
// branch like the one in WriteBlock.
BendingView UView(const ReportLines& w, UCheckPosition pos, LoadCondition c)
{
    return ViewOf(w.c.design, w.c.results.uNomogram[pos][c], w.c.results.uGeneral[pos][c]);
}

// Prints the bending table and then the shear table, and works out each verdict again from the
// stored stresses and the limits.
void WriteResultTables(ReportLines& w)
{
    const DesignData& d = w.c.design;
    const CalcResults& r = w.c.results;
    CLumoFile& f = w.f;
    // Conventional stresses are held per mm2 and printed per cm2, so 0.085 kgf/mm2 becomes 8.5
    // kgf/cm2. The limits are already in the printed unit and are not scaled.
    const double scale = w.c.conventional ? 100.0 : 1.0;
    const std::string stressHead = "(" + w.u.stress.text + ")";
    w.Title(2, "応力度計算結果一覧表");
    w.Blank();

    w.Plain(kIndentLead, "曲げ応力度");
    f.BeginTable({13, 10, 18, 26, 20, 5}, 6, 9);
    DrawAllVertical(f, 6);
    f.DrawHorizontalRule(3, -1, -1);
    f.DrawHorizontalRule(6, -1, -1);
    for (int k : {4, 5, 7, 8}) {
        f.DrawHorizontalRule(k, 1, -1);
    }
    f.SetCell(2, 0, "曲げモーメント", AlignCentre);
    f.SetCell(3, 0, "コンクリートの圧縮応力度", AlignCentre);
    f.SetCell(4, 0, "鉄筋の引張応力度", AlignCentre);
    f.SetCell(0, 1, "荷重ケース", AlignLeft);
    f.SetCell(1, 1, "部位", AlignCentre);
    f.SetCell(2, 1, "M(" + w.u.moment.text + ")", AlignCentre);
    f.SetCell(3, 1, stressHead, AlignCentre);
    f.SetCell(4, 1, stressHead, AlignCentre);
    f.SetCell(5, 1, "判定", AlignCentre);
    f.SetCell(3, 2, "σ@_{c}     σ@_{ca}", AlignCentre);
    f.SetCell(4, 2, "σ@_{s}     σ@_{sa}", AlignCentre);
    const UCheckPosition bendingAt[3] = {WallBase, SlabEnd, SlabCentre};
    const char* bendingNames[3] = {"たて壁", "底版端部", "底版中央"};
    for (int c = 0; c < 2; ++c) {
        const LoadCondition cond = static_cast<LoadCondition>(c);
        const AllowRecord& allow = Allowables(d, cond);
        // Three heading rows come first, then three rows for each condition, starting at 3 and 6.
        // The case label goes in the middle one, row 4 or 7.
        const int first = 3 + 3 * c;
        f.SetCell(0, first + 1, ConditionLabel(cond), AlignLeft);
        for (int i = 0; i < 3; ++i) {
            const int row = first + i;
            const BendingView v = UView(w, bendingAt[i], cond);
            f.SetCell(1, row, bendingNames[i], AlignLeft);
            // The factor turns N·mm into kN·m, or kgf·mm into tf·m. The moment is written before
            // the test below, so an unchecked slab centre still shows it beside the dashes.
            f.SetCell(2, row, w.Cell("%5F", v.moment * 1e-6), AlignCentre);
            if (bendingAt[i] == SlabCentre && SlabCentreChecked(d, r, cond) == 0) {
                f.SetCell(3, row, "-", AlignCentre);
                f.SetCell(4, row, "-", AlignCentre);
                f.SetCell(5, row, "-", AlignCentre);
                continue;
            }
            // Stress and limit are rounded before they are compared, so that the verdict rests on
            // the figures the reader sees.
            const double sc = RoundStep(v.concreteStress * scale, -1, 2);
            const double ss = RoundStep(v.steelStress * scale, -1, 2);
            const double ca = RoundStep(allow.allowCompression, -1, 2);
            const double sa = RoundStep(allow.allowTension, -1, 2);
            const bool cOk = StressPasses(sc, ca);
            const bool sOk = StressPasses(ss, sa);
            // The sign follows from the verdict, so the two cannot disagree. The last argument is
            // a filler, as the format uses two values.
            f.SetCell(3, row, FormatReals(cOk ? "%4.1lf < %4.1lf" : "%4.1lf > %4.1lf", sc, ca, 0), AlignCentre);
            f.SetCell(4, row, FormatReals(sOk ? "%5.1lf < %5.1lf" : "%5.1lf > %5.1lf", ss, sa, 0), AlignCentre);
            f.SetCell(5, row, cOk && sOk ? "OK" : "OUT", AlignCentre);
        }
    }
    f.WriteTable(kIndentSection);

    w.Plain(kIndentLead, "せん断応力度");
    f.BeginTable({13, 10, 18, 28, 5}, 5, 7);
    DrawAllVertical(f, 5);
    f.DrawHorizontalRule(3, -1, -1);
    f.DrawHorizontalRule(5, -1, -1);
    f.DrawHorizontalRule(4, 1, -1);
    f.DrawHorizontalRule(6, 1, -1);
    f.SetCell(2, 0, "せん断力", AlignCentre);
    f.SetCell(3, 0, "コンクリートのせん断応力度", AlignCentre);
    f.SetCell(0, 1, "荷重ケース", AlignLeft);
    f.SetCell(1, 1, "部位", AlignCentre);
    f.SetCell(2, 1, "S(" + w.u.force.text + ")", AlignCentre);
    f.SetCell(3, 1, stressHead, AlignCentre);
    f.SetCell(4, 1, "判定", AlignCentre);
    f.SetCell(3, 2, "τ     τ@_{a}", AlignCentre);
    const UShearFactors& k = r.uShearFactors;
    for (int c = 0; c < 2; ++c) {
        const LoadCondition cond = static_cast<LoadCondition>(c);
        const AllowRecord& allow = Allowables(d, cond);
        // Each condition has two rows, starting at 3 and 5, and its label is extended over both.
        // The slab centre has no row, since it is checked for bending alone.
        const int first = 3 + 2 * c;
        f.SetCell(0, first, ConditionLabel(cond), AlignLeft, -1, first + 1);
        const UCheckPosition at[2] = {WallShear, SlabShear};
        const double factor[2] = {k.wallAtCheck, k.slabAtCheck};
        const char* names[2] = {"たて壁", "底版端部"};
        for (int i = 0; i < 2; ++i) {
            const int row = first + i;
            const BendingView v = UView(w, at[i], cond);
            const double tau = RoundStep(v.shearStress * scale, -2, 2);
            // The limit is raised or lowered by the factor of its check position before rounding:
            // 0.20 with a factor of 1.5 becomes 0.30. WriteStressSections passes the same factors
            // to the detailed blocks.
            const double ta = RoundStep(allow.allowShear * factor[i], -2, 2);
            const bool ok = ShearPasses(tau, ta);
            f.SetCell(1, row, names[i], AlignLeft);
            f.SetCell(2, row, w.Cell("%5F", v.shear * 0.001), AlignCentre);
            f.SetCell(3, row, FormatReals(ok ? "%4.2lf < %4.2lf" : "%4.2lf > %4.2lf", tau, ta, 0), AlignCentre);
            f.SetCell(4, row, ok ? "OK" : "OUT", AlignCentre);
        }
    }
    f.WriteTable(kIndentSection);
    w.Blank();
}

// Prints the check against floating for both conditions on one page, with the weight P, the uplift
// U and their ratio taken from the results.
void WriteUplift(ReportLines& w)
{
    const DesignData& d = w.c.design;
    const SpecRecord& s = d.spec;
    const UShapeRecord& u = d.uShape;
    w.Title(1, "浮き上がりの検討");
    w.Blank();
    for (int c = 0; c < 2; ++c) {
        const LoadCondition cond = static_cast<LoadCondition>(c);
        const UpliftCheckRecord& up = w.c.results.uUplift[cond];
        w.Title(2, ConditionLabel(cond));
        w.Plain(kIndentSection, "翼壁自重");
        w.Blank();
        // The haunch term appears only when there is a haunch. Walls of 3.0×0.4 and a slab of
        // 0.5×4.4 weigh (2.4 + 2.2) × 24.5 = 112.7 kN/m, and a haunch of 0.3 adds 0.09 to the
        // bracket.
        if (IsZero(u.haunch)) {
            w.Text(kIndentItem, "P@_{ } = (%.3lf×%.3lf×2 + %.3lf×%.3lf)×%F", u.wallHeight, u.wallThickness,
                   u.baseThickness, u.baseWidth, s.unitWeightConcrete);
        } else {
            w.Text(kIndentItem, "P@_{ } = (%.3lf×%.3lf×2 + %.3lf×%.3lf + %.3lf@^{2})×%F", u.wallHeight, u.wallThickness,
                   u.baseThickness, u.baseWidth, u.haunch, s.unitWeightConcrete);
        }
        const double inner = cond == Seismic ? u.innerWaterSeismic : u.innerWaterNormal;
        if (!IsZero(inner)) {
            // Water inside adds to the weight. Its width is the base less both walls, 4.4 - 2 ×
            // 0.4 = 3.6, and the line continues the sum above, ahead of the total.
            w.Text(kIndentItem, " @_{ }   + %.3lf×%.3lf×%F", inner, u.baseWidth - 2 * u.wallThickness,
                   s.unitWeightWater);
        }
        w.Text(kIndentItem, " @_{ } = %F %s", up.P, w.u.forcePerLength.text.c_str());
        w.Blank();
        w.Plain(kIndentSection, "揚圧力");
        w.Blank();
        const double back = cond == Seismic ? u.backWaterSeismic : u.backWaterNormal;
        w.Text(kIndentItem, "U@_{ } = %.3lf×%.3lf×%F = %F %s", back, u.baseWidth, s.unitWeightWater, up.U,
               w.u.force.text.c_str());
        // Without uplift there is no ratio to form, so Fs is not read and the verdict is a fixed
        // OK. With P = 112.7 and U = 64.68 the ratio is 1.742, above 4/3. That limit is plain text
        // here, so it must be kept in step with UpliftPasses.
        if (up.U > 0) {
            const bool ok = UpliftPasses(up.Fs);
            w.Equation(kIndentItem, "F_{s} = @frac{P}{U} = @frac{%F}{%F} = %.3lf %s @frac{4}{3}    %s", up.P, up.U,
                       up.Fs, ok ? ">" : "<", ok ? "OK" : "OUT");
        } else {
            w.Equation(kIndentItem, "F_{s} = @frac{P}{U} = @frac{%F}{%F} %s @frac{4}{3}    %s", up.P, up.U, ">", "OK");
        }
        if (cond == Normal) {
            w.Blank();
        } else {
            w.Page();
        }
    }
}

}  // namespace

// Writes the whole report; the results in ctx must be complete beforehand, as nothing here starts
// the calculation. The stress title is written here because both conditions and the tables come
// under it. The tables end without a page break, so one is added before the uplift check.
void WriteUTypeReport(CLumoFile& file, const ReportContext& ctx)
{
    ReportLines w(file, ctx);
    w.ReportTitle();
    WriteConditions(w);
    WriteFrameModel(w);
    WriteCoefficients(w);
    WriteSideWallLoads(w);
    WriteSlabLoads(w);
    WriteDiagrams(w);
    w.Title(1, "応力度計算");
    w.Blank();
    WriteStressSections(w, Normal);
    WriteStressSections(w, Seismic);
    WriteResultTables(w);
    w.Page();
    WriteUplift(w);
}

}  // namespace ambo
