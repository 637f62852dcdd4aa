// SPDX-License-Identifier: MIT
// The frame's command identifiers and the prompts the status bar shows while a menu item is highlighted.
#pragma once

#include <QString>

namespace ambo::app {

enum CommandId : int {
    kCmdFileNew = 57600,
    kCmdFileOpen = 57601,
    kCmdFileSave = 57603,
    kCmdFileSaveAs = 57604,
    kCmdRecentFile = 57616,
    kCmdAppExit = 57665,
    kCmdEditUndo = 57643,
    kCmdEditRedo = 57644,
    kCmdAbout = 57664,
    kCmdManual = 57672,
    kCmdInputShape = 32773,
    kCmdInputSpec = 32775,
    kCmdInputCondition = 32779,
    kCmdCalculate = 32771,
    kCmdResult = 32783,
    kCmdReport = 32774,
    kCmdUnitSystem = 32777,
};

// The prompt of a command (the first part of its string-table entry); empty when it has none.
QString CommandPrompt(int id);

inline constexpr int kRecentFileCount = 4;
inline constexpr const char* kAppTitle = "Ambo";
inline constexpr const char* kDataFileFilter = "Amboﾃﾞｰﾀﾌｧｲﾙ (*.amb)";
inline constexpr const char* kUntitled = "新規";

}  // namespace ambo::app
