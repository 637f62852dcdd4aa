// SPDX-License-Identifier: MIT
// The error list of a calculation run and the texts the user reads after it.
#include "core/store/calc_errors.h"

#include <gtest/gtest.h>

namespace ambo {
namespace {

TEST(CalcErrors, CodeTexts)
{
    EXPECT_EQ(ErrorCodeText(kErrorCapacityExceeded), "データが配列最大数を超えてしまった。");
    EXPECT_EQ(ErrorCodeText(kErrorFrameInput), "フレーム計算の入力ファイルを作成できません。");
    EXPECT_EQ(ErrorCodeText(kErrorFrameSolver), "フレーム計算プログラムの実行に失敗しました。");
    EXPECT_EQ(ErrorCodeText(kErrorRebarFile), "使用鉄筋ファイルが見つかりません。");
    // An unknown code gives an empty text, not an error.
    EXPECT_EQ(ErrorCodeText(1234), "");
}

TEST(CalcErrors, MessageHasHeadingBlankLineAndOneBulletPerCode)
{
    CalcErrors errors;
    EXPECT_FALSE(errors.Failed());
    errors.Add(kErrorRebarFile);
    EXPECT_TRUE(errors.Failed());
    // The strings are compared exactly: the first bullet has a space before it, the later ones
    // follow their line feed directly. Bullets keep the order in which the codes were added.
    EXPECT_EQ(ErrorMessage(errors), "エラーが発生しました。\n\n ・使用鉄筋ファイルが見つかりません。");
    errors.Add(kErrorFrameInput);
    EXPECT_EQ(ErrorMessage(errors), "エラーが発生しました。\n\n ・使用鉄筋ファイルが見つかりません。\n"
                                    "・フレーム計算の入力ファイルを作成できません。");
    errors.Clear();
    EXPECT_FALSE(errors.Failed());
}

TEST(CalcErrors, CodesBeyondTheCapacityAreDropped)
{
    CalcErrors errors;
    // Five codes too many are added. The surplus is ignored without a failure, and the same code
    // may fill several places.
    for (std::size_t i = 0; i < CalcErrors::kCapacity + 5; ++i)
        errors.Add(kErrorFrameSolver);
    EXPECT_EQ(errors.Codes().size(), CalcErrors::kCapacity);
}

}  // namespace
}  // namespace ambo
