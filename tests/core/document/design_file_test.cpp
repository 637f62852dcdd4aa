// SPDX-License-Identifier: MIT
// Design files told apart by their extension, in any case; any other extension is refused with a message.
#include "core/document/design_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "core/design/design_defaults.h"

namespace ambo {
namespace {

namespace fs = std::filesystem;

// Checks that the file extension alone decides how a design is stored, first through
// DesignFormatOf and then through saving and opening real files. The fixture gives each test an
// empty folder and a design marked by its heel length. Document flags are set to the opposite of
// the expected result beforehand, so a pass shows that the call changed them, or left them alone
// after a refusal. Only the last extension counts, and a bare "amb" has none.
TEST(DesignFile, FormatByExtensionInAnyCase)
{
    EXPECT_EQ(DesignFormatOf("a/wall.amb"), DesignFormat::DataFile);
    EXPECT_EQ(DesignFormatOf("WALL.AMB"), DesignFormat::DataFile);
    EXPECT_EQ(DesignFormatOf("wall.Amb"), DesignFormat::DataFile);
    EXPECT_EQ(DesignFormatOf("wall.json"), DesignFormat::Json);
    EXPECT_EQ(DesignFormatOf("WALL.JSON"), DesignFormat::Json);
    EXPECT_EQ(DesignFormatOf("wall.txt"), DesignFormat::Unknown);
    EXPECT_EQ(DesignFormatOf("wall"), DesignFormat::Unknown);
    EXPECT_EQ(DesignFormatOf("amb"), DesignFormat::Unknown);
    EXPECT_EQ(DesignFormatOf("wall.amb.bak"), DesignFormat::Unknown);
}

class DesignFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test name and process id keep tests running in parallel out of each other's folders;
        // remove_all clears what an earlier process with the same id may have left.
        folder = fs::temp_directory_path() /
                 ("ambo-design-file-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                  "-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        ResetDesignDefaults(design);
        design.lShape.heelLength = 1.75;
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
    DesignData design;
    std::unique_ptr<CalcResults> results = std::make_unique<CalcResults>();
    DocumentState doc;
    std::string error;
};

TEST_F(DesignFileTest, UpperCaseJsonIsJsonBothWays)
{
    const std::string path = (folder / "WALL.JSON").string();
    doc.modified = true;
    ASSERT_TRUE(SaveDesignFile(path, design, *results, doc, error)) << error;
    EXPECT_FALSE(doc.modified);
    EXPECT_EQ(fs::path(path).extension(), ".JSON");

    DesignData read;
    // Starts as calculated and modified, with an empty path, so opening has to reset both flags
    // and fill in the path. read never had 1.75 assigned here, so that value comes from the file.
    DocumentState readDoc{1, true, {}};
    ASSERT_EQ(OpenDesignFile(path, read, *results, readDoc, error), OpenStatus::Opened) << error;
    EXPECT_EQ(read.lShape.heelLength, 1.75);
    EXPECT_EQ(readDoc.calculated, 0) << "a JSON design holds no results";
    EXPECT_FALSE(readDoc.modified);
    EXPECT_EQ(readDoc.path, path);
}

TEST_F(DesignFileTest, AnotherExtensionIsRefusedAndNothingChanges)
{
    const std::string path = (folder / "wall.txt").string();
    // Recognisable values in all three fields, so that a refused save or open that touches the
    // document shows up below.
    doc = {1, true, "kept.amb"};
    EXPECT_FALSE(SaveDesignFile(path, design, *results, doc, error));
    EXPECT_EQ(error, "ファイル \"" + path + "\" は設計データのファイルではありません（拡張子 .amb または .json）。");
    EXPECT_FALSE(fs::exists(path));

    // The content is a JSON design; only the name is wrong. The refusal therefore rests on the
    // extension and not on a failed parse.
    fs::copy_file(AMBO_TEST_DATA_DIR "/reference/ltype/si_01_toe_heel_basic.design.json", path);
    const DesignData before = design;
    // Both refusals give the same message, so without this the text left by the save would satisfy
    // the check on the open.
    error.clear();
    EXPECT_EQ(OpenDesignFile(path, design, *results, doc, error), OpenStatus::Unreadable);
    EXPECT_EQ(error, "ファイル \"" + path + "\" は設計データのファイルではありません（拡張子 .amb または .json）。");
    EXPECT_EQ(design.lShape.heelLength, before.lShape.heelLength);
    EXPECT_EQ(doc.path, "kept.amb");
    EXPECT_EQ(doc.calculated, 1);
}

}  // namespace
}  // namespace ambo
