// SPDX-License-Identifier: MIT
// The pages of a report one below the other, with scrolling, zoom and page navigation.
#pragma once

#include <QAbstractScrollArea>

#include "viewer/page_items.h"

namespace lumo {

class PageView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit PageView(QWidget* parent = nullptr);

    void SetLayout(const ReportLayout* layout);
    double Zoom() const { return zoom_; }
    // A zoom chosen by the user; it ends fitting the page to the width.
    void SetZoom(double zoom);
    // Shows the page as wide as the view, and keeps it so when the view is resized, until a zoom is chosen.
    void FitWidth();
    bool FitsWidth() const { return fitWidth_; }
    int CurrentPage() const;
    // Scrolls so that the point y (layout units) of the page is at the top of the view.
    void ShowPage(int page, double y = 0.0);

signals:
    void CurrentPageChanged(int page);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    double PixelsPerUnit() const;
    int PageTop(int page) const;
    int PageHeightPx() const;
    int PageWidthPx() const;
    void UpdateScrollBars();
    void ApplyZoom(double zoom);
    double WidthZoom() const;

    const ReportLayout* layout_ = nullptr;
    double zoom_ = 1.0;  // 1.0: true size on the screen
    bool fitWidth_ = true;
    int lastReportedPage_ = -1;
};

}  // namespace lumo
