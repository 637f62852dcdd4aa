// SPDX-License-Identifier: MIT
// COutPutDlg: the result dialog with the stability (or uplift) page and the stress page.
#pragma once

#include "app/controls/base_dialogs.h"
#include "core/design/design_data.h"
#include "core/store/calc_results.h"

namespace ambo::app {

class CGridStd;
class CTabSheetCtrl;

class COutPutDlg : public CStatusDlg {
    Q_OBJECT
public:
    COutPutDlg(const DesignData& design, const CalcResults& results, QWidget* parent = nullptr);

    CTabSheetCtrl* Tabs() const { return tabs; }
    // The grid of a page, or none while the page has not been created.
    CGridStd* PageGrid(int index) const;

private:
    CTabSheetCtrl* tabs;
};

}  // namespace ambo::app
