// SPDX-License-Identifier: MIT
// Opens a report file: reads it, finds its settings and figures beside it, and lays it out.
#include "viewer/report_document.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <string>

#include "core/report/markup_reader.h"
#include "core/text/cp932.h"
#include "viewer/dxf_figure.h"
#include "viewer/page_layout.h"

namespace lumo {

bool OpenReport(const QString& path, const QString& settingsPath, ReportDocument& out, QString* error) {
  QFile file(path);
  const QFileInfo info(path);
  if (!info.exists() || info.isDir()) {
    if (error) *error = QStringLiteral("\"%1\"のファイルが見つかりません。").arg(path);
    return false;
  }
  if (info.size() > kMaxReportBytes) {
    if (error) *error = QStringLiteral("\"%1\"は計算書として大きすぎます。").arg(path);
    return false;
  }
  if (!file.open(QIODevice::ReadOnly)) {
    if (error) *error = QStringLiteral("\"%1\"を読み込めません。").arg(path);
    return false;
  }
  const QByteArray bytes = file.readAll();
  const std::string utf8 = ambo::FromCp932Lossy(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
  const ambo::markup::Document document = ambo::markup::ParseDocument(utf8);

  const QDir folder = info.absoluteDir();
  QString ini = settingsPath;
  if (ini.isEmpty()) {
    ini = folder.filePath(QStringLiteral("lumo.ini"));
    if (!QFileInfo::exists(ini) && QCoreApplication::instance())
      ini = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("lumo.ini"));
  }
  out.path = info.absoluteFilePath();
  out.title = info.fileName();
  out.settings = LoadSettings(ini);
  const QString folderPath = folder.absolutePath();
  out.layout = LayoutReport(document, out.settings, [folderPath](const QString& name, QString* problem) {
    return LoadFigure(folderPath, name, problem);
  });
  return true;
}

}  // namespace lumo
