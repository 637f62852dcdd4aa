// SPDX-License-Identifier: MIT
// Coulomb and Mononobe-Okabe earth pressure, the pressure diagrams and the apparent seismic coefficient.
#pragma once

#include "core/store/calc_results.h"

namespace ambo {

// All angles in degrees.
double CoulombCoefficient(double phi, double alpha, double delta, double beta);
double MononobeOkabeCoefficient(double phi, double alpha, double delta, double beta, double theta);

// A coefficient and the trigonometry of its wall friction angle δ, worked out once for every face and buoyancy
// case that shares them: K rounded to 3 decimals, cos δ and sin δ.
struct CoulombTerms {
    double K = 0, cosDelta = 0, sinDelta = 0;
};
struct MononobeOkabeTerms {
    double theta = 0, thetaW = 0;  // seismic angles above and below the water, degrees
    double K = 0, Kw = 0, cosDelta = 0, sinDelta = 0;
};
CoulombTerms CoulombTermsFor(double phi, double delta);
// kh above the water, khWater below it.
MononobeOkabeTerms MononobeOkabeTermsFor(double phi, double delta, double kh, double khWater);

// xp: abscissa of the pressure face; Ha: height above the water surface; Hb: below it; Hd: deducted from Hb
// in the lower increment; q: surcharge. Forces are rounded to forceDigits.
void NormalEarthPressure(double xp, double Ha, double Hb, double Hd, double gammaS, double gammaT, double gammaW,
                         const CoulombTerms& terms, double q, int forceDigits, EarthPressureRecord& out);
void SeismicEarthPressure(double xp, double Ha, double Hb, double Hd, double gammaS, double gammaT, double gammaW,
                          const MononobeOkabeTerms& terms, double q, int forceDigits, SeismicEarthPressureRecord& out);

// formula 1: K' = K·γt/(γt − γw); otherwise the design-guide formula with the surcharge and the two heights.
double ApparentSeismicCoefficient(double kh, double gammaS, double gammaT, double gammaW, double q, double h1,
                                  double h2, int formula);

}  // namespace ambo
