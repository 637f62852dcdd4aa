// SPDX-License-Identifier: MIT
// Test support: a main frame over the process-wide stores whose prompts are recorded instead of shown, and the
// working of a modal dialog that a command opens.
#pragma once

#include "app/controls/grid.h"
#include "app/shell/ambo_doc.h"
#include "app/shell/app_settings.h"
#include "app/shell/main_frame.h"
#include "app/shell/user_prompts.h"
#include "core/store/stores.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace ambo::app::test {

// Answers the frame's questions as a test tells it to and records every message shown.
struct RecordingPrompts : UserPrompts {
    QStringList shown;
    QStringList warnings;  // the messages shown with the warning icon
    int saveQuestions = 0;
    SaveAnswer answer = SaveAnswer::Discard;
    QString openPath;
    QString savePath;
    QString lastFolder;

    QString Last() const { return shown.isEmpty() ? QString() : shown.last(); }
    void Inform(QWidget*, const QString& text) override { shown << text; }
    void Warn(QWidget*, const QString& text) override
    {
        shown << text;
        warnings << text;
    }
    SaveAnswer AskSaveChanges(QWidget*, const QString&) override
    {
        ++saveQuestions;
        return answer;
    }
    QString AskOpenPath(QWidget*, const QString& folder) override
    {
        lastFolder = folder;
        return openPath;
    }
    QString AskSavePath(QWidget*, const QString& folder, const QString&) override
    {
        lastFolder = folder;
        return savePath;
    }
};

// A new design in a main frame with its settings in a temporary folder; no command has a dialog until the
// test installs one.
struct TestFrame {
    QTemporaryDir dir;
    AppSettings settings{dir.filePath(QStringLiteral("Ambo.ini"))};
    RecordingPrompts prompts;
    CAmboDoc doc;
    std::unique_ptr<CMainFrame> frame;

    TestFrame()
    {
        ResetStores();
        doc.OnNewDocument();
        frame = std::make_unique<CMainFrame>(&doc, &settings, &prompts);
        frame->SetProgramFolder(QStringLiteral(AMBO_PROGRAM_DIR));
    }
    // A stand-in for a command's dialog that only counts how often it was opened.
    void CountRuns(int commandId, int& runs)
    {
        frame->SetDialogLauncher(commandId, [&runs](CMainFrame&) { ++runs; });
    }
    // As after opening a calculated file: calculated and unmodified.
    void MarkCalculated()
    {
        doc.MutableState().calculated = 1;
        doc.MutableState().modified = false;
        doc.NoteChanged();
    }
};

// Chooses the command as the menu does; once its dialog of type D is up and active, act works in it. A dialog
// that act leaves open is cancelled, so that a failing check cannot hang the test. Returns whether act ran.
template <class D> bool RunDialogCommand(CMainFrame& frame, int commandId, const std::function<void(D&)>& act)
{
    bool acted = false;
    QTimer::singleShot(0, &frame, [&acted, &act] {
        auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        QApplication::setActiveWindow(dialog);
        act(*dialog);
        acted = true;
        if (dialog->isVisible())
            dialog->reject();
    });
    frame.Action(commandId)->trigger();
    return acted;
}

// As a user does it: the cell chosen, the text typed over the selected value, Enter.
inline void TypeIntoCell(CGrid* grid, int col, int row, const QString& text)
{
    grid->setFocus(Qt::OtherFocusReason);
    grid->SetCurrentCell(col, row);
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor && editor != grid);
    QTest::keyClicks(editor, text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

}  // namespace ambo::app::test
