// SPDX-License-Identifier: MIT
// ambo-cli sweep: its columns, rows that judge as the calc command judges, row order and refusals.
#include "cli_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace ambo {
namespace {

using Table = std::vector<std::vector<std::string>>;

// These designs are only read. Variants go into the test's own folder, so the tests do not affect
// one another.
const fs::path kReference = fs::path(AMBO_TEST_DATA_DIR) / "reference";

// RFC 4180, as a spreadsheet reads it.
Table ParseCsv(const std::string& text)
{
    // One row with one empty field is there from the start, so the last field exists whenever a
    // character is added. For example, the line a,"b,""c""" becomes the two fields a and b,"c"
    // because the comma and the doubled quotes lie inside the quoted part.
    Table rows(1, std::vector<std::string>(1));
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // The reference is taken anew for each character, since adding a field or a row may move
        // the storage it pointed into.
        std::string& field = rows.back().back();
        if (quoted) {
            // Inside quotes a doubled quote stands for one. The index moves past the second, which
            // would otherwise be read as the closing quote.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                field += text[++i];
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back().emplace_back();
        } else if (c == '\n') {
            rows.emplace_back(1);
        } else {
            field += c;
        }
    }
    // The newline at the end of the last row has already opened another one. That row holds a
    // single empty field and is dropped, so the table's size equals the number of lines; an empty
    // text gives no rows.
    if (rows.back() == std::vector<std::string>(1))
        rows.pop_back();
    return rows;
}

// Reads the number at the start of a cell and ignores what follows it. from_chars does not skip
// spaces, so that is done first; for a blank cell, min keeps the start within the text. On failure
// v remains NaN, which equals nothing, so a comparison with a missing number fails instead of
// passing as zero.
double Number(const std::string& text)
{
    double v = NAN;
    const std::size_t start = std::min(text.find_first_not_of(' '), text.size());
    std::from_chars(text.data() + start, text.data() + text.size(), v);
    return v;
}

// A check cell of calc's result pages: "0.026 < 0.833", failed ones marked "*".
struct PageCell {
    std::string value, limit;  // as printed; limit empty when it is not a number ("4/3")
    bool failed = false;
};

// Collects the check cells of all result pages in reading order, with no labels: the caller
// matches them to the sweep's columns by position. A row such as "X | 0.026 < 0.833 | 1.050 > 1.2*
// | OUT" gives two cells, the second one failed.
std::vector<PageCell> PageCells(const std::string& calcOutput)
{
    std::vector<PageCell> cells;
    std::size_t start = 0;
    for (std::size_t end; (end = calcOutput.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = calcOutput.substr(start, end - start);
        // Rows of checks end in a verdict. Headings and other lines do not, and are skipped.
        if (!line.ends_with(" | OK") && !line.ends_with(" | OUT"))
            continue;
        // A cell counts only if a bar follows it, so the verdict at the end of the row is never
        // taken for a check.
        for (std::size_t from = 0, bar; (bar = line.find(" | ", from)) != std::string::npos; from = bar + 3) {
            std::string text = line.substr(from, bar - from);
            while (text.ends_with(' '))
                text.pop_back();
            PageCell cell;
            // The star is removed before the text is split, as it would otherwise end up in the
            // limit.
            cell.failed = text.ends_with('*');
            if (cell.failed)
                text.pop_back();
            const std::size_t sign = text.find_first_of("<>");
            // A failed cell without a comparison sign is kept, with value and limit empty.
            // Dropping it would shift all later cells against the columns of the sweep.
            if (sign == std::string::npos && !cell.failed)
                continue;  // a label, "-" or "外水位なし"
            if (sign != std::string::npos) {
                // One space stands on each side of the sign: "0.026 < 0.833" has its sign at 6, so
                // the value is the five characters before the space and the limit starts at 8.
                cell.value = text.substr(text.find_first_not_of(' '), sign - 1 - text.find_first_not_of(' '));
                cell.limit = text.substr(sign + 2);
                // Number would read "4/3" as 4, so a fraction is cleared and the limit is not
                // compared.
                if (cell.limit.find('/') != std::string::npos)
                    cell.limit.clear();
            }
            cells.push_back(cell);
        }
    }
    return cells;
}

// The printed number's last digit bounds the difference.
void ExpectShownAs(const std::string& csv, const std::string& shown, const std::string& what)
{
    // "0.833" has three decimals, which allows a difference of 0.0005; a number without a point
    // allows 0.5. The small addition keeps a value exactly halfway from failing through binary
    // rounding.
    const std::size_t point = shown.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(shown.size() - point - 1);
    EXPECT_NEAR(Number(csv), Number(shown), 0.5 * std::pow(10.0, -decimals) + 1e-9) << what;
}

// Uses calc as the judge of sweep: both commands work on the same designs, one through its options
// and the other through a design file written for each row, and their answers are compared check
// by check.
struct SweepTest : CliTest {
    fs::path WriteDesign(const nlohmann::json& j, const std::string& name) const
    {
        // An existing file of that name is replaced, so the rows of one sweep can share a name.
        // EXPECT is used because GoogleTest's ASSERT can only leave functions that return void.
        const fs::path path = dir / name;
        std::string error;
        EXPECT_TRUE(WriteFileAtomically(path.string(), j.dump(1), error)) << error;
        return path;
    }

    // Each row judges every check as calc judges the design with the row's values.
    void ExpectRowsJudgeAsCalc(const fs::path& design, const std::string& pointer, const std::string& vary,
                               const std::vector<nlohmann::json>& values, const char* recomputed = nullptr)
    {
        // The caller gives the same series twice, as the range in vary and as the list in values,
        // and the two must agree in number and order, since row r is compared with values[r].
        const CliRun sweep = Cli("sweep '" + design.string() + "' --vary " + vary);
        ASSERT_EQ(sweep.status, 0) << sweep.err;
        const Table table = ParseCsv(sweep.out);
        ASSERT_EQ(table.size(), values.size() + 1);
        const std::vector<std::string>& header = table[0];
        ASSERT_GE(header.size(), 5u);
        EXPECT_EQ(std::vector<std::string>(header.end() - 4, header.end()),
                  (std::vector<std::string>{"決定照査", "決定照査の利用率", "総合判定", "状態"}));

        for (std::size_t r = 0; r < values.size(); ++r) {
            const std::vector<std::string>& row = table[r + 1];
            ASSERT_EQ(row.size(), header.size());
            auto j = nlohmann::json::parse(Read(design));
            j[nlohmann::json::json_pointer(pointer)] = values[r];
            // The base width follows from other inputs, and sweep refuses to vary it for that
            // reason. The width stored in the file belongs to the old dimensions, so it is removed
            // before calc reads the changed design. get_ref throws if the pointer does not lead to
            // an object.
            if (recomputed)
                j[nlohmann::json::json_pointer(recomputed)].get_ref<nlohmann::json::object_t&>().erase("baseWidth");
            const CliRun calc = Cli("calc '" + WriteDesign(j, "row.json").string() + "'");
            ASSERT_EQ(calc.status, 0) << calc.err;
            const std::vector<PageCell> cells = PageCells(calc.out);
            ASSERT_FALSE(cells.empty());

            // Compared exactly: the printed value must read back as the very double the test
            // names, so rounding errors from stepping through the range may not show.
            EXPECT_EQ(Number(row[0]), values[r].get<double>());
            std::size_t next = 0;
            bool anyFailed = false;
            // Column 0 is the varied field and the last four sum up the row. Between them each
            // check takes three columns: value, limit and verdict.
            for (std::size_t c = 1; c + 4 < header.size(); c += 3) {
                // A check that does not apply has an empty verdict here. Its place on calc's page
                // gave no cell either, so next must stay where it is.
                if (row[c + 2].empty())
                    continue;
                ASSERT_LT(next, cells.size()) << header[c];
                // Cells and columns are paired by order alone, so both commands have to list the
                // checks in the same sequence. The failed assertion above means that calc printed
                // fewer checks than the sweep has.
                const PageCell& cell = cells[next++];
                EXPECT_EQ(row[c + 2], cell.failed ? "OUT" : "OK") << header[c];
                if (!cell.value.empty())
                    ExpectShownAs(row[c], cell.value, header[c]);
                if (!cell.limit.empty())
                    ExpectShownAs(row[c + 1], cell.limit, header[c + 1]);
                anyFailed = anyFailed || cell.failed;
            }
            // Cells left over would be checks that calc makes and the sweep does not report.
            EXPECT_EQ(next, cells.size()) << "row " << r;
            EXPECT_EQ(row[row.size() - 2], anyFailed ? "OUT" : "OK");
            // The last column holds the reason when a design was refused, so it is empty for one
            // that was calculated.
            EXPECT_EQ(row.back(), "");
        }
    }
};

TEST_F(SweepTest, LTypeRowsJudgeAsCalcWithAndWithoutAToe)
{
    const fs::path design = kReference / "ltype" / "si_01_toe_heel_basic.design.json";
    // A step as long as the range gives just its two ends, 0 and 0.6. The last argument has the
    // stored base width removed, because it changes with the toe.
    ExpectRowsJudgeAsCalc(design, "/lShape/toeLength", "lShape.toeLength=0:0.6:0.6", {0.0, 0.6}, "/lShape");
}

TEST_F(SweepTest, UTypeRowsJudgeAsCalc)
{
    const fs::path design = kReference / "utype" / "u02_midwater_inner_cover_SI.design.json";
    // The pitch is a whole number and no stored dimension depends on it, so nothing has to be
    // removed from the design.
    ExpectRowsJudgeAsCalc(design, "/rebarBaseTop/pitch", "rebarBaseTop.pitch=125:250:125", {125, 250});
}

TEST_F(SweepTest, ColumnsAreEveryCheckOfTheWallTypeAndTheGoverningOne)
{
    const fs::path design = kReference / "ltype" / "si_01_toe_heel_basic.design.json";
    const CliRun r = Cli("sweep '" + design.string() + "' --vary lShape.toeLength=0:0.6:0.6");
    ASSERT_EQ(r.status, 0) << r.err;
    const Table table = ParseCsv(r.out);
    ASSERT_EQ(table.size(), 3u);
    const std::vector<std::string>& header = table[0];
    // 4 cases × (3 stability checks + 3 members × 3 stresses), each value, limit and verdict.
    ASSERT_EQ(header.size(), 1 + 4 * (3 + 9) * 3 + 4);
    EXPECT_EQ(std::vector<std::string>(header.begin(), header.begin() + 4),
              (std::vector<std::string>{"lShape.toeLength", "転倒 |e| 浮力有り(常時) 値",
                                        "転倒 |e| 浮力有り(常時) 許容値", "転倒 |e| 浮力有り(常時) 判定"}));
    // If the name is not found, the distance equals the number of columns and the assertion below
    // stops the test before it is used as an index.
    const auto toe = std::find(header.begin(), header.end(), "つま先版 σc 浮力有り(常時) 値") - header.begin();
    ASSERT_LT(static_cast<std::size_t>(toe), header.size());
    // The column just before shows the order: all heel columns of a load case come before those of
    // the toe.
    EXPECT_EQ(header[static_cast<std::size_t>(toe) - 1], "かかと版 τ 浮力有り(常時) 判定");
    EXPECT_EQ(table[1][static_cast<std::size_t>(toe)], "") << "no toe, no toe check";
    EXPECT_NE(table[2][static_cast<std::size_t>(toe)], "");

    // The reference design: sliding fails in both seismic cases, worst 1.050 against 1.2.
    const std::vector<std::string>& reference = table[2];
    EXPECT_EQ(reference[header.size() - 4], "滑動 F_s 浮力有り(地震時)");
    // For a safety factor the utilisation is the required value over the one reached, here about
    // 1.143, and above 1 means failure. The tolerance is far finer than three decimals, so the
    // ratio has to be formed with 1.050 itself.
    EXPECT_NEAR(Number(reference[header.size() - 3]), 1.2 / 1.050, 1e-9);
    EXPECT_EQ(reference[header.size() - 2], "OUT");
}

TEST_F(SweepTest, RowsComeInIndexOrderWhateverTheWorkers)
{
    // 651 designs: several blocks for each worker.
    const std::string args = "sweep '" + (examples / "example_ltype.json").string() +
                             "' --vary lShape.heelLength=1.0:3.0:0.1 --vary lShape.wallThickness=0.3:0.6:0.01";
    const CliRun one = Cli(args + " --jobs 1");
    ASSERT_EQ(one.status, 0) << one.err;
    const Table table = ParseCsv(one.out);
    // The heel takes 21 values and the wall 31, with both ends counted. The field given last
    // changes fastest, so the row number is 1 + heel index × 31 + wall index: row 32 is the second
    // heel length with the first thickness.
    ASSERT_EQ(table.size(), 1 + 21 * 31u);
    EXPECT_EQ(table[1][0] + " " + table[1][1], "1 0.3");
    EXPECT_EQ(table[2][0] + " " + table[2][1], "1 0.31");
    EXPECT_EQ(table[32][0] + " " + table[32][1], "1.1 0.3");
    // The end values belong to the range even though steps of 0.1 and 0.01 have no exact binary
    // form, and they are printed in short form.
    EXPECT_EQ(table.back()[0] + " " + table.back()[1], "3 0.6");

    const fs::path csv = dir / "sweep.csv";
    const CliRun three = Cli(args + " --jobs 3 --csv '" + csv.string() + "'");
    ASSERT_EQ(three.status, 0) << three.err;
    EXPECT_EQ(three.out, "");
    // Equal to the last byte: neither the number of workers nor the choice between file and
    // standard output may change the table.
    EXPECT_EQ(Read(csv), one.out);
}

TEST_F(SweepTest, RefusedDesignGetsTheCalcMessageInItsStatus)
{
    // A wall without thickness is refused before anything is calculated.
    const CliRun r =
        Cli("sweep '" + (examples / "example_ltype.json").string() + "' --vary lShape.wallThickness=0:0.4:0.4");
    // One refused design does not fail the sweep. Its reason goes into its own row, and the design
    // after it is still calculated.
    ASSERT_EQ(r.status, 0) << r.err;
    const Table table = ParseCsv(r.out);
    ASSERT_EQ(table.size(), 3u);
    // The same design is built by hand and given to calc, again without the stored base width, so
    // both commands judge the same wall.
    const CliRun calc = [&] {
        auto j = nlohmann::json::parse(Read(examples / "example_ltype.json"));
        j["lShape"]["wallThickness"] = 0;
        j["lShape"].erase("baseWidth");
        return Cli("calc '" + WriteDesign(j, "thin.json").string() + "'");
    }();
    EXPECT_EQ(calc.status, 2);
    ASSERT_FALSE(calc.err.empty());
    // Only containment is required, since calc's standard error may hold more than the status
    // cell, such as its final newline.
    EXPECT_NE(calc.err.find(table[1].back()), std::string::npos) << table[1].back() << " / " << calc.err;
    // Nothing was calculated, so the checks, the governing one and the overall verdict all stay
    // empty. Only the varied value and the status are filled.
    for (std::size_t c = 1; c < table[1].size() - 1; ++c)
        EXPECT_EQ(table[1][c], "") << table[0][c];
    EXPECT_EQ(table[2].back(), "");
}

TEST_F(SweepTest, BadFieldsAndRangesAreRefusedWithStatusTwo)
{
    const fs::path csv = dir / "out.csv";
    const std::string design = "'" + (examples / "example_ltype.json").string() + "'";
    struct Case {
        std::string vary, err;
    };
    // The messages quote numbers as they were typed, such as 1e10. In that case the step of 1e9 is
    // above 999999999 as well, yet the end value is the one named, so it is checked first. The
    // last case lies just above the limit: 10 010 000 designs against 10 000 000.
    const Case cases[] = {
        {"--vary lShape.heelLenght=1:2:0.1",
         "lShape.heelLenght: 設計データにこの項目はありません（JSON の設計ファイルの 記録名.項目名 で指定します）。"},
        {"--vary lShape.baseWidth=2:3:0.1", "lShape.baseWidth: 他の入力から求まる値なので、変化させられません。"},
        {"--vary lShape.backWaterFromTopNormal=1:2:0.1",
         "lShape.backWaterFromTopNormal: 他の入力から求まる値なので、変化させられません。"},
        {"--vary uShape.wallThickness=0.3:0.5:0.1",
         "uShape.wallThickness: この設計の翼壁の型では使われない項目なので、変化させられません。"},
        {"--vary lShape.heelLength=1:x:0.1", "lShape.heelLength: 終了値が数値ではありません: x"},
        {"--vary lShape.heelLength=1:2:0", "lShape.heelLength: 刻みは正の値にしてください: 0"},
        {"--vary lShape.heelLength=1:2:-0.1", "lShape.heelLength: 刻みは正の値にしてください: -0.1"},
        {"--vary lShape.heelLength=2:1:0.1", "lShape.heelLength: 開始値が終了値より大きくなっています: 2:1:0.1"},
        {"--vary rebarWall.pitch=125:250:12.5",
         "rebarWall.pitch: 整数の項目です。刻みを 999999999 以内の整数にしてください: 12.5"},
        {"--vary rebarWall.pitch=0:1e10:1e9",
         "rebarWall.pitch: 整数の項目です。終了値を 999999999 以内の整数にしてください: 1e10"},
        {"--vary lShape.heelLength=1:2", "--vary は 項目=開始値:終了値:刻み の形で指定してください（例 "
                                         "lShape.heelLength=1.0:3.0:0.1）: lShape.heelLength=1:2"},
        {"--vary lShape.heelLength=1:2:0.1 --vary lShape.heelLength=1:3:0.5",
         "lShape.heelLength: 同じ項目が二度指定されています。"},
        // 10 000 × 1 001 designs.
        {"--vary lShape.heelLength=0:9.999:0.001 --vary lShape.toeLength=0:1:0.001",
         "設計が 10010000 通りになり、上限の 10000000 通りを超えます。範囲を狭めるか刻みを大きくしてください。"},
    };
    for (const Case& c : cases) {
        const CliRun r = Cli("sweep " + design + " " + c.vary + " --csv '" + csv.string() + "'");
        EXPECT_EQ(r.status, 2) << c.vary;
        EXPECT_EQ(r.err, c.err + "\n") << c.vary;
        EXPECT_EQ(r.out, "") << c.vary;
        // The path is shared by all cases and must never exist: a refusal has to come before the
        // output file is created.
        EXPECT_FALSE(fs::exists(csv)) << c.vary;
    }
}

}  // namespace
}  // namespace ambo
