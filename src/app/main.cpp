// SPDX-License-Identifier: MIT
// The desktop program's entry point.
#include "app/fonts.h"
#include "app/qt_japanese.h"
#include "app/shell/ambo_app.h"

#include <QApplication>
#include <QFont>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Velk"));
    QApplication::setApplicationName(QStringLiteral("Ambo"));
    ambo::app::InstallQtJapanese();
    // Every window and the about box show the wing-wall icon; the desktop file names the same icon.
    QIcon icon(QStringLiteral(":/icons/ambo-256.png"));
    icon.addFile(QStringLiteral(":/icons/ambo-48.png"));
    QApplication::setWindowIcon(icon);
    QGuiApplication::setDesktopFileName(QStringLiteral("ambo"));
    ambo::app::InstallFontSubstitutions();
    QFont uiFont(QStringLiteral("ＭＳ Ｐゴシック"));
    uiFont.setPointSize(9);
    QApplication::setFont(uiFont);
    ambo::app::CAmboApp app;
    app.InitInstance(QApplication::arguments());
    const int code = QApplication::exec();
    app.ExitInstance();
    return code;
}
