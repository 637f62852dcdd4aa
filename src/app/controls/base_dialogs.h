// SPDX-License-Identifier: MIT
// Dialog bases: CBaseDlg (never smaller than it opened), CStatusDlg (with a status bar), CSheetDlg (a tab page).
#pragma once

#include <QDialog>
#include <QSize>

class QStatusBar;
class QVBoxLayout;

namespace ambo::app {

class CBaseDlg : public QDialog {
    Q_OBJECT
public:
    explicit CBaseDlg(QWidget* parent = nullptr);
    bool IsInitialised() const { return initialised; }
    QSize InitialSize() const { return initialSize; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool initialised = false;
    QSize initialSize;
};

// The dialog's controls go into Body(); the status bar, once created, sits below them.
class CStatusDlg : public CBaseDlg {
    Q_OBJECT
public:
    explicit CStatusDlg(QWidget* parent = nullptr);
    QWidget* Body() const { return body; }
    QStatusBar* CreateStatusBar();
    QStatusBar* StatusBar() const { return statusBar; }

private:
    QVBoxLayout* outer;
    QWidget* body;
    QStatusBar* statusBar = nullptr;
};

// A page that lives on a CTabSheetCtrl; Escape and the dialog's buttons act on the dialog that owns the tab.
class CSheetDlg : public QWidget {
    Q_OBJECT
public:
    explicit CSheetDlg(QWidget* parent = nullptr);
};

}  // namespace ambo::app
