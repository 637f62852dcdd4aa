// SPDX-License-Identifier: MIT
// CMainFrame: the main window with its menus, tool bar, status panes and every design command.
#pragma once

#include "app/controls/status_help.h"

#include <QMainWindow>
#include <QMap>
#include <functional>

class QAction;
class QLabel;
class QMenu;

namespace ambo::app {

class AppSettings;
class CAmboDoc;
class UserPrompts;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    // The report command's work: given the frame, writes the report and starts the viewer.
    using ReportRunner = std::function<void(CMainFrame&)>;
    // An input command's dialog; until a dialog is installed its command does nothing.
    using DialogLauncher = std::function<void(CMainFrame&)>;

    CMainFrame(CAmboDoc* doc, AppSettings* settings, UserPrompts* prompts, QWidget* parent = nullptr);

    CAmboDoc* Document() const { return doc; }
    UserPrompts* Prompts() const { return prompts; }
    QAction* Action(int id) const { return actions.value(id); }
    QString UnitPaneText() const;
    QString CalcPaneText() const;
    QString MessagePaneText() const;
    QString DataFolder() const { return dataFolder; }
    void SetDataFolder(const QString& folder) { dataFolder = folder; }

    void SetReportRunner(ReportRunner runner) { reportRunner = std::move(runner); }
    // Where the calculation finds the rebar table and the frame solver; the program's own folder by default.
    void SetProgramFolder(const QString& folder) { programFolder = folder; }
    QString ProgramFolder() const { return programFolder; }
    void SetDialogLauncher(int commandId, DialogLauncher launcher);
    // Runs an input command whose dialog opens with the focus on the given field.
    void OpenDialogAt(int commandId, const FieldRef& field);
    // The field the dialog being opened should start on; none outside OpenDialogAt.
    const FieldRef& StartField() const { return startField; }

    // Opens a design as the open command does after its dialog; false (with the message shown) on failure.
    bool OpenDocumentFile(const QString& path);
    // Asks about unsaved changes; false when the user cancels.
    bool SaveModified();
    // Saves under the document's path, or asks for one first.
    bool DoSave(bool askPath);
    // An entry of the recent-file list; a file that cannot be read leaves the list.
    void OpenRecentFile(const QString& path);

public slots:
    void UpdateCommandState();
    void OnFileNew();
    void OnFileOpen();
    void OnFileSave();
    void OnFileSaveAs();
    void OnCalculate();
    void OnResult();
    void OnReport();
    void OnAbout();
    void RunCommand(int id);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    QAction* AddCommand(QMenu* menu, int id, const QString& text, const QKeySequence& shortcut = {});
    void BuildMenusAndToolBar();
    void BuildStatusBar();
    void InstallManualCommand(QMenu* help);
    void UpdateRecentFileMenu();
    void NoteFileUsed(const QString& path);

    CAmboDoc* doc;
    AppSettings* settings;
    UserPrompts* prompts;
    QString dataFolder;
    QString programFolder;
    QMap<int, QAction*> actions;
    QMap<int, DialogLauncher> launchers;
    QMenu* recentMenu = nullptr;
    QList<QAction*> recentActions;
    QLabel* unitPane = nullptr;
    QLabel* calcPane = nullptr;
    QLabel* messagePane = nullptr;
    ReportRunner reportRunner;
    FieldRef startField;
};

// Whether the desktop has an application for PDF files (the manual's menu item exists only then).
bool DesktopHasPdfApplication();
// Whether the help menu offers the manual: the file exists and the desktop can open PDF files.
bool OffersManual(const QString& manual);

}  // namespace ambo::app
