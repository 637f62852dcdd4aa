// SPDX-License-Identifier: MIT
// The checks of the shape dialog's OK: which dimension is still missing or which water level lies too high.
#pragma once

#include "core/design/design_data.h"

#include <string>

namespace ambo {

// The message of the first failing check, in the order the user is asked to fix them; empty when valid.
std::string LShapeInputError(const LShapeRecord& shape);
// The back water may reach the total height; the inner water only the wall height.
std::string UShapeInputError(const UShapeRecord& shape);

}  // namespace ambo
