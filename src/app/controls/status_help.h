// SPDX-License-Identifier: MIT
// The one-line help that every entry control carries for its dialog's status bar.
#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace ambo::app {

class CStatusHelp {
public:
    virtual ~CStatusHelp() = default;
    virtual void SetStatusText(std::optional<QString> text);
    virtual std::optional<QString> GetStatusText() const;

protected:
    int hasText = 0;
    QString helpText;
};

// Controls without their own help line are looked up in the string table by this identifier.
void SetControlId(QWidget* widget, int id);
int ControlId(const QWidget* widget);
// The control with this identifier among the children of parent, nullptr when there is none.
QWidget* FindControl(const QWidget* parent, int id);

// A field of a dialog that a message is about: a control by identifier and, in a grid, the cell.
struct FieldRef {
    int id = 0;
    int col = -1;
    int row = -1;
};

}  // namespace ambo::app
