// SPDX-License-Identifier: MIT
// The report command of the frame: the report of the calculated design, then the viewer.
#pragma once

namespace ambo::app {

class CMainFrame;

void RunReportCommand(CMainFrame& frame);

}  // namespace ambo::app
