// SPDX-License-Identifier: MIT
// CWallSketch: the schematic sections of both wall types with their dimension symbols, the chosen type in full
// and one dimension highlighted.
#pragma once

#include <QRectF>
#include <QString>
#include <QWidget>
#include <vector>

namespace ambo::app {

class CWallSketch : public QWidget {
    Q_OBJECT
public:
    explicit CWallSketch(QWidget* parent = nullptr);

    // The section of this wall type is drawn in full, the other one faded; the dimension that belongs to this
    // grid row is drawn highlighted, row 0 highlights none.
    void SetHighlight(int wallType, int row);
    int WallType() const { return highlightType; }
    // The symbol of the highlighted dimension as the sketch labels it ("H_2", "h_w1"), empty for none.
    QString HighlightedSymbol() const;

    struct Label {
        QString markup;
        QRectF rect;  // widget coordinates
    };
    // Every label with the place it is drawn at, for the current widget size.
    std::vector<Label> Labels() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int highlightType = 0;
    int highlightRow = 0;
};

// The sketch symbol of a grid row's dimension; empty for row 0 or a row without one.
QString SketchSymbolForRow(int wallType, int row);

}  // namespace ambo::app
