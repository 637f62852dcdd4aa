// SPDX-License-Identifier: MIT
// CTabSheetCtrl: the tab control whose pages are created on first selection; Ctrl+Tab walks the tabs.
#pragma once

#include <QTabWidget>
#include <functional>
#include <vector>

namespace ambo::app {

class CTabSheetCtrl : public QTabWidget {
    Q_OBJECT
public:
    explicit CTabSheetCtrl(QWidget* parent = nullptr);

    // The first page is created at once, the others when their tab is first selected.
    bool AddPage(std::function<QWidget*()> createPage, const QString& title);
    bool SelectTab(int index);
    bool IsTabEnabled(int index) const { return index >= 0 && index < count(); }
    // The page of a tab, or none while it has not been created.
    QWidget* Page(int index) const;

private:
    void EnsurePage(int index);
    void OnCurrentChanged(int index);

    struct Entry {
        std::function<QWidget*()> create;
        QWidget* holder = nullptr;
        QWidget* page = nullptr;
    };
    std::vector<Entry> entries;
    int lastSel = 0;
};

}  // namespace ambo::app
