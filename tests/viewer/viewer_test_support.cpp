// SPDX-License-Identifier: MIT
// Helpers shared by the viewer tests: reference reports, laying out markup text, reading files.
#include "viewer_test_support.h"

#include <QDir>
#include <QFile>

#include "core/report/markup_reader.h"
#include "viewer/page_layout.h"
#include "viewer/report_document.h"

namespace lumo::test {

QStringList ReferenceReports() {
  QStringList out;
  for (const char* type : {"ltype", "utype"}) {
    QDir dir(QStringLiteral(AMBO_TEST_DATA_DIR "/reference/") + QLatin1String(type));
    for (const QString& name : dir.entryList({QStringLiteral("*.report.out")}, QDir::Files, QDir::Name))
      out << dir.filePath(name);
  }
  return out;
}

QByteArray ReadFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

ReportLayout LayoutText(const std::string& utf8) {
  const auto doc = ambo::markup::ParseDocument(utf8);
  return LayoutReport(doc, ViewerSettings(), [](const QString&, QString* problem) {
    *problem = QStringLiteral("none");
    return std::shared_ptr<const Drawing>();
  });
}

ReportLayout LayoutFile(const QString& path) {
  ReportDocument doc;
  QString error;
  OpenReport(path, QString(), doc, &error);
  return doc.layout;
}

QString LumoPath() { return QStringLiteral(AMBO_PROGRAM_DIR "/lumo"); }

}  // namespace lumo::test
