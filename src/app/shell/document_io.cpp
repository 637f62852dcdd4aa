// SPDX-License-Identifier: MIT
// The design file formats the desktop program opens and saves.
#include "app/shell/document_io.h"

#include "core/json/design_json.h"
#include "core/platform/atomic_file.h"

namespace ambo::app {

namespace {

// Picks the file format from the end of the path, compared case-sensitively, and passes everything
// but ".json" to OpenDocument and SaveDocument. The JSON branches do their own reading and writing
// and update the document state themselves.
bool IsJson(const std::string& path)
{
    const std::string suffix = ".json";
    return path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

OpenStatus LoadDesignFile(const std::string& path, Stores& stores, DocumentState& doc, std::string& error)
{
    if (!IsJson(path))
        return OpenDocument(path, stores.design, stores.results, doc, error);
    std::string text;
    if (!ReadWholeFile(path, text, error))
        return OpenStatus::Unreadable;
    DesignData design;
    if (!DesignFromJson(text, design, error))
        return OpenStatus::Unreadable;
    // Reached only after reading and parsing have succeeded, so a bad JSON file leaves the open
    // design and its state untouched.
    stores.design = design;
    doc.calculated = 0;
    doc.modified = false;
    doc.path = path;
    return OpenStatus::Opened;
}

bool SaveDesignFile(const std::string& path, const Stores& stores, DocumentState& doc, std::string& error)
{
    if (!IsJson(path))
        return SaveDocument(path, stores.design, stores.results, doc, error);
    if (!WriteFileAtomically(path, DesignToJson(stores.design), error))
        return false;
    // The flag and path change only after the write succeeded; a failed save leaves the design
    // modified under its old path.
    doc.modified = false;
    doc.path = path;
    return true;
}

}  // namespace ambo::app
