// SPDX-License-Identifier: MIT
// CEnterNum: the numeric entry field with its format, range, typing rule, red out-of-range text and help line.
#pragma once

#include "app/controls/checked_line_edit.h"
#include "app/controls/num_typing.h"
#include "app/controls/status_help.h"

#include <QColor>
#include <optional>

namespace ambo::app {

class CEnterNum : public CCheckedLineEdit, public CStatusHelp {
    Q_OBJECT
public:
    explicit CEnterNum(QWidget* parent = nullptr);

    void SetupInt(int value, const QString& format, int min, int max, const QString& prefix,
                  std::optional<QString> caption = std::nullopt, int clearOnDelete = 0);
    void SetupDouble(double value, const QString& format, double min, double max, const QString& prefix,
                     std::optional<QString> caption = std::nullopt, int clearOnDelete = 0);

    void SetValue(double value, bool redraw = true);
    void SetDisplayText(const QString& text, bool redraw = true);
    int GetIntValue();
    double GetDoubleValue();

    // Previous state; a field that refuses input keeps its text but takes no focus and no keys.
    bool EnableInput(bool enable);
    bool IsInputEnabled() const { return inputEnabled; }
    // True when the text lies in the range (or the field is not set up); with a caption a refusal is shown.
    bool CheckRange(std::optional<QString> caption = std::nullopt);

    static bool IsIntInRange(int v, int min, int max) { return min <= v && v <= max; }
    static bool IsDoubleInRange(double v, double min, double max) { return min - 1e-10 <= v && v <= max + 1e-10; }

    int Kind() const { return kind; }
    int Width() const { return width; }
    int Decimals() const { return decimals; }
    QColor CurrentTextColour() const;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // Every character of a paste under the typing rule, then the whole under the range.
    bool InsertChecked(const QString& text) override;

private:
    void UpdateRangeHelp();
    void ApplyText(const QString& newText, bool redraw);
    void Repaint();
    NumFieldShape TypingShape() const;
    void SetFormatError(const char* message);

    int decimals = 0;
    int width = 0;
    int intMin = 0, intMax = 0;
    double realMin = 0, realMax = 0;
    QString fieldText;
    QString format;
    int kind = 0;
    int clearOnDelete = 0;
    QString errorCaption;
    QString statusPrefix;
    bool inputEnabled = true;
    // How the focus is about to leave: 0 after a key press, 1 after anything else (a click), 2 after Tab or Enter.
    int focusCause = 0;
};

}  // namespace ambo::app
