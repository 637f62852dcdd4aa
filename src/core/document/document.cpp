// SPDX-License-Identifier: MIT
// The document's lifecycle over the shared stores.
#include "core/document/document.h"

#include "core/datafile/data_file.h"
#include "core/design/design_defaults.h"
#include "core/messages/messages.h"
#include "core/platform/atomic_file.h"

namespace ambo {

// Creates, opens and saves the document by keeping the design, the results and the document state
// in step. Opening reads the whole file first and then parses it straight into the caller's
// stores, so a file that breaks off falls back to a new document. The state's path and modified
// flag are updated only once an open or a save has succeeded.
void NewDocument(DesignData& design, DocumentState& doc)
{
    ResetDesignDefaults(design);
    doc = DocumentState{};
}

OpenStatus OpenDocument(const std::string& path, DesignData& design, CalcResults& results, DocumentState& doc,
                        std::string& error)
{
    std::string bytes;
    if (!ReadWholeFile(path, bytes, error))
        return OpenStatus::Unreadable;
    // Cleared before the parse, which writes into the stores, so no later exit can leave old
    // results marked as matching.
    doc.calculated = 0;
    std::int32_t calculated = 0;
    switch (const DataFileStatus status = ParseDataFile(bytes, design, calculated, results)) {
    case DataFileStatus::Ok:
    case DataFileStatus::ResultsCleared:
        error = status == DataFileStatus::ResultsCleared ? kMsgStoredResultsCleared : "";
        doc.calculated = calculated;
        doc.modified = false;
        doc.path = path;
        return OpenStatus::Opened;
    case DataFileStatus::ForeignTag: error = kMsgForeignFile; return OpenStatus::Foreign;
    case DataFileStatus::Truncated: break;
    }
    // The design may be half overwritten by now, so it is reset to the defaults rather than kept.
    error = "ファイル \"" + path + "\" は途中で切れているか壊れているため、読み込めません。";
    NewDocument(design, doc);
    return OpenStatus::Damaged;
}

bool SaveDocument(const std::string& path, const DesignData& design, const CalcResults& results, DocumentState& doc,
                  std::string& error)
{
    // The calculated flag is written along with the results, so that opening can restore it.
    if (!WriteFileAtomically(path, DataFileBytes(design, doc.calculated, results), error))
        return false;
    doc.modified = false;
    doc.path = path;
    return true;
}

}  // namespace ambo
