// SPDX-License-Identifier: MIT
// The result pages by wall type.
#include "core/judgement/result_pages.h"

#include "core/judgement/ltype_judgement.h"
#include "core/judgement/utype_judgement.h"

namespace ambo {

std::vector<ResultPage> ResultPages(const DesignData& design, const CalcResults& results)
{
    if (IsUType(design))
        return {UTypeUpliftPage(design, results), UTypeStressPage(design, results)};
    return {LTypeStabilityPage(design, results), LTypeStressPage(design, results)};
}

}  // namespace ambo
