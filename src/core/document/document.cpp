// SPDX-License-Identifier: MIT
// The document's lifecycle over the shared stores.
#include "core/document/document.h"

#include "core/design/design_defaults.h"

namespace ambo {

void NewDocument(DesignData& design, DocumentState& doc)
{
    ResetDesignDefaults(design);
    doc = DocumentState{};
}

}  // namespace ambo
