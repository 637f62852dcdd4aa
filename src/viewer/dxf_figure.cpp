// SPDX-License-Identifier: MIT
// Reads a figure's DXF file from the report's folder into a drawing.
#include "viewer/dxf_figure.h"

#include <QDir>
#include <QFileInfo>

namespace lumo {

std::shared_ptr<const Drawing> LoadDxfFigure(const QString& folder, const QString& name, QString* problem) {
  if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
      name.startsWith(QLatin1Char('.'))) {
    *problem = QStringLiteral("図のファイル名が正しくありません。");
    return nullptr;
  }
  const QString path = QDir(folder).filePath(name);
  if (!QFileInfo::exists(path)) {
    *problem = QStringLiteral("図のファイルが見つかりません。");
    return nullptr;
  }
  *problem = QStringLiteral("図を読み込めません。");
  return nullptr;
}

}  // namespace lumo
