// SPDX-License-Identifier: MIT
// The help line of a control, and the control identifier kept as a widget property.
#include "app/controls/status_help.h"

#include <QVariant>
#include <QWidget>

namespace ambo::app {

namespace {
// Holds a control's optional help line and keeps control identifiers as a dynamic widget property,
// by which FindControl searches.
constexpr const char* kIdProperty = "amboControlId";
}

void CStatusHelp::SetStatusText(std::optional<QString> newText)
{
    if (newText) {
        helpText = *newText;
        hasText = 1;
    } else {
        // The old text stays in helpText but is not returned while hasText is 0.
        hasText = 0;
    }
}

std::optional<QString> CStatusHelp::GetStatusText() const
{
    if (hasText == 1)
        return helpText;
    return std::nullopt;
}

void SetControlId(QWidget* widget, int id) { widget->setProperty(kIdProperty, id); }

int ControlId(const QWidget* widget)
{
    const QVariant v = widget->property(kIdProperty);
    // 0 stands for a widget without an identifier.
    return v.isValid() ? v.toInt() : 0;
}

QWidget* FindControl(const QWidget* parent, int id)
{
    // The search is recursive, so controls in nested containers are found too; with duplicates the
    // first match wins.
    const QList<QWidget*> children = parent->findChildren<QWidget*>();
    for (QWidget* child : children)
        if (ControlId(child) == id)
            return child;
    return nullptr;
}

}  // namespace ambo::app
