// SPDX-License-Identifier: MIT
// Design files of either format.
#include "core/document/design_file.h"

#include <algorithm>
#include <cctype>

#include "core/design/design_check.h"
#include "core/json/design_json.h"
#include "core/messages/messages.h"
#include "core/platform/atomic_file.h"

namespace ambo {

namespace {

// suffix in lower case.
bool EndsWithIgnoringCase(const std::string& text, const std::string& suffix)
{
    // The length test comes first because std::equal walks the whole suffix backwards and would
    // run off the front of a shorter text. The cast matters since tolower is undefined for a
    // negative char, which bytes of a Japanese path can be.
    return text.size() >= suffix.size() &&
           std::equal(suffix.rbegin(), suffix.rend(), text.rbegin(),
                      [](char lower, char c) { return std::tolower(static_cast<unsigned char>(c)) == lower; });
}

std::string NotADesignFile(const std::string& path)
{
    return "ファイル \"" + path + "\" は設計データのファイルではありません（拡張子 .amb または .json）。";
}

}  // namespace

DesignFormat DesignFormatOf(const std::string& path)
{
    // Only the name decides, the content is not looked at: "a.AMB" is a data file.
    if (EndsWithIgnoringCase(path, ".amb"))
        return DesignFormat::DataFile;
    if (EndsWithIgnoringCase(path, ".json"))
        return DesignFormat::Json;
    return DesignFormat::Unknown;
}

OpenStatus OpenDesignFile(const std::string& path, DesignData& design, CalcResults& results, DocumentState& doc,
                          std::string& error)
{
    switch (DesignFormatOf(path)) {
    case DesignFormat::DataFile: return OpenDocument(path, design, results, doc, error);
    case DesignFormat::Unknown: error = NotADesignFile(path); return OpenStatus::Unreadable;
    case DesignFormat::Json: break;
    }
    std::string text;
    if (!ReadWholeFile(path, text, error))
        return OpenStatus::Unreadable;
    // Parsed into a local first, so a JSON text that fails halfway leaves the caller's design as
    // it was.
    DesignData read;
    if (!DesignFromJson(text, read, error)) {
        error = path + ": " + error;
        return OpenStatus::Unreadable;
    }
    design = read;
    // The JSON brings no results, so whatever the result store still holds must not count as this
    // design's.
    doc.calculated = 0;
    doc.modified = false;
    doc.path = path;
    return OpenStatus::Opened;
}

bool SaveDesignFile(const std::string& path, const DesignData& design, const CalcResults& results, DocumentState& doc,
                    std::string& error)
{
    switch (DesignFormatOf(path)) {
    case DesignFormat::DataFile: return SaveDocument(path, design, results, doc, error);
    case DesignFormat::Unknown: error = NotADesignFile(path); return false;
    case DesignFormat::Json: break;
    }
    // A JSON design holds numbers only: a value that is not one could never be read back.
    if (!AllInputsFinite(design)) {
        // Refused before the write, so an existing file at the path is not replaced.
        error = kMsgNonFiniteForJson;
        return false;
    }
    if (!WriteFileAtomically(path, DesignToJson(design), error))
        return false;
    // Reached only after a successful write; a failed one keeps the document modified and under
    // its old path. calculated stays, as saving changes no input.
    doc.modified = false;
    doc.path = path;
    return true;
}

}  // namespace ambo
