// SPDX-License-Identifier: MIT
// Pages created on demand and the focus carried into the newly shown page.
#include "app/controls/tab_sheet.h"

#include <QApplication>
#include <QTabBar>
#include <QVBoxLayout>

namespace ambo::app {

// Gives each tab an empty holder widget at once and fills it with the real page when the tab is
// first shown. An entry's index must equal its tab's index, because pages are looked up by tab
// number. On a tab change the page is created first and then, if the focus was in the old page,
// receives it.
CTabSheetCtrl::CTabSheetCtrl(QWidget* parent) : QTabWidget(parent)
{
    connect(this, &QTabWidget::currentChanged, this, &CTabSheetCtrl::OnCurrentChanged);
}

bool CTabSheetCtrl::AddPage(std::function<QWidget*()> createPage, const QString& title)
{
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    entries.push_back({std::move(createPage), holder, nullptr});
    // The first tab becomes current inside addTab; blocking the signal keeps OnCurrentChanged out,
    // so page 0 is created explicitly below and no focus moves.
    const QSignalBlocker block(this);
    const int index = addTab(holder, title);
    if (index < 0) {
        // Dropping the entry keeps entries and tabs in step.
        entries.pop_back();
        delete holder;
        return false;
    }
    if (index == 0)
        EnsurePage(0);
    return true;
}

QWidget* CTabSheetCtrl::Page(int index) const
{
    if (index < 0 || index >= static_cast<int>(entries.size()))
        return nullptr;
    return entries[static_cast<size_t>(index)].page;
}

void CTabSheetCtrl::EnsurePage(int index)
{
    Entry& entry = entries[static_cast<size_t>(index)];
    if (entry.page)
        return;
    // The callback must return a widget, as it is used at once; the holder's layout makes the
    // holder its parent.
    entry.page = entry.create();
    entry.holder->layout()->addWidget(entry.page);
    entry.page->show();
}

bool CTabSheetCtrl::SelectTab(int index)
{
    if (index < 0 || index >= count() || index == currentIndex())
        return false;
    setCurrentIndex(index);
    return true;
}

void CTabSheetCtrl::OnCurrentChanged(int index)
{
    if (index < 0 || index >= static_cast<int>(entries.size()))
        return;
    // The stack has already hidden the old page, which pushes the focus out of it.
    QWidget* focused = QApplication::focusWidget();
    // Focus on the tab bar stays there, so the arrow keys can go on walking the tabs.
    const bool focusWasInOldPage = !focused || focused == this || (focused != tabBar() && isAncestorOf(focused));
    EnsurePage(index);
    lastSel = index;
    if (!focusWasInOldPage)
        return;
    QWidget* holder = entries[static_cast<size_t>(index)].holder;
    // This takes the first suitable widget in child order, which need not be the tab order.
    for (QWidget* w : holder->findChildren<QWidget*>()) {
        if (w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    setFocus(Qt::OtherFocusReason);
}

}  // namespace ambo::app
