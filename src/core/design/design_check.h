// SPDX-License-Identifier: MIT
// The checks of a design's inputs: the format and range of every dialog entry, the shape dialog's checks and
// the rules no control needs, in one table shared by the dialogs, the calculate command and the command line.
#pragma once

#include "core/design/design_data.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ambo {

// The input dialog that holds a field, where the user is sent to mend it.
enum class InputDialog { Shape, Spec, Condition, Units };

struct DesignIssue {
    std::string field;    // "record.field" as in the data file and the JSON design
    std::string message;  // for the user, naming the entry and what it may hold
    bool unset = false;   // a dimension not entered yet, as in any unfinished design, rather than a wrong value
};

// The format an entry shows its value with (in the syntax its control takes) and the range it offers.
struct EntryRange {
    const char* format;
    double min, max;
};

// The entry of a field ("spec.unitWeightConcrete"; the shape grids' rows share "lShape.*" and "uShape.*") in a
// unit system. Asking for a field without an entry is a programming error.
const EntryRange& EntryRangeOf(std::string_view field, bool conventional);

// A dialog entry as its range messages name it, with its range in each unit system.
struct InputEntry {
    const char* field;
    const char* label;
    EntryRange si, conventional;
};

// Every entry with a range, in the order of the dialogs.
std::vector<InputEntry> InputEntries();

// The bar diameters (mm) the rebar lists offer, in list order.
std::span<const int> RebarDiameters();

// Every failing check, in the order the dialogs ask for them; empty when the design may be calculated.
std::vector<DesignIssue> CheckDesign(const DesignData& design);

// Whether every real of every input record is a finite number (what a JSON design can hold).
bool AllInputsFinite(const DesignData& design);

// The shape dialog's OK check: the first failing check, in the order the user is asked to fix them, with the
// field it is about so that the dialog can put the user there; an empty message when valid. The U-type back
// water may reach the total height; the inner water only the wall height.
DesignIssue LShapeInputError(const LShapeRecord& shape);
DesignIssue UShapeInputError(const UShapeRecord& shape);

InputDialog DialogHolding(std::string_view field);

// The issues that are wrong values rather than dimensions not entered yet: what a file's reader reports.
std::vector<DesignIssue> WrongValues(std::vector<DesignIssue> issues);

// The issues as one text for a message box or a terminal: a heading, then one line per issue (at most
// maxLines, then how many more).
std::string DesignIssuesText(const std::vector<DesignIssue>& issues, std::size_t maxLines);

}  // namespace ambo
