// SPDX-License-Identifier: MIT
// The two result pages of the current design, as the judgement of its wall type gives them.
#pragma once

#include "core/design/design_data.h"
#include "core/judgement/result_page.h"
#include "core/store/calc_results.h"

namespace ambo::app {

struct ResultPages {
    ResultPage first;   // "安定計算" or "浮き上がり計算"
    ResultPage stress;  // "応力度計算"
};

ResultPages BuildResultPages(const DesignData& design, const CalcResults& results);

}  // namespace ambo::app
