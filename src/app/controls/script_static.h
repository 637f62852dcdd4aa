// SPDX-License-Identifier: MIT
// CScriptStatic: a label that draws its text with sub- and superscripts, underlined letters and fractions.
#pragma once

#include <QWidget>

namespace ambo::app {

class CScriptStatic : public QWidget {
    Q_OBJECT
public:
    explicit CScriptStatic(const QString& markup = {}, QWidget* parent = nullptr);

    void SetLabelText(const QString& markup);
    QString LabelText() const { return markup; }
    QSize sizeHint() const override;

    double smallFontFactor = 0.9;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont SmallFont() const;
    QString markup;
};

}  // namespace ambo::app
