// SPDX-License-Identifier: MIT
// Helpers shared by the viewer tests: reference reports, laying out markup text, reading files.
#pragma once

#include <QString>
#include <QStringList>
#include <string>

#include "viewer/page_items.h"
#include "viewer/viewer_settings.h"

namespace lumo::test {

// Paths of the reference reports, L-type first.
QStringList ReferenceReports();
// Calculates every reference design and writes our report of it, with its figures and settings, into a
// folder of its own under `folder`, as "ambo-cli report --out" would. Returns the report paths, L-type first.
QStringList WriteReferenceReports(const QString& folder);
QByteArray ReadFile(const QString& path);
// Lays out markup given as UTF-8 text, without figures, with the default settings unless given.
ReportLayout LayoutText(const std::string& utf8, const ViewerSettings& settings = ViewerSettings());
// Lays out a report file from disk as the program does.
ReportLayout LayoutFile(const QString& path);
QString LumoPath();

}  // namespace lumo::test
