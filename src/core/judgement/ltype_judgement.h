// SPDX-License-Identifier: MIT
// The judgement of an L-type calculation as the result dialog shows it: stability and member stresses.
#pragma once

#include "core/design/design_data.h"
#include "core/judgement/result_page.h"
#include "core/store/calc_results.h"

namespace ambo {

// "安定計算": overturning, sliding and bearing for the four cases, each row with its verdict.
ResultPage LTypeStabilityPage(const DesignData& design, const CalcResults& results,
                              PageDetail detail = PageDetail::Full);
// "応力度計算": σc, σs and τ of the wall and of the heel and toe where the wall has them, for the four cases.
ResultPage LTypeStressPage(const DesignData& design, const CalcResults& results, PageDetail detail = PageDetail::Full);

// The rows of the two pages one by one, without the pages.
void LTypeStabilityRows(const DesignData& design, const CalcResults& results, PageDetail detail,
                        const RowVisitor& visit);
void LTypeStressRows(const DesignData& design, const CalcResults& results, PageDetail detail, const RowVisitor& visit);

}  // namespace ambo
