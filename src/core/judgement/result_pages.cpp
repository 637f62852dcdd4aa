// SPDX-License-Identifier: MIT
// The result pages by wall type.
#include "core/judgement/result_pages.h"

#include "core/judgement/ltype_judgement.h"
#include "core/judgement/utype_judgement.h"

namespace ambo {

std::vector<ResultPage> ResultPages(const DesignData& design, const CalcResults& results, PageDetail detail)
{
    // Moved in, not copied from an initializer list: the pages are built for every trial of a study.
    std::vector<ResultPage> pages;
    pages.reserve(2);
    if (IsUType(design)) {
        pages.push_back(UTypeUpliftPage(design, results, detail));
        pages.push_back(UTypeStressPage(design, results, detail));
    } else {
        pages.push_back(LTypeStabilityPage(design, results, detail));
        pages.push_back(LTypeStressPage(design, results, detail));
    }
    return pages;
}

void VisitResultRows(const DesignData& design, const CalcResults& results, PageDetail detail,
                     const std::function<void(int page, const ResultRow& row)>& visit)
{
    const auto first = [&](const ResultRow& row) { visit(0, row); };
    const auto second = [&](const ResultRow& row) { visit(1, row); };
    if (IsUType(design)) {
        UTypeUpliftRows(design, results, detail, first);
        UTypeStressRows(design, results, detail, second);
    } else {
        LTypeStabilityRows(design, results, detail, first);
        LTypeStressRows(design, results, detail, second);
    }
}

}  // namespace ambo
