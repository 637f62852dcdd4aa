// SPDX-License-Identifier: MIT
// The pages of the result dialog for the wall type of the design, in tab order.
#pragma once

#include <vector>

#include "core/design/design_data.h"
#include "core/judgement/result_page.h"
#include "core/store/calc_results.h"

namespace ambo {

std::vector<ResultPage> ResultPages(const DesignData& design, const CalcResults& results,
                                    PageDetail detail = PageDetail::Full);

}  // namespace ambo
