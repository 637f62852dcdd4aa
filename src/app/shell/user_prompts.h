// SPDX-License-Identifier: MIT
// The questions and messages the frame puts to the user, behind one interface so tests can answer them.
#pragma once

#include <QString>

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

}  // namespace ambo::app
