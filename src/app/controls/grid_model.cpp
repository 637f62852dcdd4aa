// SPDX-License-Identifier: MIT
// The grid's item model: texts for display and editing, editability from the cell kind.
#include "app/controls/grid_model.h"

#include "app/controls/grid.h"

namespace ambo::app {

// Presents the grid's cell store to the view without holding data of its own. Reads go to Cell,
// edits to CommitCellText, and CellChanged announces a changed cell to the view.
GridModel::GridModel(CGrid* owner) : QAbstractTableModel(owner), grid(owner) {}

// A table's cells have no children, so a valid parent has no rows.
int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid->RowCount(); }

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid->ColumnCount(); }

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    const GridCell* cell = grid->Cell(index.column(), index.row());
    if (!cell)
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return cell->text;
    // Other roles stay empty because the delegate takes colours and alignment from the cell
    // itself.
    return {};
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole)
        return false;
    // The grid decides whether the text is taken, and its answer is passed on.
    return grid->CommitCellText(index.column(), index.row(), value.toString());
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled;
    if (grid->IsNavigable(index.column(), index.row()))
        f |= Qt::ItemIsSelectable;
    if (grid->IsEditable(index.column(), index.row()))
        f |= Qt::ItemIsEditable;
    return f;
}

void GridModel::CellChanged(int col, int row)
{
    // Qt's index takes the row first, the grid's own methods the column.
    const QModelIndex i = index(row, col);
    emit dataChanged(i, i);
}

}  // namespace ambo::app
