// SPDX-License-Identifier: MIT
// Helpers shared by the viewer tests: reference reports, laying out markup text, reading files.
#pragma once

#include <QString>
#include <QStringList>
#include <string>

#include "viewer/page_items.h"

namespace lumo::test {

// Paths of the reference reports, L-type first.
QStringList ReferenceReports();
QByteArray ReadFile(const QString& path);
// Lays out markup given as UTF-8 text, without figures and with the default settings.
ReportLayout LayoutText(const std::string& utf8);
// Lays out a report file from disk as the program does.
ReportLayout LayoutFile(const QString& path);
QString LumoPath();

}  // namespace lumo::test
