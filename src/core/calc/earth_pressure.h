// SPDX-License-Identifier: MIT
// Coulomb and Mononobe-Okabe earth pressure, the pressure diagrams and the apparent seismic coefficient.
#pragma once

#include "core/store/calc_results.h"

namespace ambo {

// All angles in degrees.
double CoulombCoefficient(double phi, double alpha, double delta, double beta);
double MononobeOkabeCoefficient(double phi, double alpha, double delta, double beta, double theta);

// xp: abscissa of the pressure face; Ha: height above the water surface; Hb: below it; Hd: deducted from Hb
// in the lower increment; q: surcharge. Forces are rounded to forceDigits.
void NormalEarthPressure(double xp, double Ha, double Hb, double Hd, double gammaS, double gammaT, double gammaW,
                         double phi, double delta, double q, int forceDigits, EarthPressureRecord& out);
void SeismicEarthPressure(double xp, double Ha, double Hb, double Hd, double gammaS, double gammaT, double gammaW,
                          double phi, double delta, double q, double kh, double khWater, int forceDigits,
                          SeismicEarthPressureRecord& out);

// formula 1: K' = K·γt/(γt − γw); otherwise the design-guide formula with the surcharge and the two heights.
double ApparentSeismicCoefficient(double kh, double gammaS, double gammaT, double gammaW, double q, double h1,
                                  double h2, int formula);

}  // namespace ambo
