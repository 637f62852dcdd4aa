// SPDX-License-Identifier: MIT
// The report command: the report file with its chapters, figures and copied files in a new folder, and the viewer.
#include "core/report/report_driver.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/messages/messages.h"
#include "core/report/execute_lumo.h"
#include "core/report/lumo_file.h"
#include "core/report/report_context.h"
#include "core/report/report_figures.h"
#include "core/report/unit_strings.h"

namespace ambo {

namespace fs = std::filesystem;

std::string ReportFileName(bool hasDocument, const std::string& documentPath, const std::string& documentTitle)
{
    if (!hasDocument) {
        return "Duzeveza.OUT";
    }
    if (!documentPath.empty() && documentPath.find('.') != std::string::npos) {
        const std::string stem = fs::path(documentPath).stem().string();
        if (!stem.empty()) {
            return stem + ".out";
        }
    }
    if (!documentTitle.empty()) {
        return documentTitle + ".out";
    }
    return "Duzeveza.OUT";
}

namespace {

// The viewer reads its settings from the report's folder; they also tell it which design the report is of,
// for the cover, the running header and the PDF's name and title.
void RecordReportFacts(const std::string& folder, const ReportRequest& request, const DesignData& design)
{
    std::ofstream ini(fs::path(folder) / "lumo.ini", std::ios::app | std::ios::binary);
    ini << "\n[Report]\n";
    if (request.hasDocument && !request.documentPath.empty()) {
        std::error_code ec;
        const fs::path absolute = fs::absolute(request.documentPath, ec);
        ini << "Design=" << (ec ? fs::path(request.documentPath) : absolute).string() << "\n";
    }
    ini << "WallType=" << kWallTypeNames[IsUType(design) ? 1 : 0] << "\n";
}

}  // namespace

const std::vector<std::string>& ContentsDeclaration()
{
    static const std::vector<std::string> lines = {
        "@Contents_Begin;FontName=ＭＳ ゴシック;FontSize=12.0;",
        "@Head=目　次;",
        "@Section1;FontName=ＭＳ ゴシック;FontSize=11.0;Line=1;",
        "@Section2;FontName=ＭＳ ゴシック;FontSize=10.0;Line=3;",
        "@Section3;FontName=ＭＳ ゴシック;FontSize=10.0;Line=3;",
        "@Contents_End;",
    };
    return lines;
}

ReportOutcome WriteReport(const ReportRequest& request, const DesignData& design, const CalcResults& results)
{
    ReportOutcome out;
    const UnitSystem system = IsConventional(design) ? UnitSystem::Conventional : UnitSystem::SI;
    const std::string name = ReportFileName(request.hasDocument, request.documentPath, request.documentTitle);

    std::string folder;
    if (!request.outFolder.empty()) {
        std::error_code ec;
        fs::create_directories(request.outFolder, ec);
        if (fs::is_directory(request.outFolder, ec)) {
            folder = request.outFolder;
        }
    } else {
        folder = CExecuteLumo::MakeReportFolder();
    }

    const _lumofont gothic = MakeLumoFont("ＭＳ ゴシック", 10.0, 1.0, 5, 0);
    const _lumofont mincho = MakeLumoFont("ＭＳ 明朝", 10.0, 1.0, 5, 0);

    if (request.programFolder.empty()) {
        out.messages.push_back("ファイル名を指定してください。");
        return out;
    }
    // Without a report folder everything goes to the program folder, as the writer does for the report itself.
    out.folder = folder.empty() ? request.programFolder : folder;

    CLumoFile file;
    file.folder = folder;
    file.programFolder = request.programFolder;
    file.SetFonts(gothic, mincho, mincho, mincho);
    out.reportPath = file.OpenReport(name);
    if (!out.reportPath.empty()) {
        for (const std::string& line : ContentsDeclaration()) {
            file.WriteLine(line);
        }
        const ReportContext ctx{design, results, FillUnitStrings(system), system == UnitSystem::Conventional};
        if (IsUType(design)) {
            WriteUTypeReport(file, ctx);
        } else {
            WriteLTypeReport(file, ctx);
        }
        const std::string figureMessage = WriteReportFigures(out.folder, design, results);
        if (!figureMessage.empty())
            out.messages.push_back(figureMessage);
        out.written = file.Close();
        if (!out.written) {
            out.messages.push_back("\"" + out.reportPath + "\"の書き込みに失敗しました。");
        }
    }

    const fs::path program(request.programFolder);
    CExecuteLumo::CopyFiles((program / "CmnDxf" / "*.dxf").string(), out.folder);
    CExecuteLumo::CopyFiles((program / "lumo.ini").string(), out.folder);
    // Never into the program's own settings, where the report lands when no folder could be made.
    if (!folder.empty()) {
        RecordReportFacts(out.folder, request, design);
    }

    if (request.launchViewer) {
        const LumoLaunch launch = CExecuteLumo(request.programFolder).Launch(out.reportPath);
        out.viewerStarted = launch.started;
        if (!launch.started) {
            out.messages.push_back(launch.message);
        }
    }
    return out;
}

}  // namespace ambo
