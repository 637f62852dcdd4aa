// SPDX-License-Identifier: MIT
// The design view's preview of an open input dialog: its working copy, merged as its OK would store it.
#pragma once

#include "core/design/design_data.h"

#include <functional>

namespace ambo::app {

class CDlgSts;
class CMainFrame;

// While the dialog is shown, each field or cell left shows the document's design with the dialog's inputs
// stored into it by store (the code its OK runs); when it closes, the document's design again. The document
// itself is never touched.
void PreviewWhileOpen(CMainFrame& frame, CDlgSts& dialog, std::function<void(DesignData&)> store);

}  // namespace ambo::app
