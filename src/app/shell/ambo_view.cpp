// SPDX-License-Identifier: MIT
// The client area of the main window: the design view, filling it, scrolled when the window is small.
#include "app/shell/ambo_view.h"

#include "app/design_view/design_view.h"
#include "app/shell/main_frame.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace ambo::app {

CAmboView::CAmboView(CMainFrame* frame) : QWidget(frame), view(new CDesignView(frame))
{
    // A window too small for the whole view scrolls it.
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(view);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
}

}  // namespace ambo::app
