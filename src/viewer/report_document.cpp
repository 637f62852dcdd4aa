// SPDX-License-Identifier: MIT
// Opens a report file: reads it, finds its settings and figures beside it, and lays it out.
#include "viewer/report_document.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <string>

#include "core/report/markup_reader.h"
#include "core/text/cp932.h"
#include "viewer/dxf_figure.h"
#include "viewer/page_layout.h"

namespace lumo {

// Turns a report file into a laid-out document and proposes a place for its PDF. OpenReport
// checks, reads, decodes and parses the file, then loads the settings, on which the design name,
// the cover facts and the layout depend. Figures are looked up in the report's own folder through
// the loader given to LayoutReport. Each failing return comes before the first change to `out`, so
// a failed call leaves it as it was. SuggestedPdfPath later needs only the stored path and
// settings.
bool OpenReport(const QString& path, const QString& settingsPath, ReportDocument& out, QString* error)
{
    QFile file(path);
    const QFileInfo info(path);
    if (!info.exists() || info.isDir()) {
        if (error)
            *error = QStringLiteral("\"%1\"のファイルが見つかりません。").arg(path);
        return false;
    }
    // Checked before reading, since readAll brings the whole file into memory.
    if (info.size() > kMaxReportBytes) {
        if (error)
            *error = QStringLiteral("\"%1\"は計算書として大きすぎます。").arg(path);
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("\"%1\"を読み込めません。").arg(path);
        return false;
    }
    const QByteArray bytes = file.readAll();
    const std::string utf8 =
        ambo::FromCp932Lossy(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    const ambo::markup::Document document = ambo::markup::ParseDocument(utf8);

    const QDir folder = info.absoluteDir();
    QString ini = settingsPath;
    // A given path wins, then the report's folder, then the program's folder. Qt knows the
    // program's folder only while an application object exists; without one the first folder's
    // path is kept.
    if (ini.isEmpty()) {
        ini = folder.filePath(QStringLiteral("lumo.ini"));
        if (!QFileInfo::exists(ini) && QCoreApplication::instance())
            ini = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("lumo.ini"));
    }
    out.path = info.absoluteFilePath();
    out.settings = LoadSettings(ini);
    // The report is named after the design; its settings may say which design file exactly.
    out.designName =
        out.settings.designPath.isEmpty() ? info.completeBaseName() : QFileInfo(out.settings.designPath).fileName();
    ReportFacts facts;
    facts.designName = out.designName;
    facts.wallType = out.settings.wallType;
    const QDate written = info.lastModified().date();
    // The date is the day the report file was last changed, without leading zeros, as in
    // 2024年3月5日.
    facts.date = QStringLiteral("%1年%2月%3日").arg(written.year()).arg(written.month()).arg(written.day());
    const QString folderPath = folder.absolutePath();
    out.layout = LayoutReport(
        document, out.settings,
        [folderPath](const QString& name, QString* problem) { return LoadFigure(folderPath, name, problem); }, facts);
    // A report without a title of its own goes by the design name alone.
    out.title = out.layout.title.isEmpty() ? out.designName : out.layout.title + QStringLiteral(" - ") + out.designName;
    return true;
}

QString SuggestedPdfPath(const ReportDocument& document)
{
    if (!document.settings.designPath.isEmpty()) {
        const QFileInfo design(document.settings.designPath);
        return design.dir().filePath(design.completeBaseName() + QStringLiteral(".pdf"));
    }
    const QFileInfo report(document.path);
    QString folder = report.absolutePath();
    const QString temp = QDir(QDir::tempPath()).absolutePath();
    // A report in the temporary folder gets its PDF in the documents folder, or in the home folder
    // if that does not exist. The added slash keeps a folder such as /tmp2 from counting as inside
    // /tmp.
    if (folder == temp || folder.startsWith(temp + QLatin1Char('/'))) {
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            folder = QDir::homePath();
    }
    return QDir(folder).filePath(report.completeBaseName() + QStringLiteral(".pdf"));
}

}  // namespace lumo
