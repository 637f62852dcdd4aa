// SPDX-License-Identifier: MIT
// The status buttons carry their control identifier; the help line comes from the string table.
#include "app/controls/status_button.h"

#include "app/controls/status_help.h"

namespace ambo::app {

template <class Button>
CStatusButton<Button>::CStatusButton(const QString& caption, int id, QWidget* parent) : Button(caption, parent)
{
    SetControlId(this, id);
}

template class CStatusButton<QRadioButton>;
template class CStatusButton<QCheckBox>;

}  // namespace ambo::app
