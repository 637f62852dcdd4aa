// SPDX-License-Identifier: MIT
// The manual's input tables against the ranges the input fields accept, so that the manual cannot drift.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/report/markup_reader.h"
#include "core/text/cp932.h"

namespace ambo {
namespace {

struct Range {
    double siMin, siMax, convMin, convMax;
};

// The ranges of the input fields of the shape, specifications and conditions dialogs, by the manual's item name.
// TODO: take these from the core's range table once it exists, instead of restating the dialogs' limits here.
const std::map<std::string, Range>& FieldRanges()
{
    static const std::map<std::string, Range> ranges = [] {
        std::map<std::string, Range> r;
        const Range length{0, 99.999, 0, 99.999};
        for (const char* item : {"全高（計算値）", "壁高", "底版高", "底版幅（計算値）", "底版幅", "たて壁厚", "かかと長",
                                 "つま先長", "ハンチ", "土被り", "前面水深(常時)", "前面水深(地震時)", "背面水深(常時)",
                                 "背面水深(地震時)", "背面水位(常時)", "背面水位(地震時)", "内水位(常時)",
                                 "内水位(地震時)"})
            r[item] = length;
        const Range weight{0, 999.99, 0, 99.999};
        for (const char* item : {"上載荷重(常時)", "上載荷重(地震時)", "鉄筋コンクリート", "土（湿潤）", "土（飽和）", "水",
                                 "粘着力"})
            r[item] = weight;
        for (const char* item : {"鉄筋の間隔", "鉄筋のかぶり"})
            r[item] = {0, 999, 0, 999};
        for (const char* item : {"静止土圧係数", "設計水平震度(空中)", "設計水平震度(水中)", "許容せん断応力度"})
            r[item] = {0, 99.99, 0, 99.99};
        r["内部摩擦角"] = {0, 99, 0, 99};
        r["底版の摩擦係数"] = {0, 9.99, 0, 9.99};
        for (const char* item : {"滑動安全率(常時 浮力無し)", "滑動安全率(常時 浮力考慮)", "滑動安全率(地震時)"})
            r[item] = {0, 9.9, 0, 9.9};
        for (const char* item : {"許容支持力(常時)", "許容支持力(地震時)"})
            r[item] = {0, 9999.9, 0, 999.9};
        r["ヤング係数"] = {0.1, 9.99, 0.1, 9.99};
        r["許容曲げ圧縮応力度"] = {0, 999.9, 0, 999.9};
        r["許容引張応力度"] = {0, 9999.9, 0, 9999.9};
        for (const char* item : {"せん断照査位置(たて壁付根から)", "せん断照査位置(底版付根から)"})
            r[item] = {0, 9.999, 0, 9.999};
        return r;
    }();
    return ranges;
}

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
            rows.push_back({markup::PlainText(markup::ParseInlineText(cells[r][0].text)), cells[r][3].text,
                            cells[r][5].text});
    }
    return rows;
}

// "0 ～ 99.999" -> 0 and 99.999.
bool ParseRange(const std::string& text, double& min, double& max)
{
    char tail = 0;
    return std::sscanf(text.c_str(), "%lf ～ %lf%c", &min, &max, &tail) == 2;
}

TEST(ManualTest, EveryInputFieldAppearsWithItsRangeInBothUnitSystems)
{
    const std::vector<ManualRow> rows = RangeRows(markup::ParseDocument(ManualSource()));
    ASSERT_FALSE(rows.empty()) << "no input table found in " << AMBO_MANUAL_SOURCE;
    std::map<std::string, int> seen;
    for (const ManualRow& row : rows) {
        SCOPED_TRACE(row.item);
        const auto expected = FieldRanges().find(row.item);
        ASSERT_NE(expected, FieldRanges().end()) << "the manual lists a field the program does not have";
        double min = 0, max = 0;
        ASSERT_TRUE(ParseRange(row.siRange, min, max)) << row.siRange;
        EXPECT_DOUBLE_EQ(min, expected->second.siMin);
        EXPECT_DOUBLE_EQ(max, expected->second.siMax);
        ASSERT_TRUE(ParseRange(row.convRange, min, max)) << row.convRange;
        EXPECT_DOUBLE_EQ(min, expected->second.convMin);
        EXPECT_DOUBLE_EQ(max, expected->second.convMax);
        ++seen[row.item];
    }
    for (const auto& [item, range] : FieldRanges())
        EXPECT_GT(seen[item], 0) << item << " is missing from the manual's input tables";
}

TEST(ManualTest, SourceIsWrittenInCodePage932)
{
    EXPECT_TRUE(ToCp932(ManualSource()).has_value());
}

}  // namespace
}  // namespace ambo
