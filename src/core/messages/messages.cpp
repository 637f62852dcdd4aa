// SPDX-License-Identifier: MIT
// The string table of error messages and the joined error message of a calculation run.
#include "core/messages/messages.h"

#include <algorithm>

namespace ambo {

namespace {

// Looks up fixed texts by id and builds the error message of a run from them. An error code
// becomes a table id by adding this base, so code 8003 finds entry 48003. The joined message lists
// the texts found this way as bullets under a common heading.
constexpr int kErrorTextBase = 40000;

struct Entry {
    int id;
    const char* text;
};

constexpr Entry kStringTable[] = {
    // Help lines of the input dialogs' controls, by control identifier.
    {1, " データを保存してウィンドウを閉じます。[Enter] [ Space ] key"},
    {2, " データを破棄してウィンドウを閉じます。[ Space ] key"},
    {1000, "SI単位に設定します。"},
    {1001, "従来単位に設定します。"},
    {1002, "一般式で断面計算を行います。"},
    {1003, "ノモグラムで断面計算を行います。"},
    {1004, "軸線から 2×有効高 離れた位置で照査します。"},
    {1005, "付根から 部材高／2 離れた位置で照査します。"},
    {1006, "隅角部のせん断力で照査します。"},
    {1009, " データを保存して次のウィンドウへ移動します。[ Space ] key"},
    {1010, " データを保存して前のウィンドウへ移動します。[ Space ] key"},
    {1014, " データを保存して前のウィンドウへ移動します。[ Space ] key"},
    {1015, "柔構造樋門設計の手引きの式を使用します。"},
    {1016, "一般的な見かけの震度式を使用します。"},
    {1031, "安定計算のとき仮想背面から後に載荷します。"},
    {1036, "安定計算のときたて壁背面から後に載荷します。"},
    {1045, "安定計算のときたて壁前面から後に載荷します。"},
    {1046, "部材設計のとき仮想背面から後に載荷します。"},
    {1047, "部材設計のときたて壁背面から後に載荷します。"},
    {1048, "部材設計のときたて壁前面から後に載荷します。"},
    {1058, "設計水平震度（水中）を自動算出します。"},
    {1071, "コンクリートの設計基準強度を設定します。"},
    {1079, "チェックを付けるとＵ型翼壁の底版中央が外側引張のときは照査しません。"},
    {1080, "チェックを付けるとU型翼壁の側壁と底版の地震慣性力を考慮します(通常は考慮しない)。"},
    {1081, "チェックを付けるとＵ型翼壁のﾌﾚｰﾑ底版反力に揚圧力を考慮します。"},
    {1083, "照査位置を入力します。"},
    {1084, "チェックを付けると底版応力照査で軸力を考慮します。"},
    {1085, "チェックを付けるとＵ型翼壁の許容せん断応力度の割増しを行います。"},
    {40000, "エラーコメント"},
    {40001, "エラーコメント"},
    {41001, "データが配列最大数を超えてしまった。"},
    {48001, "フレーム計算の入力ファイルを作成できません。"},
    {48002, "フレーム計算プログラムの実行に失敗しました。"},
    {48003, "計算結果に数値でない値が含まれています。"},
    {49001, "使用鉄筋ファイルが見つかりません。"},
};

}  // namespace

std::string StringTableEntry(int id)
{
    // The scan is linear, so entries need no order, but the first of two equal ids wins.
    for (const auto& e : kStringTable)
        if (e.id == id)
            return e.text;
    return {};
}

std::string ErrorCodeText(int code) { return StringTableEntry(kErrorTextBase + code); }

std::string JoinedErrorMessage(const CalcErrors& errors)
{
    std::string message = kMsgErrorHeading;
    // Keeps the index below kErrorCapacity even when the stored count is negative or too large.
    const int count = std::clamp(errors.count, 0, kErrorCapacity);
    // Starts at 1, so codes[0] is not listed: a count of 3 gives codes[1] and codes[2] with one
    // line feed between them, and 0 or 1 gives the heading alone.
    for (int i = 1; i < count; ++i) {
        if (i > 1)
            message += '\n';
        message += "・";
        message += ErrorCodeText(errors.codes[i]);
    }
    return message;
}

}  // namespace ambo
