// SPDX-License-Identifier: MIT
// Runs ambo-cli as a user runs it, in a fresh folder per test, and keeps its exit status and output.
#pragma once

#include "core/platform/atomic_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace ambo {

namespace fs = std::filesystem;

struct CliRun {
    int status = -1;
    std::string out, err;
};

struct CliTest : ::testing::Test {
    fs::path dir;
    fs::path cli = fs::path(AMBO_PROGRAM_DIR) / "ambo-cli";
    fs::path examples = fs::path(AMBO_PROGRAM_DIR) / "examples";

    void SetUp() override
    {
        // The process id too: the same test of another checkout may run at the same time.
        dir = fs::temp_directory_path() /
              ("ambo-cli-test-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    CliRun Cli(const std::string& args, const fs::path& program = {}) const
    {
        const fs::path out = dir / "stdout", err = dir / "stderr";
        const std::string command = "'" + (program.empty() ? cli : program).string() + "' " + args + " >'" +
                                    out.string() + "' 2>'" + err.string() + "'";
        CliRun r;
        const int raw = std::system(command.c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::string error;
        ReadWholeFile(out.string(), r.out, error);
        ReadWholeFile(err.string(), r.err, error);
        return r;
    }

    std::string Read(const fs::path& p) const
    {
        std::string bytes, error;
        EXPECT_TRUE(ReadWholeFile(p.string(), bytes, error)) << error;
        return bytes;
    }
};

}  // namespace ambo
