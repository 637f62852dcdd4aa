// SPDX-License-Identifier: MIT
// Paints laid-out pages onto a painter: the screen, a printer or a PDF file.
#pragma once

#include <QString>

#include "viewer/page_items.h"

class QPainter;
class QPagedPaintDevice;

namespace lumo {

// Paints one page; the painter's coordinates must be layout units (0.01 mm) from the page's top left.
void PaintPage(QPainter& painter, const ReportLayout& layout, int page);

// Paints every page (or the pages first..last, 0-based, inclusive) onto a paged device: a printer or a
// PDF writer. Returns false with a reason when the device cannot be painted on.
bool PaintDocument(QPagedPaintDevice& device, const ReportLayout& layout, QString* error, int first = 0, int last = -1);

// Writes the whole report as a PDF file (A4, fonts embedded) with the headings as its outline, the contents
// entries linked to their pages, and the title as its title property.
bool WritePdf(const ReportLayout& layout, const QString& path, const QString& title, QString* error);

}  // namespace lumo
