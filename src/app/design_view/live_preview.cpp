// SPDX-License-Identifier: MIT
// The link from an open input dialog to the design view of its frame.
#include "app/design_view/live_preview.h"

#include "app/design_view/design_view.h"
#include "app/dialogs/dlg_sts.h"
#include "app/shell/main_frame.h"
#include "core/store/stores.h"

namespace ambo::app {

void PreviewWhileOpen(CMainFrame& frame, CDlgSts& dialog, std::function<void(DesignData&)> store)
{
    CDesignView* view = frame.findChild<CDesignView*>();
    if (!view)
        return;
    const QMetaObject::Connection preview =
        QObject::connect(&dialog, &CDlgSts::inputsLeft, view, [view, &dialog, store = std::move(store)] {
            dialog.ReadInputs();
            DesignData design = TheStores().design;
            store(design);
            view->ShowPreview(design);
        });
    QObject::connect(&dialog, &QDialog::finished, view, [view, preview] {
        QObject::disconnect(preview);
        view->ShowDocument();
    });
}

}  // namespace ambo::app
