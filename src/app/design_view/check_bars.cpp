// SPDX-License-Identifier: MIT
// Bar layout and painting: a bar's length is its utilisation up to a cap, its colour its verdict.
#include "app/design_view/check_bars.h"

#include "app/shell/commands.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ambo::app {

namespace {

// Longer bars are drawn at this length; their figures still say how far they go.
constexpr double kCap = 1.5;
constexpr double kRowGap = 3;
constexpr double kColumnGap = 6;
// The indent of the row labels when the groups stand on lines of their own; it takes the place of
// the group column's width.
constexpr double kGroupIndent = 12;

// The figures as the result dialog prints them.
QString FiguresText(const Check& check)
{
    const QString value = QString::fromStdString(check.valueText);
    // A check without a limit text shows its value alone, so no dangling slash appears.
    return check.limitText.empty() ? value : value + QStringLiteral(" / ") + QString::fromStdString(check.limitText);
}

QString PercentText(const Check& check) { return QString::fromStdString(UtilisationText(check.utilisation)); }

struct Columns {
    double group = 0, label = 0;  // the widths of the two label columns
    double bar = 0;               // the least width of a bar that shows its figures
    int bars = 1;                 // bar columns of the widest row

    // The row groups in a column of their own, or each on a line of its own above its rows.
    double LabelsWidth(bool groupColumn) const
    {
        // With group 60 and label 80, a group column gives 60 + 6 + 80 + 6 = 152, while groups on
        // their own lines give 12 + 80 + 6 = 98. When no check has a group, both forms give the
        // same 86.
        return (group > 0 ? (groupColumn ? group + kColumnGap : kGroupIndent) : 0) + label + kColumnGap;
    }
};

Columns ColumnsOf(const std::vector<Check>& list, const QFontMetricsF& fm)
{
    Columns c;
    for (const Check& check : list) {
        c.group = std::max(c.group, fm.horizontalAdvance(QString::fromStdString(check.group)));
        c.label = std::max(c.label, fm.horizontalAdvance(QString::fromStdString(check.label)));
        c.bar = std::max(c.bar, fm.horizontalAdvance(FiguresText(check)) + fm.horizontalAdvance(PercentText(check)));
    }
    c.bar += 24;  // the text's margins and a gap between the figures and the percentage
    // Neighbouring checks with the same page, group and label form one row, so the list must keep
    // a row's checks together. Labels A, A, B give runs of 2 and 1, hence bars = 2. The first
    // comparison is of an entry with itself, so j moves on by at least one and the loop ends.
    for (std::size_t i = 0; i < list.size();) {
        std::size_t j = i;
        while (j < list.size() && list[j].page == list[i].page && list[j].group == list[i].group &&
               list[j].label == list[i].label)
            ++j;
        c.bars = std::max(c.bars, static_cast<int>(j - i));
        i = j;
    }
    return c;
}

const QColor kTrack(236, 236, 236);
const QColor kLimitMark(80, 80, 80);

}  // namespace

QColor BarColour(const Check& check) { return check.passes ? kBarPasses : kBarFails; }

QString GoverningText(const std::vector<Check>& checks)
{
    const Check* governing = GoverningCheck(checks);
    if (!governing)
        return {};
    return QStringLiteral("最大: %1 %2")
        .arg(QString::fromStdString(governing->name), QString::fromStdString(UtilisationText(governing->utilisation)));
}

// The page title alone decides, so this literal must stay equal to the page text in the check
// list, or stress checks would open the shape dialog.
int CommandOfCheck(const Check& check) { return check.page == "応力度計算" ? kCmdInputSpec : kCmdInputShape; }

double CheckBars::NeededWidth(const std::vector<Check>& checks, const QFont& font, bool groupColumn)
{
    const Columns widths = ColumnsOf(checks, QFontMetricsF(font));
    // Each bar column brings its own gap, which Layout takes off again: labels 98 and two bars of
    // 100 need 98 + 2 * 106 = 310, and Layout gets back (310 - 98) / 2 - 6 = 100.
    return widths.LabelsWidth(groupColumn) + widths.bars * (widths.bar + kColumnGap);
}

void CheckBars::Layout(const std::vector<Check>& list, const QRectF& area, const QFont& baseFont)
{
    // Only the address is kept, and Paint reads the checks through it. The caller's list must
    // therefore stay alive and unchanged until the next Layout.
    checks = &list;
    font = baseFont;
    texts.clear();
    bars.clear();
    QFont bold = font;
    bold.setBold(true);
    const QFontMetricsF fm(font);
    const QFontMetricsF bm(bold);
    const double line = fm.height();
    const double rowHeight = line + 6;

    const Columns widths = ColumnsOf(list, fm);
    // The groups get their own column only if the area still holds every bar at its least width
    // beside it.
    const bool groupColumn = area.width() >= NeededWidth(list, font, true);
    const double groupWidth = widths.group, labelWidth = widths.label;
    const double labelLeft =
        area.left() + (groupWidth > 0 ? (groupColumn ? groupWidth + kColumnGap : kGroupIndent) : 0);
    const double labelsRight = area.left() + widths.LabelsWidth(groupColumn);
    // Spare width is shared among the columns. In an area that is too narrow the bars keep their
    // least width and run past the right edge, so that the figures stay readable.
    const double columnWidth = std::max(widths.bar, (area.right() - labelsRight) / widths.bars - kColumnGap);

    double y = area.top();
    // These point at the strings of the checks that opened the current page, group and row; null
    // means none is open yet. Throughout the loop y is the top of the current row, not its bottom,
    // which is why leaving a row adds rowHeight.
    const std::string* page = nullptr;
    const std::string* group = nullptr;
    const std::string* rowKey = nullptr;
    std::vector<std::string> pageColumns;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Check& c = list[i];
        if (!page || *page != c.page) {
            // A page: its title, then the names of its columns in the order its first rows give them.
            if (page)
                y += rowHeight + line * 0.6;
            texts.push_back({QRectF(area.left(), y, area.width(), bm.height()), QString::fromStdString(c.page), true});
            y += bm.height() + 2;
            pageColumns.clear();
            for (std::size_t j = i; j < list.size() && list[j].page == c.page; ++j)
                if (std::find(pageColumns.begin(), pageColumns.end(), list[j].column) == pageColumns.end())
                    pageColumns.push_back(list[j].column);
            for (std::size_t k = 0; k < pageColumns.size(); ++k)
                texts.push_back({QRectF(labelsRight + k * (columnWidth + kColumnGap), y, columnWidth, line),
                                 QString::fromStdString(pageColumns[k])});
            y += line + 2;
            page = &c.page;
            // Forgetting the group and row makes the new page repeat their labels, even if its
            // first row is named like the last one of the page before.
            group = nullptr;
            rowKey = nullptr;
        }
        // Reading *group is valid here: group is set before rowKey and both are cleared together,
        // so a non-null rowKey implies a non-null group.
        if (!rowKey || *rowKey != c.label || *group != c.group) {
            if (rowKey)
                y += rowHeight + kRowGap;
            if (!group || *group != c.group) {
                // In its own column the group shares the line of its first row and y stays put;
                // otherwise it takes a line and pushes the row down.
                if (!c.group.empty() && groupColumn) {
                    texts.push_back({QRectF(area.left(), y + 3, groupWidth, line), QString::fromStdString(c.group)});
                } else if (!c.group.empty()) {
                    texts.push_back({QRectF(area.left(), y, area.width(), line), QString::fromStdString(c.group)});
                    y += line + 2;
                }
                group = &c.group;
            }
            texts.push_back({QRectF(labelLeft, y + 3, labelWidth, line), QString::fromStdString(c.label)});
            rowKey = &c.label;
        }
        // The search always succeeds, since pageColumns was filled from every check of this page's
        // run. A row lacking a column leaves that place empty.
        const auto column = std::find(pageColumns.begin(), pageColumns.end(), c.column) - pageColumns.begin();
        bars.push_back({QRectF(labelsRight + column * (columnWidth + kColumnGap), y, columnWidth, rowHeight),
                        static_cast<int>(i)});
        // The last row has no successor to add its height, so it is added here. An empty list
        // skips the loop and gives height 0.
        if (i + 1 == list.size())
            y += rowHeight;
    }
    height = y - area.top();
}

void CheckBars::Paint(QPainter& painter) const
{
    if (!checks)
        return;
    painter.save();
    QFont bold = font;
    bold.setBold(true);
    for (const Text& t : texts) {
        painter.setFont(t.bold ? bold : font);
        painter.setPen(QColor(40, 40, 40));
        painter.drawText(t.box, Qt::AlignLeft | Qt::AlignVCenter, t.text);
    }
    painter.setFont(font);
    const QFontMetricsF fm(font);
    for (const Bar& bar : bars) {
        const Check& c = (*checks)[static_cast<std::size_t>(bar.check)];
        const QRectF box = bar.box;
        painter.setPen(Qt::NoPen);
        painter.setBrush(kTrack);
        painter.drawRect(box);
        // An infinite or NaN utilisation fills the whole box, because clamp would pass a NaN on
        // into the rectangle. A value of 0.87 fills 0.87 / 1.5 = 58 % of the box, 2.0 is cut to
        // 1.5 and fills it, and a negative one draws nothing.
        const double drawn = std::isfinite(c.utilisation) ? std::clamp(c.utilisation, 0.0, kCap) : kCap;
        QColor fill = BarColour(c);
        fill.setAlpha(70);
        painter.setBrush(fill);
        painter.drawRect(QRectF(box.left(), box.top(), box.width() * drawn / kCap, box.height()));
        // A solid strip along the bottom in the verdict's colour, and the mark of the limit.
        painter.setBrush(BarColour(c));
        painter.drawRect(QRectF(box.left(), box.bottom() - 3, box.width() * drawn / kCap, 3));
        painter.setPen(QPen(kLimitMark, 1, Qt::DotLine));
        // Utilisation 1 lies at 1 / kCap, two thirds of the box: a box 150 wide has its mark at
        // 100.
        const double limitX = box.left() + box.width() / kCap;
        painter.drawLine(QPointF(limitX, box.top()), QPointF(limitX, box.bottom()));
        painter.setPen(c.passes ? QColor(30, 30, 30) : kBarFails.darker(130));
        // The box loses 3 at the bottom for the solid strip and 4 at each side. Of the 24 that
        // ColumnsOf adds, 16 thus remain between the figures and the percentage.
        const QRectF text = box.adjusted(4, 0, -4, -3);
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, FiguresText(c));
        painter.drawText(text, Qt::AlignRight | Qt::AlignVCenter, PercentText(c));
    }
    painter.restore();
}

int CheckBars::CheckAt(const QPointF& point) const
{
    for (const Bar& bar : bars)
        if (bar.box.contains(point))
            return bar.check;
    return -1;
}

QRectF CheckBars::BarBox(int check) const
{
    for (const Bar& bar : bars)
        if (bar.check == check)
            return bar.box;
    return {};
}

}  // namespace ambo::app
