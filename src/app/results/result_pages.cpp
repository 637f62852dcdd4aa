// SPDX-License-Identifier: MIT
// Choosing the judgement of the design's wall type.
#include "app/results/result_pages.h"

#include "core/judgement/ltype_judgement.h"

namespace ambo::app {

ResultPages BuildResultPages(const DesignData& design, const CalcResults& results)
{
    if (IsUType(design)) {
        ResultPages pages;
        pages.first.title = "浮き上がり計算";
        pages.first.headers = {"荷重ケース", "浮き上がり\nF_s          F_s_a", "判定"};
        pages.stress.title = "応力度計算";
        return pages;
    }
    return {LTypeStabilityPage(design, results), LTypeStressPage(design, results)};
}

}  // namespace ambo::app
