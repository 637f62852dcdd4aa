// SPDX-License-Identifier: MIT
// Ranges, merged blocks, sizes and help lines of the dialogs' grid.
#include "app/controls/grid_std.h"

#include "app/controls/grid_format.h"
#include "app/controls/num_format.h"
#include "core/numeric/number_text.h"

#include <QLayout>
#include <QScrollBar>
#include <QStyle>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ambo::app {

// Adds value ranges, merged blocks, size calculation and help texts to the base grid. The check
// mode chosen at construction decides whether row or column ranges apply; both tables start at 0
// to 9 for every entry. IsCellInRange and GetStatusText look ranges up through the same getters,
// so colouring and help follow one rule. Size changes go through UpdateLayout, which refreshes the
// view's geometry.
CGridStd::CGridStd(int columns, int rows, int fixedCols, int fixedRowsCount, RangeCheck rangeCheck, QWidget* parent)
    : CGrid(columns, rows, fixedCols, fixedRowsCount, parent), check(rangeCheck),
      rowLow(static_cast<size_t>(rowCount), 0.0), rowHigh(static_cast<size_t>(rowCount), 9.0),
      colLow(static_cast<size_t>(columnCount), 0.0), colHigh(static_cast<size_t>(columnCount), 9.0)
{
}

// Puts a new grid where a placeholder stands and deletes the placeholder, so pointers to it are
// invalid afterwards. Without a parent widget it returns null and leaves the placeholder alone.
// The grid is returned hidden, for the caller to show.
CGridStd* CGridStd::CreateInPlace(QWidget* placeholder, int columns, int rows, int fixedCols, int fixedRowsCount,
                                  RangeCheck rangeCheck)
{
    if (!placeholder || !placeholder->parentWidget())
        return nullptr;
    QWidget* parent = placeholder->parentWidget();
    auto* grid = new CGridStd(columns, rows, fixedCols, fixedRowsCount, rangeCheck, parent);
    grid->hide();
    grid->setObjectName(placeholder->objectName());
    SetControlId(grid, ControlId(placeholder));
    // replaceWidget returns the old layout item, which the caller owns and must delete. Without a
    // layout entry the grid copies the placeholder's geometry.
    if (QLayout* layout = parent->layout(); layout && layout->indexOf(placeholder) >= 0)
        delete layout->replaceWidget(placeholder, grid);
    else
        grid->setGeometry(placeholder->geometry());
    // Must run while the placeholder still exists: the grid follows it in the tab order and
    // inherits its place once it is deleted.
    QWidget::setTabOrder(placeholder, grid);
    delete placeholder;
    return grid;
}

bool CGridStd::SetRowHeight(int row, int height)
{
    // False also means that the height was already this one, so no layout work is done.
    if (row < 0 || row >= rowCount || height <= 0 || height == rowHeight(row))
        return false;
    setRowHeight(row, height);
    UpdateLayout();
    return true;
}

bool CGridStd::SetColumnWidth(int col, int width)
{
    if (col < 0 || col >= columnCount || width <= 0 || width == columnWidth(col))
        return false;
    setColumnWidth(col, width);
    UpdateLayout();
    return true;
}

bool CGridStd::MergeCells(int colFrom, int rowFrom, int colTo, int rowTo, bool redraw)
{
    if (colTo < colFrom || rowTo < rowFrom || (colFrom == colTo && rowFrom == rowTo))
        return false;
    if (!Contains(colFrom, rowFrom) || !Contains(colTo, rowTo))
        return false;
    // A block may not straddle the fixed border: with two fixed columns, columns 0 to 1 can merge
    // but 1 to 2 cannot.
    if ((colFrom < fixedColumns) != (colTo < fixedColumns) || (rowFrom < fixedRows) != (rowTo < fixedRows))
        return false;
    // Checks the whole block before marking anything, so a refused merge changes no cell and
    // blocks never overlap.
    for (int c = colFrom; c <= colTo; ++c)
        for (int r = rowFrom; r <= rowTo; ++r) {
            const GridCell* cell = Cell(c, r);
            if (cell->covered || cell->spanCols > 1 || cell->spanRows > 1)
                return false;
        }
    for (int c = colFrom; c <= colTo; ++c)
        for (int r = rowFrom; r <= rowTo; ++r)
            MutableCell(c, r)->covered = !(c == colFrom && r == rowFrom);
    GridCell* origin = MutableCell(colFrom, rowFrom);
    origin->spanCols = colTo - colFrom + 1;
    origin->spanRows = rowTo - rowFrom + 1;
    // setSpan takes row before column. Columns 1 to 3 of row 2 become setSpan(2, 1, 1, 3).
    setSpan(rowFrom, colFrom, origin->spanRows, origin->spanCols);
    if (redraw)
        viewport()->update();
    return true;
}

// A count of zero, below zero or above the table's means all. Leaving out columns calls for a
// horizontal bar, which adds height; leaving out rows adds width in the same way.
QSize CGridStd::GetWindowSizeFor(int columns, int rows) const
{
    const int n = (columns <= 0 || columns > columnCount) ? columnCount : columns;
    const int m = (rows <= 0 || rows > rowCount) ? rowCount : rows;
    int width = 0;
    for (int c = 0; c < n; ++c)
        width += columnWidth(c);
    int height = 0;
    for (int r = 0; r < m; ++r)
        height += rowHeight(r);
    const int frame = 2 * frameWidth();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    width += frame + 1;
    height += frame + 1;
    if (n < columnCount)
        height += bar;
    if (m < rowCount)
        width += bar;
    return {width, height};
}

// Each direction is fitted by itself, from the largest count down, and falls back to one column or
// row. The limit is strict: with four columns of 50 and a frame of 1, the widths are 53, 103, 153
// and 203, so a maxWidth of 153 gives 103.
QSize CGridStd::GetFitSize(int maxWidth, int maxHeight) const
{
    int width = GetWindowSizeFor(1, 0).width();
    for (int c = columnCount; c >= 1; --c) {
        const int w = GetWindowSizeFor(c, 0).width();
        if (w < maxWidth) {
            width = w;
            break;
        }
    }
    int height = GetWindowSizeFor(0, 1).height();
    for (int r = rowCount; r >= 1; --r) {
        const int h = GetWindowSizeFor(0, r).height();
        if (h < maxHeight) {
            height = h;
            break;
        }
    }
    return {width, height};
}

void CGridStd::UpdateLayout()
{
    // The view shows a scroll bar exactly when the table does not fit; the editor follows its cell.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    updateGeometries();
    viewport()->update();
}

bool CGridStd::SetRowRange(int row, double low, double high)
{
    if (check != RangeCheck::Rows || row < 0 || row >= rowCount)
        return false;
    rowLow[static_cast<size_t>(row)] = low;
    rowHigh[static_cast<size_t>(row)] = high;
    viewport()->update();
    return true;
}

bool CGridStd::GetRowRange(int row, double& low, double& high) const
{
    // On false, low and high stay untouched, which lets callers try the row range and then the
    // column range with the same variables.
    if (check != RangeCheck::Rows || row < 0 || row >= rowCount)
        return false;
    low = rowLow[static_cast<size_t>(row)];
    high = rowHigh[static_cast<size_t>(row)];
    return true;
}

bool CGridStd::GetColumnRange(int col, double& low, double& high) const
{
    if (check != RangeCheck::Columns || col < 0 || col >= columnCount)
        return false;
    low = colLow[static_cast<size_t>(col)];
    high = colHigh[static_cast<size_t>(col)];
    return true;
}

bool CGridStd::IsCellInRange(int col, int row, GridValueType type) const
{
    double low = 0, high = 0;
    const bool hasRange = GetRowRange(row, low, high) || GetColumnRange(col, low, high);
    // With no range or no known type there is nothing to compare, and the answer is the opposite
    // of ChecksRanges().
    if (!hasRange || type == GridValueType::Unknown)
        return !ChecksRanges();
    const QString text = GetCellText(col, row);
    if (type == GridValueType::Integer) {
        const long v = LeadingInt(text);
        // The bounds lose their fractions too: 0.5 to 9.7 accepts 0 to 9.
        return static_cast<long>(std::trunc(low)) <= v && v <= static_cast<long>(std::trunc(high));
    }
    if (type == GridValueType::Real) {
        const double v = LeadingReal(text);
        // The small tolerance lets a value equal to a bound pass despite rounding in the
        // conversion from text.
        return low - 1e-8 < v && v < high + 1e-8;
    }
    return true;
}

std::optional<QString> CGridStd::GetStatusText() const
{
    const QPoint cur = GetCurrentCell();
    const GridCell* cell = Cell(cur.x(), cur.y());
    if (!cell)
        return QString();
    switch (cell->kind) {
    case kCellChoice: return QStringLiteral(" リストから選択してください。[Space] [Alt+↑･↓] key");
    case kCellCycle: return QStringLiteral(" ダブルクリック or [Space] key で選択してください。");
    case kCellButton: return QStringLiteral(" クリック or [Space] key で選択してください。");
    case kCellLabel: return QString();
    default: break;
    }
    double low = 0, high = 0;
    // Editing cells get a hint only when ranges are checked and one applies here, text cells
    // included.
    if (!ChecksRanges() || !(GetRowRange(cur.y(), low, high) || GetColumnRange(cur.x(), low, high)))
        return QString();
    const QString& format = cell->format;
    switch (GridValueTypeOf(format)) {
    case GridValueType::Text: {
        const GridFormat g = ParseGridFormat(format);
        return QString::fromStdString(FormatC(" 最大半角%d 文字以内で入力してください。", g.maxChars));
    }
    case GridValueType::Integer:
        return QString::fromStdString(FormatC(" %.0f ～ %.0f までの範囲で入力してください。", low, high));
    case GridValueType::Real: {
        // Takes the digit right before the last 'f' as the number of decimals: "+6.3f" shows the
        // bounds 0 and 9 as 0.000 and 9.000. Without such a digit none are shown.
        const qsizetype f = format.lastIndexOf(QLatin1Char('f'));
        int digits = 0;
        if (f > 0 && format.at(f - 1).isDigit())
            digits = format.at(f - 1).unicode() - '0';
        return QString::fromStdString(
            FormatC(" %.*f ～ %.*f までの範囲で入力してください。", digits, low, digits, high));
    }
    case GridValueType::Unknown: break;
    }
    return QString();
}

}  // namespace ambo::app
