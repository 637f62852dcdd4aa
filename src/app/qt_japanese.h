// SPDX-License-Identifier: MIT
// Qt's own texts (standard buttons, file dialogs, context menus) in Japanese, for the program and the viewer alike.
#pragma once

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>
#include <QTranslator>

namespace ambo::app {

inline constexpr const char* kQtJapaneseCatalogue = "qtbase_ja";

// The copy shipped in the program folder comes first, so that a machine without Qt's translations speaks
// Japanese too; then Qt's installed translations. False when neither loads: Qt's texts stay English.
inline bool InstallQtJapanese()
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QString name = QString::fromLatin1(kQtJapaneseCatalogue);
    for (const QString& folder :
         {QCoreApplication::applicationDirPath(), QLibraryInfo::path(QLibraryInfo::TranslationsPath)}) {
        if (translator->load(name, folder))
            return QCoreApplication::installTranslator(translator);
    }
    delete translator;
    return false;
}

}  // namespace ambo::app
