// SPDX-License-Identifier: MIT
// Times the design view from a change of the design to the repainted view (rendered offscreen into an image)
// for an L-type and a U-type reference design; the targets are 16 ms and 30 ms.
#include "app/design_view/design_view.h"
#include "app/shell/ambo_doc.h"
#include "app/shell/app_settings.h"
#include "app/shell/main_frame.h"
#include "app/shell/user_prompts.h"
#include "core/json/design_json.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

bool Load(const char* file, ambo::DesignData& design)
{
    std::ifstream in(std::string(AMBO_TEST_DATA_DIR) + "/reference/" + file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string error;
    return ambo::DesignFromJson(text, design, error);
}

// Each change alternates a toe or haunch by a millimetre, so that every run calculates a new design.
void Time(ambo::app::CDesignView& view, const char* what, ambo::DesignData design, double target)
{
    constexpr int kRuns = 60;
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> ms;
    for (int i = 0; i < kRuns; ++i) {
        design.lShape.toeLength += (i % 2 ? -0.001 : 0.001);
        design.uShape.haunch += (i % 2 ? -0.001 : 0.001);
        const auto start = Clock::now();
        view.ShowPreview(design);
        view.Wait();
        view.render(&image);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-40s median %6.2f ms  p90 %6.2f ms  max %6.2f ms  (target %.0f ms, %d runs)\n", what,
                ms[ms.size() / 2], ms[ms.size() * 9 / 10], ms.back(), target, kRuns);
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir settingsDir;
    ambo::app::AppSettings settings(settingsDir.filePath(QStringLiteral("Ambo.ini")));
    ambo::app::UserPrompts prompts;
    ambo::app::CAmboDoc doc;
    doc.OnNewDocument();
    ambo::app::CMainFrame frame(&doc, &settings, &prompts);
    frame.SetProgramFolder(QStringLiteral(AMBO_PROGRAM_DIR));
    frame.resize(1200, 800);
    frame.show();
    auto* view = frame.findChild<ambo::app::CDesignView*>();
    ambo::DesignData l, u;
    if (!view || !Load("ltype/si_01_toe_heel_basic.design.json", l) ||
        !Load("utype/u02_midwater_inner_cover_SI.design.json", u)) {
        std::fprintf(stderr, "reference designs not found\n");
        return 1;
    }
    std::printf("view %d x %d\n", view->width(), view->height());
    Time(*view, "L-type si_01_toe_heel_basic", l, 16);
    Time(*view, "U-type u02_midwater_inner_cover_SI", u, 30);
    return 0;
}
