// SPDX-License-Identifier: MIT
// The fixed figures of the U-type report (frame model and load scheme), drawn with our own writer and shipped
// in the program's "CmnDxf" folder.
#pragma once

#include <string>
#include <vector>

namespace ambo {

inline constexpr const char* kFrameModelFigure = "DuzevezaUFrm.dxf";
inline constexpr const char* kFrameLoadFigure = "DuzevezaULoad.dxf";

// Each writes one file; false with error filled when the writer fails. texts, when given, receives every text
// drawn (UTF-8).
bool WriteFrameModelFigure(const std::string& path, std::string& error, std::vector<std::string>* texts = nullptr);
bool WriteFrameLoadFigure(const std::string& path, std::string& error, std::vector<std::string>* texts = nullptr);

}  // namespace ambo
