// SPDX-License-Identifier: MIT
// The steps of the design's undo history: each change a user makes, held as the stores before and after it.
#pragma once

#include "core/document/document_state.h"
#include "core/store/stores.h"

#include <QUndoCommand>
#include <cstdint>

namespace ambo::app {

// What undo and redo put back: the design, the results with their error list, and whether they match.
struct DesignSnapshot {
    Stores stores;
    std::int32_t calculated = 0;
};

DesignSnapshot SnapshotOf(const Stores& stores, const DocumentState& state);

// A change between two snapshots. It is pushed after the change was made, so its first redo has nothing to do.
class DesignStep : public QUndoCommand {
public:
    // after is what stores and state hold now; both must outlive the step.
    DesignStep(const QString& name, DesignSnapshot before, Stores& stores, DocumentState& state);

    void undo() override;
    void redo() override;

private:
    void Restore(const DesignSnapshot& snapshot);

    DesignSnapshot before;
    DesignSnapshot after;
    Stores& stores;
    DocumentState& state;
    bool pushed = false;
};

}  // namespace ambo::app
