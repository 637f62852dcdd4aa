// SPDX-License-Identifier: MIT
// The program finds its shipped files beside its own executable.
#include "core/platform/program_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace ambo {
namespace {

TEST(ProgramFolder, IsTheFolderOfTheRunningExecutable)
{
    namespace fs = std::filesystem;
    const fs::path folder = ProgramFolder();
    EXPECT_TRUE(fs::exists(folder / "test_core_platform"));
    EXPECT_EQ(ProgramFolderPath("使用鉄筋.dat"), folder.string() + "/使用鉄筋.dat");
}

}  // namespace
}  // namespace ambo
