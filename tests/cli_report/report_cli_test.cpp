// SPDX-License-Identifier: MIT
// ambo-cli report run as a user runs it: the report path on standard output and the files beside it.
#include <gtest/gtest.h>
#include <locale.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace ambo {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk, which the "\r\n" check and the byte comparisons
// below rely on. A file that cannot be opened gives an empty string, so a caller that must tell
// missing from empty has to check for the file itself.
std::string Read(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The status stays -1 unless the command ended by a normal exit, so a run killed by a signal
// matches neither the 0 nor the 2 the tests expect.
struct CliRun {
    int status = -1;
    std::string out, err;
};

// Each test works in a folder named after itself, so different tests do not touch each other's
// files. The captured stdout and stderr go there too, under fixed names, so each Cli call replaces
// the text of the one before.
class ReportCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() /
               ("ambo-cli-report-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what a run that ended before TearDown may have left, since old files would make
        // the existence checks pass or fail wrongly.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // environment: assignments put before the command, e.g. "LC_ALL=C.UTF-8 ".
    CliRun Cli(const std::string& args, const std::string& environment = "") const
    {
        // Only the program and the two redirect targets are quoted here. args reaches the shell as
        // it stands, so callers put quotes around their own paths.
        const fs::path cli = fs::path(AMBO_PROGRAM_DIR) / "ambo-cli";
        const std::string command = environment + "'" + cli.string() + "' " + args + " >'" +
                                    (dir_ / "stdout").string() + "' 2>'" + (dir_ / "stderr").string() + "'";
        CliRun r;
        // std::system returns a wait status and not the exit code: an exit with 2 has to be
        // unpacked by WEXITSTATUS before it reads as 2.
        const int raw = std::system(command.c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = Read(dir_ / "stdout");
        r.err = Read(dir_ / "stderr");
        return r;
    }

    static fs::path Example(const char* name) { return fs::path(AMBO_PROGRAM_DIR) / "examples" / name; }

    fs::path dir_;
};

TEST_F(ReportCli, WritesTheReportIntoTheGivenFolderAndPrintsItsPath)
{
    // The folder is not created here, so the command has to make it.
    const fs::path out = dir_ / "report";
    const CliRun r = Cli("report '" + Example("example_ltype.json").string() + "' --out '" + out.string() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    // Compared whole, so any further line on standard output fails the test.
    EXPECT_EQ(r.out, (out / "example_ltype.out").string() + "\n");
    const std::string report = Read(out / "example_ltype.out");
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(report.rfind("@Contents_Begin;FontName=", 0), 0u);
    EXPECT_NE(report.find("@Grap=Kutai_L.dxf;"), std::string::npos);
    EXPECT_EQ(report.substr(report.size() - 2), "\r\n");
    EXPECT_TRUE(fs::exists(out / "lumo.ini"));
}

TEST_F(ReportCli, WithoutAFolderTheReportGoesToANewNexFolder)
{
    const CliRun r = Cli("report '" + Example("example_utype.json").string() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_GT(r.out.size(), 1u);
    // Drops the final newline; the size check above guarantees that at least one character
    // remains.
    const fs::path path = r.out.substr(0, r.out.size() - 1);
    EXPECT_EQ(path.filename(), "example_utype.out");
    EXPECT_EQ(path.parent_path().filename().string().rfind("Nex", 0), 0u);
    EXPECT_EQ(path.parent_path().parent_path(), fs::temp_directory_path());
    EXPECT_NE(Read(path).find("@Grap=Kutai_U.dxf;"), std::string::npos);
    // This folder lies beside dir_ and not in it, so TearDown would leave it behind.
    fs::remove_all(path.parent_path());
}

TEST_F(ReportCli, AnUnreadableDesignWritesNothing)
{
    // The temporary stream is closed at the end of the statement, so the unfinished JSON is on
    // disk before the command starts.
    std::ofstream(dir_ / "bad.json") << "{";
    const CliRun r = Cli("report '" + (dir_ / "bad.json").string() + "' --out '" + (dir_ / "out").string() + "'");
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.empty());
    EXPECT_FALSE(r.err.empty());
    EXPECT_FALSE(fs::exists(dir_ / "out"));
}

// Our users' locale and one that writes "," as the decimal point must not change a byte of the report or its
// figures, nor a word or the page count of the PDF the viewer (a Qt program, so under the user's locale) makes.
TEST_F(ReportCli, ReportAndPdfAreTheSameUnderEveryLocale)
{
    struct Written {
        std::map<std::string, std::string> files;  // name in the report folder -> bytes
        std::string pdfText;
        std::string pages;
    };
    // Makes report and PDF under one locale and collects what is compared. The checks inside are
    // EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a lambda
    // that returns one.
    const auto write = [&](const std::string& locale) {
        Written w;
        // The names carry the locale, so the runs do not overwrite each other. The PDF sits beside
        // the report folder, which keeps it out of the byte comparison of files.
        const fs::path out = dir_ / locale, pdf = dir_ / (locale + ".pdf");
        const CliRun r = Cli("report '" + Example("example_ltype.json").string() + "' --out '" + out.string() +
                                 "' --pdf '" + pdf.string() + "'",
                             "LC_ALL=" + locale + " ");
        EXPECT_EQ(r.status, 0) << locale << ": " << r.err;
        for (const fs::directory_entry& e : fs::directory_iterator(out))
            w.files[e.path().filename().string()] = Read(e.path());
        const std::string text = (dir_ / (locale + ".txt")).string(), info = (dir_ / (locale + ".info")).string();
        // Both PDF tools run under one fixed locale, so a difference in their output comes from
        // the PDF and not from the tool.
        EXPECT_EQ(
            std::system(("LC_ALL=C.UTF-8 pdftotext -enc UTF-8 -layout '" + pdf.string() + "' '" + text + "'").c_str()),
            0);
        EXPECT_EQ(std::system(("LC_ALL=C.UTF-8 pdfinfo '" + pdf.string() + "' >'" + info + "'").c_str()), 0);
        w.pdfText = Read(text);
        std::smatch pages;
        const std::string infoText = Read(info);
        // Without a match pages stays empty, which the check on the reference run turns into a
        // failure.
        if (std::regex_search(infoText, pages, std::regex("Pages: *([0-9]+)")))
            w.pages = pages[1];
        return w;
    };

    // The reference the other locales are held against. It must have files, a page count and a
    // known line with a decimal point, or two equally empty results would count as equal.
    const Written c = write("C.UTF-8");
    ASSERT_FALSE(c.files.empty());
    ASSERT_FALSE(c.pages.empty());
    ASSERT_NE(c.pdfText.find("前面水位 1.000 m"), std::string::npos);
    for (const std::string locale : {"ja_JP.UTF-8", "de_DE.UTF-8"}) {
        // Probes for the locale first: a program that cannot set its locale stays in "C", and the
        // comparison would then pass without testing anything. A missing locale is a failure, but
        // the next one is still tried.
        locale_t installed = newlocale(LC_ALL_MASK, locale.c_str(), static_cast<locale_t>(0));
        if (!installed) {
            ADD_FAILURE() << "locale " << locale << " is not installed (tools/setup.sh generates it)";
            continue;
        }
        freelocale(installed);
        const Written w = write(locale);
        EXPECT_EQ(w.pages, c.pages) << locale;
        // A plain comparison in EXPECT_TRUE keeps gtest from printing both whole texts on a
        // difference.
        EXPECT_TRUE(w.pdfText == c.pdfText) << locale << ": the PDF's text differs";
        EXPECT_EQ(w.pdfText.find("DXF ファイルを読めません"), std::string::npos) << locale;
        // With equal counts and every reference name found by at(), the two folders hold the same
        // set of names; a missing name makes at() throw, which also fails the test.
        ASSERT_EQ(w.files.size(), c.files.size()) << locale;
        for (const auto& [name, bytes] : c.files)
            EXPECT_TRUE(w.files.at(name) == bytes) << locale << ": " << name << " differs";
    }
}

}  // namespace
}  // namespace ambo
