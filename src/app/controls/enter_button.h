// SPDX-License-Identifier: MIT
// CEnterButton: a push button with a help line on which Enter walks on like Tab (except OK and Cancel).
#pragma once

#include "app/controls/status_help.h"

#include <QPushButton>

namespace ambo::app {

class CEnterButton : public QPushButton, public CStatusHelp {
    Q_OBJECT
public:
    explicit CEnterButton(const QString& label = {}, QWidget* parent = nullptr);
    int enterMoves = 1;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// Identifiers of the dialogs' OK and Cancel buttons.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

}  // namespace ambo::app
