// SPDX-License-Identifier: MIT
// A result page laid out in a read-only grid: merged headers, grouped rows, red failed cells.
#pragma once

#include "core/judgement/result_page.h"

#include <vector>

class QWidget;

namespace ambo::app {

class CGridStd;

struct ResultGridLayout {
    int fixedColumns = 1;
    int fixedRows = 2;
    std::vector<int> widthUnits;  // column widths in units of (character height / 2 + 1) pixels
};

// The stability or uplift page: one label column, headers over two rows.
ResultGridLayout FirstPageLayout(bool uType);
// The stress page: case and member columns, headers over three rows.
ResultGridLayout StressPageLayout();

CGridStd* CreateResultGrid(const ResultPage& page, const ResultGridLayout& layout, QWidget* parent);

}  // namespace ambo::app
