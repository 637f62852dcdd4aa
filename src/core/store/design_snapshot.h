// SPDX-License-Identifier: MIT
// A design taken when an input dialog opens, compared with the design when it closes.
#pragma once

#include "core/design/design_data.h"

namespace ambo {

// Whether any input field differs between two designs: reals beyond 1e-9, integers at all. Derived fields
// (record_fields.h) follow from the inputs and are not compared; the reserved texts of SpecRecord have no control.
bool InputsDiffer(const DesignData& before, const DesignData& after);

}  // namespace ambo
