// SPDX-License-Identifier: MIT
// The judgement of a U-type calculation as the result dialog shows it: uplift and member stresses.
#pragma once

#include "core/design/design_data.h"
#include "core/judgement/result_page.h"
#include "core/store/calc_results.h"

namespace ambo {

// "浮き上がり計算": the uplift safety factor against 4/3 in the normal and the seismic condition.
ResultPage UTypeUpliftPage(const DesignData& design, const CalcResults& results, PageDetail detail = PageDetail::Full);
// "応力度計算": σc, σs and τ of the wall, the slab end and the slab centre in both conditions. A slab centre
// left out (SlabCentreChecked) shows "-" throughout and checks nothing.
ResultPage UTypeStressPage(const DesignData& design, const CalcResults& results, PageDetail detail = PageDetail::Full);

// The rows of the two pages one by one, without the pages.
void UTypeUpliftRows(const DesignData& design, const CalcResults& results, PageDetail detail, const RowVisitor& visit);
void UTypeStressRows(const DesignData& design, const CalcResults& results, PageDetail detail, const RowVisitor& visit);

}  // namespace ambo
