// SPDX-License-Identifier: MIT
// The document's new, open and save over the shared stores.
#include "app/shell/ambo_doc.h"

#include "app/shell/commands.h"
#include "app/shell/document_io.h"
#include "core/document/document.h"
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
    const OpenStatus status = LoadDesignFile(absolute, TheStores(), state, message);
    emit stateChanged();
    error = QString::fromStdString(message);
    return status == OpenStatus::Opened;
}

bool CAmboDoc::OnSaveDocument(const QString& path, QString& error)
{
    std::string message;
    if (!SaveDesignFile(QFileInfo(path).absoluteFilePath().toStdString(), TheStores(), state, message)) {
        error = QString::fromStdString(message);
        return false;
    }
    emit stateChanged();
    return true;
}

}  // namespace ambo::app
