// SPDX-License-Identifier: MIT
// The design file formats the desktop program opens and saves.
#include "app/shell/document_io.h"

#include "core/json/design_json.h"
#include "core/platform/atomic_file.h"

namespace ambo::app {

namespace {

bool EndsWith(const std::string& s, const std::string& suffix)
{
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

bool LoadDesignFile(const std::string& path, Stores& stores, DocumentState& doc, std::string& error)
{
    if (!EndsWith(path, ".json")) {
        error = "このファイル形式はまだ読み込めません。";
        return false;
    }
    std::string text;
    if (!ReadWholeFile(path, text, error))
        return false;
    DesignData design;
    if (!DesignFromJson(text, design, error))
        return false;
    stores.design = design;
    doc.calculated = 0;
    doc.modified = false;
    doc.path = path;
    return true;
}

bool SaveDesignFile(const std::string& path, const Stores& stores, const DocumentState&, std::string& error)
{
    if (!EndsWith(path, ".json")) {
        error = "このファイル形式はまだ保存できません。";
        return false;
    }
    return WriteFileAtomically(path, DesignToJson(stores.design), error);
}

}  // namespace ambo::app
