// SPDX-License-Identifier: MIT
// Reading and writing a design file for the desktop program, by the file's extension.
#pragma once

#include "core/document/document.h"
#include "core/store/stores.h"

#include <string>

namespace ambo::app {

// ".json" is the JSON design file (inputs only, opened as not calculated); everything else the data file.
OpenStatus LoadDesignFile(const std::string& path, Stores& stores, DocumentState& doc, std::string& error);
bool SaveDesignFile(const std::string& path, const Stores& stores, DocumentState& doc, std::string& error);

}  // namespace ambo::app
