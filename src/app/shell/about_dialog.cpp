// SPDX-License-Identifier: MIT
// The about box with the program version.
#include "app/shell/about_dialog.h"

#include "app/shell/commands.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace ambo::app {

// Formats the version line and builds the dialog that shows it beside an icon; the widgets and
// layouts all end up owned by the dialog through Qt's parent links, so nothing is deleted by hand.
QString AboutText(int major, int minor)
{
    // The minor number is padded to two digits: 2 and 5 give "Ver2.05", 2 and 23 give "Ver2.23".
    return QString::fromUtf8(kAppTitle) + QStringLiteral("  Ver%1.%2").arg(major).arg(minor, 2, 10, QLatin1Char('0'));
}

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("バージョン情報"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* icon = new QLabel(this);
    // windowIcon() falls back to the application's icon, so the style's stock icon is used only
    // when that is missing too.
    icon->setPixmap(windowIcon().isNull() ? style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32)
                                          : windowIcon().pixmap(32));
    auto* text = new QLabel(AboutText(AMBO_VERSION_MAJOR, AMBO_VERSION_MINOR), this);
    text->setObjectName(QStringLiteral("versionText"));
    row->addWidget(icon);
    row->addWidget(text, 1);
    layout->addLayout(row);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

}  // namespace ambo::app
