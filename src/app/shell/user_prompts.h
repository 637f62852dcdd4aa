// SPDX-License-Identifier: MIT
// The questions and messages the frame puts to the user, behind one interface so tests can answer them.
#pragma once

#include <QString>
#include <memory>

class QMessageBox;
class QWidget;

namespace ambo::app {

class UserPrompts {
public:
    enum class SaveAnswer { Save, Discard, Cancel };
    virtual ~UserPrompts() = default;
    virtual void Inform(QWidget* parent, const QString& text);
    virtual void Warn(QWidget* parent, const QString& text);
    virtual SaveAnswer AskSaveChanges(QWidget* parent, const QString& documentTitle);
    // Empty when the user cancels.
    virtual QString AskOpenPath(QWidget* parent, const QString& folder);
    virtual QString AskSavePath(QWidget* parent, const QString& folder, const QString& suggestedName);
};

// The question before unsaved changes are lost: Yes saves, No discards them, Cancel keeps the document open.
std::unique_ptr<QMessageBox> SaveQuestionBox(QWidget* parent, const QString& documentTitle);

}  // namespace ambo::app
