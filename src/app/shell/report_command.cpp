// SPDX-License-Identifier: MIT
// Handing the report command to the report driver and showing its messages.
#include "app/shell/report_command.h"

#include "app/shell/main_frame.h"
#include "app/shell/user_prompts.h"

namespace ambo::app {

void RunReportCommand(CMainFrame& frame)
{
    frame.Prompts()->Inform(&frame, QStringLiteral("計算書出力はまだ使えません。"));
}

}  // namespace ambo::app
