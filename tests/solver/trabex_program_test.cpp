// SPDX-License-Identifier: MIT
// The trabex program as the calculation starts it: its argument, its default control file, its exit status.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

const fs::path kTrabex = fs::path(AMBO_PROGRAM_DIR) / "trabex";
const fs::path kReference = fs::path(AMBO_TEST_DATA_DIR) / "reference" / "utype";

struct Outcome {
    int status = -1;  // exit status, or -1 when it did not end normally
    std::string errors;
};

// Runs the program without a shell, so arguments reach it exactly as given, spaces included. It
// waits for the end and returns the exit status with everything written to standard error, which
// passes through stderrFile.
Outcome Start(const fs::path& program, const std::vector<std::string>& args, const fs::path& stderrFile)
{
    std::vector<char*> argv;
    std::string name = program.string();
    argv.push_back(name.data());
    // argv wants writable char pointers. They point into name and copies, which must therefore
    // live, and not be resized, until the spawn is done.
    std::vector<std::string> copies = args;
    for (std::string& a : copies)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 2 is standard error. O_TRUNC empties the file first, so a test that starts
    // several runs does not see the messages of the one before.
    posix_spawn_file_actions_addopen(&actions, 2, stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    Outcome run;
    if (posix_spawn(&pid, name.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        // The file is read only after the child has ended, when its messages are complete.
        waitpid(pid, &status, 0);
        // A child killed by a signal gives -1, which matches none of the statuses the tests
        // expect; a failed spawn leaves the same value.
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream in(stderrFile);
    std::ostringstream s;
    s << in.rdbuf();
    run.errors = s.str();
    return run;
}

void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each test gets its own folder under /tmp for control files, output and messages, removed with
// its contents afterwards.
class TrabexProgram : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/trabex_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path Control(const fs::path& input)
    {
        const fs::path control = dir_ / "TrabexCtrl.dat";
        Write(control, input.string() + "\n" + (dir_ / "TrabexOut.dat").string() + "\n");
        return control;
    }

    fs::path dir_;
};

TEST_F(TrabexProgram, SolvesTheFrameNamedByTheControlFileGivenAsArgument)
{
    const fs::path control = Control(kReference / "u05_conv_midwater_pos2.TrabexIn_normal.dat");
    const Outcome run = Start(kTrabex, {control.string()}, dir_ / "stderr");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    // Compared byte for byte, so the number format and line ends must match the reference as well
    // as the values.
    EXPECT_EQ(Read(dir_ / "TrabexOut.dat"), Read(kReference / "u05_conv_midwater_pos2.TrabexOut_normal.dat"));
}

TEST_F(TrabexProgram, WithoutArgumentReadsTheControlFileBesideItself)
{
    // The program is copied into the test folder so that the control file beside it is the one
    // written here. The child keeps the test's working directory, so a program that looked there
    // instead would not find it.
    const fs::path copy = dir_ / "trabex";
    fs::copy_file(kTrabex, copy);
    Control(kReference / "u05_conv_midwater_pos2.TrabexIn_normal.dat");
    const Outcome run = Start(copy, {}, dir_ / "stderr");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(fs::exists(dir_ / "TrabexOut.dat"));
}

TEST_F(TrabexProgram, FailuresEndWithAMessageAndANonZeroStatusAndNoOutput)
{
    Write(dir_ / "bad.dat", "4 3 0\n1 0 0 1\n");
    Write(dir_ / "loose.dat", "2 1 0\n1 0 0 0 0\n2 0 1 0 0\n1 1 2 0 1 1 1\n1 0\n\n");
    struct Case {
        std::vector<std::string> args;  // empty: the control file naming input
        fs::path input;
        int status;
        std::string message;
    };
    // The rows follow the program's steps, each with its own status: 1 for the arguments, 2 for
    // the control file, 3 for reading the input, 4 for the analysis. The next test covers 5, the
    // output file.
    const Case cases[] = {
        {{"a", "b"}, {}, 1, "trabex: usage: trabex [control file]\n"},
        {{(dir_ / "missing.dat").string()},
         {},
         2,
         "trabex: cannot read the control file " + (dir_ / "missing.dat").string()},
        {{}, dir_ / "absent.dat", 3, "trabex: cannot read the input file " + (dir_ / "absent.dat").string()},
        {{},
         dir_ / "bad.dat",
         3,
         "trabex: " + (dir_ / "bad.dat").string() +
             ": line 2: expected a node (number, support, x, y, 0) with 5 fields"},
        {{}, dir_ / "loose.dat", 4, "the supports do not hold the frame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const std::vector<std::string> args =
            c.args.empty() ? std::vector<std::string>{Control(c.input).string()} : c.args;
        const Outcome run = Start(kTrabex, args, dir_ / "stderr");
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
        // The rows share one folder, so an output file left by any earlier row would fail here
        // too.
        EXPECT_FALSE(fs::exists(dir_ / "TrabexOut.dat"));
    }
}

TEST_F(TrabexProgram, UnwritableOutputIsAFailure)
{
    // The input is the one solved in the first test, so only the output step can fail. A path
    // through missing folders cannot be created even by root, whom a read-only folder would not
    // stop.
    const fs::path control = dir_ / "ctrl.dat";
    Write(control, (kReference / "u05_conv_midwater_pos2.TrabexIn_normal.dat").string() + "\n" +
                       (dir_ / "no" / "such" / "folder" / "out.dat").string() + "\n");
    const Outcome run = Start(kTrabex, {control.string()}, dir_ / "stderr");
    EXPECT_EQ(run.status, 5);
    EXPECT_NE(run.errors.find("cannot create the output file"), std::string::npos);
}

}  // namespace
