// SPDX-License-Identifier: MIT
// Reading and writing the sections "Settings", "FrameSize" and "Recent File List".
#include "app/shell/app_settings.h"

#include "app/shell/commands.h"

#include <QDir>
#include <QFileInfo>

namespace ambo::app {

// Keeps the program's settings in one QSettings object, a key for each value, with defaults
// supplied when a value is read. The recent files are numbered keys starting at File1; adding or
// removing a path reads the whole list, changes it and writes it back. QSettings may hold changes
// in memory until Sync or its own later write.
AppSettings::AppSettings() : settings(std::make_unique<QSettings>(QStringLiteral("Velk"), QStringLiteral("Ambo"))) {}

AppSettings::AppSettings(const QString& iniFile) : settings(std::make_unique<QSettings>(iniFile, QSettings::IniFormat))
{
}

QString AppSettings::DataPath() const { return settings->value(QStringLiteral("Settings/DataPath")).toString(); }

void AppSettings::SetDataPath(const QString& folder)
{
    settings->setValue(QStringLiteral("Settings/DataPath"), folder);
}

QRect AppSettings::FramePlacement(const QSize& screen) const
{
    // Each of the four values falls back on its own; on a 1920 × 1080 screen the default corner is
    // (660, 315).
    const int left = settings->value(QStringLiteral("FrameSize/Left"), (screen.width() - 600) / 2).toInt();
    const int top = settings->value(QStringLiteral("FrameSize/Top"), (screen.height() - 450) / 2).toInt();
    const int width = settings->value(QStringLiteral("FrameSize/Width"), 600).toInt();
    const int height = settings->value(QStringLiteral("FrameSize/Height"), 450).toInt();
    return {left, top, width, height};
}

void AppSettings::SetFramePlacement(const QRect& normal)
{
    settings->setValue(QStringLiteral("FrameSize/Left"), normal.left());
    settings->setValue(QStringLiteral("FrameSize/Top"), normal.top());
    settings->setValue(QStringLiteral("FrameSize/Width"), normal.width());
    settings->setValue(QStringLiteral("FrameSize/Height"), normal.height());
}

QStringList AppSettings::RecentFiles() const
{
    QStringList files;
    for (int i = 1; i <= kRecentFileCount; ++i) {
        // Absent or empty slots are skipped, so the list has no gaps and may be shorter than
        // kRecentFileCount.
        const QString f = settings->value(QStringLiteral("Recent File List/File%1").arg(i)).toString();
        if (!f.isEmpty())
            files << f;
    }
    return files;
}

void AppSettings::StoreRecentFiles(const QStringList& files)
{
    // Every slot is visited: paths beyond the fourth are dropped, and slots past a shorter list
    // are removed so that old entries do not come back.
    for (int i = 1; i <= kRecentFileCount; ++i) {
        const QString key = QStringLiteral("Recent File List/File%1").arg(i);
        if (i <= files.size())
            settings->setValue(key, files.at(i - 1));
        else
            settings->remove(key);
    }
}

void AppSettings::AddRecentFile(const QString& path)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList files = RecentFiles();
    // Removing the path first keeps it in the list once: with A, B, C, D stored, adding C gives C,
    // A, B, D.
    files.removeAll(absolute);
    files.prepend(absolute);
    StoreRecentFiles(files);
}

void AppSettings::RemoveRecentFile(const QString& path)
{
    QStringList files = RecentFiles();
    // The text is compared as given, so pass the path exactly as RecentFiles returned it.
    files.removeAll(path);
    StoreRecentFiles(files);
}

void AppSettings::Sync() { settings->sync(); }

}  // namespace ambo::app
