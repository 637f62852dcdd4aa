// SPDX-License-Identifier: MIT
// The string-table entry of a control identifier, as the status bars show it for controls without help lines.
#pragma once

#include <QString>
#include <functional>

namespace ambo::app {

// The program installs the lookup into its string table at start-up; without one every entry is empty.
void SetStringTableLookup(std::function<QString(int)> lookup);
QString StringTableEntry(int id);

}  // namespace ambo::app
