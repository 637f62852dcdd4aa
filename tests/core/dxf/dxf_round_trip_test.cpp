// SPDX-License-Identifier: MIT
// What our DXF writer saves, our reader reads back: geometry, line types, Japanese texts, dimension blocks.
#include "core/dxf/dxf_reader.h"
#include "core/dxf/dxf_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace ambo {
namespace {

// Draws with DxfWriter, saves to a temporary file and checks what the DXF reader makes of it, or
// the raw bytes where encoding and layout matter. Writer settings such as line style, text angle
// and arrow size apply to whatever is drawn after them, so tests set them first. Later tests feed
// the reader a sample file that has been damaged, cut short or edited, and expect a message
// instead of a crash. Paths contain the process id and test name, so parallel tests do not
// overwrite each other.
std::string TempPath(const std::string& name)
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto dir = std::filesystem::temp_directory_path() /
                     ("ambo_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

std::string Slurp(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failure
// the caller still gets a drawing, possibly empty, so callers assert the entity count before
// indexing.
DxfDrawing SaveAndRead(DxfWriter& w, const std::string& name)
{
    const std::string path = TempPath(name);
    EXPECT_TRUE(w.SaveFile(path)) << w.error();
    const DxfReadResult r = ReadDxfFile(path);
    EXPECT_TRUE(r.ok) << r.message;
    return r.drawing;
}

TEST(DxfWriter, HeaderNamesCodePage932AndTheAreaAsExtents)
{
    DxfWriter w;
    // The line covers only 0 to 1 in both axes, so extents of -1, -2 and 5, 4 can only come from
    // the area points.
    w.AddAreaPoint(-1, -2);
    w.AddAreaPoint(5, 4);
    w.Line(0, 0, 1, 1);
    const std::string path = TempPath("header.dxf");
    ASSERT_TRUE(w.SaveFile(path));
    const std::string bytes = Slurp(path);
    // The reader would accept other layouts; this pins the exact start of the file, with CRLF line
    // ends and padded group codes.
    EXPECT_EQ(bytes.rfind("  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$ACADVER\r\n  1\r\nAC1009\r\n", 0), 0u);
    EXPECT_NE(bytes.find("$DWGCODEPAGE\r\n  3\r\nANSI_932\r\n"), std::string::npos);
    EXPECT_TRUE(bytes.ends_with("  0\r\nEOF\r\n"));
    const DxfReadResult r = ReadDxf(bytes);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.drawing.codePage, "ANSI_932");
    EXPECT_DOUBLE_EQ(r.drawing.extMin.x, -1);
    EXPECT_DOUBLE_EQ(r.drawing.extMin.y, -2);
    EXPECT_DOUBLE_EQ(r.drawing.extMax.x, 5);
    EXPECT_DOUBLE_EQ(r.drawing.extMax.y, 4);
}

TEST(DxfWriter, JapaneseTextIsWrittenInCodePage932AndReadsBack)
{
    DxfWriter w;
    w.SetTextAngle(90);
    ASSERT_TRUE(w.Text(1, 2, "常時･地震時前面水位", 0.12));
    const std::string path = TempPath("text.dxf");
    ASSERT_TRUE(w.SaveFile(path));
    // Looks for the first six characters as eleven bytes: the half-width dot takes one byte and
    // the others two. UTF-8 output would not match.
    EXPECT_NE(Slurp(path).find("\x8F\xED\x8E\x9E\xA5\x92\x6E\x90\x6B\x8E\x9E"), std::string::npos);
    const DxfReadResult r = ReadDxfFile(path);
    ASSERT_TRUE(r.ok) << r.message;
    ASSERT_EQ(r.drawing.entities.size(), 1u);
    const DxfRecord& t = r.drawing.entities[0];
    EXPECT_EQ(t.kind, DxfRecord::Kind::Text);
    EXPECT_EQ(t.text, "常時･地震時前面水位");
    EXPECT_DOUBLE_EQ(t.height, 0.12);
    EXPECT_DOUBLE_EQ(t.rotation, 90);
    EXPECT_DOUBLE_EQ(t.points[0].x, 1);
    EXPECT_DOUBLE_EQ(t.points[0].y, 2);
}

TEST(DxfWriter, TextOutsideTheCodePageFailsTheDrawing)
{
    DxfWriter w;
    // Superscript two does not exist in code page 932. The failure stays with the writer, so the
    // later save is refused as well instead of producing a drawing that lacks a text.
    EXPECT_FALSE(w.Text(0, 0, "m\u00B2"));
    EXPECT_FALSE(w.error().empty());
    const std::string path = TempPath("refused.dxf");
    // Removes a file from an earlier run, which would otherwise make the exists check fail.
    std::filesystem::remove(path);
    EXPECT_FALSE(w.SaveFile(path));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(DxfWriter, LineStyleSevenIsTheCentreLine)
{
    DxfWriter w;
    w.SetLineStyleA(kDxfLineStyleCentre);
    w.Line(0, 0, 0, 3);
    // The style stays in force until it is changed. Style 0 writes no line type name, so the
    // second line reads back with an empty one.
    w.SetLineStyleA(0);
    w.Line(0, 0, 1, 0);
    const DxfDrawing d = SaveAndRead(w, "ltype.dxf");
    ASSERT_EQ(d.entities.size(), 2u);
    EXPECT_EQ(d.entities[0].lineType, "CENTER");
    EXPECT_EQ(d.entities[1].lineType, "");
    // An entity only names its line type; the file's table must also define CENTER, here with a
    // pattern of four elements.
    bool centreDefined = false;
    for (const auto& lt : d.lineTypes)
        centreDefined |= lt.name == "CENTER" && lt.pattern.size() == 4;
    EXPECT_TRUE(centreDefined);
}

TEST(DxfWriter, PolylineKeepsItsVerticesAndClosure)
{
    DxfWriter w;
    w.BeginPolyline(1);
    w.AddVertex(0, 0);
    w.AddVertex(2, 0);
    w.AddVertex(2, 1, 0.0, true);
    w.BeginPolyline(0);  // no vertex: nothing is written
    const DxfDrawing d = SaveAndRead(w, "poly.dxf");
    ASSERT_EQ(d.entities.size(), 1u);
    // Closure is read as a flag: the closing edge adds no fourth point that repeats the first.
    EXPECT_TRUE(d.entities[0].closed);
    ASSERT_EQ(d.entities[0].points.size(), 3u);
    EXPECT_DOUBLE_EQ(d.entities[0].points[2].x, 2);
    EXPECT_DOUBLE_EQ(d.entities[0].points[2].y, 1);
}

TEST(DxfWriter, DimensionCarriesItsOwnGeometryBlock)
{
    DxfWriter w;
    // Measures from (0,0) to (3,0) with an offset of 1.0, so the dimension line lies at y = 1.0,
    // which is what points[2] gives.
    ASSERT_TRUE(w.Dimension(0, 0, 3, 0, 1.0, "3.000", "%s", {}, 0));
    const DxfDrawing d = SaveAndRead(w, "dim.dxf");
    ASSERT_EQ(d.entities.size(), 1u);
    const DxfRecord& dim = d.entities[0];
    EXPECT_EQ(dim.kind, DxfRecord::Kind::Dimension);
    EXPECT_EQ(dim.block, "*D1");
    EXPECT_EQ(dim.text, "3.000");
    EXPECT_DOUBLE_EQ(dim.points[2].y, 1.0);  // the dimension line
    // Asserted before blocks.at, which throws when the key is missing.
    ASSERT_EQ(d.blocks.count("*D1"), 1u);
    int lines = 0, solids = 0, texts = 0;
    for (const auto& e : d.blocks.at("*D1")) {
        lines += e.kind == DxfRecord::Kind::Line;
        solids += e.kind == DxfRecord::Kind::Solid;
        texts += e.kind == DxfRecord::Kind::Text && e.text == "3.000";
    }
    EXPECT_EQ(lines, 3);  // two extension lines and the dimension line
    EXPECT_EQ(solids, 2);
    EXPECT_EQ(texts, 1);
    // Expanding replaces the dimension by the contents of its block: 3 lines, 2 solids and 1 text
    // make the 6 records.
    const auto expanded = ExpandBlocks(d);
    EXPECT_EQ(expanded.size(), 6u);
    for (const auto& e : expanded)
        EXPECT_EQ(e.layer, "DIM");
}

TEST(DxfWriter, VerticalDimensionLineLiesAtTheOffsetAlongMinusX)
{
    DxfWriter w;
    // The offset direction turns with the angle. At 0 degrees it points along +y, and at 90
    // degrees along -x, so 0.5 puts the line at x = -0.5.
    ASSERT_TRUE(w.Dimension(0, 0, 0, 2, 0.5, "2.000", "%s", {}, 90));
    const DxfDrawing d = SaveAndRead(w, "vdim.dxf");
    ASSERT_EQ(d.entities.size(), 1u);
    EXPECT_DOUBLE_EQ(d.entities[0].points[2].x, -0.5);
    EXPECT_DOUBLE_EQ(d.entities[0].points[2].y, 2);
    EXPECT_DOUBLE_EQ(d.entities[0].rotation, 90);
}

TEST(DxfWriter, ArrowHeadSitsOnTheSecondPoint)
{
    DxfWriter w;
    w.SetArrowLength(0.2);
    w.SetArrowWidth(0.1);
    // The tip is at y = 0 and the head is 0.2 long, so the shaft ends at y = 0.2, at the base of
    // the head, and does not run on to the tip. Points 1 and 2 of the solid are the base corners,
    // 0.1 apart.
    w.Arrow(0, 2, 0, 0);
    const DxfDrawing d = SaveAndRead(w, "arrow.dxf");
    ASSERT_EQ(d.entities.size(), 2u);
    EXPECT_EQ(d.entities[0].kind, DxfRecord::Kind::Line);
    EXPECT_DOUBLE_EQ(d.entities[0].points[1].y, 0.2);
    const DxfRecord& head = d.entities[1];
    EXPECT_EQ(head.kind, DxfRecord::Kind::Solid);
    EXPECT_DOUBLE_EQ(head.points[0].y, 0);
    EXPECT_DOUBLE_EQ(head.points[1].y, 0.2);
    EXPECT_DOUBLE_EQ(head.points[1].x - head.points[2].x, 0.1);
}

TEST(DxfWriter, LevelMarkIsATriangleOnItsTipOverTheWaterLine)
{
    DxfWriter w;
    // With the tip at (1,2), width 0.2 and height 0.3, the upper corners lie at x = 0.9 and 1.1
    // and y = 2.3. The water line has to reach past both corners.
    w.LevelMark(1, 2, 0.2, 0.3);
    const DxfDrawing d = SaveAndRead(w, "level.dxf");
    // Only the first two entities are fixed by this test; the mark may draw more.
    ASSERT_GE(d.entities.size(), 2u);
    const DxfRecord& tri = d.entities[0];
    ASSERT_EQ(tri.kind, DxfRecord::Kind::Polyline);
    EXPECT_TRUE(tri.closed);
    EXPECT_DOUBLE_EQ(tri.points[0].x, 1);
    EXPECT_DOUBLE_EQ(tri.points[0].y, 2);
    EXPECT_DOUBLE_EQ(tri.points[1].y, 2.3);
    EXPECT_DOUBLE_EQ(tri.points[1].x - tri.points[2].x, 0.2);
    const DxfRecord& water = d.entities[1];
    EXPECT_DOUBLE_EQ(water.points[0].y, 2);
    EXPECT_LT(water.points[0].x, 0.9);
    EXPECT_GT(water.points[1].x, 1.1);
}

// Holds a polyline, a Japanese text and a dimension with its block, so each replacement in the
// malformed cases finds its target. Changing the shapes here can break those searches.
std::string SampleFile()
{
    DxfWriter w;
    w.BeginPolyline(1);
    w.AddVertex(0, 0);
    w.AddVertex(1, 0);
    w.AddVertex(1, 1, 0.0, true);
    EXPECT_TRUE(w.Text(0, 0, "水位"));
    EXPECT_TRUE(w.Dimension(0, 0, 1, 0, -0.5, "1.000", "%s", 1.05, 0));
    const std::string path = TempPath("sample.dxf");
    EXPECT_TRUE(w.SaveFile(path));
    return Slurp(path);
}

TEST(DxfReader, RefusesMalformedFilesWithAMessage)
{
    const std::string good = SampleFile();
    // If the undamaged file were refused too, the refusals below would say nothing about the
    // damage.
    ASSERT_TRUE(ReadDxf(good).ok);
    // Changes the first match only. A pattern that is no longer found is reported by name, so a
    // change in the writer's layout cannot quietly turn a case into an undamaged file.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        const auto at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return s.replace(at, from.size(), to);
    };
    // The 10 bytes cut off in the fourth case are exactly the closing pair, five for the code line
    // and five for EOF with its line end; the rest of the file stays whole.
    const std::string cases[] = {
        "",
        "hello world\r\n",
        "AutoCAD Binary DXF\r\n\x1a",
        good.substr(0, good.size() - 10),                                                      // no EOF
        replaced(" 10\r\n0.0\r\n 20\r\n0.0\r\n 30\r\n0.0\r\n  0\r\nVERTEX", " 10\r\nx1\r\n"),  // number garbage
        replaced("  0\r\nPOLYLINE", "  0\r\nVERTEX"),                   // vertex outside a polyline
        replaced("  0\r\nSEQEND", "  0\r\nLINE"),                       // polyline without its end
        replaced("ENDBLK", "ENDBLX"),                                   // block without its end
        "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nLINE\r\n 10\r\n",  // a code without its value
        "999999\r\nx\r\n",
    };
    for (const auto& bytes : cases) {
        const DxfReadResult r = ReadDxf(bytes);
        EXPECT_FALSE(r.ok) << bytes.substr(0, 40);
        EXPECT_FALSE(r.message.empty());
    }
}

TEST(DxfReader, EveryTruncationOfAFileIsReadOrRefusedWithoutCrashing)
{
    const std::string good = SampleFile();
    // Tries every seventh length from 0, so the cuts fall in codes, values and line ends alike. A
    // cut file may be accepted or refused, but a refusal needs a message and an accepted drawing
    // must also expand.
    for (std::size_t n = 0; n < good.size(); n += 7) {
        const DxfReadResult r = ReadDxf(good.substr(0, n));
        EXPECT_TRUE(r.ok || !r.message.empty());
        if (r.ok)
            ExpandBlocks(r.drawing);
    }
}

TEST(DxfReader, InsertIsPlacedRotatedAndScaled)
{
    // The block's base point is (1,0), so its line runs from (0,0) to (1,0) relative to it.
    // Scaling by 2 gives (2,0), turning by 90 degrees gives (0,2), and placing at (2,3) gives
    // (2,3) to (2,5). The line is on layer 0 and so takes the insert's layer L1. Plain LF and
    // unpadded codes show that the reader does not need the writer's own layout.
    const std::string file = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nB\n70\n0\n10\n1.0\n20\n0.0\n"
                             "0\nLINE\n8\n0\n10\n1.0\n20\n0.0\n11\n2.0\n21\n0.0\n0\nENDBLK\n0\nENDSEC\n"
                             "0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\nL1\n2\nB\n10\n2.0\n20\n3.0\n41\n2.0\n42\n2.0\n"
                             "50\n90.0\n0\nSEQEND\n0\nENDSEC\n0\nEOF\n";
    const DxfReadResult r = ReadDxf(file);
    ASSERT_TRUE(r.ok) << r.message;
    const auto lines = ExpandBlocks(r.drawing);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].layer, "L1");
    EXPECT_NEAR(lines[0].points[0].x, 2, 1e-12);
    EXPECT_NEAR(lines[0].points[0].y, 3, 1e-12);
    EXPECT_NEAR(lines[0].points[1].x, 2, 1e-12);
    EXPECT_NEAR(lines[0].points[1].y, 5, 1e-12);
}

TEST(DxfReader, MissingFileIsAMessage)
{
    const DxfReadResult r = ReadDxfFile(TempPath("does-not-exist.dxf"));
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("does-not-exist.dxf"), std::string::npos);
}

TEST(DxfReader, DimensionWithoutItsBlockDrawsNothing)
{
    std::string s = SampleFile();
    const auto at = s.find("  2\r\n*D1\r\n 70");
    ASSERT_NE(at, std::string::npos);
    // Renames only the occurrence followed by code 70, so dimension and block no longer share a
    // name. The 10 bytes are the code line and the name line, which leaves the 70 in place.
    s.replace(at, 10, "  2\r\n*X1\r\n");
    const DxfReadResult r = ReadDxf(s);
    ASSERT_TRUE(r.ok) << r.message;
    for (const auto& e : ExpandBlocks(r.drawing))
        EXPECT_NE(e.text, "1.000");
}

}  // namespace
}  // namespace ambo
