// SPDX-License-Identifier: MIT
// Design files of either format, told apart by the extension, for the desktop program and the command line.
#pragma once

#include <string>

#include "core/design/design_data.h"
#include "core/document/document.h"
#include "core/document/document_state.h"
#include "core/store/calc_results.h"

namespace ambo {

enum class DesignFormat {
    DataFile,  // ".amb" in any case
    Json,      // ".json" in any case: the inputs only
    Unknown,
};

DesignFormat DesignFormatOf(const std::string& path);

// Reads a design file. A JSON design opens as not calculated and unmodified, leaving the results as they
// are; a file of another extension is refused as Unreadable. error holds the message for every status but
// Opened, and for Opened the note of OpenDocument (or nothing); the design changes only as OpenDocument says.
OpenStatus OpenDesignFile(const std::string& path, DesignData& design, CalcResults& results, DocumentState& doc,
                          std::string& error);
// Writes a design file atomically; a JSON design holds the inputs only. Another extension is refused.
bool SaveDesignFile(const std::string& path, const DesignData& design, const CalcResults& results, DocumentState& doc,
                    std::string& error);

}  // namespace ambo
