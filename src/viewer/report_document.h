// SPDX-License-Identifier: MIT
// Opens a report file: reads it, finds its settings and figures beside it, and lays it out.
#pragma once

#include <QString>

#include "viewer/page_items.h"
#include "viewer/viewer_settings.h"

namespace lumo {

struct ReportDocument {
    QString path;
    QString designName;  // the design file's name when the report's settings give it, else the report's
    QString title;       // the report's title and the design's name, for window titles and PDF properties
    ViewerSettings settings;
    ReportLayout layout;
};

// The largest report file the viewer reads; real reports are well below a megabyte.
constexpr qint64 kMaxReportBytes = 64 * 1024 * 1024;

// Reads and lays out the report. Settings come from `settingsPath` when given, else "lumo.ini" in the
// report's folder, else "lumo.ini" beside the program. Returns false with a message for the user when
// the report cannot be read.
bool OpenReport(const QString& path, const QString& settingsPath, ReportDocument& out, QString* error);

// Where "PDFに書き出す" proposes to write: beside the design under its name. Without a design, beside the
// report, unless the report lies in the temporary folder, which is no place to keep anything.
QString SuggestedPdfPath(const ReportDocument& document);

}  // namespace lumo
