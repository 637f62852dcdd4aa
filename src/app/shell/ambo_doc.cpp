// SPDX-License-Identifier: MIT
// The document's new, open and save over the shared stores.
#include "app/shell/ambo_doc.h"

#include "app/shell/commands.h"
#include "core/document/design_file.h"
#include "core/store/stores.h"

#include <QFileInfo>

namespace ambo::app {

CAmboDoc::CAmboDoc(QObject* parent) : QObject(parent) {}

QString CAmboDoc::Title() const
{
    if (state.path.empty())
        return QString::fromUtf8(kUntitled);
    return QFileInfo(Path()).completeBaseName();
}

void CAmboDoc::OnNewDocument()
{
    NewDocument(TheStores().design, state);
    emit stateChanged();
}

bool CAmboDoc::OnOpenDocument(const QString& path, QString& error)
{
    std::string message;
    const std::string absolute = QFileInfo(path).absoluteFilePath().toStdString();
    Stores& stores = TheStores();
    const OpenStatus status = OpenDesignFile(absolute, stores.design, stores.results, state, message);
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
    emit stateChanged();
    return true;
}

}  // namespace ambo::app
