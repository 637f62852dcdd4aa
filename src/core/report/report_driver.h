// SPDX-License-Identifier: MIT
// The report command: the report file with its chapters, figures and copied files in a new folder, and the viewer.
#pragma once

#include <string>
#include <vector>

#include "core/design/design_data.h"
#include "core/store/calc_results.h"

namespace ambo {

struct ReportRequest {
    bool hasDocument = false;
    std::string documentPath;   // the design's path name, may be empty
    std::string documentTitle;  // the document's title, may be empty
    std::string programFolder;  // where "CmnDxf", "lumo.ini" and "lumo" are found
    std::string outFolder;      // when set, used (and created) instead of a new "Nex" folder
    bool launchViewer = true;
};

struct ReportOutcome {
    std::string folder;      // where the report and its files went
    std::string reportPath;  // empty when the report file could not be created
    bool written = false;    // the report file was written and closed without error
    bool viewerStarted = false;
    std::vector<std::string> messages;  // for the user, in order
};

// "wall1.out" for a design saved as ".../wall1.amb", else the title followed by ".out", else "Duzeveza.OUT".
std::string ReportFileName(bool hasDocument, const std::string& documentPath, const std::string& documentTitle);

// The six lines that open every report and declare its contents page.
const std::vector<std::string>& ContentsDeclaration();

// Writes the report of a calculated design. Never shows anything: the messages are the caller's to show.
ReportOutcome WriteReport(const ReportRequest& request, const DesignData& design, const CalcResults& results);

}  // namespace ambo
