// SPDX-License-Identifier: MIT
// The about box: the application icon, the title with its version, and OK.
#pragma once

#include <QDialog>

namespace ambo::app {

// "Ambo  Ver2.23" for version 2.23.
QString AboutText(int major, int minor);

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

}  // namespace ambo::app
