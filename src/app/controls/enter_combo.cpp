// SPDX-License-Identifier: MIT
// The combo box with an attached numeric edit whose range line becomes the combo's help line.
#include "app/controls/enter_combo.h"

#include "app/controls/enter_num.h"

#include <QAbstractItemView>
#include <QKeyEvent>

namespace ambo::app {

CEnterCombo::CEnterCombo(QWidget* parent) : QComboBox(parent) {}

void CEnterCombo::AttachNumericEdit(int value, const QString& format, int min, int max, const QString& prefix,
                                    std::optional<QString> caption, int clearOnDelete)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    numericEdit = new CEnterNum(this);
    setLineEdit(numericEdit);
    // Without this, the combo's default completer would fill in typed digits from the list
    // entries.
    setCompleter(nullptr);
    numericEdit->SetupInt(value, format, min, max, prefix, caption, clearOnDelete);
    // The list is searched for the number as the edit formats it; a value that is not in the list
    // leaves the current index alone.
    const int index = findText(numericEdit->text(), Qt::MatchExactly);
    if (index >= 0)
        setCurrentIndex(index);
    if (!prefix.isEmpty())
        hasText = 1;
}

int CEnterCombo::GetIntValue()
{
    if (!numericEdit)
        return 0;
    // Brings the edit in line with the combo's current text before the number is read from it.
    numericEdit->SetDisplayText(currentText(), false);
    return numericEdit->GetIntValue();
}

std::optional<QString> CEnterCombo::GetStatusText() const
{
    if (hasText == 0)
        return std::nullopt;
    if (numericEdit)
        return numericEdit->GetStatusText();
    return helpText;
}

void CEnterCombo::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // With the list open, Enter goes to the base class; otherwise it moves the focus on, or back
    // with Shift.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !view()->isVisible()) {
        focusNextPrevChild(!(event->modifiers() & Qt::ShiftModifier));
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

}  // namespace ambo::app
