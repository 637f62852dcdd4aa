// SPDX-License-Identifier: MIT
// What a laid-out page holds: positioned texts, rules, paths and figures, in hundredths of a millimetre.
#pragma once

#include <QFont>
#include <QLineF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <memory>
#include <vector>

namespace lumo {

class Drawing;

// Layout unit: 0.01 mm. Fonts are sized in pixels of this unit so that layout does not depend on a device.
constexpr double kUnitsPerMm = 100.0;
constexpr double kUnitsPerPoint = 2540.0 / 72.0;
constexpr double kPageWidth = 210.0 * kUnitsPerMm;  // A4 portrait
constexpr double kPageHeight = 297.0 * kUnitsPerMm;

struct TextItem {
    QPointF baseline;  // left end of the baseline
    int font = 0;      // index into ReportLayout::fonts
    QString text;
    double width = 0.0;  // advance, for bounds
};

struct LineItem {
    QLineF line;
    double width = 0.0;
    bool dotted = false;
};

struct PathItem {
    QPolygonF points;
    double width = 0.0;
    bool closed = false;
    bool filled = false;
};

struct FigureItem {
    QRectF box;                              // the drawing is fitted into this box, keeping its proportions
    std::shared_ptr<const Drawing> drawing;  // null when the file could not be read
    QString fileName;
    QString family;   // font of the drawing's texts
    QString problem;  // why there is no drawing
};

// A piece of typeset material: items relative to a baseline origin with its extent.
struct Fragment {
    std::vector<TextItem> texts;
    std::vector<LineItem> lines;
    std::vector<PathItem> paths;
    double width = 0.0;
    double ascent = 0.0;
    double descent = 0.0;

    void Append(const Fragment& other, QPointF offset);
};

// A block of the report that shows on a page; for a table, the rows of it that do (its repeated header
// rows not counted).
struct Placement {
    size_t block = 0;  // index into the markup's blocks
    size_t firstRow = 0;
    size_t endRow = 0;
};

struct Page {
    std::vector<TextItem> texts;
    std::vector<LineItem> lines;
    std::vector<PathItem> paths;
    std::vector<FigureItem> figures;
    std::vector<Placement> blocks;  // in the order they were placed
    int number = 0;                 // the printed page number; 0 for the cover and the contents pages, which carry none
};

struct HeadingEntry {
    int level = 1;
    QString number;  // "1", "1.2", "1.2.3"
    QString text;    // without markup
    int page = 0;    // index into ReportLayout::pages
    double y = 0.0;  // top of the heading on its page
};

// An area of a page that leads to a place in the report: a line of the contents page.
struct LinkArea {
    int page = 0;
    QRectF rect;
    int targetPage = 0;
    double targetY = 0.0;
};

struct ReportLayout {
    std::vector<QFont> fonts;
    std::vector<Page> pages;
    std::vector<HeadingEntry> headings;
    std::vector<LinkArea> links;
    QString title;                   // the report's own title line, without markup
    int coverPages = 0;              // the first page is the cover when there is one
    int contentsPages = 0;           // the contents pages follow the cover
    double smallestTextScale = 1.0;  // the most any line or cell was drawn smaller to fit its room
};

// The smallest rectangle holding everything drawn on the page (rules counted with their widths).
QRectF ContentBounds(const ReportLayout& layout, const Page& page);

}  // namespace lumo
