// SPDX-License-Identifier: MIT
// Design files of either format.
#include "design_files.h"

#include "core/document/document.h"
#include "core/json/design_json.h"
#include "core/platform/atomic_file.h"

#include <algorithm>
#include <cctype>
#include <iostream>

namespace ambo::cli {

// Compares the last four characters without regard to case, so "WALL.AMB" and a bare ".amb" count
// as data files and "wall.json" does not.
bool IsDataFilePath(const std::string& path)
{
    if (path.size() < 4)
        return false;
    std::string ext = path.substr(path.size() - 4);
    // The parameter is unsigned char because tolower is undefined for the negative values a plain
    // char can hold, as in UTF-8 names.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".amb";
}

bool LoadDesignFile(const std::string& path, DesignData& design, CalcResults& results, DocumentState& doc,
                    std::string& error)
{
    if (IsDataFilePath(path)) {
        if (OpenDocument(path, design, results, doc, error) != OpenStatus::Opened)
            return false;
        // Text in error after a successful open is a note, so it is printed here and the load
        // still succeeds.
        if (!error.empty())
            std::cerr << path << ": " << error << '\n';
        return true;
    }
    std::string text;
    if (!ReadWholeFile(path, text, error))
        return false;
    if (!DesignFromJson(text, design, error)) {
        // The parser knows only the text, so the path is put in front of its message.
        error = path + ": " + error;
        return false;
    }
    doc.path = path;
    return true;
}

bool SaveDesignFile(const std::string& path, const DesignData& design, const CalcResults& results,
                    DocumentState& doc, std::string& error)
{
    if (IsDataFilePath(path))
        return SaveDocument(path, design, results, doc, error);
    if (!WriteFileAtomically(path, DesignToJson(design), error))
        return false;
    // Changed only after the write has succeeded; a failed save leaves the old path and the
    // modified mark in place.
    doc.path = path;
    doc.modified = false;
    return true;
}

void PrintDesignIssues(const std::vector<DesignIssue>& issues, std::ostream& out)
{
    for (const DesignIssue& issue : issues)
        out << issue.field << ": " << issue.message << '\n';
}

void PrintRefusal(const CalculateOutcome& refusal, std::ostream& out)
{
    if (refusal.issues.empty())
        out << refusal.message << '\n';
    else
        PrintDesignIssues(refusal.issues, out);
}

}  // namespace ambo::cli
