// SPDX-License-Identifier: MIT
// Writes DXF drawings for the independent reader: one sample of every drawing operation, each file with the list
// of texts it must decode to (NAME.dxf.texts, UTF-8, one a line).
#include "core/figures/dxf_out_drw.h"
#include "core/figures/fixed_figures.h"
#include "core/figures/report_figures.h"
#include "core/json/design_json.h"
#include "core/json/results_json.h"
#include "core/numeric/numeric.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using ambo::CDxfOutDrw;

// Writes the texts in the order they were drawn, one a line, so a text must not contain a line
// feed itself. A file that cannot be opened also gives false, because the stream's state is tested
// at the end.
bool WriteManifest(const std::string& dxfPath, const std::vector<std::string>& texts)
{
    std::ofstream out(dxfPath + ".texts", std::ios::binary);
    for (const auto& t : texts)
        out << t << '\n';
    return static_cast<bool>(out);
}

bool WriteOperationsSample(const std::filesystem::path& folder)
{
    CDxfOutDrw drw;
    std::vector<std::string> texts;
    drw.Create(true);
    // The log is attached before the first drawing call so that it catches every text drawn.
    drw.SetTextLog(&texts);
    const ambo::DxfPoint outline[] = {{0, 0},   {-0.5, 0},  {-0.5, 0.5}, {0, 0.5}, {0, 3},
                                      {0.4, 3}, {0.4, 0.5}, {2.5, 0.5},  {2.5, 0}};
    // The 9 is the number of points in outline and must change with it.
    drw.DrawPolyline(outline, 9, 1);
    drw.DrawLine(0.2, 0.5, 0.2, 3, ambo::kDxfLineStyleCentre);
    // The number is drawn through the format, so 3.0 becomes the text "3.000". DrawDimension
    // further down takes its text ready made instead.
    drw.DrawValueDimension(-0.5, 0, 2.5, 0, 0.5, 3.0, "%.3f", ambo::DimensionSide::Below);
    drw.DrawValueDimension(0, 3, 0.4, 3, 0.3, 0.4, "%.3f", ambo::DimensionSide::Above, ambo::TextPlacement::AfterEnd);
    drw.DrawValueDimension(-0.5, 0, 0, 3, 0.5, 3.0, "%.3f", ambo::DimensionSide::Left);
    drw.DrawValueDimension(2.5, 0, 2.5, 0.5, 0.3, 0.5, "%.3f", ambo::DimensionSide::Right);
    drw.DrawDimension(0, 0, 0.4, 0, 1.0, "壁厚", ambo::DimensionSide::Below, ambo::TextPlacement::CentredOpposite);
    drw.DrawLevelMark(-0.3, 1.2, drw.TextHeight(), drw.TextHeight());
    drw.DrawText(-0.2, 1.25, "常時･地震時前面水位");
    drw.DrawArrow(1.5, 1.5, 1.5, 0.5);
    // SetTextAngle returns the angle it replaces. Without putting it back, the anchored text below
    // would be turned by 90 degrees as well.
    const double keep = drw.SetTextAngle(90);
    drw.DrawText(1.4, 1.0, "12.34 kN");
    drw.SetTextAngle(keep);
    drw.DrawAnchoredText(1.2, 2.0, "地震時外水位～①", ambo::TextAnchor::MiddleCentre);
    drw.SetArea(-1, -1, 3.5, 3.5);
    const std::string path = (folder / "sample_operations.dxf").string();
    // The text list is written only once the drawing itself has been saved, so no list is left
    // without its drawing.
    if (!drw.SaveAndClose(path)) {
        std::fprintf(stderr, "%s\n", drw.error().c_str());
        return false;
    }
    return WriteManifest(path, texts);
}

// Both figure writers share one signature and run from a table, which also gives the file names.
// The first failure ends the run, so later figures are then not written.
bool WriteFixedFigures(const std::filesystem::path& folder, bool withManifests)
{
    using Writer = bool (*)(const std::string&, std::string&, std::vector<std::string>*);
    const std::pair<const char*, Writer> figures[] = {{ambo::kFrameModelFigure, ambo::WriteFrameModelFigure},
                                                      {ambo::kFrameLoadFigure, ambo::WriteFrameLoadFigure}};
    for (const auto& [name, write] : figures) {
        std::vector<std::string> texts;
        std::string error;
        const std::string path = (folder / name).string();
        if (!write(path, error, &texts)) {
            std::fprintf(stderr, "%s: %s\n", name, error.c_str());
            return false;
        }
        if (withManifests && !WriteManifest(path, texts))
            return false;
    }
    return true;
}

// Reads the whole file as bytes. A file that cannot be opened gives an empty string, which goes on
// to the JSON reader.
std::string Slurp(const std::filesystem::path& path)
{
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The figure set of one design (its JSON design file and result file) into out, with the text lists.
bool WriteDesignFigures(const std::filesystem::path& designPath, const std::filesystem::path& resultsPath,
                        const std::filesystem::path& out)
{
    ambo::DesignData design;
    ambo::CalcResults results;
    std::string error;
    // The results are read only if the design was accepted. The message names the design file in
    // either case; the error text tells what went wrong.
    if (!ambo::DesignFromJson(Slurp(designPath), design, error) ||
        !ambo::ResultsFromJson(Slurp(resultsPath), results, error)) {
        std::fprintf(stderr, "%s: %s\n", designPath.c_str(), error.c_str());
        return false;
    }
    // The axis dimensions of the frame, as the U-type calculation derives them.
    auto& u = design.uShape;
    // Zero means that the file did not supply the value; any other value is kept. With a base 3.0
    // wide and walls of 0.4 the span is 2.6; a base 0.5 thick under a wall of 2.5 gives the height
    // 0.25 + 2.5 = 2.75.
    if (u.frameSpan == 0)
        u.frameSpan = u.baseWidth - u.wallThickness;
    if (u.frameHeight == 0)
        u.frameHeight = ambo::RoundTo(u.baseThickness / 2 + u.wallHeight, 3);
    std::filesystem::create_directories(out);
    ambo::FigureTexts texts;
    const auto result = ambo::IsUType(design) ? ambo::WriteUFigures(out.string(), design, results, &texts)
                                              : ambo::WriteLFigures(out.string(), design, results, &texts);
    bool ok = result.ok();
    if (!ok)
        std::fprintf(stderr, "%s: %s\n", designPath.c_str(), result.Message().c_str());
    // The lists are written even after a failed figure. The call stands before "&& ok" so that it
    // runs for each list whatever the outcome so far.
    for (const auto& [name, list] : texts)
        ok = WriteManifest((out / name).string(), list) && ok;
    return ok;
}

// The figure set of every reference design (NAME.design.json with NAME.results.json) into folder/NAME/.
bool WriteReferenceFigureSets(const std::filesystem::path& reference, const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> designs;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(reference)) {
        const std::string name = entry.path().filename().string();
        // The ending ".design.json" has 12 characters; a name must be longer, so that something is
        // left to name the output folder.
        if (name.size() > 12 && name.ends_with(".design.json"))
            designs.push_back(entry.path());
    }
    // A directory is walked in no defined order; sorting makes the order of the work and of the
    // messages repeatable.
    std::sort(designs.begin(), designs.end());
    // A folder without any design counts as a failure, so a wrong path does not pass as success.
    bool ok = !designs.empty();
    for (const auto& path : designs) {
        // "u02.design.json" has 15 characters and leaves "u02". Only this part names the output
        // folder, so designs in different subfolders need different names.
        const std::string base = path.filename().string().substr(0, path.filename().string().size() - 12);
        // Called before "&& ok", so one failing design does not keep the others from being drawn.
        ok = WriteDesignFigures(path, path.parent_path() / (base + ".results.json"), folder / base) && ok;
    }
    return ok;
}

}  // namespace

// Returns 0 on success, 1 when something could not be written and 2 when called without arguments.
// The two options write straight into the folder given and leave its other files in place.
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: ambo_dxf_samples OUTPUT_FOLDER [REFERENCE_FOLDER]\n"
                             "       ambo_dxf_samples --cmn-dxf FOLDER   (regenerates the fixed figures)\n"
                             "       ambo_dxf_samples --design DESIGN.json RESULTS.json FOLDER\n");
        return 2;
    }
    if (std::string(argv[1]) == "--cmn-dxf" && argc == 3)
        return WriteFixedFigures(argv[2], false) ? 0 : 1;
    if (std::string(argv[1]) == "--design" && argc == 5)
        return WriteDesignFigures(argv[2], argv[3], argv[4]) ? 0 : 1;
    const std::filesystem::path folder(argv[1]);
    std::error_code ec;
    // Deletes the output folder with everything in it, so that no drawing of an earlier run is
    // taken for a new one. The path must therefore not hold anything worth keeping.
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "cannot create %s\n", folder.c_str());
        return 1;
    }
    if (!WriteOperationsSample(folder))
        return 1;
    std::filesystem::create_directories(folder / "CmnDxf", ec);
    if (!WriteFixedFigures(folder / "CmnDxf", true))
        return 1;
    // Without a reference folder the run ends successfully here; with one, the exit code depends
    // on its figure sets.
    return argc < 3 || WriteReferenceFigureSets(argv[2], folder) ? 0 : 1;
}
