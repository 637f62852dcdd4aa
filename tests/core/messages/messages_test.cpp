// SPDX-License-Identifier: MIT
// The texts the user reads after a calculation.
#include "core/messages/messages.h"

#include "core/calc/errors.h"

#include <gtest/gtest.h>

namespace ambo {
namespace {

// Pins the text of single error codes and the message that JoinedErrorMessage builds from the
// codes collected by AddError.
TEST(Messages, ErrorCodeTexts)
{
    EXPECT_EQ(ErrorCodeText(0), "エラーコメント");
    EXPECT_EQ(ErrorCodeText(1), "エラーコメント");
    EXPECT_EQ(ErrorCodeText(1001), "データが配列最大数を超えてしまった。");
    EXPECT_EQ(ErrorCodeText(8001), "フレーム計算の入力ファイルを作成できません。");
    EXPECT_EQ(ErrorCodeText(8002), "フレーム計算プログラムの実行に失敗しました。");
    EXPECT_EQ(ErrorCodeText(9001), "使用鉄筋ファイルが見つかりません。");
    // An unknown code gives an empty text, not the general one of codes 0 and 1.
    EXPECT_EQ(ErrorCodeText(1234), "");
}

TEST(Messages, JoinedMessageHasHeadingBlankLineAndOneBulletPerCode)
{
    CalcErrors errors;
    // Code 0 leaves no bullet in the joined message.
    AddError(errors, 0);
    AddError(errors, 9001);
    EXPECT_EQ(JoinedErrorMessage(errors), "エラーが発生しました。\n\n ・使用鉄筋ファイルが見つかりません。");
    AddError(errors, 8001);
    // An unknown code still gets its bullet, with nothing after it.
    AddError(errors, 4711);
    EXPECT_EQ(JoinedErrorMessage(errors), "エラーが発生しました。\n\n ・使用鉄筋ファイルが見つかりません。\n"
                                          "・フレーム計算の入力ファイルを作成できません。\n・");
}

}  // namespace
}  // namespace ambo
