// SPDX-License-Identifier: MIT
// The design strengths of concrete on offer and the allowable values and modulus that follow from each.
#pragma once

#include <array>

namespace ambo {

struct ConcreteAllowables {
    double youngModulus = 0;  // coefficient of 10^4 N/mm² or 10^5 kgf/cm²
    double allowCompression = 0;
    double allowCompressionSeismic = 0;  // 1.5 times the normal value
    double allowShear = 0;
    double allowShearSeismic = 0;
};

// In N/mm² (SI) or kgf/cm² (conventional units), ascending.
std::array<double, 4> ConcreteStrengths(int unitSystem);

// The values of the strength (matched within 1e-9); a strength not on offer gives those of 24 N/mm² (240 kgf/cm²).
ConcreteAllowables ConcreteAllowablesFor(double strength, int unitSystem);

}  // namespace ambo
