// SPDX-License-Identifier: MIT
// The process-wide design and result stores that the front ends share; the core takes them as arguments.
#pragma once

#include "core/design/design_data.h"
#include "core/store/calc_errors.h"
#include "core/store/calc_results.h"

namespace ambo {

struct Stores {
    DesignData design;
    CalcResults results;
    CalcErrors errors;
};

// The one instance of the running program; tests reset it with ResetStores.
Stores& TheStores();
void ResetStores();

}  // namespace ambo
