// SPDX-License-Identifier: MIT
// The desktop program's entry point.
#include "app/fonts.h"

#include <QApplication>
#include <QMainWindow>
#include <clocale>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    ambo::app::InstallFontSubstitutions();
    QMainWindow window;
    window.show();
    return application.exec();
}
