// SPDX-License-Identifier: MIT
// CGridEdit: the borderless in-cell editor that filters typed and pasted characters by the cell's format.
#pragma once

#include <QLineEdit>

namespace ambo::app {

class CGridEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CGridEdit(QWidget* parent = nullptr);
    void SetCellFormat(const QString& format);
    const QString& CellFormat() const { return format; }
    int cellCol = -1;
    int cellRow = -1;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString format;
};

}  // namespace ambo::app
