// SPDX-License-Identifier: MIT
// CEnterCombo: a combo box whose edit part can be a numeric entry field, and Enter as Tab.
#pragma once

#include "app/controls/status_help.h"

#include <QComboBox>

namespace ambo::app {

class CEnterNum;

class CEnterCombo : public QComboBox, public CStatusHelp {
    Q_OBJECT
public:
    explicit CEnterCombo(QWidget* parent = nullptr);

    void AttachNumericEdit(int value, const QString& format, int min, int max, const QString& prefix,
                           std::optional<QString> caption = std::nullopt, int clearOnDelete = 0);
    int GetIntValue();
    CEnterNum* NumericEdit() const { return numericEdit; }

    std::optional<QString> GetStatusText() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    CEnterNum* numericEdit = nullptr;  // owned by the combo as its line edit
};

}  // namespace ambo::app
