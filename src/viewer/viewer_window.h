// SPDX-License-Identifier: MIT
// The viewer's main window: the pages, a contents pane, zoom, print and export to PDF.
#pragma once

#include <QMainWindow>
#include <memory>

#include "viewer/report_document.h"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace lumo {

class PageView;

class ViewerWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit ViewerWindow(QWidget* parent = nullptr);
    ~ViewerWindow() override;

    // Opens the report; on failure shows the reason and returns false.
    bool Open(const QString& path, const QString& settingsPath = QString());
    const ReportDocument* Document() const { return document_.get(); }
    PageView* View() const { return view_; }
    QTreeWidget* ContentsPane() const { return contents_; }

public slots:
    void ExportPdf();
    void Print();
    void OpenFile();

private:
    void FillContents();
    void UpdateStatus(int page);
    void JumpToHeading(QTreeWidgetItem* item);

    std::unique_ptr<ReportDocument> document_;
    PageView* view_ = nullptr;
    QTreeWidget* contents_ = nullptr;
    QLabel* pageLabel_ = nullptr;
};

}  // namespace lumo
