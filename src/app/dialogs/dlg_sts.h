// SPDX-License-Identifier: MIT
// CDlgSts: the base of the input dialogs: status bar with help lines, OK with validation, "次"/"前" navigation.
#pragma once

#include "app/controls/status_help.h"
#include "app/shell/design_history.h"

#include <QDialog>

class QHBoxLayout;

namespace ambo::app {

class CEnterButton;
class CEnterNum;
class CTimerStatus;

inline constexpr int kIdNext = 1009;
inline constexpr int kIdBack = 1010;
inline constexpr int kIdBackCondition = 1014;

class CDlgSts : public QDialog {
    Q_OBJECT
public:
    explicit CDlgSts(QWidget* parent = nullptr);
    ~CDlgSts() override;

    // The command of the dialog to open after this one, -1 when none.
    int NextCommand() const { return nextCommand; }
    QWidget* Body() const { return body; }
    CTimerStatus* StatusBar() const { return statusBar; }

    // OK, Cancel and the navigation buttons in one row; a target of 0 leaves the button out, -1 shows it
    // disabled.
    void AddButtonRow(int backTarget, int nextTarget, int backId = kIdBack);
    CEnterButton* Button(int id) const;

    void accept() override;
    // What a change made here is called in the undo history, before "の変更": the dialog's title.
    virtual QString StepSubject() const { return windowTitle(); }
    // Puts the focus on a field, in a grid on its cell; called before the dialog shows, the dialog opens there.
    void FocusField(const FieldRef& field);
    // Reads the controls into the working copies as they stand, without judging them: for OK and the preview.
    virtual void ReadInputs() {}

signals:
    // A field or cell of the shown dialog was left: its working copy may differ.
    void inputsLeft();

protected:
    // The first showing takes the field the main window asked for (a calculation error's field).
    void showEvent(QShowEvent* event) override;
    // Makes the dialog wide enough for the longest help line of its controls, so that the status bar shows it whole.
    void FitHelpLines();
    // Reads the controls into the working copies and validates them; false keeps the dialog open.
    virtual bool ApplyInputs()
    {
        ReadInputs();
        return true;
    }

private:
    void Navigate(int target);

    QWidget* body;
    CTimerStatus* statusBar;
    QHBoxLayout* buttonRow = nullptr;
    int nextCommand = -1;
    bool shown = false;
    QMetaObject::Connection focusWatch;
};

class CMainFrame;

// The end of every input launcher, after the working copies went back: an input that differs from before marks
// the document changed and becomes a step of the undo history, the frame's commands and panes are refreshed at
// once, and the dialog a navigation button chose opens next.
void FinishInputDialog(CMainFrame& frame, const CDlgSts& dialog, DesignSnapshot before);

// A real entry with the format and range that the design checks give its field ("spec.cohesion") in the unit
// system, its help line starting with a blank.
void SetupEntryOf(CEnterNum& entry, const char* field, double value, bool conventional);

}  // namespace ambo::app
