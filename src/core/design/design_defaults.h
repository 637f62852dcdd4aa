// SPDX-License-Identifier: MIT
// The records of a new design and the values derived from the shape inputs.
#pragma once

#include "core/design/design_data.h"

namespace ambo {

// Every record zeroed, then the defaults of a new SI design of type L.
void ResetDesignDefaults(DesignData& design);
// The sums of the shape inputs, as the shape dialog adds them up: both total heights and the L-type base width.
void UpdateShapeSums(DesignData& design);
// The FromTop distances of both shapes, and the frame water levels and copies of the U-type.
void UpdateShapeDerived(DesignData& design);

}  // namespace ambo
