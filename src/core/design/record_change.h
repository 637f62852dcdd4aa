// SPDX-License-Identifier: MIT
// Change detection after an input dialog: any difference marks the document modified and not calculated.
#pragma once

#include "core/design/design_data.h"
#include "core/document/document_state.h"

namespace ambo {

// Each returns whether the compared fields differ (reals beyond 1e-9, integers at all) and, if so, marks the
// document modified and clears calculated.
bool NoteRecordChange(const GeneralRecord& before, const GeneralRecord& after, DocumentState& doc);
bool NoteRecordChange(const LShapeRecord& before, const LShapeRecord& after, DocumentState& doc);
// Only the inputs: the derived fields follow from them.
bool NoteRecordChange(const UShapeRecord& before, const UShapeRecord& after, DocumentState& doc);
// Only the reals: the reserved fields have no control.
bool NoteRecordChange(const SpecRecord& before, const SpecRecord& after, DocumentState& doc);
bool NoteRecordChange(const RebarRecord& before, const RebarRecord& after, DocumentState& doc);
bool NoteRecordChange(const AllowRecord& before, const AllowRecord& after, DocumentState& doc);
bool NoteRecordChange(const ConditionRecord& before, const ConditionRecord& after, DocumentState& doc);

}  // namespace ambo
