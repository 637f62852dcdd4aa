// SPDX-License-Identifier: MIT
// What the document knows besides the design records: whether the results match, unsaved changes, its file.
#pragma once

#include <cstdint>
#include <string>

namespace ambo {

struct DocumentState {
    std::int32_t calculated = 0;  // 1 only while the result store matches the inputs; saved in the data file
    bool modified = false;
    std::string path;  // empty for a design never saved
};

// Any input change: the results no longer match.
inline void MarkInputsChanged(DocumentState& doc)
{
    doc.modified = true;
    doc.calculated = 0;
}

}  // namespace ambo
