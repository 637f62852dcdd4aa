// SPDX-License-Identifier: MIT
// CAmboView: the frame's client area, which shows the design view.
#pragma once

#include <QWidget>

namespace ambo::app {

class CDesignView;
class CMainFrame;

class CAmboView : public QWidget {
    Q_OBJECT
public:
    explicit CAmboView(CMainFrame* frame);

    CDesignView* DesignView() const { return view; }

private:
    CDesignView* view;
};

}  // namespace ambo::app
