// SPDX-License-Identifier: MIT
// CGrid: the table control with fixed header cells, merged cells, label cells, in-cell editing and key movement.
#pragma once

#include "app/controls/grid_format.h"
#include "core/report/cell_align.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QTableView>
#include <vector>

namespace ambo::app {

class GridModel;
class GridDelegate;

enum GridCellKind {
    kCellEdit = 0,
    kCellEditList = 1,
    kCellChoice = 2,
    kCellCycle = 3,
    kCellLabel = 4,
    kCellButton = 5
};

struct GridCell {
    QString text;
    QString format;
    int kind = kCellEdit;
    CellAlign align = AlignLeft;
    QColor textColour;
    QColor backColour;
    bool covered = false;  // inside a merged block, drawn and edited through its origin
    int spanCols = 1;
    int spanRows = 1;
    QStringList choices;  // the values of a choice or cycling cell
};

// The in-cell editor's alignment for a cell's.
Qt::Alignment EditorAlignment(CellAlign align);

class CGrid : public QTableView {
    Q_OBJECT
public:
    CGrid(int columns, int rows, int fixedColumns, int fixedRows, QWidget* parent = nullptr);
    ~CGrid() override;

    int ColumnCount() const { return columnCount; }
    int RowCount() const { return rowCount; }
    int FixedColumns() const { return fixedColumns; }
    int FixedRows() const { return fixedRows; }
    const GridCell* Cell(int col, int row) const;

    bool SetCellText(int col, int row, const QString& text);
    QString GetCellText(int col, int row) const;
    bool SetCellFormat(int col, int row, const QString& format);
    bool SetCellValue(int col, int row, double value);
    bool CommitCellText(int col, int row, const QString& text);
    double GetCellDouble(int col, int row) const;
    bool SetCellAlign(int col, int row, CellAlign align);
    bool SetCellKind(int col, int row, int kind, int listIndex = 0);
    QColor SetCellTextColour(int col, int row, const QColor& colour);
    bool SetCellTextAligned(int col, int row, const QString& text, CellAlign align);
    bool SetFormattedCell(int col, int row, double value, const QString& format, CellAlign align);
    bool SetLabelCell(int col, int row, double value, const QString& format, CellAlign align);
    // The values that a choice or cycling cell steps through; the text becomes the first unless it is one of them.
    bool SetCellChoices(int col, int row, const QStringList& choices);

    QPoint GetCurrentCell() const { return {curCol, curRow}; }
    bool SetCurrentCell(int col, int row);
    // Columns run along x, rows along y; always normalised.
    QRect GetSelection() const { return selection; }
    int SelectionKind() const { return selectionKind; }
    // Empties every editable cell of a selection of more than one cell; true when it did.
    bool ClearSelectedCells();

    bool IsFixed(int col, int row) const { return col < fixedColumns || row < fixedRows; }
    bool IsNavigable(int col, int row) const;
    bool IsEditable(int col, int row) const;
    bool Contains(int col, int row) const { return col >= 0 && col < columnCount && row >= 0 && row < rowCount; }

    // Red text for an editable value outside its range; the base grid checks no ranges.
    virtual bool ChecksRanges() const { return false; }
    virtual bool IsCellInRange(int col, int row, GridValueType type) const;

    QColor DefaultTextColour() const;
    QColor DefaultBackColour() const;
    QFont SmallFont() const;
    int TextHeight() const;

    // Key handling shared by the grid and its editor; true when the key was used.
    bool HandleGridKey(QKeyEvent* event);
    void NotifyCellLeft();
    bool FocusWithin() const;

signals:
    // The cell-left notification: the user left this cell (moved, or the focus left the grid).
    void cellLeft(int col, int row);
    // A push-button cell was clicked or Space was pressed on it.
    void cellButtonClicked(int col, int row);

protected:
    virtual void OnCurrentCellChanged();
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

    GridCell* MutableCell(int col, int row);
    void RepaintCell(int col, int row);
    void PlaceEditor();
    QLineEdit* ActiveEditor() const;

    int columnCount, rowCount, fixedColumns, fixedRows;
    std::vector<GridCell> cells;  // column by column: index = col * rowCount + row

private:
    QPoint Step(int col, int row, int dc, int dr) const;
    QPoint FirstInRow(int row, bool fromLeft) const;
    QPoint FirstInColumn(int col, bool fromTop) const;
    QPoint FirstNavigable(bool fromStart) const;
    QPoint NextInReadingOrder(int col, int row, bool forward) const;
    bool MoveTo(QPoint cell);
    void LeaveGrid(bool next);
    void CancelDialog();
    void Select(QPoint from, QPoint to, int kind);
    void SelectCurrentAlone() { Select({curCol, curRow}, {curCol, curRow}, kSelectCells); }
    QPoint CellAtForDrag(QPoint position) const;
    // Space, double click or Alt+arrow on a choice, cycling or push-button cell; true when the cell reacted.
    bool ActivateCell(int step);

    enum { kSelectCells = 1, kSelectColumns = 2, kSelectRows = 3, kSelectTable = 4 };

    int curCol, curRow;
    QPoint lastCell;
    QRect selection;
    int selectionKind = kSelectCells;
    bool dragging = false;
    QPoint dragAnchor;
    bool editorPlacedOnce = false;
    bool changingCell = false;
    GridModel* model;
    GridDelegate* delegate;
    friend class GridModel;
    friend class GridDelegate;
};

}  // namespace ambo::app
