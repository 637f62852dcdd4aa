// SPDX-License-Identifier: MIT
// Helpers shared by the viewer tests: reference reports, laying out markup text, reading files.
#include "viewer_test_support.h"

#include <QDir>
#include <QFile>
#include <memory>

#include "core/report/markup_reader.h"
#include "core/report/report_driver.h"
#include "reference_design.h"
#include "viewer/page_layout.h"
#include "viewer/report_document.h"

namespace lumo::test {

// Supplies the viewer tests with report paths, raw bytes and finished layouts. Reports come either
// from the stored reference folders or from a fresh calculation written to a folder the caller
// chooses, and both lists hold file paths that can go to the file layout helper. Text layout skips
// the disk, so a test can check a small piece of markup alone.
QStringList ReferenceReports()
{
    QStringList out;
    for (const char* type : {"ltype", "utype"}) {
        QDir dir(QStringLiteral(AMBO_TEST_DATA_DIR "/reference/") + QLatin1String(type));
        // Sorting by name keeps the order the same between runs, which matters to tests that take
        // only the first entry.
        for (const QString& name : dir.entryList({QStringLiteral("*.report.out")}, QDir::Files, QDir::Name))
            out << dir.filePath(name);
    }
    return out;
}

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    // An unreadable file gives the same empty result as an empty one.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QStringList WriteReferenceReports(const QString& folder)
{
    QStringList out;
    for (const char* kind : {"ltype", "utype"}) {
        for (const std::string& name : ambo::testing::ReferenceNames(kind, ".design.json")) {
            ambo::DesignData design;
            auto results = std::make_unique<ambo::CalcResults>();
            // A design that fails to calculate is skipped, so the list can be shorter than the set
            // of designs.
            if (!ambo::testing::CalculateReference(kind, name, design, *results))
                continue;
            ambo::ReportRequest request;
            request.hasDocument = true;
            // The names carry no suffix here: "a" of kind "ltype" becomes
            // "/reference/ltype/a.design.json".
            request.documentPath = std::string(AMBO_TEST_DATA_DIR "/reference/") + kind + "/" + name + ".design.json";
            request.programFolder = AMBO_PROGRAM_DIR;
            request.outFolder = QDir(folder).filePath(QString::fromStdString(name)).toStdString();
            request.launchViewer = false;
            const ambo::ReportOutcome report = ambo::WriteReport(request, design, *results);
            if (report.written)
                out << QString::fromStdString(report.reportPath);
        }
    }
    return out;
}

ReportLayout LayoutText(const std::string& utf8, const ViewerSettings& settings)
{
    const auto doc = ambo::markup::ParseDocument(utf8);
    // Every figure request gets a null drawing and the problem text "none".
    return LayoutReport(doc, settings, [](const QString&, QString* problem) {
        *problem = QStringLiteral("none");
        return std::shared_ptr<const Drawing>();
    });
}

ReportLayout LayoutFile(const QString& path)
{
    ReportDocument doc;
    QString error;
    OpenReport(path, QString(), doc, &error);
    return doc.layout;
}

QString LumoPath() { return QStringLiteral(AMBO_PROGRAM_DIR "/lumo"); }

}  // namespace lumo::test
