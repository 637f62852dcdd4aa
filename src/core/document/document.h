// SPDX-License-Identifier: MIT
// The document's lifecycle over the shared stores: new design, and later open and save.
#pragma once

#include "core/design/design_data.h"
#include "core/document/document_state.h"

namespace ambo {

// File > New and start-up: default records, not calculated, unmodified, no file.
void NewDocument(DesignData& design, DocumentState& doc);

}  // namespace ambo
