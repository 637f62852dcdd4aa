// SPDX-License-Identifier: MIT
// Every check of a calculated design as one flat list with its utilisation, for views, searches and studies.
#pragma once

#include <string>
#include <vector>

#include "core/design/design_data.h"
#include "core/judgement/result_page.h"
#include "core/store/calc_results.h"

namespace ambo {

struct Check {
    std::string page;  // the result page it is shown on ("安定計算", "応力度計算", "浮き上がり計算")
    std::string name;  // member, check and case: "つま先版 σs 浮力無し(地震時)", "滑動 F_s 浮力有り(常時)"
    double value = 0;  // as the result dialog shows it
    double limit = 0;
    double utilisation = 0;        // 1 at the limit, more is worse; infinite when the check failed without a value
    bool passes = false;           // the verdict of the check, as the result dialog and the report give it
    BarFace bars = BarFace::None;  // the reinforcement it depends on, besides the dimensions
    // Where the result dialog shows it: the row's merged first column (empty on a page without groups), the
    // row's label and the check's column ("σs").
    std::string group;
    std::string label;
    std::string column;
    // The same for the same check of every design of a wall type, with or without the names: the page's place,
    // its row's key (ResultRow) and the cell column.
    int key = 0;
    // The value and the limit as the result dialog prints them ("1.050", "1.2"); a check that failed without a
    // value has its text in valueText ("合力が底版外") and no limitText. Empty with PageDetail::ValuesOnly.
    std::string valueText = {}, limitText = {};
};

// The checks of the result dialog's pages in their order; cells that check nothing are left out. With
// PageDetail::ValuesOnly the checks have no page, name, group, label or column texts, only their key.
std::vector<Check> CheckList(const DesignData& design, const CalcResults& results,
                             PageDetail detail = PageDetail::Full);
// The same into checks, over the checks it holds: a study that reuses one list builds no checks per design.
void CheckListInto(const DesignData& design, const CalcResults& results, PageDetail detail, std::vector<Check>& checks);

// Every check that CheckList can give for a design of this wall type, in page order: each design's list is a
// subsequence of it, so that studies over many designs have one set of columns.
std::vector<Check> EveryCheck(const DesignData& design);

// The check that governs: a failing check before any passing one, then the highest utilisation, then the first.
// Null for an empty list.
const Check* GoverningCheck(const std::vector<Check>& checks);

// "87 %": the utilisation as a whole percentage; "∞ %" when it is infinite.
std::string UtilisationText(double utilisation);

}  // namespace ambo
