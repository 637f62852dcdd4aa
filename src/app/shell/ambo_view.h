// SPDX-License-Identifier: MIT
// CAmboView: the frame's empty client area; all work happens in dialogs.
#pragma once

#include <QWidget>

namespace ambo::app {

class CAmboView : public QWidget {
    Q_OBJECT
public:
    explicit CAmboView(QWidget* parent = nullptr);
};

}  // namespace ambo::app
