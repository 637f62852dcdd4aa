// SPDX-License-Identifier: MIT
// Coulomb and Mononobe-Okabe earth pressure on a vertical face with a partly submerged backfill.
#include "core/calc/earth_pressure.h"

#include <algorithm>
#include <cmath>

#include "core/numeric/numeric.h"

namespace ambo {
namespace {

constexpr double kToRadians = 0.017453292519943295;
constexpr double kToDegrees = 57.29577951308232;

double Square(double v) { return v * v; }

// (1 + √s)²; a negative s (an angle combination outside the theory) yields no coefficient.
bool RootTerm(double s, double& term)
{
    if (s < 0)
        return false;
    term = Square(1 + std::sqrt(s));
    return true;
}

}  // namespace

// With φ = 30° and the other angles 0, s = 0.5 · 0.5 = 0.25, the root term is 1.5² = 2.25 and the
// coefficient is 0.75 / 2.25 = 0.333. A slope β steeper than φ can make s negative, and the result
// is then 0.
double CoulombCoefficient(double phi, double alpha, double delta, double beta)
{
    const double f = phi * kToRadians, a = alpha * kToRadians, d = delta * kToRadians, b = beta * kToRadians;
    const double s = SafeDiv(std::sin(f + d) * std::sin(f - b), std::cos(a - b) * std::cos(a + d));
    double term = 0;
    if (!RootTerm(s, term))
        return 0;
    return SafeDiv(Square(std::cos(f - a)), Square(std::cos(a)) * std::cos(a + d) * term);
}

double MononobeOkabeCoefficient(double phi, double alpha, double delta, double beta, double theta)
{
    const double f = phi * kToRadians, a = alpha * kToRadians, d = delta * kToRadians, b = beta * kToRadians,
                 t = theta * kToRadians;
    // Unlike the static formula, the second sine is held at 0 when β + θ exceeds φ. The root then
    // vanishes and a coefficient still results: φ = 30° and θ = 35° with the rest 0 give s = 0, a
    // term of 1 and K of about 1.479.
    const double s =
        SafeDiv(std::sin(f + d) * std::max(0.0, std::sin(f - b - t)), std::cos(a - b) * std::cos(a + d + t));
    double term = 0;
    if (!RootTerm(s, term))
        return 0;
    return SafeDiv(Square(std::cos(f - a - t)), std::cos(t) * Square(std::cos(a)) * std::cos(a + d + t) * term);
}

CoulombTerms CoulombTermsFor(double phi, double delta)
{
    // α and β are 0: a vertical face and level ground. K is rounded before any pressure uses it,
    // so 0.3333 enters the diagrams as 0.333.
    return {RoundTo(CoulombCoefficient(phi, 0, delta, 0), 3), std::cos(delta * kToRadians),
            std::sin(delta * kToRadians)};
}

MononobeOkabeTerms MononobeOkabeTermsFor(double phi, double delta, double kh, double khWater)
{
    MononobeOkabeTerms terms;
    // The seismic angle is the arctangent of the coefficient: kh = 0.2 gives about 11.31°. It is
    // kept in degrees because MononobeOkabeCoefficient converts its angles itself.
    terms.theta = std::atan(kh) * kToDegrees;
    terms.thetaW = std::atan(khWater) * kToDegrees;
    terms.K = RoundTo(MononobeOkabeCoefficient(phi, 0, delta, 0, terms.theta), 3);
    terms.Kw = RoundTo(MononobeOkabeCoefficient(phi, 0, delta, 0, terms.thetaW), 3);
    terms.cosDelta = std::cos(delta * kToRadians);
    terms.sinDelta = std::sin(delta * kToRadians);
    return terms;
}

// Builds the diagram downwards, each pressure starting from the rounded one above. With K = 0.3, q
// = 10, γs = 18, Ha = 2, γt − γw = 10, Hb = 3 and Hd = 0, p1 = 3, p2 = 3 + 10.8 = 13.8 and p3 =
// 13.8 + 9 = 22.8. The order of rounding is part of the result.
void NormalEarthPressure(double xp, double Ha, double Hb, double Hd, double gammaS, double gammaT, double gammaW,
                         const CoulombTerms& terms, double q, int forceDigits, EarthPressureRecord& out)
{
    const int t = forceDigits;
    // Clears whatever an earlier case left in the record.
    out = EarthPressureRecord{};
    out.K = terms.K;
    out.p1 = RoundTo(out.K * q, t);
    out.p2 = RoundTo(out.p1 + out.K * gammaS * Ha, t);
    out.p3 = RoundTo(out.p2 + out.K * (gammaT - gammaW) * (Hb - Hd), t);
    out.P1 = RoundTo(TrapezoidArea(out.p1, out.p2, Ha), t);
    out.P2 = RoundTo(TrapezoidArea(out.p2, out.p3, Hb - Hd), t);
    out.P = out.P1 + out.P2;
    out.Ph = RoundTo(out.P * terms.cosDelta, t);
    out.Pv = RoundTo(out.P * terms.sinDelta, t);
    // Moments are taken about the bottom of the face. The upper trapezoid stands on the part below
    // the water, so Hb is added to its own arm.
    out.M1 = RoundTo((Hb + TrapezoidArm(out.p2, out.p1, Ha)) * out.P1, t);
    out.M2 = RoundTo(TrapezoidArm(out.p3, out.p2, Hb) * out.P2, t);
    // Height of the resultant: total moment over total force. The forces are both 0 when the face
    // has no height, hence SafeDiv.
    out.H0 = RoundTo(SafeDiv(out.M1 + out.M2, out.P1 + out.P2), 3);
    // The tangent of 0 is 0, so x is simply xp rounded to 3 decimals.
    out.x = RoundTo(xp - out.H0 * std::tan(0.0), 3);
    out.y = out.H0;
}

void SeismicEarthPressure(double xp, double Ha, double Hb, double Hd, double gammaS, double gammaT, double gammaW,
                          const MononobeOkabeTerms& terms, double q, int forceDigits, SeismicEarthPressureRecord& out)
{
    const int t = forceDigits;
    out = SeismicEarthPressureRecord{};
    out.theta = terms.theta;
    out.thetaW = terms.thetaW;
    out.K = terms.K;
    out.Kw = terms.Kw;
    out.p1 = RoundTo(out.K * q, t);
    out.p2 = RoundTo(out.p1 + out.K * gammaS * Ha, t);
    // The coefficient changes from K to Kw at the water surface, so the pressure jumps there and
    // is worked out afresh from the full load above. With K = 0.4, Kw = 0.5, q = 10, γs = 18 and
    // Ha = 2, p2 = 18.4 just above the water and p3 = 0.5 · 46 = 23 just below.
    out.p3 = RoundTo(out.Kw * (q + gammaS * Ha), t);
    out.p4 = RoundTo(out.p3 + out.Kw * (gammaT - gammaW) * (Hb - Hd), t);
    out.P1 = RoundTo(TrapezoidArea(out.p1, out.p2, Ha), t);
    out.P2 = RoundTo(TrapezoidArea(out.p3, out.p4, Hb - Hd), t);
    out.P = out.P1 + out.P2;
    out.Ph = RoundTo(out.P * terms.cosDelta, t);
    out.Pv = RoundTo(out.P * terms.sinDelta, t);
    out.M1 = RoundTo((Hb + TrapezoidArm(out.p2, out.p1, Ha)) * out.P1, t);
    out.M2 = RoundTo(TrapezoidArm(out.p4, out.p3, Hb) * out.P2, t);
    out.H0 = RoundTo(SafeDiv(out.M1 + out.M2, out.P1 + out.P2), 3);
    out.x = xp;
    out.y = out.H0;
}

// With kh = 0.2, γs = 18, γt = 20 and γw = 10, formula 1 gives 20 / 10 · 0.2 = 0.4. The other one,
// with q = 10, h1 = 2 and h2 = 3, gives 106 / 76 · 0.2 = 0.279, rounded to 0.28.
double ApparentSeismicCoefficient(double kh, double gammaS, double gammaT, double gammaW, double q, double h1,
                                  double h2, int formula)
{
    double numerator = 0, denominator = 0;
    if (formula == 1) {
        numerator = gammaT;
        denominator = gammaT - gammaW;
    } else {
        numerator = q + gammaS * h1 + gammaT * h2;
        denominator = q + gammaS * h1 + (gammaT - gammaW) * h2;
    }
    return RoundTo(SafeDiv(numerator, denominator) * kh, 2);
}

}  // namespace ambo
