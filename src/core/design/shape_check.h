// SPDX-License-Identifier: MIT
// The checks of the shape dialog's OK: which dimension is still missing or which water level lies too high.
#pragma once

#include "core/design/design_data.h"

#include <string>

namespace ambo {

// The first failing check, in the order the user is asked to fix them: its message (empty when valid) and the
// dimension it is about, so that the dialog can put the user there.
template <typename Record>
struct ShapeInputIssue {
    std::string message;
    double Record::*field = nullptr;
};

ShapeInputIssue<LShapeRecord> LShapeInputError(const LShapeRecord& shape);
// The back water may reach the total height; the inner water only the wall height.
ShapeInputIssue<UShapeRecord> UShapeInputError(const UShapeRecord& shape);

}  // namespace ambo
