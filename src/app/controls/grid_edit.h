// SPDX-License-Identifier: MIT
// CGridEdit: the borderless in-cell editor that filters typed and pasted characters by the cell's format.
#pragma once

#include "app/controls/checked_line_edit.h"

namespace ambo::app {

class CGridEdit : public CCheckedLineEdit {
    Q_OBJECT
public:
    explicit CGridEdit(QWidget* parent = nullptr);
    void SetCellFormat(const QString& format);
    const QString& CellFormat() const { return format; }
    int cellCol = -1;
    int cellRow = -1;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool InsertChecked(const QString& text) override;

private:
    QString format;
};

}  // namespace ambo::app
