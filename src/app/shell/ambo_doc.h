// SPDX-License-Identifier: MIT
// CAmboDoc: the open design's state (calculated, modified, file) over the process-wide stores.
#pragma once

#include "core/document/document_state.h"

#include <QObject>
#include <QString>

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

signals:
    void stateChanged();

private:
    DocumentState state;
};

}  // namespace ambo::app
