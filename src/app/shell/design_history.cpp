// SPDX-License-Identifier: MIT
// The steps of the design's undo history.
#include "app/shell/design_history.h"

namespace ambo::app {

// Undoes and redoes a change by copying one of two full snapshots over the live stores, so a step
// needs no knowledge of what was changed.
DesignSnapshot SnapshotOf(const Stores& stores, const DocumentState& state) { return {stores, state.calculated}; }

DesignStep::DesignStep(const QString& name, DesignSnapshot beforeStep, Stores& liveStores, DocumentState& liveState)
    : QUndoCommand(name), before(std::move(beforeStep)), after(SnapshotOf(liveStores, liveState)), stores(liveStores),
      state(liveState)
{
}

void DesignStep::undo() { Restore(before); }

void DesignStep::redo()
{
    if (pushed)
        Restore(after);
    pushed = true;
}

void DesignStep::Restore(const DesignSnapshot& snapshot)
{
    stores = snapshot.stores;
    // Path and modified flag are not restored; CAmboDoc derives the flag from the history's clean
    // state.
    state.calculated = snapshot.calculated;
}

}  // namespace ambo::app
