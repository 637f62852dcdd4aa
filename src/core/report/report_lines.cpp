// SPDX-License-Identifier: MIT
// Helpers the chapter writers share: templates whose force-like decimals follow the unit system, and the
// blocks both wall types print (stress checks, result verdicts).
#include "core/report/report_lines.h"

#include <cmath>
#include <cstdarg>

#include "core/judgement/verdicts.h"
#include "core/numeric/numeric.h"

namespace ambo {

// Copies the template character by character and rewrites just the conversions made of a percent
// sign, optional digits and a capital F. In conventional units "%7F" becomes "%7.3lf", in SI units
// "%7.2lf". A flag or a precision before the F stops the match, so such a conversion reaches
// printf as it was written.
std::string ReportLines::Tpl(const char* templ) const
{
    const char* decimals = c.conventional ? ".3lf" : ".2lf";
    std::string out;
    for (const char* p = templ; *p != '\0'; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        const char* q = p + 1;
        while (*q >= '0' && *q <= '9') {
            ++q;
        }
        if (*q == 'F') {
            // The range from p up to q holds the percent sign and the width digits. Setting p to q
            // lets the loop's own increment step over the F.
            out.append(p, q);
            out += decimals;
            p = q;
        } else {
            out += *p;
            // An escaped percent sign is copied as a pair. Otherwise its second half would be
            // taken as the start of a conversion, and "%%F" would turn into a number format.
            if (*q == '%') {
                out += '%';
                p = q;
            }
        }
    }
    return out;
}

// The arguments are read as the resolved template says, so every "%F" needs a double and every
// "%s" a C string; an int or a std::string in their place is undefined behaviour. The string from
// Tpl is a temporary that lives until VFmt has returned.
std::string ReportLines::Line(const char* templ, ...) const
{
    va_list args;
    va_start(args, templ);
    std::string s = VFmt(Tpl(templ).c_str(), args);
    va_end(args);
    return s;
}

// Formats in the same way as Line, then writes the result at the margin. Text that is already
// finished belongs in Plain, where a percent sign has no special meaning.
void ReportLines::Text(int margin, const char* templ, ...)
{
    va_list args;
    va_start(args, templ);
    std::string s = VFmt(Tpl(templ).c_str(), args);
    va_end(args);
    f.WriteText(margin, s);
}

void ReportLines::Equation(int margin, const char* templ, ...)
{
    va_list args;
    va_start(args, templ);
    std::string s = VFmt(Tpl(templ).c_str(), args);
    va_end(args);
    f.WriteEquation(margin, s);
}

// The template must hold exactly one conversion for a real, since x is the sole value passed on.
std::string ReportLines::Cell(const char* templ, double x) const { return FormatReal(Tpl(templ).c_str(), x); }

void ReportLines::FramedFigure(const std::string& fileName, int width, int margin)
{
    Blank(2);
    Figure(fileName, width, margin);
    Blank(2);
}

void ReportLines::ReportTitle()
{
    const _lumofont big = MakeLumoFont("ＭＳ ゴシック", 12.0, 1.0, 0, 0);
    // SwapFont hands back the font it replaces. It has to be kept and put back after the title, or
    // later text using that font would also come out at 12 points.
    const _lumofont previous = f.SwapFont(big, 1);
    f.WriteText(0, "翼壁の設計");
    f.SwapFont(previous, 1);
    Blank();
}

// Row 0 holds the headings and rows 1 to 3 the stresses. The table has to be begun before rules
// and cells are set, and WriteTable comes last.
void WriteAllowableTable(ReportLines& w)
{
    const DesignData& d = w.c.design;
    CLumoFile& f = w.f;
    f.BeginTable({32, 8, 10, 10, 10}, 5, 4);
    DrawAllVertical(f, 5);
    DrawRowsFrom(f, 1, 4);
    const char* head[5] = {"項　　目", "記号", "単位", "常時", "地震時"};
    for (int c = 0; c < 5; ++c) {
        f.SetCell(c, 0, head[c], AlignCentre);
    }
    struct Row {
        const char* name;
        const char* symbol;
        const char* format;
        double normal, seismic;
    };
    // The allowables are printed without any scaling, so the design must already hold them in the
    // unit named in the third column. Shear gets two decimals, the bending stresses one.
    const Row rows[3] = {
        {"鉄筋許容引張応力度", "σ@_{sa}", "%6.1lf", d.allowNormal.allowTension, d.allowSeismic.allowTension},
        {"コンクリート許容曲げ圧縮応力度", "σ@_{ca}", "%6.1lf", d.allowNormal.allowCompression,
         d.allowSeismic.allowCompression},
        {"コンクリート許容せん断応力度", "τ@_{a}", "%6.2lf", d.allowNormal.allowShear, d.allowSeismic.allowShear},
    };
    for (int i = 0; i < 3; ++i) {
        f.SetCell(0, i + 1, rows[i].name, AlignLeft);
        f.SetCell(1, i + 1, rows[i].symbol, AlignCentre);
        f.SetCell(2, i + 1, w.u.stress.text, AlignCentre);
        f.SetCell(3, i + 1, FormatReal(rows[i].format, rows[i].normal), AlignCentre);
        f.SetCell(4, i + 1, FormatReal(rows[i].format, rows[i].seismic), AlignCentre);
    }
    f.WriteTable(kIndentSection);
    w.Blank();
    w.Plain(kIndentSection, "ヤング係数比　　　　　　　　 　　n@_{ } 　= 15");
}

// The mask keeps the index within the four cases by wrapping it: 5 gives case 1. The stored index
// is the wrapped one, not the argument.
LCase LCaseAt(int i)
{
    const LoadCase& c = kLoadCases[i & 3];
    return {i & 3, c.condition, c.buoyancy};
}

std::string LCaseHeading(const LCase& k)
{
    return std::string(BuoyancyLabel(k.buoy)) + "（" + ConditionLabel(k.cond) + "）";
}

// The normal-condition label gets one full-width space, because 常時 is one character shorter than
// 地震時 and the labels should take the same width in a table.
std::string LCaseTableLabel(const LCase& k) { return k.seismic() ? LCaseShortLabel(k) : LCaseShortLabel(k) + "　"; }

std::string LCaseShortLabel(const LCase& k) { return LoadCaseLabel(k.loadCase()); }

// The values are filled in by position, so their order here must match the fields of BendingView.
// They stay in the units of the record; scaling for conventional units is left to the caller.
BendingView ViewOf(const DesignData& d, const NomogramStressRecord& n, const GeneralStressRecord& g)
{
    if (d.condition.sectionMethod == kSectionNomogram) {
        return {n.moment, n.shear, n.steelStress, n.concreteStress, n.shearStress};
    }
    return {g.moment, g.shear, g.steelStress, g.concreteStress, g.shearStress};
}

namespace {

// Both tests work by exclusion, so BendingAndShear passes each of them. A new StressBlock value
// would also count as having both checks until these are changed.
bool HasBending(StressBlock block) { return block != StressBlock::ShearOnly; }
bool HasShear(StressBlock block) { return block != StressBlock::BendingOnly; }

// The section quantities both blocks print, in the units of the report.
struct SectionFigures {
    double moment, shear, width, depth, cover, effectiveDepth, steelArea;
};

// Works for both record types because they share these member names. In conventional units lengths
// go from mm to cm (0.1), the steel area from mm² to cm² (0.01) and the moment is scaled by 0.1,
// while the shear stays as it is. The cover is derived: a depth of 500 and an effective depth of
// 430 give 70 mm, or 7.0 cm.
template <typename R> SectionFigures FiguresOf(const R& r, bool conventional)
{
    const double lengthScale = conventional ? 0.1 : 1.0;
    return {r.moment * (conventional ? 0.1 : 1.0),
            r.shear,
            r.width * lengthScale,
            r.depth * lengthScale,
            (r.depth - r.effectiveDepth) * lengthScale,
            r.effectiveDepth * lengthScale,
            r.steelArea * (conventional ? 0.01 : 1.0)};
}

// The four lengths are printed for every kind of block, as the shear formula needs them too. The
// moment and the steel area appear only with a bending check, the shear force only with a shear
// check.
void WriteSectionLines(ReportLines& w, int diameter, int pitch, const SectionFigures& s, StressBlock block)
{
    const bool conv = w.c.conventional;
    w.Plain(kIndentDetail, Fmt("鉄筋は D%2d ctc %3d の配置とする", diameter, pitch));
    w.Blank();
    if (HasBending(block)) {
        w.Plain(kIndentDetail,
                Fmt(conv ? "曲げモーメント　　　　M @_{ }= %11.1lf %s" : "曲げモーメント　　　　M @_{ }= %11.0lf %s",
                    s.moment, w.u.sectionMoment.text.c_str()));
    }
    if (HasShear(block)) {
        w.Plain(kIndentDetail,
                Fmt(conv ? "せん断力　　　　　　　S @_{ }= %11.1lf %s" : "せん断力　　　　　　　S @_{ }= %11.0lf %s",
                    s.shear, w.u.sectionForce.text.c_str()));
    }
    const char* unit = conv ? "cm" : "mm";
    const char* lengthFormat = conv ? "%s%11.1lf %s" : "%s%11.0lf %s";
    w.Plain(kIndentDetail, Fmt(lengthFormat, "部材幅　　　　　　　　b @_{ }= ", s.width, unit));
    w.Plain(kIndentDetail, Fmt(lengthFormat, "部材高　　　　　　　　D @_{ }= ", s.depth, unit));
    w.Plain(kIndentDetail, Fmt(lengthFormat, "かぶり　　　　　　　　d'@_{ }= ", s.cover, unit));
    w.Plain(kIndentDetail, Fmt(lengthFormat, "有効高　　　　　　　　d @_{ }= ", s.effectiveDepth, unit));
    if (HasBending(block)) {
        w.Plain(kIndentDetail, Fmt(conv ? "使用鉄筋量　　　　　　A@_{s} = %11.3lf cm@^{2}"
                                        : "使用鉄筋量　　　　　　A@_{s} = %11.1lf mm@^{2}",
                                   s.steelArea));
    }
}

void WriteShearLine(ReportLines& w, const SectionFigures& s, double shearStress, StressBlock block,
                    std::optional<double> factor)
{
    if (!HasShear(block)) {
        return;
    }
    const bool conv = w.c.conventional;
    w.Blank();
    if (conv) {
        // The stress comes from the record and is not recomputed from the printed operands. The
        // factor 100 turns kgf/mm² into kgf/cm² and agrees with the scaled lengths: b and d each
        // shrink by 10, so S / (b・d) grows by 100.
        w.Plain(kIndentDetail, Fmt("τ@_{ } = S / (b・d) = %.0lf / (%.1lf×%.1lf) = %.2lf kgf/cm@^{2}", s.shear, s.width,
                                   s.effectiveDepth, shearStress * 100));
    } else {
        w.Plain(kIndentDetail, Fmt("τ@_{ } = S / (b・d) = %.0lf / (%.0lf×%.0lf) = %.2lf N/mm@^{2}", s.shear, s.width,
                                   s.effectiveDepth, shearStress));
    }
    // An absent, zero or negative factor prints no line.
    if (factor && *factor > 0) {
        w.Plain(kIndentDetail, Fmt("許容せん断応力度の割増係数 = %.2lf", *factor));
    }
}

void WriteCheckTable(ReportLines& w, double steelStress, double concreteStress, double shearStress,
                     const AllowRecord& allow, StressBlock block, std::optional<double> shearFactor)
{
    // Without a factor the allowable is multiplied by -1: taken as an absolute value below, that is τa itself.
    const double factor = shearFactor.value_or(-1.0);
    // Only the actual stresses are scaled, so a conventional record value of 0.085 becomes 8.5.
    // The allowables are taken to be in the report's unit already.
    const double scale = w.c.conventional ? 100.0 : 1.0;
    struct Row {
        const char* name;
        double actual, allowable;
        bool shear;
    };
    Row rows[3];
    int n = 0;
    if (HasBending(block)) {
        // Both sides are rounded before they are compared, so the verdict rests on the same
        // figures that the table shows and not on hidden decimals.
        rows[n++] = {"鉄筋引張応力度", RoundStep(steelStress * scale, -1, 2), RoundStep(allow.allowTension, -1, 2),
                     false};
        rows[n++] = {"コンクリート曲げ圧縮応力度", RoundStep(concreteStress * scale, -1, 2),
                     RoundStep(allow.allowCompression, -1, 2), false};
    }
    if (HasShear(block)) {
        rows[n++] = {"コンクリートせん断応力度", RoundStep(shearStress * scale, -2, 2),
                     std::fabs(RoundStep(allow.allowShear * factor, -2, 2)), true};
    }
    w.Blank();
    // The table has one heading row plus n checks: four rows for both checks, three for bending
    // only and two for shear only.
    w.f.BeginTable({28, 8, 12, 5, 13, 7}, 6, n + 1);
    DrawAllVertical(w.f, 6);
    DrawRowsFrom(w.f, 1, n + 1);
    const char* head[6] = {"項目", "単位", "実応力度", "", "許容応力度", "判定"};
    for (int col = 0; col < 6; ++col) {
        w.f.SetCell(col, 0, head[col], AlignCentre);
    }
    for (int i = 0; i < n; ++i) {
        const Row& r = rows[i];
        const bool out = r.shear ? !ShearPasses(r.actual, r.allowable) : !StressPasses(r.actual, r.allowable);
        const char* format = r.shear ? "%5.2lf" : "%5.1lf";
        w.f.SetCell(0, i + 1, r.name, AlignLeft);
        w.f.SetCell(1, i + 1, w.u.stress.text, AlignCentre);
        w.f.SetCell(2, i + 1, FormatReal(format, r.actual), AlignCentre);
        // The sign follows the verdict and is not a second comparison, so the two columns cannot
        // contradict each other.
        w.f.SetCell(3, i + 1, out ? ">" : "<", AlignCentre);
        w.f.SetCell(4, i + 1, FormatReal(format, r.allowable), AlignCentre);
        w.f.SetCell(5, i + 1, out ? "OUT" : "OK", AlignCentre);
    }
    w.f.WriteTable(kIndentSection);
}

}  // namespace

void WriteNomogramBlock(ReportLines& w, const NomogramStressRecord& r, const AllowRecord& allow, StressBlock block,
                        std::optional<double> shearFactor)
{
    const bool conv = w.c.conventional;
    const SectionFigures s = FiguresOf(r, conv);
    WriteSectionLines(w, r.diameter, r.pitch, s, block);
    if (HasBending(block)) {
        const double scale = conv ? 100.0 : 1.0;
        w.Blank();
        if (conv) {
            // The ratio needs the factor 100 because the moment shrinks by 10 but b・d² by 1000.
            // The steel ratio below needs none, as area and b・d both shrink by 100.
            w.Plain(kIndentDetail, Fmt("C = M / (b・d@^{2}) = %.0lf / (%.1lf×%.1lf@^{2}) = %.3lf kgf/cm@^{2}", s.moment,
                                       s.width, s.effectiveDepth, r.momentRatio * scale));
            w.Plain(kIndentDetail, Fmt("P = A@_{s} / (b・d) = %.3lf / (%.1lf×%.1lf) = %.4lf", s.steelArea, s.width,
                                       s.effectiveDepth, r.steelRatio));
        } else {
            w.Plain(kIndentDetail, Fmt("C = M / (b・d@^{2}) = %.0lf / (%.0lf×%.0lf@^{2}) = %.3lf N/mm@^{2}", s.moment,
                                       s.width, s.effectiveDepth, r.momentRatio));
            w.Plain(kIndentDetail, Fmt("P = A@_{s} / (b・d) = %.1lf / (%.0lf×%.0lf) = %.4lf", s.steelArea, s.width,
                                       s.effectiveDepth, r.steelRatio));
        }
        // These lines are fixed text; k, j and both factors are read from the record. By the
        // formulas, P = 0.005 gives n・P = 0.075, k = 0.319, j = 0.894, 1/Lc = 7.0 and 1/Ls = 224.
        w.f.WriteEquation(kIndentSection, "k = @sqrt{2・n・P + (n・P)^{2}} - n・P");
        w.f.WriteEquation(kIndentSection, "j = 1 - @frac{k}{3}      , n = 15");
        w.f.WriteEquation(kIndentSection, "@frac{1}{L_{c}} = @frac{2}{k・j}    , @frac{1}{L_{s}} = @frac{1}{P・j}");
        w.Blank();
        w.Plain(kIndentDetail, Fmt("k = %6.3lf　　　　　1/L@_{S} = %.3lf", r.k, r.steelFactor));
        w.Plain(kIndentDetail, Fmt("j = %6.3lf　　　　　1/L@_{C} = %.3lf", r.j, r.concreteFactor));
        if (conv) {
            w.Plain(kIndentDetail, Fmt("σ@_{S} = C / L@_{S} = %.3lf×%.3lf = %.1lf kgf/cm@^{2}", r.momentRatio * scale,
                                       r.steelFactor, r.steelStress * scale));
            w.Plain(kIndentDetail, Fmt("σ@_{C} = C / L@_{C} = %.3lf×%.3lf = %.1lf kgf/cm@^{2}", r.momentRatio * scale,
                                       r.concreteFactor, r.concreteStress * scale));
        } else {
            w.Plain(kIndentDetail, Fmt("σ@_{S} = C / L@_{S} = %.2lf×%.3lf = %.1lf N/mm@^{2}", r.momentRatio,
                                       r.steelFactor, r.steelStress));
            w.Plain(kIndentDetail, Fmt("σ@_{C} = C / L@_{C} = %.2lf×%.3lf = %.1lf N/mm@^{2}", r.momentRatio,
                                       r.concreteFactor, r.concreteStress));
        }
    }
    WriteShearLine(w, s, r.shearStress, block, shearFactor);
    WriteCheckTable(w, r.steelStress, r.concreteStress, r.shearStress, allow, block, shearFactor);
}

// Has the same frame as the nomogram block, but prints the neutral axis and the two stresses
// straight from the record instead of a derivation. In conventional units an axis depth of 123 mm
// is shown as 12.3 cm.
void WriteGeneralBlock(ReportLines& w, const GeneralStressRecord& r, const AllowRecord& allow, StressBlock block,
                       std::optional<double> shearFactor)
{
    const bool conv = w.c.conventional;
    const SectionFigures s = FiguresOf(r, conv);
    WriteSectionLines(w, r.diameter, r.pitch, s, block);
    if (HasBending(block)) {
        w.Blank();
        if (conv) {
            w.Plain(kIndentDetail, Fmt("圧縮縁から中立軸までの距離　　　　X = %5.1lf cm", r.neutralAxis * 0.1));
            w.Plain(kIndentDetail, Fmt("σ@_{S} = %.1lf kgf/cm@^{2}", r.steelStress * 100));
            w.Plain(kIndentDetail, Fmt("σ@_{C} = %.1lf kgf/cm@^{2}", r.concreteStress * 100));
        } else {
            w.Plain(kIndentDetail, Fmt("圧縮縁から中立軸までの距離　　　　X = %5.0lf mm", r.neutralAxis));
            w.Plain(kIndentDetail, Fmt("σ@_{S} = %.1lf N/mm@^{2}", r.steelStress));
            w.Plain(kIndentDetail, Fmt("σ@_{C} = %.1lf N/mm@^{2}", r.concreteStress));
        }
    }
    WriteShearLine(w, s, r.shearStress, block, shearFactor);
    WriteCheckTable(w, r.steelStress, r.concreteStress, r.shearStress, allow, block, shearFactor);
}

// Draws the inner boundaries only: five columns get rules 1 to 4, and a single column gets none.
void DrawAllVertical(CLumoFile& f, int columns)
{
    for (int c = 1; c < columns; ++c)
        f.DrawVerticalRule(c, -1, -1);
}

// Rule k lies above row k, so firstRule 1 with 4 rows draws rules 1, 2 and 3, the first of them
// right under the heading row.
void DrawRowsFrom(CLumoFile& f, int firstRule, int rows)
{
    for (int k = firstRule; k < rows; ++k)
        f.DrawHorizontalRule(k, -1, -1);
}

}  // namespace ambo
