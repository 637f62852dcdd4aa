// SPDX-License-Identifier: MIT
// CCheckedLineEdit: a line edit whose every way of taking text in passes one check of the control's own.
#pragma once

#include <QLineEdit>

namespace ambo::app {

// The paste key, the context menu's "Paste", a drop and the middle button's selection paste all end in
// InsertChecked; typing stays with the subclass.
class CCheckedLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CCheckedLineEdit(QWidget* parent = nullptr);

protected:
    // Puts text over the selection, or at the cursor without one, when the control's rule takes the result;
    // otherwise nothing changes. Returns whether the text went in.
    virtual bool InsertChecked(const QString& text) = 0;

    // The selection as [start, end), or the cursor position twice.
    std::pair<int, int> SelectionSpan() const;
    // Replaces [start, end) with the checked result, selects the inserted part and marks the text modified.
    void ApplyPaste(const QString& result, int start, int insertedLength);

    // True when the key was the paste key and has been handled.
    bool HandlePasteKey(QKeyEvent* event);
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace ambo::app
