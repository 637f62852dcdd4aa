// SPDX-License-Identifier: MIT
// The manual's input tables against the core's table of dialog entries, so that the manual cannot drift.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/design/design_check.h"
#include "core/numeric/number_text.h"
#include "core/report/markup_reader.h"
#include "core/text/cp932.h"

namespace ambo {
namespace {

std::string ManualSource()
{
    std::ifstream in(AMBO_MANUAL_SOURCE, std::ios::binary);
    std::ostringstream text;
    std::string line;
    // Lines beginning with "#" are the source's comments; the build drops them too.
    while (std::getline(in, line))
        if (line.empty() || line[0] != '#')
            text << line << '\n';
    return text.str();
}

struct ManualRow {
    std::string item, siRange, convRange;
};

// The rows of every table whose header names the ranges in both unit systems.
std::vector<ManualRow> RangeRows(const markup::Document& manual)
{
    const std::vector<std::string> header{"項目", "記号", "単位(SI)", "範囲(SI)", "単位(従来)", "範囲(従来)"};
    std::vector<ManualRow> rows;
    for (const markup::Block& block : manual.blocks) {
        if (block.kind != markup::BlockKind::Table || block.table->rows.empty())
            continue;
        const auto& cells = block.table->rows;
        std::vector<std::string> first;
        for (const markup::TableCell& cell : cells[0])
            first.push_back(cell.text);
        if (first != header)
            continue;
        for (size_t r = 1; r < cells.size(); ++r)
            rows.push_back(
                {markup::PlainText(markup::ParseInlineText(cells[r][0].text)), cells[r][3].text, cells[r][5].text});
    }
    return rows;
}

// "0 ～ 99.999" -> 0 and 99.999, with "." as the decimal point whatever the locale the tests run under.
bool ParseRange(const std::string& text, double& min, double& max)
{
    const auto trimmed = [](std::string_view t) {
        const std::size_t first = t.find_first_not_of(' ');
        return first == std::string_view::npos ? std::string_view()
                                               : t.substr(first, t.find_last_not_of(' ') - first + 1);
    };
    const std::string_view tilde = "～";
    const std::size_t at = text.find(tilde);
    return at != std::string::npos && ParseWholeReal(trimmed(std::string_view(text).substr(0, at)), min) &&
           ParseWholeReal(trimmed(std::string_view(text).substr(at + tilde.size())), max);
}

// A manual row names its entry as the range messages do; entries of one label (the shape grids of both wall
// types) share their range.
TEST(ManualTest, EveryEntryAppearsWithItsRangeInBothUnitSystems)
{
    const std::vector<ManualRow> rows = RangeRows(markup::ParseDocument(ManualSource()));
    ASSERT_FALSE(rows.empty()) << "no input table found in " << AMBO_MANUAL_SOURCE;
    const std::vector<InputEntry> entries = InputEntries();
    std::map<std::string, int> seen;
    for (const ManualRow& row : rows) {
        SCOPED_TRACE(row.item);
        double siMin = 0, siMax = 0, convMin = 0, convMax = 0;
        ASSERT_TRUE(ParseRange(row.siRange, siMin, siMax)) << row.siRange;
        ASSERT_TRUE(ParseRange(row.convRange, convMin, convMax)) << row.convRange;
        for (const InputEntry& e : entries) {
            if (row.item != e.label)
                continue;
            SCOPED_TRACE(e.field);
            EXPECT_DOUBLE_EQ(siMin, e.si.min);
            EXPECT_DOUBLE_EQ(siMax, e.si.max);
            EXPECT_DOUBLE_EQ(convMin, e.conventional.min);
            EXPECT_DOUBLE_EQ(convMax, e.conventional.max);
            ++seen[row.item];
        }
        EXPECT_GT(seen[row.item], 0) << "the manual lists an entry the program does not have";
    }
    for (const InputEntry& e : entries)
        EXPECT_GT(seen[e.label], 0) << e.field << " (" << e.label << ") is missing from the manual's input tables";
}

TEST(ManualTest, SourceIsWrittenInCodePage932) { EXPECT_TRUE(ToCp932(ManualSource()).has_value()); }

}  // namespace
}  // namespace ambo
