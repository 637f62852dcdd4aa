// SPDX-License-Identifier: MIT
// The rebar file as the calculation reads it, and the steel area per metre.
#include "core/calc/rebar_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace ambo {
namespace {

// Turns literal text into a real file, because the reader takes a path.
class RebarFile : public ::testing::Test {
protected:
    std::string Write(const std::string& text)
    {
        // Named after the running test, so tests do not overwrite each other's file. A second
        // Write in the same test replaces the first, which must have been read by then.
        const auto path = std::filesystem::path(::testing::TempDir()) /
                          (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".dat");
        // Binary mode keeps the line ends exactly as given. The temporary stream is closed at the
        // end of this statement, so the text is on disk before the path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
};

// The leading number counts reads, not bars, and the first read gets just the end of the number's
// own line. With 3 the other two reads take the heading and the bar of 13; with 4 the bar of 16 is
// reached as well.
TEST_F(RebarFile, FirstReadTakesTheRestOfTheCountLine)
{
    RebarTable table;
    ASSERT_EQ(ReadRebarTable(Write("3\nheading,diameter,area\n0,13,126.7\n0,16,198.6\n"), table), 0);
    ASSERT_EQ(table.count, 1);
    EXPECT_EQ(table.diameters[0], 13);
    EXPECT_DOUBLE_EQ(table.areas[0], 126.7);

    // Reuses the filled table: a read starts the count again and does not append.
    ASSERT_EQ(ReadRebarTable(Write("4\nheading,diameter,area\n0,13,126.7\n0,16,198.6\n"), table), 0);
    EXPECT_EQ(table.count, 2);
}

// The first character decides. The row starting with 1 is skipped, 012x counts as a bar in spite
// of its other characters, and a line without commas is passed over without failing the read.
TEST_F(RebarFile, OnlyRowsWhoseFirstFieldBeginsWithZeroAreBars)
{
    RebarTable table;
    ASSERT_EQ(ReadRebarTable(Write("5\n1,10,78.5\n0,13,126.7\n012x,19,286.5\nnote without comma"), table), 0);
    ASSERT_EQ(table.count, 2);
    EXPECT_EQ(table.diameters[0], 13);
    EXPECT_EQ(table.diameters[1], 19);
}

// Ties the table shipped with the program to known areas. Carriage returns before the line feeds
// must not spoil the last field of a row.
TEST_F(RebarFile, ShippedTableWithCarriageReturnsHoldsEveryOfferedDiameter)
{
    RebarTable table;
    ASSERT_EQ(ReadRebarTable(std::string(AMBO_PROGRAM_DIR) + "/使用鉄筋.dat", table), 0);
    const int diameters[] = {13, 16, 19, 22, 25, 29, 32};
    const double areas[] = {126.7, 198.6, 286.5, 387.1, 506.7, 642.4, 794.2};
    ASSERT_EQ(table.count, 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(table.diameters[i], diameters[i]);
        EXPECT_DOUBLE_EQ(table.areas[i], areas[i]);
    }
}

TEST_F(RebarFile, MissingFileGivesMinusOneAndAnEmptyTable)
{
    RebarTable table;
    // A stale count, to show that a failed read empties the table. Otherwise later lookups would
    // work with bars from an earlier file.
    table.count = 3;
    EXPECT_EQ(ReadRebarTable(std::string(::testing::TempDir()) + "/no such rebar file.dat", table), -1);
    EXPECT_EQ(table.count, 0);
    EXPECT_EQ(RebarAreaPerMetre(16, 250, table), 0);
}

// The 21 allows one read for the end of the count line and twenty for the rows. The table is full
// after fifteen, so the last bar kept is 10 + 14 = 24 and the rest are dropped without an error.
TEST_F(RebarFile, TableStopsAtFifteenBars)
{
    std::string text = "21\n";
    for (int i = 0; i < 20; ++i)
        text += "0," + std::to_string(10 + i) + ",100.0\n";
    RebarTable table;
    ASSERT_EQ(ReadRebarTable(Write(text), table), 0);
    ASSERT_EQ(table.count, 15);
    EXPECT_EQ(table.diameters[14], 24);
}

// A diameter of four characters is too long. An area of eleven characters still fits and one of
// twelve does not. Such a row is left out whole, and reading goes on with the next, so 16 and 22
// remain.
TEST_F(RebarFile, OverLongFieldsMakeABadRow)
{
    RebarTable table;
    ASSERT_EQ(ReadRebarTable(Write("5\n0,1300,126.7\n0,16,198.6000000\n0,19,198.60000000\n0,22,387.1\n"), table), 0);
    ASSERT_EQ(table.count, 2);
    EXPECT_EQ(table.diameters[0], 16);
    EXPECT_DOUBLE_EQ(table.areas[0], 198.6);
    EXPECT_EQ(table.diameters[1], 22);
}

TEST_F(RebarFile, LineLongerThanTheBufferIsReadInTwoPieces)
{
    // 300 characters of comment: the first read takes 255 of them, the second the rest, so the bar row
    // after it needs one more read than the line count suggests.
    const std::string text = "3\n" + std::string(300, 'x') + "\n0,13,126.7\n";
    RebarTable table;
    ASSERT_EQ(ReadRebarTable(Write(text), table), 0);
    EXPECT_EQ(table.count, 0);
    // Replaces the leading 3 by 4 and keeps the rest. The reads are then the end of the count
    // line, 255 characters, the other 45, and at last the bar row.
    ASSERT_EQ(ReadRebarTable(Write("4" + text.substr(1)), table), 0);
    EXPECT_EQ(table.count, 1);
}

// Area times bars per metre: 198.6 × 1000 / 250 = 794.4. A pitch of 0 returns 0 instead of
// dividing by it, and so does a diameter that the table does not hold.
TEST(RebarArea, AreaPerMetreFollowsThePitch)
{
    RebarTable table;
    table.count = 1;
    table.diameters[0] = 16;
    table.areas[0] = 198.6;
    EXPECT_DOUBLE_EQ(RebarAreaPerMetre(16, 250, table), 794.4);
    EXPECT_EQ(RebarAreaPerMetre(16, 0, table), 0);
    EXPECT_EQ(RebarAreaPerMetre(19, 250, table), 0);
}

}  // namespace
}  // namespace ambo
