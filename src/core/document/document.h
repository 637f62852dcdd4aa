// SPDX-License-Identifier: MIT
// The document's lifecycle over the shared stores: new design, open and save of the data file.
#pragma once

#include "core/design/design_data.h"
#include "core/document/document_state.h"
#include "core/store/calc_results.h"

#include <string>

namespace ambo {

// File > New and start-up: default records, not calculated, unmodified, no file.
void NewDocument(DesignData& design, DocumentState& doc);

enum class OpenStatus {
    Opened,
    Unreadable,  // the file could not be read at all: nothing changed
    Foreign,     // another kind of file: the design and the file name stay, calculated is 0
    Damaged,     // the file ends early: the document is a new one, as parts of it may have been read
};

// Reads a data file into the stores. For every status but Opened, error holds the message; for Opened it holds
// a note the front end shows before going on (stored results that were cleared), or is empty.
OpenStatus OpenDocument(const std::string& path, DesignData& design, CalcResults& results, DocumentState& doc,
                        std::string& error);
// Writes the data file atomically: a failed save leaves the previous file as it was.
bool SaveDocument(const std::string& path, const DesignData& design, const CalcResults& results, DocumentState& doc,
                  std::string& error);

}  // namespace ambo
