// SPDX-License-Identifier: MIT
// The typing rule of the numeric entry field: which character may go where, and how long the text may grow.
#pragma once

#include <QChar>
#include <QString>

namespace ambo::app {

struct NumFieldShape {
    int width = 0;     // maximum characters of the number
    int decimals = 0;  // 0 for an integer field
    bool negativeAllowed = false;
};

struct NumTyping {
    bool accepted = false;
    QString text;  // the text after the character went in
    int caret = 0;
};

// The text with the selection [selStart, selEnd) replaced by ch, or not accepted.
NumTyping TypeIntoNumField(const NumFieldShape& shape, const QString& text, int selStart, int selEnd, QChar ch);

}  // namespace ambo::app
