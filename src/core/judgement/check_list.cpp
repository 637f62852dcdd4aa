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

// The checks of a row of page p, written over the list's checks from `used` on and added beyond its end; with the
// page, named by its title, the row's texts and its column names.
void AddChecks(std::vector<Check>& checks, std::size_t& used, std::size_t p, const ResultRow& row,
               const ResultPage* page)
{
    // A grouped page groups by case and labels the member; an ungrouped one labels the case.
    const std::string& member = row.group.empty() ? row.group : row.label;
    const std::string& loadCase = row.group.empty() ? row.label : row.group;
    for (std::size_t i = 0; i < row.cells.size() && (!page || i < page->checks.size()); ++i) {
        const ResultCell& cell = row.cells[i];
        if (!cell.check)
            continue;
        if (used == checks.size())
            checks.emplace_back();
        Check& check = checks[used++];
        check.value = cell.value;
        check.limit = cell.limit;
        check.utilisation = cell.utilisation;
        check.passes = !cell.failed;
        check.bars = row.bars;
        check.key = static_cast<int>(p << 16) | (row.key << 4) | static_cast<int>(i);
        if (page) {
            check.page = page->title;
            check.name = Joined({&member, &page->checks[i], &loadCase});
            check.group = row.group;
            check.label = row.label;
            check.column = page->checks[i];
            check.valueText = cell.valueText;
            check.limitText = cell.limitText;
        } else {
            for (std::string* text : {&check.page, &check.name, &check.group, &check.label, &check.column,
                                      &check.valueText, &check.limitText})
                text->clear();
        }
    }
}

}  // namespace

std::vector<Check> CheckList(const DesignData& design, const CalcResults& results, PageDetail detail)
{
    std::vector<Check> checks;
    CheckListInto(design, results, detail, checks);
    return checks;
}

void CheckListInto(const DesignData& design, const CalcResults& results, PageDetail detail, std::vector<Check>& checks)
{
    std::size_t used = 0;
    if (detail == PageDetail::ValuesOnly) {
        // Row by row, without pages: a study calls this for every design.
        VisitResultRows(design, results, detail, [&](int p, const ResultRow& row) {
            AddChecks(checks, used, static_cast<std::size_t>(p), row, nullptr);
        });
    } else {
        const std::vector<ResultPage> pages = ResultPages(design, results, detail);
        for (std::size_t p = 0; p < pages.size(); ++p)
            for (const ResultRow& row : pages[p].rows)
                AddChecks(checks, used, p, row, &pages[p]);
    }
    checks.resize(used);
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
