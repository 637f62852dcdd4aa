// SPDX-License-Identifier: MIT
// The string table of error messages and the joined error message of a calculation run.
#include "core/messages/messages.h"

#include <algorithm>

namespace ambo {

namespace {

constexpr int kErrorTextBase = 40000;

struct Entry {
    int id;
    const char* text;
};

constexpr Entry kStringTable[] = {
    // Help lines of the input dialogs' common buttons, by control identifier.
    {1, " データを保存してウィンドウを閉じます。[Enter] [ Space ] key"},
    {2, " データを破棄してウィンドウを閉じます。[ Space ] key"},
    {1000, "SI単位に設定します。"},
    {1001, "従来単位に設定します。"},
    {1009, " データを保存して次のウィンドウへ移動します。[ Space ] key"},
    {1010, " データを保存して前のウィンドウへ移動します。[ Space ] key"},
    {1014, " データを保存して前のウィンドウへ移動します。[ Space ] key"},
    {1058, "設計水平震度（水中）を自動算出します。"},
    {1071, "コンクリートの設計基準強度を設定します。"},
    {40000, "エラーコメント"},
    {40001, "エラーコメント"},
    {41001, "データが配列最大数を超えてしまった。"},
    {48001, "フレーム計算の入力ファイルを作成できません。"},
    {48002, "フレーム計算プログラムの実行に失敗しました。"},
    {49001, "使用鉄筋ファイルが見つかりません。"},
};

}  // namespace

std::string StringTableEntry(int id)
{
    for (const auto& e : kStringTable)
        if (e.id == id)
            return e.text;
    return {};
}

std::string ErrorCodeText(int code) { return StringTableEntry(kErrorTextBase + code); }

std::string JoinedErrorMessage(const CalcErrors& errors)
{
    std::string message = kMsgErrorHeading;
    const int count = std::clamp(errors.count, 0, kErrorCapacity);
    for (int i = 1; i < count; ++i) {
        if (i > 1)
            message += '\n';
        message += "・";
        message += ErrorCodeText(errors.codes[i]);
    }
    return message;
}

}  // namespace ambo
