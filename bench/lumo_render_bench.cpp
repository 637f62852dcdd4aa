// SPDX-License-Identifier: MIT
// Time to render the full L-type reference report, every page and figure, to PDF with its outline and links
// (target: under 1 s).
// Usage: lumo-bench-render [REPORT]. Figures the report names but its folder lacks are stood in for by a
// drawing of typical size, so that figure painting is counted.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>

#include "core/dxf/dxf_writer.h"
#include "viewer/page_render.h"
#include "viewer/report_document.h"

namespace {

// About as much as a real figure: an outline, dimension rows, arrows and labels.
void WriteStandIn(const QString& path)
{
    ambo::DxfWriter w;
    w.AddAreaPoint(-1, -1);
    w.AddAreaPoint(5, 5);
    w.BeginPolyline(1);
    const double outline[][2] = {{0, 0}, {-1, 0}, {-1, 0.5}, {0, 0.5}, {0, 4}, {0.5, 4}, {0.5, 0.5}, {3, 0.5}, {3, 0}};
    for (int i = 0; i < 9; ++i)
        w.AddVertex(outline[i][0], outline[i][1], 0.0, i == 8);
    for (int i = 0; i < 8; ++i) {
        (void)w.Dimension(i * 0.4, 0, i * 0.4 + 0.4, 0, -0.3, std::string_view("0.400"));
        w.Arrow(3.5, i * 0.5, 3.1, i * 0.5);
        (void)w.Text(3.6, i * 0.5, "p = 12.34 kN/m2", 0.09);
    }
    w.LevelMark(0.2, 2.5);
    (void)w.SaveFile(QFile::encodeName(path).toStdString());
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString source = argc > 1
                               ? QString::fromLocal8Bit(argv[1])
                               : QStringLiteral(AMBO_TEST_DATA_DIR "/reference/ltype/si_01_toe_heel_basic.report.out");
    QTemporaryDir dir;
    const QString report = dir.filePath(QFileInfo(source).fileName());
    if (!QFile::copy(source, report)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(source));
        return 1;
    }
    QFile f(report);
    (void)f.open(QIODevice::ReadOnly);
    const QString text = QString::fromLatin1(f.readAll());
    static const QRegularExpression figure(QStringLiteral("@Grap=([A-Za-z0-9_]+\\.dxf);"));
    int standIns = 0;
    for (auto it = figure.globalMatch(text); it.hasNext();) {
        const QString name = it.next().captured(1);
        const QString besideSource = QFileInfo(source).dir().filePath(name);
        const QString target = dir.filePath(name);
        if (QFile::exists(target))
            continue;
        if (!QFile::copy(besideSource, target)) {
            WriteStandIn(target);
            ++standIns;
        }
    }

    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        timer.start();
        lumo::ReportDocument doc;
        QString error;
        if (!lumo::OpenReport(report, QString(), doc, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        const qint64 layoutMs = timer.elapsed();
        if (!lumo::WritePdf(doc.layout, dir.filePath(QStringLiteral("out.pdf")), doc.title, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        std::printf("run %d: %zu pages, %d stand-in figures: read and layout %lld ms, total %lld ms\n", run + 1,
                    doc.layout.pages.size(), standIns, static_cast<long long>(layoutMs),
                    static_cast<long long>(timer.elapsed()));
    }
    return 0;
}
