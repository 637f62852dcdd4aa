// SPDX-License-Identifier: MIT
// The JSON design file: every input record by its field names, for scripts and version control.
#pragma once

#include "core/design/design_data.h"

#include <string>

namespace ambo {

// Every record and field; reals read back to the same double, the reserved texts as hex digits of their 30
// stored bytes ("" when all are zero).
std::string DesignToJson(const DesignData& design);

// Absent fields take the new-design defaults of the file's unit system; absent totals, base width and derived
// water levels are computed from the inputs. Top-level keys beginning with "_" are comments. Unknown keys and
// values of the wrong type are refused with a message naming the key; design is then untouched.
bool DesignFromJson(const std::string& json, DesignData& design, std::string& error);

}  // namespace ambo
