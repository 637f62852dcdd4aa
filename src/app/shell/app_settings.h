// SPDX-License-Identifier: MIT
// The program's per-user settings: data folder, frame placement and the recent-file list, under "Velk"/"Ambo".
#pragma once

#include <QRect>
#include <QSettings>
#include <QSize>
#include <QStringList>
#include <memory>

namespace ambo::app {

class AppSettings {
public:
    // The user's settings of organisation "Velk", application "Ambo".
    AppSettings();
    // Settings kept in the given file (tests).
    explicit AppSettings(const QString& iniFile);

    QString DataPath() const;
    void SetDataPath(const QString& folder);

    // The stored normal placement, or the centred 600 × 450 default on a screen of this size.
    QRect FramePlacement(const QSize& screen) const;
    void SetFramePlacement(const QRect& normal);

    QStringList RecentFiles() const;
    // The file moves to the top of the list, which keeps four entries.
    void AddRecentFile(const QString& path);
    void RemoveRecentFile(const QString& path);

    void Sync();

private:
    void StoreRecentFiles(const QStringList& files);
    std::unique_ptr<QSettings> settings;
};

}  // namespace ambo::app
