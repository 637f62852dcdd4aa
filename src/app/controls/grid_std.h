// SPDX-License-Identifier: MIT
// CGridStd: the grid of the dialogs, with row or column ranges, merging, sizing and the current cell's help line.
#pragma once

#include "app/controls/grid.h"
#include "app/controls/status_help.h"

#include <QSize>

namespace ambo::app {

class CGridStd : public CGrid, public CStatusHelp {
    Q_OBJECT
public:
    enum class RangeCheck { None, Rows, Columns };

    CGridStd(int columns, int rows, int fixedColumns, int fixedRows, RangeCheck check = RangeCheck::None,
             QWidget* parent = nullptr);

    // Takes the placeholder's place (geometry or layout slot) and deletes it; none without a placeholder.
    static CGridStd* CreateInPlace(QWidget* placeholder, int columns, int rows, int fixedColumns, int fixedRows,
                                   RangeCheck check = RangeCheck::None);

    bool SetRowHeight(int row, int height);
    bool SetColumnWidth(int col, int width);
    bool MergeCells(int colFrom, int rowFrom, int colTo, int rowTo, bool redraw = true);
    QSize GetWindowSizeFor(int columns, int rows) const;
    QSize GetFitSize(int maxWidth, int maxHeight) const;
    void UpdateLayout();

    bool SetRowRange(int row, double low, double high);
    bool GetRowRange(int row, double& low, double& high) const;
    bool GetColumnRange(int col, double& low, double& high) const;

    bool ChecksRanges() const override { return check != RangeCheck::None; }
    bool IsCellInRange(int col, int row, GridValueType type) const override;
    std::optional<QString> GetStatusText() const override;

private:
    RangeCheck check;
    std::vector<double> rowLow, rowHigh, colLow, colHigh;
};

}  // namespace ambo::app
