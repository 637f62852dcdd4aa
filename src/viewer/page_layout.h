// SPDX-License-Identifier: MIT
// Lays the blocks of a report out onto A4 pages: cover, contents, headings, texts, equations, tables, figures.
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

// What the cover page and the running header say besides the report's own title.
struct ReportFacts {
    QString designName;  // the design file's name
    QString wallType;
    QString date;
};

// A table of at most this many rows is never split across pages.
constexpr size_t kMaxUnsplitTableRows = 12;
// A split table leaves at least this many body rows on each page, so that no row stands alone.
constexpr size_t kMinRowsOfSplitTable = 2;
// No line or cell is drawn smaller than this fraction of its size to fit: it is wrapped instead.
constexpr double kMinTextScale = 0.9;

// Whether block `index` introduces what follows it and so never stands last on a page: a heading, a
// lettered or numbered item heading ("c.軸力", "2) 水重", "(1)常時", "5-1-2 底版"), a line ending in
// "次のようになる", or the line right above a table or a figure (blank lines apart), which names it.
bool KeepsWithNext(const ambo::markup::Document& document, size_t index);

ReportLayout LayoutReport(const ambo::markup::Document& document, const ViewerSettings& settings,
                          const FigureLoader& loadFigure, const ReportFacts& facts = {});

}  // namespace lumo
