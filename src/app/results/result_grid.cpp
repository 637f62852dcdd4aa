// SPDX-License-Identifier: MIT
// Filling a result grid from a judgement page.
#include "app/results/result_grid.h"

#include "app/controls/grid_std.h"

#include <QFontInfo>

namespace ambo::app {

namespace {

void MarkFailed(CGridStd* grid, int col, int row, const ResultCell& cell)
{
    if (cell.failed)
        grid->SetCellTextColour(col, row, QColor(255, 0, 0));
}

}  // namespace

ResultGridLayout FirstPageLayout(bool uType)
{
    if (uType)
        return {1, 2, {15, 15, 5}};
    // The number of widths sets the number of columns: five here, three for the U type.
    return {1, 2, {15, 15, 15, 15, 5}};
}

ResultGridLayout StressPageLayout() { return {2, 3, {15, 10, 15, 15, 15, 5}}; }

CGridStd* CreateResultGrid(const ResultPage& page, const ResultGridLayout& layout, QWidget* parent)
{
    const int columns = static_cast<int>(layout.widthUnits.size());
    const int rows = layout.fixedRows + static_cast<int>(page.rows.size());
    auto* grid = new CGridStd(columns, rows, layout.fixedColumns, layout.fixedRows, CGridStd::RangeCheck::None, parent);
    const int h = QFontInfo(grid->font()).pixelSize();
    // Rows 0 and 1 keep the grid's own height; on the stress page row 2 is still a header row.
    for (int r = 2; r < rows; ++r)
        grid->SetRowHeight(r, std::max(h + 4, grid->TextHeight() + 2));
    // The halving is an integer division: a 12 pixel font gives a unit of 7, so a width of 15
    // becomes 105 pixels.
    for (int c = 0; c < columns; ++c)
        grid->SetColumnWidth(c, (h / 2 + 1) * layout.widthUnits[static_cast<size_t>(c)]);
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r)
            grid->SetCellAlign(c, r, c == 0 && r > 0 ? AlignLeft : AlignCentre);

    // Each header spans all the fixed rows; headers beyond the last column are dropped.
    for (int c = 0; c < columns && c < static_cast<int>(page.headers.size()); ++c) {
        grid->MergeCells(c, 0, c, layout.fixedRows - 1, false);
        grid->SetCellText(c, 0, QString::fromStdString(page.headers[static_cast<size_t>(c)]));
    }

    const bool grouped = layout.fixedColumns == 2;
    int groupStart = -1;
    for (size_t i = 0; i < page.rows.size(); ++i) {
        const ResultRow& row = page.rows[i];
        const int r = layout.fixedRows + static_cast<int>(i);
        int c = 0;
        if (grouped) {
            // Only neighbouring rows are compared, so the rows of a group must be adjacent; a name
            // that returns later starts a new group.
            const bool newGroup = i == 0 || row.group != page.rows[i - 1].group;
            if (newGroup) {
                groupStart = r;
                grid->SetCellText(0, r, QString::fromStdString(row.group));
            } else if (i + 1 == page.rows.size() || page.rows[i + 1].group != row.group) {
                // Merged once, at the group's last row. With three fixed rows and groups A, A, B,
                // rows 3 and 4 merge, while B in row 5 has one row and needs no merge.
                grid->MergeCells(0, groupStart, 0, r, false);
            }
            c = 1;
        }
        grid->SetCellText(c++, r, QString::fromStdString(row.label));
        for (const ResultCell& cell : row.cells) {
            grid->SetCellText(c, r, QString::fromStdString(cell.text));
            MarkFailed(grid, c, r, cell);
            ++c;
        }
        // The verdict follows the last value, so it reaches the last column only when the row has
        // columns - fixedColumns - 1 cells, three on the stress page.
        grid->SetCellText(c, r, QString::fromStdString(row.verdict.text));
        MarkFailed(grid, c, r, row.verdict);
        for (int dc = layout.fixedColumns; dc < columns; ++dc)
            grid->SetCellKind(dc, r, kCellLabel);
    }
    grid->UpdateLayout();
    // The size is taken last, once row heights and column widths are set.
    grid->setFixedSize(grid->GetWindowSizeFor(0, 0));
    return grid;
}

}  // namespace ambo::app
