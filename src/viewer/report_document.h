// SPDX-License-Identifier: MIT
// Opens a report file: reads it, finds its settings and figures beside it, and lays it out.
#pragma once

#include <QString>

#include "viewer/page_items.h"
#include "viewer/viewer_settings.h"

namespace lumo {

struct ReportDocument {
  QString path;
  QString title;  // the file name, for window titles and PDF metadata
  ViewerSettings settings;
  ReportLayout layout;
};

// The largest report file the viewer reads; real reports are well below a megabyte.
constexpr qint64 kMaxReportBytes = 64 * 1024 * 1024;

// Reads and lays out the report. Settings come from `settingsPath` when given, else "lumo.ini" in the
// report's folder, else "lumo.ini" beside the program. Returns false with a message for the user when
// the report cannot be read.
bool OpenReport(const QString& path, const QString& settingsPath, ReportDocument& out, QString* error);

}  // namespace lumo
