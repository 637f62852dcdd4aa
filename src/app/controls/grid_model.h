// SPDX-License-Identifier: MIT
// The item model that shows a grid's cell store to the table view.
#pragma once

#include <QAbstractTableModel>

namespace ambo::app {

class CGrid;

class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(CGrid* grid);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void CellChanged(int col, int row);

private:
    CGrid* grid;
};

}  // namespace ambo::app
