// SPDX-License-Identifier: MIT
// Reading trabex's input and control files: a well-formed frame, and a clear message for every damaged one.
#include "solver/frame_model.h"

#include <gtest/gtest.h>

namespace trabex {
namespace {

const std::string kFrame = "4 3 2\n"
                           "1 0 0.000000e+00 2.750000e+00 0.0\n"
                           "2 2 0.000000e+00 0.000000e+00 0.0\n"
                           "3 3 3.000000e+00 0.000000e+00 0.0\n"
                           "4 0 3.000000e+00 2.750000e+00 0.0\n"
                           "1  2 1 0 2.500000e+07 4.000000e-01 5.330000e-03\n"
                           "2  2 3 0 2.500000e+07 5.000000e-01 1.042000e-02\n"
                           "3  3 4 0 2.500000e+07 4.000000e-01 5.330000e-03\n"
                           "1 2\n"
                           "0.000000e+00 2.750000e+00 \n"
                           "2 3\n"
                           "0.000000e+00 1.500000e+00 3.000000e+00 \n"
                           "3 2\n"
                           "0.000000e+00 2.750000e+00 \n"
                           "2 1 0 0.0 0.0 0.0 0.0 2.645000e+01 2.032000e+01 0.000000e+00 1.250000e+00 0.0 0.0\n"
                           "1 2 0 0.0 -4.000000e+00 0.0 1.500000e+00 0.0 0.0 0.0 0.0 0.0 0.0\n";

TEST(FrameInput, ReadsNodesMembersStationsAndLoads)
{
    FrameModel model;
    std::string error;
    ASSERT_TRUE(ParseFrameInput(kFrame, model, error)) << error;
    ASSERT_EQ(model.nodes.size(), 4u);
    EXPECT_EQ(model.nodes[1].support, Support::Pin);
    EXPECT_EQ(model.nodes[2].support, Support::Roller);
    EXPECT_DOUBLE_EQ(model.nodes[3].x, 3.0);
    ASSERT_EQ(model.members.size(), 3u);
    // The file counts from 1 and the model from 0: member 1 runs from node 2 to node 1, which
    // gives start 1 and end 0.
    EXPECT_EQ(model.members[0].start, 1);
    EXPECT_EQ(model.members[0].end, 0);
    EXPECT_DOUBLE_EQ(model.members[1].I, 1.042e-2);
    EXPECT_EQ(model.members[1].stations, (std::vector<double>{0, 1.5, 3}));
    ASSERT_EQ(model.loads.size(), 2u);
    EXPECT_EQ(model.loads[0].type, LoadType::Transverse);
    // Which columns hold a load's values depends on its type. This distributed load has p2 in
    // field 9 and its length in field 11, while the point load below has p1 in field 5 and x1 in
    // field 7.
    EXPECT_DOUBLE_EQ(model.loads[0].p2, 20.32);
    EXPECT_DOUBLE_EQ(model.loads[0].len, 1.25);
    EXPECT_EQ(model.loads[1].type, LoadType::Point);
    EXPECT_EQ(model.loads[1].member, 1);
    EXPECT_DOUBLE_EQ(model.loads[1].p1, -4.0);
    EXPECT_DOUBLE_EQ(model.loads[1].x1, 1.5);
}

TEST(FrameInput, AcceptsCarriageReturnsAndTrailingBlankLines)
{
    std::string text;
    // Each line end becomes a CR LF pair; the tail added below then holds one blank line of either
    // kind.
    for (char c : kFrame)
        text += c == '\n' ? std::string("\r\n") : std::string(1, c);
    FrameModel model;
    std::string error;
    EXPECT_TRUE(ParseFrameInput(text + "\r\n\n", model, error)) << error;
}

// Changes the first occurrence only. The text sought must be present: find would otherwise return
// npos, and replace throws out_of_range on it.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    text.replace(text.find(from), from.size(), to);
    return text;
}

// One damaged input and the beginning of the error it must give.
struct Damage {
    std::string text;
    std::string message;
};

TEST(FrameInput, DamagedFilesAreRefusedWithTheLine)
{
    const Damage cases[] = {
        {"", "line 1: end of file, expected the header"},
        {Replace(kFrame, "4 3 2", "4 3"), "line 1: expected the header (nodes, members, loads) with 3 fields"},
        {Replace(kFrame, "4 3 2", "4 x 2"), "line 1: member count is not an integer"},
        {Replace(kFrame, "4 3 2", "4 3 3"), "line 17: end of file, expected a load record"},
        {Replace(kFrame, "4 3 2", "4 3 1"), "line 16: unexpected text after the last load record"},
        {Replace(kFrame, "4 3 2", "-4 3 2"), "line 1: node count must be between 2 and 1000"},
        {Replace(kFrame, "3 3 3.000000e+00", "3 7 3.000000e+00"), "line 4: support code 7 is not 0"},
        {Replace(kFrame, "4 0 3.000000e+00", "1 0 3.000000e+00"), "line 5: node 1 is given twice"},
        {Replace(kFrame, "4 0 3.000000e+00 2.750000e+00", "4 0 3.000000e+00 nan"), "line 5: y is not a finite"},
        {Replace(kFrame, "4 0 3.000000e+00 2.750000e+00",
                 std::string("4 0 3.000000e+00 2.7\0"
                             "50000e+00",
                             30)),
         "line 5: y is not a finite number: \"2.7\\x0050000e+00\""},
        {Replace(kFrame, "2  2 3 0 2.500000e+07", "2  2 3 0 0x17D7840"), "line 7: E is not a finite number"},
        {Replace(kFrame, "4 3 2", std::string("4\0 3 2", 6)), "line 1: node count is not an integer"},
        {Replace(kFrame, "2  2 3 0", "2  2 5 0"), "line 7: end node 5 is not between 1 and 4"},
        {Replace(kFrame, "2  2 3 0 2.500000e+07", "2  2 2 0 2.500000e+07"), "line 7: the member has no length"},
        {Replace(kFrame, "2  2 3 0 2.500000e+07 5.000000e-01", "2  2 3 0 2.500000e+07 0.0"),
         "line 7: E, A and I must be positive"},
        {Replace(kFrame, "2 3\n", "2 4\n"), "line 12: expected the station list with 4 fields, found 3"},
        {Replace(kFrame, "1.500000e+00 3.000000e+00", "1.500000e+00 3.100000e+00"),
         "line 12: station 3.100000e+00 lies outside member 2"},
        {Replace(kFrame, "\n3 2\n", "\n1 2\n"), "line 13: the stations of member 1 are given twice"},
        {Replace(kFrame, "2 1 0 0.0 0.0", "3 1 0 0.0 0.0"), "line 15: load type 3 is not 1 (point)"},
        {Replace(kFrame, "2 1 0 0.0 0.0", "2 9 0 0.0 0.0"), "line 15: member number 9 is not between 1 and 3"},
        {Replace(kFrame, "0.0 0.0 0.0\n", "0.0 0.0\n"), "line 16: expected a load record with 13 fields, found 12"},
    };
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.message);
        FrameModel model;
        std::string error;
        EXPECT_FALSE(ParseFrameInput(d.text, model, error));
        // Only the beginning is compared, so a row may stop before the rest of the message, such
        // as the other support codes allowed. The whole error is printed on a mismatch.
        EXPECT_EQ(error.substr(0, d.message.size()), d.message) << error;
    }
}

TEST(ControlFile, NamesTheInputAndOutputFiles)
{
    ControlFile control;
    std::string error;
    // Each path is a whole line, so the space in the folder name stays part of it; the first line
    // ends in CR LF and the second in LF, and neither may leave a trace in the path.
    ASSERT_TRUE(ParseControlFile("/tmp/a b/TrabexIn.dat\r\n/tmp/a b/TrabexOut.dat\n", control, error));
    EXPECT_EQ(control.inputPath, "/tmp/a b/TrabexIn.dat");
    EXPECT_EQ(control.outputPath, "/tmp/a b/TrabexOut.dat");
    EXPECT_FALSE(ParseControlFile("/tmp/TrabexIn.dat\n", control, error));
    EXPECT_EQ(error, "line 2: the output file path is missing");
    EXPECT_FALSE(ParseControlFile("", control, error));
    EXPECT_EQ(error, "line 1: the input file path is missing");
}

}  // namespace
}  // namespace trabex
