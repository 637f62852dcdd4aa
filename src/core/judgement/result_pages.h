// SPDX-License-Identifier: MIT
// The pages of the result dialog for the wall type of the design, in tab order.
#pragma once

#include <functional>
#include <vector>

#include "core/design/design_data.h"
#include "core/judgement/result_page.h"
#include "core/store/calc_results.h"

namespace ambo {

std::vector<ResultPage> ResultPages(const DesignData& design, const CalcResults& results,
                                    PageDetail detail = PageDetail::Full);

// The rows of those pages one by one, with the index of their page, without building the pages.
void VisitResultRows(const DesignData& design, const CalcResults& results, PageDetail detail,
                     const std::function<void(int page, const ResultRow& row)>& visit);

}  // namespace ambo
