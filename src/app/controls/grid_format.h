// SPDX-License-Identifier: MIT
// Cell number formats of the grid ("+6.3f": no negatives, 6 characters, 3 decimals, real) and their rules.
#pragma once

#include <QChar>
#include <QString>
#include <optional>

namespace ambo::app {

struct GridFormat {
    bool nonNegative = false;  // leading "+"
    int maxChars = 0;          // 0: no limit
    int decimals = -1;         // -1: the format has no "."
    char kind = 's';           // 'd', 'f' or 's'
};

GridFormat ParseGridFormat(const QString& format);

enum class GridValueType { Unknown, Text, Integer, Real };

// Unknown for an empty format or one that ends in no type letter.
GridValueType GridValueTypeOf(const QString& format);

// The text a value is stored as in a cell of this format; none when a "+" format meets a negative value.
std::optional<QString> FormatCellValue(const QString& format, double value);

// A text that an editing cell of this format may hold.
bool IsValidNumberText(const QString& format, const QString& text);

struct GridTyping {
    bool accepted = false;
    QString text;
    int caret = 0;
};

// The editor's text after ch is typed over the selection [selStart, selEnd).
GridTyping TypeIntoGridCell(const QString& format, const QString& text, int selStart, int selEnd, QChar ch);

// The editor's text after a paste over the selection, when the result is valid.
std::optional<QString> PasteIntoGridCell(const QString& format, const QString& text, int selStart, int selEnd,
                                         const QString& pasted);

}  // namespace ambo::app
