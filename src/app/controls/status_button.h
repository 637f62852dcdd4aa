// SPDX-License-Identifier: MIT
// CStatusButton: the radio buttons and check boxes of the condition and unit dialogs, found by identifier.
#pragma once

#include <QCheckBox>
#include <QRadioButton>

namespace ambo::app {

// A plain button of the framework; the dialog's status bar shows the string-table entry of its identifier.
template <class Button> class CStatusButton : public Button {
public:
    CStatusButton(const QString& caption, int id, QWidget* parent = nullptr);
};

extern template class CStatusButton<QRadioButton>;
extern template class CStatusButton<QCheckBox>;

}  // namespace ambo::app
