// SPDX-License-Identifier: MIT
// Start-up: string table, new design, frame, command-line file; exit: the data folder.
#include "app/shell/ambo_app.h"

#include "app/controls/string_lookup.h"
#include "app/dialogs/dlg_auto_section.h"
#include "app/dialogs/dlg_joken.h"
#include "app/dialogs/dlg_opt_base.h"
#include "app/dialogs/dlg_shape.h"
#include "app/dialogs/dlg_spec.h"
#include "app/shell/ambo_doc.h"
#include "app/shell/commands.h"
#include "app/shell/main_frame.h"
#include "app/shell/report_command.h"
#include "core/messages/messages.h"

namespace ambo::app {

void InstallDesignCommands(CMainFrame& frame)
{
    frame.SetReportRunner(RunReportCommand);
    frame.SetDialogLauncher(kCmdUnitSystem, RunUnitDialog);
    frame.SetDialogLauncher(kCmdInputShape, RunShapeDialog);
    frame.SetDialogLauncher(kCmdInputSpec, RunSpecDialog);
    frame.SetDialogLauncher(kCmdInputCondition, RunConditionDialog);
    frame.SetDialogLauncher(kCmdAutoSection, RunAutoSectionDialog);
}

CAmboApp::CAmboApp() = default;

CAmboApp::~CAmboApp() = default;

bool CAmboApp::InitInstance(const QStringList& arguments)
{
    SetStringTableLookup([](int id) { return QString::fromStdString(ambo::StringTableEntry(id)); });
    doc = std::make_unique<CAmboDoc>();
    doc->OnNewDocument();
    frame = std::make_unique<CMainFrame>(doc.get(), &settings, &prompts);
    InstallDesignCommands(*frame);
    frame->show();
    // A file named on the command line is opened after the frame is up and stays open.
    if (arguments.size() > 1)
        frame->OpenDocumentFile(arguments.at(1));
    return true;
}

void CAmboApp::ExitInstance()
{
    if (frame)
        settings.SetDataPath(frame->DataFolder());
    settings.Sync();
}

}  // namespace ambo::app
