// SPDX-License-Identifier: MIT
// Code page 932 at the file edges: what is written reads back the same.
#include "core/text/cp932.h"

#include <gtest/gtest.h>

namespace ambo {
namespace {

TEST(Cp932, RoundTripsJapaneseAndSymbols)
{
    const std::string text = "使用鉄筋ファイル～①－∑\\ 0.5";
    const auto bytes = ToCp932(text);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(FromCp932(*bytes).value(), text);
    EXPECT_EQ(ToCp932("計").value(), "\x8C\x76");
}

TEST(Cp932, NormalisesLookAlikesSoTheyReadBack)
{
    const auto bytes = ToCp932("a\u301Cb\u2212c");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(FromCp932(*bytes).value(), "a\uFF5Eb\uFF0Dc");
}

TEST(Cp932, ReportsWhatTheCodePageLacks)
{
    EXPECT_FALSE(ToCp932("m\u00B2"));
    EXPECT_EQ(ToCp932Lossy("m\u00B2x"), "m?x");
    EXPECT_FALSE(FromCp932("\x81"));  // truncated double-byte character
    EXPECT_EQ(FromCp932Lossy("a\x81"), "a\uFFFD");
}

}  // namespace
}  // namespace ambo
