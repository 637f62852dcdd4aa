// SPDX-License-Identifier: MIT
// CAmboDoc: the open design's state (calculated, modified, file) and its undo history over the process-wide stores.
#pragma once

#include "app/shell/design_history.h"
#include "core/document/document_state.h"

#include <QObject>
#include <QString>
#include <QUndoStack>

namespace ambo::app {

class CAmboDoc : public QObject {
    Q_OBJECT
public:
    explicit CAmboDoc(QObject* parent = nullptr);

    const DocumentState& State() const { return state; }
    DocumentState& MutableState() { return state; }
    bool IsModified() const { return state.modified; }
    bool IsCalculated() const { return state.calculated == 1; }
    QString Path() const { return QString::fromStdString(state.path); }
    // The file's name without folder and extension, or "新規" for a design never saved.
    QString Title() const;

    void OnNewDocument();
    // False with the reason in error; true with a note to show in error (stored results cleared), or none.
    bool OnOpenDocument(const QString& path, QString& error);
    bool OnSaveDocument(const QString& path, QString& error);

    // Tell the frame that the state or the records changed, so it refreshes its commands and panes.
    void NoteChanged() { emit stateChanged(); }

    // The steps since the design was new or opened; the modified flag says whether it stands off its saved step.
    QUndoStack& History() { return history; }
    const QUndoStack& History() const { return history; }
    DesignSnapshot Snapshot() const;
    // A change the user has just made, from before to the stores as they are now, becomes one step of the history.
    void RecordStep(const QString& name, DesignSnapshot before);

signals:
    void stateChanged();

private:
    void FollowHistory();

    DocumentState state;
    QUndoStack history;
};

}  // namespace ambo::app
