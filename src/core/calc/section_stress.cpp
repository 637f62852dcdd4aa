// SPDX-License-Identifier: MIT
// Allowable-stress checks of a 1 m wide reinforced-concrete section.
#include "core/calc/section_stress.h"

#include <cmath>

#include "core/numeric/numeric.h"

namespace ambo {
namespace {

// Computes concrete, steel and shear stresses of a rectangular section with steel on the tension
// side only, after converting metres and kN (or tf) to mm and N (or kgf). Each of the three checks
// clears its own output record and keeps no state between calls, so they may run in any order.
// Moment and shear enter as absolute values: the sign is lost here, and the caller has to choose
// the bars and effective depth of the face in tension.
constexpr double kWidthMm = 1000;
constexpr double kDegree = 0.017453292519943295;
constexpr int kModularRatio = 15;

// The section data both stress records begin with, in mm and N (or kgf).
template <class Record>
void FillSectionHead(Record& out, double moment, double shear, double widthMm, double depthMm, double effectiveDepthMm,
                     int diameter, int pitch)
{
    out.moment = moment;
    out.shear = shear;
    out.width = widthMm;
    out.depth = depthMm;
    out.effectiveDepth = effectiveDepthMm;
    out.diameter = diameter;
    out.pitch = pitch;
}

}  // namespace

void SectionStressNomogram(double M, double S, double h, double d, int diameter, int pitch, int n,
                           const RebarTable& table, NomogramStressRecord& out, int digits)
{
    out = NomogramStressRecord{};
    const double m = std::fabs(M) * 1e6;
    const double s = std::fabs(S) * 1e3;
    const double hMm = h * 1e3;
    const double dMm = d * 1e3;
    FillSectionHead(out, m, s, kWidthMm, hMm, dMm, diameter, pitch);
    // This area is rounded to one decimal before the ratios are formed, while the general formula
    // keeps it unrounded, so the two methods can differ slightly.
    out.steelArea = RoundTo(RebarAreaPerMetre(diameter, pitch, table), 1);
    out.momentRatio = SafeDiv(m, kWidthMm * (dMm * dMm));
    out.steelRatio = SafeDiv(out.steelArea, kWidthMm * dMm);
    const double np = n * out.steelRatio;
    // k is the neutral-axis depth over d, and j the lever arm over d. With n = 15 and a steel
    // ratio of 0.005, np is 0.075, k about 0.3195 and j about 0.8935.
    out.k = std::sqrt(np * np + 2 * np) - np;
    out.j = 1 - out.k / 3;
    out.concreteFactor = SafeDiv(2, out.k * out.j);
    out.steelFactor = SafeDiv(1, out.steelRatio * out.j);
    out.steelStress = out.steelFactor * out.momentRatio;
    out.concreteStress = out.concreteFactor * out.momentRatio;
    out.shearStress = SafeDiv(s, kWidthMm * dMm);
    if (digits >= 0) {
        out.steelStress = RoundTo(out.steelStress, digits);
        out.concreteStress = RoundTo(out.concreteStress, digits);
        out.shearStress = RoundTo(out.shearStress, digits + 1);
    }
}

void SectionStressGeneral(double M, double S, double b, double h, double d, int diameter, int pitch,
                          const RebarTable& table, GeneralStressRecord& out, int digits)
{
    out = GeneralStressRecord{};
    const double m = std::fabs(M) * 1e6;
    const double s = std::fabs(S) * 1e3;
    const double bMm = b * 1e3;
    const double dMm = d * 1e3;
    FillSectionHead(out, m, s, bMm, h * 1e3, dMm, diameter, pitch);
    out.steelArea = RebarAreaPerMetre(diameter, pitch, table);
    const double as = out.steelArea;
    // A zero moment, as passed for shear-only checks, skips this block and leaves the neutral axis
    // and bending stresses at their reset values.
    if (RoundTo(m, 3) > 0.001) {
        const double n = kModularRatio;
        const double u = SafeDiv(n * as, bMm);
        // x balances the first moments b·x²/2 = n·As·(d − x). For b = 1000, d = 400 and As = 2000,
        // u is 30 and x about 127.8 mm.
        const double x = std::sqrt(SafeDiv(2 * n * as * dMm, bMm) + u * u) - u;
        const double arm = dMm - x;
        const double inertia = n * as * (arm * arm) + bMm * (x * x * x) / 3;
        out.neutralAxis = x;
        // Without steel the cracked section has no stiffness; report no stress rather than divide by zero.
        if (inertia != 0) {
            out.concreteStress = m * x / inertia;
            out.steelStress = n * m * arm / inertia;
        }
    }
    out.shearStress = SafeDiv(s, bMm * dMm);
    if (digits >= 0) {
        out.concreteStress = RoundTo(out.concreteStress, digits);
        out.steelStress = RoundTo(out.steelStress, digits);
        out.shearStress = RoundTo(out.shearStress, digits + 1);
    }
}

void ShearCheckAtDistance(double M, double S, double h, double d, double a, double beta, ShearCheckRecord& out,
                          int shearDigits)
{
    out = ShearCheckRecord{};
    const double m = std::fabs(M) * 1e6;
    const double s = std::fabs(S) * 1e3;
    const double dMm = d * 1e3;
    const double aMm = a * 1e3;
    out.moment = m;
    out.shear = s;
    out.width = kWidthMm;
    out.depth = h * 1e3;
    out.effectiveDepth = dMm;
    out.shearSpan = aMm;
    out.reducedShear = RoundTo(s - SafeDiv(m, dMm) * std::tan(beta * kDegree), 3);
    out.spanRatio = RoundTo(SafeDiv(aMm, dMm), 3);
    // alpha falls from 2 to 1 without a jump at either limit: 0.6 m over a depth of 0.4 m gives a
    // ratio of 1.5 and alpha 1.5. It is only recorded; the stress below is not divided by it.
    if (out.spanRatio < 1)
        out.alpha = 2.0;
    else if (out.spanRatio >= 2)
        out.alpha = 1.0;
    else
        out.alpha = 3 - out.spanRatio;
    out.shearStress = RoundTo(SafeDiv(out.reducedShear, kWidthMm * dMm), shearDigits);
}

}  // namespace ambo
