// SPDX-License-Identifier: MIT
// CAmboApp: start-up and exit of the program: settings, the document, the frame and the file to open.
#pragma once

#include "app/shell/app_settings.h"
#include "app/shell/user_prompts.h"

#include <QObject>
#include <memory>

namespace ambo::app {

class CAmboDoc;
class CMainFrame;

// The input dialogs and the report behind their commands.
void InstallDesignCommands(CMainFrame& frame);

class CAmboApp : public QObject {
    Q_OBJECT
public:
    CAmboApp();
    ~CAmboApp() override;

    // Creates a new design, the frame at its stored placement, and opens the file named on the command line.
    bool InitInstance(const QStringList& arguments);
    // Writes the current data folder back to the settings.
    void ExitInstance();

    CMainFrame* MainFrame() const { return frame.get(); }
    CAmboDoc* Document() const { return doc.get(); }

private:
    AppSettings settings;
    UserPrompts prompts;
    std::unique_ptr<CAmboDoc> doc;
    std::unique_ptr<CMainFrame> frame;
};

}  // namespace ambo::app
