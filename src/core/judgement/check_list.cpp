// SPDX-License-Identifier: MIT
// The flat check list, read from the result pages so that it judges exactly as the result dialog does.
#include "core/judgement/check_list.h"

#include <cmath>
#include <memory>

#include "core/judgement/result_pages.h"

namespace ambo {
namespace {

std::string Joined(std::initializer_list<const std::string*> parts)
{
    std::string text;
    std::size_t size = parts.size();
    for (const std::string* part : parts)
        size += part->size();
    text.reserve(size);
    for (const std::string* part : parts) {
        if (part->empty())
            continue;
        if (!text.empty())
            text += ' ';
        text += *part;
    }
    return text;
}

}  // namespace

std::vector<Check> CheckList(const DesignData& design, const CalcResults& results, PageDetail detail)
{
    const bool full = detail == PageDetail::Full;
    const std::vector<ResultPage> pages = ResultPages(design, results, detail);
    std::vector<Check> checks;
    checks.reserve(48);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const ResultPage& page = pages[p];
        for (const ResultRow& row : page.rows) {
            // A grouped page groups by case and labels the member; an ungrouped one labels the case.
            const std::string& member = row.group.empty() ? row.group : row.label;
            const std::string& loadCase = row.group.empty() ? row.label : row.group;
            for (std::size_t i = 0; i < row.cells.size() && (!full || i < page.checks.size()); ++i) {
                const ResultCell& cell = row.cells[i];
                if (!cell.check)
                    continue;
                Check& check = checks.emplace_back();
                check.value = cell.value;
                check.limit = cell.limit;
                check.utilisation = cell.utilisation;
                check.passes = !cell.failed;
                check.bars = row.bars;
                check.key = static_cast<int>(p << 16) | (row.key << 4) | static_cast<int>(i);
                if (full) {
                    check.page = page.title;
                    check.name = Joined({&member, &page.checks[i], &loadCase});
                    check.group = row.group;
                    check.label = row.label;
                    check.column = page.checks[i];
                    check.valueText = cell.valueText;
                    check.limitText = cell.limitText;
                }
            }
        }
    }
    return checks;
}

std::vector<Check> EveryCheck(const DesignData& design)
{
    // What only some designs have: the L-type slabs (a heel, a toe), the U-type uplift (water outside) and
    // the slab centre (a negative moment may skip it).
    DesignData probe = design;
    probe.lShape.heelLength = 1;
    probe.lShape.toeLength = 1;
    probe.condition.uSkipBaseOuterTension = 0;
    auto results = std::make_unique<CalcResults>();
    for (UpliftCheckRecord& uplift : results->uUplift)
        uplift.U = 1;
    std::vector<Check> checks = CheckList(probe, *results);
    // Where each check stands, not what the probe gave it.
    for (Check& check : checks) {
        check.value = check.limit = check.utilisation = 0;
        check.passes = false;
        check.valueText.clear();
        check.limitText.clear();
    }
    return checks;
}

const Check* GoverningCheck(const std::vector<Check>& checks)
{
    const Check* governing = nullptr;
    for (const Check& check : checks) {
        if (!governing || (governing->passes && !check.passes) ||
            (governing->passes == check.passes && check.utilisation > governing->utilisation))
            governing = &check;
    }
    return governing;
}

std::string UtilisationText(double utilisation)
{
    if (!std::isfinite(utilisation))
        return "∞ %";
    return std::to_string(static_cast<long long>(std::floor(utilisation * 100 + 0.5))) + " %";
}

}  // namespace ambo
