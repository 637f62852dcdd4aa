// SPDX-License-Identifier: MIT
// Handing the report command to the report driver and showing its messages.
#include "app/shell/report_command.h"

#include "app/shell/ambo_doc.h"
#include "app/shell/main_frame.h"
#include "app/shell/user_prompts.h"
#include "core/report/report_driver.h"
#include "core/store/stores.h"

namespace ambo::app {

// Copies the document's path, its title and the program folder into a request, runs WriteReport on
// it with the shared design and result stores, and shows each returned message as its own warning,
// in order; an empty list shows nothing.
void RunReportCommand(CMainFrame& frame)
{
    const CAmboDoc* doc = frame.Document();
    ReportRequest request;
    request.hasDocument = true;
    request.documentPath = doc->Path().toStdString();
    request.documentTitle = doc->Title().toStdString();
    request.programFolder = frame.ProgramFolder().toStdString();
    const ReportOutcome outcome = WriteReport(request, TheStores().design, TheStores().results);
    for (const std::string& message : outcome.messages)
        frame.Prompts()->Warn(&frame, QString::fromStdString(message));
}

}  // namespace ambo::app
