// SPDX-License-Identifier: MIT
// The dialog bases of the result dialog and its pages.
#include "app/controls/base_dialogs.h"

#include <QStatusBar>
#include <QVBoxLayout>

namespace ambo::app {

CBaseDlg::CBaseDlg(QWidget* parent) : QDialog(parent) {}

void CBaseDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A show event comes each time the dialog reappears, but only the first may fix the minimum;
    // otherwise a dialog enlarged and shown again could no longer shrink to its opening size.
    if (!initialised) {
        initialised = true;
        initialSize = size();
        setMinimumSize(initialSize);
    }
}

CStatusDlg::CStatusDlg(QWidget* parent) : CBaseDlg(parent)
{
    outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    body = new QWidget(this);
    outer->addWidget(body, 1);
}

QStatusBar* CStatusDlg::CreateStatusBar()
{
    // Further calls return the bar already made, so the dialog gets only one.
    if (!statusBar) {
        statusBar = new QStatusBar(this);
        statusBar->setSizeGripEnabled(false);
        outer->addWidget(statusBar);
    }
    return statusBar;
}

CSheetDlg::CSheetDlg(QWidget* parent) : QWidget(parent) {}

}  // namespace ambo::app
