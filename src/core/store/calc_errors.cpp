// SPDX-License-Identifier: MIT
// The texts of the error codes and the message of a failed run.
#include "core/store/calc_errors.h"

namespace ambo {

namespace {

// Turns the codes collected by a run into the message for the user. ErrorMessage walks the list in
// the order the codes were raised and looks each one up through ErrorCodeText, which searches the
// table from the top.
struct ErrorText {
    ErrorCode code;
    const char* text;
};

constexpr ErrorText kErrorTexts[] = {
    {kErrorCapacityExceeded, "データが配列最大数を超えてしまった。"},
    {kErrorFrameInput, "フレーム計算の入力ファイルを作成できません。"},
    {kErrorFrameSolver, "フレーム計算プログラムの実行に失敗しました。"},
    {kErrorNonFiniteResult, "計算結果に数値でない値が含まれています。"},
    {kErrorRebarFile, "使用鉄筋ファイルが見つかりません。"},
};

constexpr const char* kErrorHeading = "エラーが発生しました。\n\n ";

}  // namespace

std::string ErrorCodeText(int code)
{
    for (const ErrorText& e : kErrorTexts)
        if (e.code == code)
            return e.text;
    return {};
}

std::string ErrorMessage(const CalcErrors& errors)
{
    std::string message = kErrorHeading;
    for (std::size_t i = 0; i < errors.Codes().size(); ++i) {
        // The break goes between entries, so the message does not end in one.
        if (i > 0)
            message += '\n';
        message += "・";
        message += ErrorCodeText(errors.Codes()[i]);
    }
    return message;
}

}  // namespace ambo
