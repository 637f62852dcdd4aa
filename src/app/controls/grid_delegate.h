// SPDX-License-Identifier: MIT
// The grid's cell painter and editor factory: header markup, lines, range colours, the in-cell editor's keys.
#pragma once

#include "core/report/cell_align.h"

#include <QStyledItemDelegate>

namespace ambo::app {

// Declares the delegate that paints the grid's cells and creates, fills, places and reads back
// their editor. The view drives the public overrides, and eventFilter sees the editor's events
// before the editor does.
class CGrid;

class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridDelegate(CGrid* grid);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void PaintFixedText(QPainter* painter, const QRect& rect, const QString& text, CellAlign align) const;
    // Also passed to the base class as QObject parent, so the grid owns the delegate and the
    // pointer needs no check.
    CGrid* grid;
};

}  // namespace ambo::app
