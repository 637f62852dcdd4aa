// SPDX-License-Identifier: MIT
// Whole-file reads and writes; a write replaces the old file only once the new one is complete.
#pragma once

#include <string>
#include <string_view>

namespace ambo {

// Writes a temporary file beside path and renames it over path. On failure the old file is untouched, the
// temporary file removed, and error says what went wrong.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error);
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error);

}  // namespace ambo
