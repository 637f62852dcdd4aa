// SPDX-License-Identifier: MIT
// Typesets inline texts and equation bodies (scripts, fractions, square roots) into fragments.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <vector>

#include "core/report/markup_reader.h"
#include "viewer/page_items.h"

namespace lumo {

// The fonts of one layout, each with its metrics; texts refer to them by index.
class FontTable {
public:
    int Index(const QString& family, double pixelSize, int stretch = 100, bool underline = false);
    const QFont& Font(int index) const { return fonts_[static_cast<size_t>(index)]; }
    const QFontMetricsF& Metrics(int index) const { return metrics_[static_cast<size_t>(index)]; }
    double PixelSize(int index) const { return fonts_[static_cast<size_t>(index)].pixelSize(); }
    double Advance(int index, const QString& text) const;
    std::vector<QFont> Fonts() const { return fonts_; }

private:
    int IndexOf(const QString& family, int px, int stretch, bool underline);
    std::vector<QFont> fonts_;
    std::vector<QFontMetricsF> metrics_;
    QHash<QString, int> byKey_;
    // The font asked for last: most lookups repeat it, and building the key costs more than the lookup.
    struct Last {
        QString family;
        int px = -1;
        int stretch = 0;
        bool underline = false;
        int index = -1;
    } last_;
};

struct TextStyle {
    QString family;
    double pixelSize = 0.0;
    int stretch = 100;
    bool underline = false;
};

class Typesetter {
public:
    explicit Typesetter(FontTable& fonts) : fonts_(fonts) {}
    Fragment Set(const ambo::markup::MathNode& node, const TextStyle& style);
    Fragment Plain(const QString& text, const TextStyle& style);

private:
    Fragment Row(const ambo::markup::MathNode& row, const TextStyle& style);
    Fragment Fraction(const ambo::markup::MathNode& node, const TextStyle& style);
    Fragment Root(const ambo::markup::MathNode& node, const TextStyle& style);
    FontTable& fonts_;
};

}  // namespace lumo
