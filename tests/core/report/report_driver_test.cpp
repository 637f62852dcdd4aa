// SPDX-License-Identifier: MIT
// The report command's files: report name, new private folder, copied files, and the viewer's command line.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "core/report/execute_lumo.h"
#include "core/report/report_driver.h"
#include "core/report/unit_strings.h"
#include "core/text/cp932.h"
#include "reference_design.h"

namespace ambo {
namespace {

namespace fs = std::filesystem;

// The name comes from the document path, then from the third argument, then from a fixed default.
// The first argument decides whether a document counts at all, so false gives the default even
// when both names are filled in.
TEST(ReportFileName, FollowsTheDocument)
{
    EXPECT_EQ(ReportFileName(true, "/home/u/wall1.amb", "wall1.amb"), "wall1.out");
    // Only the last extension is replaced, so the ".v2" in the middle stays part of the name.
    EXPECT_EQ(ReportFileName(true, "/home/u/wall1.v2.amb", ""), "wall1.v2.out");
    // With an empty path the third argument supplies the name and just gains ".out".
    EXPECT_EQ(ReportFileName(true, "", "無題"), "無題.out");
    EXPECT_EQ(ReportFileName(true, "/home/u/noextension", "noextension"), "noextension.out");
    EXPECT_EQ(ReportFileName(true, "", ""), "Duzeveza.OUT");
    EXPECT_EQ(ReportFileName(false, "/home/u/wall1.amb", "wall1"), "Duzeveza.OUT");
}

TEST(ReportFolder, EachReportGetsANewPrivateNexFolder)
{
    // Two calls in a row have to return different folders, otherwise a second report would land
    // among the files of the first.
    const std::string a = CExecuteLumo::MakeReportFolder();
    const std::string b = CExecuteLumo::MakeReportFolder();
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    EXPECT_NE(a, b);
    // rfind with start position 0 can match only at the beginning, so this is a "starts with"
    // test.
    EXPECT_EQ(fs::path(a).filename().string().rfind("Nex", 0), 0u);
    EXPECT_EQ(fs::path(a).parent_path(), fs::temp_directory_path());
    struct stat st {};
    ASSERT_EQ(::stat(a.c_str(), &st), 0);
    // The mask drops the file type bits from st_mode. What remains must be access for the owner
    // alone, with nothing for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    fs::remove_all(a);
    fs::remove_all(b);
}

// One temporary folder plays two parts here: it is the program folder in which the viewer is
// looked for and the place of the report. It holds no viewer until a test writes a file named
// "lumo".
class LumoCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = CExecuteLumo::MakeReportFolder();
        ASSERT_FALSE(dir_.empty());
        report_ = dir_ + "/r.out";
        // The unnamed stream is destroyed at the end of the statement, which closes the file, so
        // the content is on disk before the test body runs.
        std::ofstream(report_) << "x";
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string dir_, report_;
};

TEST_F(LumoCommandTest, MessagesNameWhatIsMissing)
{
    // The viewer is missing during the whole test, yet the first three messages speak of the
    // document, the file and the settings folder. Those checks therefore have to come before the
    // one for the viewer.
    const CExecuteLumo lumo(dir_);
    EXPECT_EQ(lumo.BuildCommandLine("").message, "ﾄﾞｷｭﾒﾝﾄが指定されていません。Lumoの起動に失敗しました。");
    EXPECT_EQ(lumo.BuildCommandLine(dir_ + "/none.out").message,
              "\"" + dir_ + "/none.out\"のﾌｧｲﾙが見つかりません。Lumoの起動に失敗しました。");
    EXPECT_EQ(lumo.BuildCommandLine(report_, dir_ + "/nowhere").message,
              "\"" + dir_ + "/nowhere\"のﾌｫﾙﾀﾞが見つかりません。Lumoの起動に失敗しました。");
    const LumoCommand noViewer = lumo.BuildCommandLine(report_);
    EXPECT_TRUE(noViewer.argv.empty());
    EXPECT_EQ(noViewer.message,
              "\"" + dir_ + "/lumo\"の位置にLumoの実行ﾌｧｲﾙが見つかりません。Lumoの起動に失敗しました。");
    // Launch has to pass on the message of BuildCommandLine unchanged and start nothing.
    const LumoLaunch launch = lumo.Launch(report_);
    EXPECT_FALSE(launch.started);
    EXPECT_EQ(launch.message, noViewer.message);
}

TEST_F(LumoCommandTest, ArgumentsAreTheViewerAndTheReportWithoutAShell)
{
    // A file created through a stream has no execute permission, so building the command line may
    // depend only on the viewer's existence.
    std::ofstream(dir_ + "/lumo") << "#!/bin/sh\n";
    const CExecuteLumo lumo(dir_);
    const LumoCommand cmd = lumo.BuildCommandLine(report_);
    EXPECT_EQ(cmd.argv, (std::vector<std::string>{dir_ + "/lumo", report_}));
    EXPECT_TRUE(cmd.message.empty());
    // The settings folder is joined to "/ini" as a single argument, and it goes before the report.
    const LumoCommand withSettings = lumo.BuildCommandLine(report_, dir_);
    EXPECT_EQ(withSettings.argv, (std::vector<std::string>{dir_ + "/lumo", "/ini" + dir_, report_}));
}

TEST_F(LumoCommandTest, LaunchStartsTheViewerAndDoesNotWait)
{
    // A viewer that records its argument; a name with a blank and a quote shows no shell is involved.
    const std::string viewer = dir_ + "/lumo";
    // The script writes its first argument beside itself. It uses printf '%s' so that no newline
    // is added and the text can be compared exactly.
    std::ofstream(viewer) << "#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/seen.txt\"\n";
    // The system refuses to execute the script without this permission, and a new file does not
    // have it.
    fs::permissions(viewer, fs::perms::owner_all);
    const std::string odd = dir_ + "/a b'c.out";
    std::ofstream(odd) << "x";
    const LumoLaunch launch = CExecuteLumo(dir_).Launch(odd);
    ASSERT_TRUE(launch.started) << launch.message;
    std::string seen;
    // Launch returns before the viewer has done its work, so the result is polled: at most 200
    // waits of 10 ms, about 2 seconds, ending at the first non-empty read.
    for (int i = 0; i < 200 && seen.empty(); ++i) {
        ::usleep(10000);
        seen = testing::ReadFileBytes(dir_ + "/seen.txt");
    }
    EXPECT_EQ(seen, odd);
}

TEST(CopyFiles, CopiesMatchingFilesOnlyAndOverwrites)
{
    const std::string from = CExecuteLumo::MakeReportFolder();
    const std::string to = CExecuteLumo::MakeReportFolder();
    // A folder whose name matches the pattern. The count of 1 below shows that only the regular
    // file is taken.
    fs::create_directories(from + "/sub.dxf");
    std::ofstream(from + "/A.dxf") << "new";
    std::ofstream(from + "/B.txt") << "b";
    std::ofstream(to + "/A.dxf") << "old";
    EXPECT_EQ(CExecuteLumo::CopyFiles(from + "/*.dxf", to), 1);
    EXPECT_EQ(testing::ReadFileBytes(to + "/A.dxf"), "new");
    EXPECT_FALSE(fs::exists(to + "/B.txt"));
    // A pattern without a match and a source folder that does not exist both give 0 instead of an
    // exception.
    EXPECT_EQ(CExecuteLumo::CopyFiles(from + "/*.none", to), 0);
    EXPECT_EQ(CExecuteLumo::CopyFiles("/nonexistent-ambo/*.dxf", to), 0);
    fs::remove_all(from);
    fs::remove_all(to);
}

TEST(WriteReport, WritesTheContentsDeclarationAndCopiesTheViewerSettings)
{
    DesignData design;
    CalcResults results;
    ASSERT_TRUE(testing::CalculateReference("ltype", "si_02_no_toe", design, results));
    // This program folder has the frame drawing and the settings but no viewer, so the launch must
    // fail while the report is still written.
    const std::string program = CExecuteLumo::MakeReportFolder();
    fs::create_directories(program + "/CmnDxf");
    std::ofstream(program + "/CmnDxf/DuzevezaUFrm.dxf") << "dxf";
    std::ofstream(program + "/lumo.ini") << "[Font]\n";
    ReportRequest request;
    request.hasDocument = true;
    request.documentPath = "/data/wall1.amb";
    request.programFolder = program;
    request.launchViewer = true;
    const ReportOutcome out = WriteReport(request, design, results);
    ASSERT_TRUE(out.written);
    EXPECT_EQ(fs::path(out.folder).filename().string().rfind("Nex", 0), 0u);
    EXPECT_EQ(out.reportPath, out.folder + "/wall1.out");
    EXPECT_TRUE(fs::exists(out.folder + "/DuzevezaUFrm.dxf"));
    // The copy of the viewer's settings, and which design and wall type the report is of.
    EXPECT_EQ(testing::ReadFileBytes(out.folder + "/lumo.ini"),
              "[Font]\n\n[Report]\nDesign=/data/wall1.amb\nWallType=Ｌ型翼壁\n");
    // A failed launch leaves "written" true and adds exactly one message.
    EXPECT_FALSE(out.viewerStarted);
    ASSERT_EQ(out.messages.size(), 1u);
    EXPECT_NE(out.messages[0].find("の位置にLumoの実行ﾌｧｲﾙが見つかりません。"), std::string::npos);
    const std::string bytes = testing::ReadFileBytes(out.reportPath);
    std::string expected;
    // The declaration is encoded as the report is, in CP932 with CRLF line ends, and compared only
    // as a prefix because the chapters follow it. Dereferencing the result requires that each of
    // its lines can be encoded.
    for (const std::string& line : ContentsDeclaration()) {
        expected += *ToCp932(line) + "\r\n";
    }
    EXPECT_EQ(bytes.substr(0, expected.size()), expected);
    fs::remove_all(out.folder);
    fs::remove_all(program);
}

TEST(WriteReport, WithoutAProgramFolderNothingIsWritten)
{
    // The program folder stays empty, which alone has to stop the report. The outcome then carries
    // one message and no exception is raised.
    ReportRequest request;
    request.launchViewer = false;
    const ReportOutcome out = WriteReport(request, DesignData{}, CalcResults{});
    EXPECT_FALSE(out.written);
    EXPECT_EQ(out.messages, std::vector<std::string>{"ファイル名を指定してください。"});
}

// Each unit has three spellings: plain, report text with "@^{ }" for a raised part, and equation
// with "^{ }". Units without an exponent, such as tf, need no markup.
TEST(UnitStrings, TextAndEquationFormsFollowTheUnitSystem)
{
    const UnitStrings si = FillUnitStrings(UnitSystem::SI);
    const UnitStrings conv = FillUnitStrings(UnitSystem::Conventional);
    EXPECT_EQ(si.pressure.plain, "kN/m2");
    EXPECT_EQ(si.pressure.text, "kN/m@^{2}");
    EXPECT_EQ(si.pressure.equation, "kN/m^{2}");
    EXPECT_EQ(si.moment.text, "kN･m");
    EXPECT_EQ(conv.stress.text, "kgf/cm@^{2}");
    EXPECT_EQ(conv.areaPerMetre.equation, "cm^{2}/m");
    EXPECT_EQ(conv.force.text, "tf");
}

}  // namespace
}  // namespace ambo
