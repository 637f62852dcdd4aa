// SPDX-License-Identifier: MIT
// Earth-pressure coefficients, pressure diagrams and the apparent seismic coefficient.
#include "core/calc/earth_pressure.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/numeric/numeric.h"

namespace ambo {
namespace {

TEST(EarthPressure, CoulombCoefficients)
{
    EXPECT_DOUBLE_EQ(RoundTo(CoulombCoefficient(30, 0, 0, 0), 3), 0.333);
    EXPECT_DOUBLE_EQ(RoundTo(CoulombCoefficient(30, 0, 10, 0), 3), 0.308);
}

TEST(EarthPressure, MononobeOkabeCoefficients)
{
    const double theta = std::atan(0.2) * 57.29577951308232;
    EXPECT_NEAR(theta, 11.31, 0.005);
    EXPECT_DOUBLE_EQ(RoundTo(MononobeOkabeCoefficient(30, 0, 0, 0, theta), 3), 0.473);
    EXPECT_DOUBLE_EQ(RoundTo(MononobeOkabeCoefficient(30, 0, 0, 0, 0), 3), 0.333);
    // θ beyond φ: the sine term counts as 0, leaving cos²(φ − θ) / cos²θ.
    const double steep = 45;
    const double expected = std::pow(std::cos(-15 * M_PI / 180), 2) / std::pow(std::cos(steep * M_PI / 180), 2);
    EXPECT_NEAR(MononobeOkabeCoefficient(30, 0, 0, 0, steep), expected, 1e-12);
}

TEST(EarthPressure, DryBackfillTriangleActsAtAThird)
{
    EarthPressureRecord r;
    NormalEarthPressure(2.5, 3.0, 0, 0, 18, 20, 9.8, CoulombTermsFor(30, 0), 0, 2, r);
    EXPECT_DOUBLE_EQ(r.K, 0.333);
    EXPECT_DOUBLE_EQ(r.p1, 0);
    EXPECT_DOUBLE_EQ(r.p2, 17.98);
    EXPECT_DOUBLE_EQ(r.p3, r.p2);
    EXPECT_DOUBLE_EQ(r.P2, 0);
    EXPECT_DOUBLE_EQ(r.M2, 0);
    EXPECT_DOUBLE_EQ(r.H0, 1.0);
    EXPECT_DOUBLE_EQ(r.x, 2.5);
    EXPECT_DOUBLE_EQ(r.y, 1.0);
    EXPECT_DOUBLE_EQ(r.Ph, r.P);
    EXPECT_DOUBLE_EQ(r.Pv, 0);
}

TEST(EarthPressure, SurchargeRaisesTheResultantToTheTrapezoidCentroid)
{
    EarthPressureRecord r;
    NormalEarthPressure(0, 3.0, 0, 0, 18, 20, 9.8, CoulombTermsFor(30, 0), 10, 2, r);
    // p1 = 0.333·10, p2 = 0.333·(10 + 18·3); P1 = (3.33 + 21.31)·3 / 2 = 36.96; the trapezoid's centroid lies
    // (2·3.33 + 21.31)·3 / (3·(3.33 + 21.31)) = 1.135 m above its foot.
    EXPECT_DOUBLE_EQ(r.p1, 3.33);
    EXPECT_DOUBLE_EQ(r.p2, 21.31);
    EXPECT_DOUBLE_EQ(r.P1, 36.96);
    EXPECT_DOUBLE_EQ(r.H0, 1.135);
}

TEST(EarthPressure, SeismicPressureJumpsAtTheWaterSurface)
{
    SeismicEarthPressureRecord r;
    SeismicEarthPressure(2.5, 2.0, 1.0, 0, 18, 20, 10, MononobeOkabeTermsFor(30, 0, 0.2, 0.4), 0, 2, r);
    // Mononobe-Okabe with δ = 0 on a vertical face: cos²(φ − θ) / (cos²θ·(1 + √(sinφ·sin(φ − θ) / cosθ))²),
    // θ = atan 0.2 = 11.31° above the water (0.473), θw = atan 0.4 = 21.80° below it (0.697).
    EXPECT_DOUBLE_EQ(r.K, 0.473);
    EXPECT_DOUBLE_EQ(r.Kw, 0.697);
    EXPECT_NEAR(r.thetaW, 21.8014, 1e-4);
    EXPECT_DOUBLE_EQ(r.p2, 17.03);  // 0.473·18·2
    EXPECT_DOUBLE_EQ(r.p3, 25.09);  // 0.697·18·2
    EXPECT_DOUBLE_EQ(r.p4, 32.06);  // 25.09 + 0.697·(20 − 10)·1
    EXPECT_DOUBLE_EQ(r.P, r.P1 + r.P2);
    EXPECT_DOUBLE_EQ(r.x, 2.5);
}

TEST(EarthPressure, ApparentSeismicCoefficient)
{
    EXPECT_DOUBLE_EQ(ApparentSeismicCoefficient(0.15, 18, 19.6, 9.8, 10, 2, 1, 1), 0.3);
    EXPECT_DOUBLE_EQ(ApparentSeismicCoefficient(0.15, 18, 19.6, 9.8, 10, 2, 0, 0), 0.15);
    // design-guide formula: (10 + 36 + 19.6) / (10 + 36 + 9.8) · 0.2 = 0.235…
    EXPECT_DOUBLE_EQ(ApparentSeismicCoefficient(0.2, 18, 19.6, 9.8, 10, 2, 1, 0), 0.24);
}

}  // namespace
}  // namespace ambo
