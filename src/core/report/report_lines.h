// SPDX-License-Identifier: MIT
// Helpers the chapter writers share: templates whose force-like decimals follow the unit system, and the
// blocks both wall types print (stress checks, result verdicts).
#pragma once

#include <optional>
#include <string>

#include "core/calc/wall_rules.h"
#include "core/figures/report_figures.h"
#include "core/report/report_context.h"

namespace ambo {

// Left margins of the report's lines, from the outermost in.
constexpr int kIndentLead = 5;     // a chapter's opening lines and the run-in headings of the U-type chapters
constexpr int kIndentSection = 7;  // a section's text, its lettered items ("a.水位") and its summary tables
constexpr int kIndentItem = 11;    // the text and tables of an item
constexpr int kIndentDetail = 13;  // formulas and the lines that explain them

// Chapter templates write a force-like real (force, moment, pressure, weight, unit weight) as "%F" or "%7F":
// two decimals in SI units, three in conventional units. Everything else is plain printf.
class ReportLines {
public:
    ReportLines(CLumoFile& file, const ReportContext& ctx) : f(file), c(ctx), u(ctx.units) {}

    // The template with its force-like conversions resolved.
    std::string Tpl(const char* templ) const;
    // Formats a whole line (not nudged).
    std::string Line(const char* templ, ...) const;
    void Text(int margin, const char* templ, ...);
    void Equation(int margin, const char* templ, ...);
    // A table cell of one real, nudged.
    std::string Cell(const char* templ, double x) const;

    void Blank(int n = 1) { f.WriteBlankLines(n); }
    void Page(int n = 1) { f.WritePageBreak(n); }
    void Title(int level, const std::string& text) { f.WriteTitle(level, text); }
    void Plain(int margin, const std::string& text) { f.WriteText(margin, text); }
    // A centred figure with the leading of the report's figures.
    void Figure(const std::string& fileName, int width, int margin) { f.WriteFigure(fileName, width, margin, 6); }
    // Two blank lines, the centred figure, two blank lines.
    void FramedFigure(const std::string& fileName, int width, int margin);
    void ReportTitle();

    CLumoFile& f;
    const ReportContext& c;
    const UnitStrings& u;
};

// The allowable stresses of both conditions and the modular ratio, as both wall types print them.
void WriteAllowableTable(ReportLines& w);

// Full-height rules between all columns of the current table, and full-width rules above each row from
// firstRule up to (not including) rows.
void DrawAllVertical(CLumoFile& f, int columns);
void DrawRowsFrom(CLumoFile& f, int firstRule, int rows);

// The four L-type cases in the order of kLoadCases, and their texts.
struct LCase {
    int index;  // 0..3
    LoadCondition cond;
    Buoyancy buoy;
    LoadCase loadCase() const { return {cond, buoy}; }
    bool seismic() const { return cond == Seismic; }
    bool withWater() const { return buoy == With; }
};
LCase LCaseAt(int i);
std::string LCaseHeading(const LCase& k);     // "浮力有り（常時）"
std::string LCaseTableLabel(const LCase& k);  // "浮力有り(常時)　"
std::string LCaseShortLabel(const LCase& k);  // "浮力有り(常時)"

// Which checks a section stress block prints.
enum class StressBlock { BendingAndShear, BendingOnly, ShearOnly };

// Section stress blocks. Without a shear factor the block prints no factor line and compares the shear with the
// plain allowable.
void WriteNomogramBlock(ReportLines& w, const NomogramStressRecord& r, const AllowRecord& allow, StressBlock block,
                        std::optional<double> shearFactor);
void WriteGeneralBlock(ReportLines& w, const GeneralStressRecord& r, const AllowRecord& allow, StressBlock block,
                       std::optional<double> shearFactor);

// The bending record a report shows: the nomogram record for the nomogram method, else the general one.
struct BendingView {
    double moment, shear, steelStress, concreteStress, shearStress;
};
BendingView ViewOf(const DesignData& d, const NomogramStressRecord& n, const GeneralStressRecord& g);

}  // namespace ambo
