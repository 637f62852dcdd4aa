// SPDX-License-Identifier: MIT
// The document's new, open and save over the shared stores, and its undo history.
#include "app/shell/ambo_doc.h"

#include "app/shell/commands.h"
#include "core/document/design_file.h"
#include "core/store/stores.h"

#include <QFileInfo>

namespace ambo::app {

CAmboDoc::CAmboDoc(QObject* parent) : QObject(parent)
{
    // Undo and redo change the stores under the frame; saving moves the clean step.
    connect(&history, &QUndoStack::indexChanged, this, &CAmboDoc::FollowHistory);
    connect(&history, &QUndoStack::cleanChanged, this, &CAmboDoc::FollowHistory);
}

void CAmboDoc::FollowHistory()
{
    state.modified = !history.isClean();
    emit stateChanged();
}

DesignSnapshot CAmboDoc::Snapshot() const { return SnapshotOf(TheStores(), state); }

void CAmboDoc::RecordStep(const QString& name, DesignSnapshot before)
{
    history.push(new DesignStep(name, std::move(before), TheStores(), state));
}

QString CAmboDoc::Title() const
{
    if (state.path.empty())
        return QString::fromUtf8(kUntitled);
    return QFileInfo(Path()).completeBaseName();
}

void CAmboDoc::OnNewDocument()
{
    NewDocument(TheStores().design, state);
    history.clear();
    emit stateChanged();
}

bool CAmboDoc::OnOpenDocument(const QString& path, QString& error)
{
    std::string message;
    const std::string absolute = QFileInfo(path).absoluteFilePath().toStdString();
    Stores& stores = TheStores();
    const OpenStatus status = OpenDesignFile(absolute, stores.design, stores.results, state, message);
    // A damaged file leaves a new design behind: either way the steps before belong to another design.
    if (status == OpenStatus::Opened || status == OpenStatus::Damaged)
        history.clear();
    emit stateChanged();
    error = QString::fromStdString(message);
    return status == OpenStatus::Opened;
}

bool CAmboDoc::OnSaveDocument(const QString& path, QString& error)
{
    std::string message;
    const Stores& stores = TheStores();
    if (!SaveDesignFile(QFileInfo(path).absoluteFilePath().toStdString(), stores.design, stores.results, state,
                        message)) {
        error = QString::fromStdString(message);
        return false;
    }
    history.setClean();
    emit stateChanged();
    return true;
}

}  // namespace ambo::app
