// SPDX-License-Identifier: MIT
// Adds what Qt's PDF writer cannot write: the outline of the headings, links from the contents, properties.
#pragma once

#include <QByteArray>
#include <QString>

#include "viewer/page_items.h"

namespace lumo {

// The program named as the PDF's creator.
inline constexpr char kPdfCreator[] = "Ambo";

// Rewrites the PDF of the layout (as painted page by page) with an outline that holds every heading nested
// by level, link areas over the contents entries, and the title and creator in its properties. Returns
// false with a reason when the PDF cannot be read or written.
bool AddNavigation(const QByteArray& pdf, const ReportLayout& layout, const QString& title, QByteArray* out,
                   QString* error);

}  // namespace lumo
