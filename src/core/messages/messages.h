// SPDX-License-Identifier: MIT
// The fixed texts the program shows, one table for every front end.
#pragma once

#include <string>

namespace ambo {

inline constexpr const char* kMsgCalculationDone = "計算が正常に終了しました。";
inline constexpr const char* kMsgSetTotalHeight = "Ｌ型翼壁全高を設定してください。";
inline constexpr const char* kMsgCoverTooLarge =
    "鉄筋のかぶりが部材厚以上です。\n\n諸元の配筋仕様と形状寸法を確認してください。";
inline constexpr const char* kMsgNonFiniteForJson =
    "数値でない入力値があるため、JSON の設計ファイルには書き出せません。\n\nデータファイル（.amb）で保存してください。";
inline constexpr const char* kMsgForeignFile = "ファイル形式が異なります。データを読み込みません。";
inline constexpr const char* kMsgUnitSwitch =
    "単位系に関わるデータをクリアしました。\n\n入力データを確認し、再計算してください。";
inline constexpr const char* kMsgStoredResultsCleared =
    "ファイルの計算結果に使えない値が含まれているため、計算結果を読み込みませんでした。\n\n"
    "入力データを確認し、再計算してください。";
// The wall types as the user sees them, by `WallType`.
inline constexpr const char* kWallTypeNames[] = {"Ｌ型翼壁", "Ｕ型翼壁"};

// Entries of the string table by id; an id without an entry gives "".
std::string StringTableEntry(int id);

}  // namespace ambo
