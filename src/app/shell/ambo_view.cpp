// SPDX-License-Identifier: MIT
// The empty client area of the main window.
#include "app/shell/ambo_view.h"

namespace ambo::app {

CAmboView::CAmboView(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

}  // namespace ambo::app
