// SPDX-License-Identifier: MIT
// The comparison of a design with a search's proposal, row by row, for the command line and the dialog.
#pragma once

#include <string>
#include <vector>

#include "core/design/design_data.h"
#include "core/judgement/check_list.h"

namespace ambo {

struct RebarTable;

// A face whose reinforcement the search chooses.
struct RebarFace {
    const char* field;  // the record's name in a JSON design
    const char* label;
    RebarRecord DesignData::*bars;
};
inline constexpr RebarFace kRebarFaces[] = {{"rebarWall", "たて壁の鉄筋", &DesignData::rebarWall},
                                            {"rebarBaseTop", "底版(上面)の鉄筋", &DesignData::rebarBaseTop},
                                            {"rebarBaseBottom", "底版(下面)の鉄筋", &DesignData::rebarBaseBottom}};

// "D16@250".
std::string BarsText(const RebarRecord& bars);

struct ProposalRow {
    std::string label, current, proposed;
    bool changed = false;  // current and proposed differ
};

// Each dimension of the wall type (m), each face's bars, the concrete area, the steel, the governing check and its
// utilisation; the checks are those of the current design and of the proposal (empty when not calculated).
std::vector<ProposalRow> ProposalRows(const DesignData& current, const std::vector<Check>& currentChecks,
                                      const DesignData& proposal, const std::vector<Check>& proposalChecks,
                                      const RebarTable& table);

}  // namespace ambo
