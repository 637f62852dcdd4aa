// SPDX-License-Identifier: MIT
// Message boxes and file dialogs of the frame.
#include "app/shell/user_prompts.h"

#include "app/shell/commands.h"

#include <QFileDialog>
#include <QMessageBox>

namespace ambo::app {

// Shows modal Qt message boxes and file dialogs and reduces what the user did to a plain value.
// The unsaved-changes question becomes a SaveAnswer, and a file choice becomes a path or an empty
// string. Nothing is kept between calls, so the caller passes the parent window and any folder or
// title each time.
void UserPrompts::Inform(QWidget* parent, const QString& text)
{
    QMessageBox::information(parent, QString::fromUtf8(kAppTitle), text);
}

void UserPrompts::Warn(QWidget* parent, const QString& text)
{
    QMessageBox::warning(parent, QString::fromUtf8(kAppTitle), text);
}

std::unique_ptr<QMessageBox> SaveQuestionBox(QWidget* parent, const QString& documentTitle)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Question, QString::fromUtf8(kAppTitle),
                                             QStringLiteral("%1 への変更を保存しますか?").arg(documentTitle),
                                             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    box->setDefaultButton(QMessageBox::Yes);
    return box;
}

UserPrompts::SaveAnswer UserPrompts::AskSaveChanges(QWidget* parent, const QString& documentTitle)
{
    // The temporary box lives until the end of this statement, so it outlasts exec() and is gone
    // before the answer is examined.
    const int answer = SaveQuestionBox(parent, documentTitle)->exec();
    if (answer == QMessageBox::Yes)
        return SaveAnswer::Save;
    if (answer == QMessageBox::No)
        return SaveAnswer::Discard;
    // Escape and the close button arrive here too, because Qt reports them as Cancel; only an
    // explicit No discards changes.
    return SaveAnswer::Cancel;
}

QString UserPrompts::AskOpenPath(QWidget* parent, const QString& folder)
{
    QFileDialog dialog(parent, QStringLiteral("開く"), folder, QString::fromUtf8(kDataFileFilter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("amb"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

QString UserPrompts::AskSavePath(QWidget* parent, const QString& folder, const QString& suggestedName)
{
    QFileDialog dialog(parent, QStringLiteral("名前を付けて保存"), folder, QString::fromUtf8(kDataFileFilter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets this one: wall becomes wall.amb.
    dialog.setDefaultSuffix(QStringLiteral("amb"));
    dialog.selectFile(suggestedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

}  // namespace ambo::app
