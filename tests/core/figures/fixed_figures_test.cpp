// SPDX-License-Identifier: MIT
// The shipped fixed figures are exactly what their generator writes (tools/regenerate_cmn_dxf.sh renews them).
#include "core/dxf/dxf_reader.h"
#include "core/figures/fixed_figures.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace ambo {
namespace {

// Binary mode keeps line ends as they are, so the comparison is byte for byte. A file that cannot
// be opened gives an empty string and so differs from any generated figure that has content.
std::string Slurp(const std::filesystem::path& path)
{
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST(FixedFigures, ShippedFilesEqualTheGeneratorsOutput)
{
    const std::filesystem::path shipped = std::filesystem::path(AMBO_TEST_DATA_DIR) / "../../resources/program/CmnDxf";
    const auto dir = std::filesystem::temp_directory_path() / ("ambo_fixed_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    using Writer = bool (*)(const std::string&, std::string&, std::vector<std::string>*);
    // A function pointer carries no default arguments, so the loop passes the third one as
    // nullptr, while the direct call in the next test leaves it out.
    const std::pair<const char*, Writer> figures[] = {{kFrameModelFigure, WriteFrameModelFigure},
                                                      {kFrameLoadFigure, WriteFrameLoadFigure}};
    for (const auto& [name, write] : figures) {
        std::string error;
        // A failed write ends the test. A mismatch in the comparisons below is only recorded, so
        // the second figure is still checked.
        ASSERT_TRUE(write((dir / name).string(), error, nullptr)) << error;
        const std::string generated = Slurp(dir / name);
        EXPECT_EQ(generated, Slurp(shipped / name)) << name << ": run tools/regenerate_cmn_dxf.sh";
        // The copy in the program folder is the one the report driver ships.
        EXPECT_EQ(generated, Slurp(std::filesystem::path(AMBO_PROGRAM_DIR) / "CmnDxf" / name)) << name;
    }
}

// Joins the drawing's texts in file order into one string. A missing, extra or reordered name
// therefore changes the result, even though the positions are not looked at.
TEST(FixedFigures, FrameModelNamesItsNodesAndMembers)
{
    const auto path =
        std::filesystem::temp_directory_path() / ("ambo_frame_model_" + std::to_string(::getpid()) + ".dxf");
    std::string error;
    ASSERT_TRUE(WriteFrameModelFigure(path.string(), error)) << error;
    const DxfReadResult r = ReadDxfFile(path.string());
    ASSERT_TRUE(r.ok) << r.message;
    std::string texts;
    for (const auto& e : r.drawing.entities) {
        if (e.kind == DxfRecord::Kind::Text)
            texts += e.text;
    }
    EXPECT_EQ(texts, "ABCD①②③");
}

}  // namespace
}  // namespace ambo
