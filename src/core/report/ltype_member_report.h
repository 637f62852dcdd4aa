// SPDX-License-Identifier: MIT
// The L-type member chapters: vertical wall, heel and toe slabs for bending and shear, with result tables.
#pragma once

#include "core/report/report_lines.h"

namespace ambo {

void WriteLMemberChapters(ReportLines& w);

}  // namespace ambo
