// SPDX-License-Identifier: MIT
// The checks as utilisation bars, laid out as the result dialog's pages: a title per page, a row per result row,
// a column per check, the governing check above them.
#pragma once

#include "core/judgement/check_list.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

namespace ambo::app {

inline const QColor kBarPasses(46, 160, 67);
inline const QColor kBarFails(215, 48, 39);

// The colour of a check's bar: its verdict, never a comparison of its figures.
QColor BarColour(const Check& check);
// "最大: つま先版 σs 浮力無し(地震時) 87 %"; empty for no checks.
QString GoverningText(const std::vector<Check>& checks);
// The input command whose dialog holds what governs the check: member stresses the specifications, the rest
// (stability, uplift) the shape.
int CommandOfCheck(const Check& check);

class CheckBars {
public:
    // The narrowest width that shows every figure of the checks: with the row groups in a column of their own
    // (as wide areas show them), or each group on a line of its own above its rows.
    static double NeededWidth(const std::vector<Check>& checks, const QFont& font, bool groupColumn = false);
    // Lays the checks out in area; the height they need is Height() afterwards.
    void Layout(const std::vector<Check>& checks, const QRectF& area, const QFont& font);
    void Paint(QPainter& painter) const;
    // The index of the check whose bar holds the point, or -1.
    int CheckAt(const QPointF& point) const;
    // The box of a check's bar; empty when it is not laid out.
    QRectF BarBox(int check) const;
    double Height() const { return height; }

private:
    struct Text {
        QRectF box;
        QString text;
        bool bold = false;
        bool fails = false;
    };
    struct Bar {
        QRectF box;
        int check;
    };
    const std::vector<Check>* checks = nullptr;
    std::vector<Text> texts;
    std::vector<Bar> bars;
    QFont font;
    double height = 0;
};

}  // namespace ambo::app
