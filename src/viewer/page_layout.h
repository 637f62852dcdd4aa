// SPDX-License-Identifier: MIT
// Lays the blocks of a report out onto A4 pages: contents, headings, texts, equations, tables, figures.
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "core/report/markup_reader.h"
#include "viewer/page_items.h"
#include "viewer/viewer_settings.h"

namespace lumo {

// Returns the drawing of a figure file named in the report, or null with the reason in `problem`.
using FigureLoader = std::function<std::shared_ptr<const Drawing>(const QString& fileName, QString* problem)>;

ReportLayout LayoutReport(const ambo::markup::Document& document, const ViewerSettings& settings,
                          const FigureLoader& loadFigure);

}  // namespace lumo
