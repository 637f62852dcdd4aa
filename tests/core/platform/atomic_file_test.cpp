// SPDX-License-Identifier: MIT
// A file written in pieces replaces the old one only when committed, and leaves nothing behind otherwise.
#include "core/platform/atomic_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace ambo {
namespace {

namespace fs = std::filesystem;

TEST(AtomicFileWriter, ReplacesTheOldFileOnlyOnCommit)
{
    // The folder name is fixed, so leftovers of an earlier run are removed first; the file counts
    // below rely on starting from an empty folder.
    const fs::path dir = fs::temp_directory_path() / "ambo-atomic-writer-test";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path target = dir / "rows.csv";
    std::string error, bytes;
    ASSERT_TRUE(WriteFileAtomically(target.string(), "old\n", error)) << error;

    // Held in an optional so that reset() destroys the writer at a chosen point, after a write but
    // before any Commit.
    std::optional<AtomicFileWriter> abandoned(std::in_place, target.string());
    ASSERT_TRUE(abandoned->Write("a,b\n"));
    abandoned.reset();
    ASSERT_TRUE(ReadWholeFile(target.string(), bytes, error)) << error;
    EXPECT_EQ(bytes, "old\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "no temporary file left";

    AtomicFileWriter writer(target.string());
    ASSERT_TRUE(writer.Write("a,b\n"));
    ASSERT_TRUE(writer.Write("1,2\n"));
    // Reading while the writer is still open shows that neither piece appears under the target
    // name before Commit.
    ASSERT_TRUE(ReadWholeFile(target.string(), bytes, error)) << error;
    EXPECT_EQ(bytes, "old\n");
    ASSERT_TRUE(writer.Commit()) << writer.Error();
    ASSERT_TRUE(ReadWholeFile(target.string(), bytes, error)) << error;
    EXPECT_EQ(bytes, "a,b\n1,2\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);

    // The folder "no" does not exist. After the failed Write, Commit must fail as well, and the
    // error must name the path.
    AtomicFileWriter nowhere((dir / "no" / "such.csv").string());
    EXPECT_FALSE(nowhere.Write("x"));
    EXPECT_FALSE(nowhere.Commit());
    EXPECT_NE(nowhere.Error().find("no/such.csv"), std::string::npos) << nowhere.Error();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace ambo
