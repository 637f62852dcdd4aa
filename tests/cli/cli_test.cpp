// SPDX-License-Identifier: MIT
// ambo-cli run as a user runs it: exit codes, what goes to standard output and error, the files it writes.
#include "cli_fixture.h"
#include "core/datafile/data_file.h"
#include "core/platform/atomic_file.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>

namespace ambo {
namespace {

// Both result pages repeat the same load cases, so searching for a label alone cannot tell the
// pages apart. The test finds the heading of the stress page first and uses its position as the
// border: each case must turn up before it and again after it.
TEST_F(CliTest, CalcPrintsTheCompletionMessageAndBothResultPages)
{
    const CliRun r = Cli("calc '" + (examples / "example_ltype.json").string() + "'");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.out.starts_with("計算が正常に終了しました。\n\n安定計算\n荷重ケース")) << r.out;
    // The blank line in front belongs to the match, so the page has to be set off from the one
    // before. The position is asserted rather than expected because the loop below searches from
    // it.
    const std::size_t stress = r.out.find("\n\n応力度計算\n荷重ケース");
    ASSERT_NE(stress, std::string::npos) << r.out;
    // The newline before a label and the space after it tie the match to the start of a table row,
    // so the same words inside a heading or a sentence do not count.
    for (const char* label : {"浮力有り(常時)", "浮力有り(地震時)", "浮力無し(常時)", "浮力無し(地震時)"}) {
        // A missing label gives npos, the largest size_t, which is never below stress. This one
        // comparison therefore fails both for a case that is absent and for one that appears only
        // on the second page.
        EXPECT_LT(r.out.find(std::string("\n") + label + " "), stress) << label;
        EXPECT_NE(r.out.find(std::string("\n") + label + " ", stress), std::string::npos) << label;
    }
    EXPECT_NE(r.out.find("| たて壁 "), std::string::npos);
}

// The U type has an uplift page where the L type has a stability page. The member names are looked
// up only from the stress heading onwards, so a mention on the first page cannot satisfy the
// check.
TEST_F(CliTest, UTypeCalcPrintsTheUpliftAndStressPages)
{
    const CliRun r = Cli("calc '" + (examples / "example_utype.json").string() + "'");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.out.starts_with("計算が正常に終了しました。\n\n浮き上がり計算\n荷重ケース")) << r.out;
    const std::size_t stress = r.out.find("\n\n応力度計算\n荷重ケース");
    ASSERT_NE(stress, std::string::npos) << r.out;
    for (const char* label : {"たて壁", "底版端部", "底版中央"})
        EXPECT_NE(r.out.find(label, stress), std::string::npos) << label;
}

// The folder named by the option does not exist yet, so the command has to create it together with
// one subfolder for each condition. Read also expects each file to be readable, so an absent file
// fails there as well as in the comparison of its text.
TEST_F(CliTest, KeepExchangeCopiesTheSolverFilesOfBothConditions)
{
    const fs::path keep = dir / "exchange";
    const fs::path design = examples / "example_utype.json";
    const CliRun r = Cli("calc --keep-exchange '" + keep.string() + "' '" + design.string() + "'");
    EXPECT_EQ(r.status, 0) << r.err;
    for (const char* condition : {"normal", "seismic"}) {
        EXPECT_TRUE(Read(keep / condition / "TrabexIn.dat").starts_with("4 3 ")) << condition;
        EXPECT_TRUE(Read(keep / condition / "TrabexOut.dat").starts_with("1 ")) << condition;
        // Only the tail is compared: the folder in front of the file name may be whatever this run
        // used.
        EXPECT_TRUE(Read(keep / condition / "TrabexCtrl.dat").ends_with("/TrabexOut.dat\n")) << condition;
    }
}

// A plain file stands where the command needs a folder. The status is 2, as for other refused
// input, not the 1 of a calculation that failed, and the empty standard output shows that no
// result page was printed.
TEST_F(CliTest, KeepExchangeIntoAFileIsRefusedBeforeCalculating)
{
    const fs::path file = dir / "plain";
    {
        std::string error;
        ASSERT_TRUE(WriteFileAtomically(file.string(), "x", error));
    }
    const CliRun r =
        Cli("calc --keep-exchange '" + file.string() + "' '" + (examples / "example_utype.json").string() + "'");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "フォルダを作成できません: " + file.string() + "\n");
    EXPECT_EQ(r.out, "");
}

TEST_F(CliTest, UTypeWithoutTheFrameSolverFailsInsteadOfReportingSuccess)
{
    // A program folder with the rebar table but without trabex.
    const fs::path lonely = dir / "ambo-cli";
    // copy_file takes over the permissions too, so the copy stays executable. Started from the
    // test's folder, it has only the files placed beside it there.
    fs::copy_file(cli, lonely);
    // Without the table the run would stop earlier, at the missing rebar file, and never reach the
    // frame solver whose absence is tested here.
    fs::copy_file(fs::path(AMBO_PROGRAM_DIR) / "使用鉄筋.dat", dir / "使用鉄筋.dat");
    const CliRun r = Cli("calc '" + (examples / "example_utype.json").string() + "'", lonely);
    EXPECT_EQ(r.status, 1);
    // The failure line is expected twice, and only the first has a space before its bullet. The
    // comparison is exact, so a change in how messages are joined shows up here.
    EXPECT_EQ(r.err, "エラーが発生しました。\n\n ・フレーム計算プログラムの実行に失敗しました。\n"
                     "・フレーム計算プログラムの実行に失敗しました。\n");
    EXPECT_EQ(r.out, "");
}

// With --json the completion message moves to standard error, which leaves standard output as a
// single JSON text. The parse below throws on anything before or after that text, and GoogleTest
// reports the exception as a failure.
TEST_F(CliTest, CalcJsonWritesOnlyTheResultStoreToStandardOutput)
{
    const CliRun r = Cli("calc --json '" + (examples / "example_utype.json").string() + "'");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "計算が正常に終了しました。\n");
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j.at("forceDigits"), 2);
    EXPECT_EQ(j.at("uNomogram").size(), 5u);
}

// A new file carries the chosen type and units but no wall height yet, so it is a valid file and
// still not a design that can be calculated. The first half checks that the options reached the
// file, the second that calc stops at the height with status 2.
TEST_F(CliTest, NewDesignIsRefusedByCalcUntilItHasAHeight)
{
    const fs::path design = dir / "new.json";
    ASSERT_EQ(Cli("new --type U --units conventional -o '" + design.string() + "'").status, 0);
    const auto j = nlohmann::json::parse(Read(design));
    EXPECT_EQ(j["general"]["wallType"], 1);
    EXPECT_EQ(j["condition"]["unitSystem"], 1);
    EXPECT_EQ(j["spec"]["concreteStrength"], 240.0);

    const CliRun r = Cli("calc --json '" + design.string() + "'");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "Ｌ型翼壁全高を設定してください。\n");
    EXPECT_EQ(r.out, "");
}

// Each case starts from a shipped example that is otherwise accepted and spoils one field, so the
// one expected message can only come from that field.
TEST_F(CliTest, DesignFailingACheckIsRefusedWithEveryMessageAndNothingWritten)
{
    struct Case {
        const char* example;
        const char* pointer;  // JSON pointer of the spoilt field
        nlohmann::json value;
        // The whole of standard error, final newline included, because it is compared for
        // equality: a second message or a stray warning would fail the case.
        std::string err;
    };
    // The values sit outside a limit in different ways: 100 is just past the largest friction
    // angle of 99, -1 is below the choices 0 to 3, and the base width of 0.8 breaks a rule that
    // compares two fields. 1e300 is still a finite number, so the range check alone has to turn it
    // away.
    const Case cases[] = {
        {"example_ltype.json", "/spec/frictionAngle", 100,
         "spec.frictionAngle: 内部摩擦角は0～99の範囲で入力してください。\n"},
        {"example_ltype.json", "/lShape/backWaterNormal", 50,
         "lShape.backWaterNormal: 翼壁全高以内で背面水位（常時）を設定してください。\n"},
        {"example_utype.json", "/condition/uShearPosition", -1,
         "condition.uShearPosition: Ｕ型のせん断照査位置は0（軸線から 2×有効高 の位置）、1（付根から 部材高／2 "
         "の位置）、"
         "2（任意入力）、3（隅角部）のいずれかを設定してください。\n"},
        {"example_utype.json", "/uShape/baseWidth", 0.8,
         "uShape.baseWidth: 底版幅はたて壁厚の２倍より大きく設定してください。\n"},
        {"example_ltype.json", "/rebarWall/pitch", -250,
         "rebarWall.pitch: たて壁の鉄筋間隔は0～999の範囲で入力してください。\n"},
        {"example_ltype.json", "/spec/unitWeightWater", 1e300,
         "spec.unitWeightWater: 水の単位体積重量は0.00～999.99の範囲で入力してください。\n"},
    };
    // All cases share these two paths. Neither may ever be created, so nothing has to be cleared
    // between cases, and a file left by one case fails that case at once.
    const fs::path saved = dir / "saved.amb", report = dir / "report";
    for (const Case& c : cases) {
        auto j = nlohmann::json::parse(Read(examples / c.example));
        j[nlohmann::json::json_pointer(c.pointer)] = c.value;
        const fs::path design = dir / "design.json";
        std::string error;
        ASSERT_TRUE(WriteFileAtomically(design.string(), j.dump(), error));
        // Both commands have to refuse the design with the same text and status. Each is given a
        // place to write, so that the absence of the files afterwards means something.
        for (const std::string& args : {"calc --json --save '" + saved.string() + "' '" + design.string() + "'",
                                        "report --out '" + report.string() + "' '" + design.string() + "'"}) {
            const CliRun r = Cli(args);
            EXPECT_EQ(r.status, 2) << args;
            EXPECT_EQ(r.err, c.err) << args;
            EXPECT_EQ(r.out, "") << args;
        }
        EXPECT_FALSE(fs::exists(saved));
        EXPECT_FALSE(fs::exists(report));
    }

    // Every failing field has its line, in the dialogs' order.
    auto j = nlohmann::json::parse(Read(examples / "example_utype.json"));
    // The JSON library keeps object keys sorted, so the file has condition before spec, which is
    // also the order of these assignments. The expected text has spec first, which shows that the
    // messages follow an order of their own and not that of the file.
    j["condition"]["sectionMethod"] = 99;
    j["spec"]["seismicCoefAir"] = -0.2;
    const fs::path design = dir / "two.json";
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(design.string(), j.dump(), error));
    const CliRun r = Cli("calc '" + design.string() + "'");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err,
              "spec.seismicCoefAir: 設計水平震度（空中）は0.00～99.99の範囲で入力してください。\n"
              "condition.sectionMethod: 断面計算は0（RC断面計算）、1（ノモグラム）のいずれかを設定してください。\n");
}

TEST_F(CliTest, DataFileWithAWrongValueOpensAndIsRefusedByCalcAndReport)
{
    // A calculated data file whose friction angle is NaN: every reader takes it, no calculation or report does.
    const fs::path amb = dir / "a.amb", json = dir / "a.json";
    auto j = nlohmann::json::parse(Read(examples / "example_ltype.json"));
    // A value with unusual digits, so that its eight bytes can be found again in the saved file.
    // It lies within 0 to 99, because the design has to pass calc first to become a calculated
    // data file.
    const double marker = 31.234567;
    j["spec"]["frictionAngle"] = marker;
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(json.string(), j.dump(), error));
    ASSERT_EQ(Cli("calc --save '" + amb.string() + "' '" + json.string() + "'").status, 0);
    std::string bytes = Read(amb);
    // The length is given because the bytes of a double may include zeros, which would end a C
    // string early. The search relies on the JSON step returning exactly the same double and on
    // the data file storing it in the machine's own byte order.
    const std::size_t at = bytes.find(std::string(reinterpret_cast<const char*>(&marker), sizeof marker));
    ASSERT_NE(at, std::string::npos);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The NaN replaces the marker in place and has the same size, so every other byte of the file
    // keeps its position and meaning.
    std::memcpy(bytes.data() + at, &nan, sizeof nan);
    ASSERT_TRUE(WriteFileAtomically(amb.string(), bytes, error));

    // The message is the one that 100 gets in the test above. NaN is neither below 0 nor above 99,
    // so a check that looks only for values outside the range would let it through.
    const std::string expected = "spec.frictionAngle: 内部摩擦角は0～99の範囲で入力してください。\n";
    // Converting from one data file to another copies the inputs without calculating, so the wrong
    // value is only reported: the message goes to standard error, but the status is 0 and the file
    // is written.
    const CliRun converted = Cli("convert '" + amb.string() + "' '" + (dir / "b.amb").string() + "'");
    EXPECT_EQ(converted.status, 0);
    EXPECT_EQ(converted.err, expected);
    EXPECT_TRUE(fs::exists(dir / "b.amb"));
    // JSON has no way to hold the NaN: the conversion is refused rather than writing a file no reader takes.
    const CliRun toJson = Cli("convert '" + amb.string() + "' '" + (dir / "b.json").string() + "'");
    EXPECT_EQ(toJson.status, 2);
    EXPECT_EQ(toJson.err, "数値でない入力値があるため、JSON の設計ファイルには書き出せません。\n\n"
                          "データファイル（.amb）で保存してください。\n");
    EXPECT_FALSE(fs::exists(dir / "b.json"));
    for (const char* command : {"calc", "report"}) {
        const CliRun r = Cli(std::string(command) + " '" + amb.string() + "'");
        EXPECT_EQ(r.status, 2) << command;
        EXPECT_EQ(r.err, expected) << command;
        EXPECT_EQ(r.out, "") << command;
    }
}

// The design itself is good and the fault lies in the program's surroundings, so the status is 1
// and not the 2 of a refused input.
TEST_F(CliTest, CalculationErrorsGiveTheJoinedMessageAndStatusOne)
{
    // A program folder without the rebar table.
    const fs::path lonely = dir / "ambo-cli";
    fs::copy_file(cli, lonely);
    const CliRun r = Cli("calc '" + (examples / "example_ltype.json").string() + "'", lonely);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "エラーが発生しました。\n\n ・使用鉄筋ファイルが見つかりません。\n");
    EXPECT_EQ(r.out, "");
}

TEST_F(CliTest, BadInputAndUsageGiveStatusTwoAndWriteNothing)
{
    const fs::path bad = dir / "bad.json";
    const fs::path out = dir / "out.amb";
    {
        std::string error;
        // The misspelt key is deliberate. A reader that skipped unknown keys would carry on with a
        // default height, so the message has to name the key together with its record.
        ASSERT_TRUE(WriteFileAtomically(bad.string(), R"({"lShape": {"wallHieght": 3}})", error));
    }
    struct Case {
        std::string args;
        std::string inError;
    };
    // The cases go from the command line to the files: no subcommand, an unknown type, a file that
    // is not there, an unknown key met by two commands, and an output name with an extension that
    // is not a design file's.
    const Case cases[] = {
        {"", "subcommand"},
        {"new --type X -o '" + out.string() + "'", "--type"},
        {"calc '" + (dir / "missing.json").string() + "'", "missing.json"},
        {"calc --save '" + out.string() + "' '" + bad.string() + "'", "\"lShape.wallHieght\""},
        {"convert '" + bad.string() + "' '" + out.string() + "'", "\"lShape.wallHieght\""},
        {"new --type L -o '" + (dir / "new.txt").string() + "'", "は設計データのファイルではありません"},
    };
    for (const auto& c : cases) {
        const CliRun r = Cli(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        // Only a part of the text is required, so the wording around it may change, but it must
        // name what was wrong.
        EXPECT_NE(r.err.find(c.inError), std::string::npos) << c.args << " -> " << r.err;
        EXPECT_EQ(r.out, "") << c.args;
        EXPECT_FALSE(fs::exists(out)) << c.args;
    }
}

// Each conversion reads what the one before it wrote, so the three have to succeed in this order.
// Equality of the first and last data files shows that the JSON form loses nothing that the data
// file stores for this design.
TEST_F(CliTest, ConvertRoundTripsAndMatchesTheShippedExample)
{
    const fs::path amb = dir / "a.amb", json = dir / "a.json", again = dir / "b.amb";
    ASSERT_EQ(Cli("convert '" + (examples / "example_ltype.json").string() + "' '" + amb.string() + "'").status, 0);
    ASSERT_EQ(Cli("convert '" + amb.string() + "' '" + json.string() + "'").status, 0);
    ASSERT_EQ(Cli("convert '" + json.string() + "' '" + again.string() + "'").status, 0);
    EXPECT_EQ(Read(again), Read(amb));
    // This compares bytes with a file in the examples folder, so a change to the data format or to
    // example_ltype.json fails here until that file is written anew.
    EXPECT_EQ(Read(amb), Read(examples / "example_ltype.amb")) << "regenerate the shipped example with convert";
}

TEST_F(CliTest, CalcSavesTheCalculatedDesign)
{
    const fs::path saved = dir / "calculated.amb", json = dir / "calculated.json";
    const CliRun r = Cli("calc --save '" + saved.string() + "' '" + (examples / "example_ltype.amb").string() + "'");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string bytes = Read(saved);
    ASSERT_GT(bytes.size(), 1000u);
    // The signature is 11 letters and a zero byte. The explicit length 12 keeps that zero; without
    // it the string would end after the letters and never equal the 12 bytes taken from the file.
    EXPECT_EQ(bytes.substr(0, 12), std::string("AmboProject\0", 12));

    // Results are left out of a JSON design, and the command says so on standard error. It still
    // counts as success, since the inputs were written.
    const CliRun converted = Cli("convert '" + saved.string() + "' '" + json.string() + "'");
    EXPECT_EQ(converted.status, 0);
    EXPECT_EQ(converted.err, "計算結果は JSON の設計ファイルに含まれません。\n");
}

TEST_F(CliTest, ForeignDataFileIsRefused)
{
    const fs::path other = dir / "other.amb";
    std::string error;
    // The text differs from the real signature only in the case of its last letter, so the
    // comparison has to be exact. The length 16 covers 11 letters and 5 further bytes, zeros
    // included.
    ASSERT_TRUE(WriteFileAtomically(other.string(), std::string("AmboProjecT\0\7\0\0\0", 16), error));
    const CliRun r = Cli("calc '" + other.string() + "'");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "ファイル形式が異なります。データを読み込みません。\n");
}

// A stored point count of 100000 once made the report read far past the frame arrays and crash.
TEST_F(CliTest, ReportOfAFileWhoseStoredResultsCannotBeUsedRecalculates)
{
    const fs::path saved = dir / "u.amb", out = dir / "report";
    ASSERT_EQ(Cli("calc --save '" + saved.string() + "' '" + (examples / "example_utype.json").string() + "'").status,
              0);
    DesignData design;
    std::int32_t calculated = 0;
    auto results = std::make_unique<CalcResults>();
    // Reading must succeed and the calculated flag must be 1; otherwise there would be no stored
    // results to spoil and the test would prove nothing.
    ASSERT_EQ(ParseDataFile(Read(saved), design, calculated, *results), DataFileStatus::Ok);
    ASSERT_EQ(calculated, 1);
    // One count is changed and everything else goes back as it was read, so the refusal of the
    // results can only come from this value.
    results->frameResults[Normal].pointCount[1] = 100000;
    std::string error;
    // The flag stays 1, so the file still claims to hold results. With 0 the report would have no
    // stored results to reject.
    ASSERT_TRUE(WriteFileAtomically(saved.string(), DataFileBytes(design, 1, *results), error)) << error;

    const CliRun r = Cli("report '" + saved.string() + "' --out '" + out.string() + "'");
    // Unusable results do not make the inputs unusable: the command warns, calculates again and
    // succeeds.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, saved.string() +
                         ": ファイルの計算結果に使えない値が含まれているため、計算結果を読み込みませんでした。"
                         "\n\n入力データを確認し、再計算してください。\n");
    // Standard output is the path of the report and a newline, which is cut off here. If nothing
    // was printed, the length wraps round to the largest value, substr returns an empty string,
    // and no file exists under that name, so the check fails.
    EXPECT_TRUE(fs::exists(r.out.substr(0, r.out.size() - 1))) << r.out;
}

TEST_F(CliTest, ReportWritesTheReportAndItsPdfThroughTheViewer)
{
    const fs::path out = dir / "report", pdf = dir / "report.pdf";
    const CliRun r = Cli("report '" + (examples / "example_ltype.json").string() + "' --out '" + out.string() +
                         "' --pdf '" + pdf.string() + "'");
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_FALSE(r.out.empty());
    EXPECT_TRUE(fs::exists(r.out.substr(0, r.out.size() - 1))) << r.out;
    // PDF files begin with these characters, so this tells a real document from an empty file or
    // an error text.
    EXPECT_TRUE(Read(pdf).starts_with("%PDF-"));

    // The folders above x.pdf do not exist, while the report folder can be created. The failure
    // therefore belongs to the PDF step alone.
    const CliRun unwritable =
        Cli("report '" + (examples / "example_ltype.json").string() + "' --out '" + (dir / "again").string() +
            "' --pdf '" + (dir / "no" / "such" / "x.pdf").string() + "'");
    EXPECT_EQ(unwritable.status, 2);
    EXPECT_NE(unwritable.err.find("PDFを作成できませんでした"), std::string::npos) << unwritable.err;
}

// The command is judged from two sides: the printed table has to show the design's present values,
// and the written proposal is handed to calc, which judges it independently of the search.
TEST_F(CliTest, OptimizePrintsCurrentAndProposedSideBySide)
{
    const fs::path out = dir / "proposal.json";
    const CliRun r = Cli("optimize '" + (examples / "example_ltype.json").string() +
                         "' --free heel,toe,wall,base,rebar --step 0.1 -o '" + out.string() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.out.starts_with("断面の自動決定\n項目             | 現在                      | 提案\n")) << r.out;
    // Each row starts with a newline and includes the padding up to its first value, so the label,
    // the column width and the current value are checked together. The last two rows are checked
    // by label alone.
    for (const char* row : {"\nかかと長(m)      | 1.500 ", "\nつま先長(m)      | 0.600 ", "\nたて壁厚(m)      | 0.400 ",
                            "\n底版高(m)        | 0.500 ", "\nたて壁の鉄筋     | D16@250 ",
                            "\n底版(上面)の鉄筋 | D16@250 ", "\n底版(下面)の鉄筋 | D16@250 ",
                            "\n断面積(m^2/m)    | 2.4500 ", "\n決定照査         | ", "\n利用率           | "})
        EXPECT_NE(r.out.find(row), std::string::npos) << row;

    // The proposal is written as inputs only, and the calculate command judges every check of it OK.
    const auto proposal = nlohmann::json::parse(Read(out));
    // Wall thickness times height plus base thickness times width is the area per metre of wall.
    // It has to be strictly below the 2.4500 that the table shows for the current design: an
    // equally large section is no improvement.
    EXPECT_LT(proposal["lShape"]["wallThickness"].get<double>() * proposal["lShape"]["wallHeight"].get<double>() +
                  proposal["lShape"]["baseThickness"].get<double>() * proposal["lShape"]["baseWidth"].get<double>(),
              2.45);
    // Status 0 alone does not prove the proposal good, since calc also returns it for a design
    // with failed checks. The verdicts are read from the text instead: OUT ends a failed row and a
    // star marks a failed value.
    const CliRun calc = Cli("calc '" + out.string() + "'");
    EXPECT_EQ(calc.status, 0) << calc.err;
    EXPECT_EQ(calc.out.find("OUT"), std::string::npos) << calc.out;
    EXPECT_EQ(calc.out.find("*"), std::string::npos) << calc.out;
}

TEST_F(CliTest, OptimizeJsonIsOneObjectWithTheSameComparison)
{
    const CliRun r = Cli("optimize '" + (examples / "example_ltype.json").string() + "' --free wall,base,rebar --json");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["status"], "found");
    // Only two of the four dimensions were freed, yet all four are listed. The heel comes first
    // and, being fixed, must show the same value on both sides.
    ASSERT_EQ(j["dimensions"].size(), 4u);
    EXPECT_EQ(j["dimensions"][0]["field"], "lShape.heelLength");
    EXPECT_EQ(j["dimensions"][0]["current"], j["dimensions"][0]["proposed"]);  // not freed
    ASSERT_EQ(j["rebar"].size(), 3u);
    EXPECT_EQ(j["rebar"][0]["current"]["diameter"], 16);
    // Utilisation is measured against 1.0 as the limit. The current design lies above it, so the
    // search has a failed check to mend and cannot succeed by returning its input.
    EXPECT_LE(j["governing"]["proposed"]["utilisation"].get<double>(), 1.0);
    EXPECT_GT(j["governing"]["current"]["utilisation"].get<double>(), 1.0);
    EXPECT_FALSE(j.contains("closest"));
}

TEST_F(CliTest, OptimizeWithNothingPassingNamesTheClosestCheckAndWritesNothing)
{
    // Neither the side wall nor the haunch mends the slab end's σs.
    const fs::path out = dir / "proposal.json";
    const CliRun r = Cli("optimize '" + (examples / "example_utype.json").string() + "' --free wall,haunch -o '" +
                         out.string() + "'");
    // The status is 1 because the input was accepted and the search ran but found nothing; refused
    // input gives 2. The table then carries the closest attempt in its last column, and no file is
    // written, so a failed attempt cannot be taken for a proposal.
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_TRUE(r.out.starts_with("探索した範囲には全ての照査を満たす断面がありません。最も近い案の照査: ")) << r.out;
    EXPECT_NE(r.out.find("| 最も近い案\n"), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(CliTest, OptimizeRefusesBadInputWithStatusTwo)
{
    auto j = nlohmann::json::parse(Read(examples / "example_ltype.json"));
    // The same value that calc refuses, so optimize has to check the design before it starts to
    // search.
    j["spec"]["frictionAngle"] = 100;
    const fs::path refused = dir / "refused.json", out = dir / "proposal.json";
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(refused.string(), j.dump(), error));
    const std::string ltype = "'" + (examples / "example_ltype.json").string() + "'";
    // These are complete messages, compared for equality. "foot" is an unknown name, while
    // "haunch" is a known one that an L-shaped wall cannot use, and the two get different texts. A
    // zero step and a negative one both fall under the least step of 0.001 m.
    const struct {
        std::string args, err;
    } cases[] = {
        {"'" + refused.string() + "' --free heel", "spec.frictionAngle: 内部摩擦角は0～99の範囲で入力してください。\n"},
        {ltype + " --free heel,foot",
         "--free: 変える量は heel, toe, wall, base, haunch, rebar の中から指定してください: foot\n"},
        {ltype + " --free heel --step 0", "lShape.heelLength: かかと長の刻みは0.001m以上にしてください。\n"},
        {ltype + " --free toe --step -0.05", "lShape.toeLength: つま先長の刻みは0.001m以上にしてください。\n"},
        {ltype + " --free haunch", "lShape.haunch: Ｌ型翼壁では変えられない寸法です。\n"},
    };
    for (const auto& c : cases) {
        const CliRun r = Cli("optimize " + c.args + " -o '" + out.string() + "'");
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_EQ(r.err, c.err) << c.args;
        EXPECT_EQ(r.out, "") << c.args;
        EXPECT_FALSE(fs::exists(out)) << c.args;
    }
}

}  // namespace
}  // namespace ambo
