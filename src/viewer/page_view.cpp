// SPDX-License-Identifier: MIT
// The pages of a report one below the other, with scrolling, zoom and page navigation.
#include "viewer/page_view.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "viewer/page_render.h"

namespace lumo {

namespace {

// Shows a layout as a column of pages inside a scroll area. The scroll bars hold the position and
// zoom_ the scale; the page sizes and PageTop are derived from the zoom, so painting, page lookup
// and jumps agree on the same pixels. When the layout or zoom changes, UpdateScrollBars must run
// before a new scroll value is set, because a bar clamps values to its range. paintEvent draws the
// pages in view through PaintPage and also reports a change of the current page.
constexpr int kGap = 16;  // pixels between pages and around them
constexpr double kMinZoom = 0.2;
constexpr double kMaxZoom = 6.0;

}  // namespace

PageView::PageView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Always there, so that fitting the width does not make it come and go.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
}

// Only the pointer is kept, so the layout must outlive its use here; null shows an empty view.
// Resetting the reported page makes the next paint announce the page even if its number is the
// same as before.
void PageView::SetLayout(const ReportLayout* layout)
{
    layout_ = layout;
    lastReportedPage_ = -1;
    if (fitWidth_)
        zoom_ = std::clamp(WidthZoom(), kMinZoom, kMaxZoom);
    UpdateScrollBars();
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

// At zoom 1.0 and 96 dpi this is about 0.0378, which makes the 21000 units of an A4 width 794
// pixels.
double PageView::PixelsPerUnit() const { return zoom_ * logicalDpiX() / 2540.0; }
int PageView::PageWidthPx() const { return static_cast<int>(std::lround(kPageWidth * PixelsPerUnit())); }
int PageView::PageHeightPx() const { return static_cast<int>(std::lround(kPageHeight * PixelsPerUnit())); }
// With pages 1123 pixels high, page 0 starts at 16 and page 1 at 16 + 1139 = 1155.
int PageView::PageTop(int page) const { return kGap + page * (PageHeightPx() + kGap); }

void PageView::SetZoom(double zoom)
{
    fitWidth_ = false;
    ApplyZoom(zoom);
}

// Leaves fitWidth_ alone, so FitWidth and resizeEvent can change the zoom without ending the fit.
void PageView::ApplyZoom(double zoom)
{
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    if (std::abs(zoom - zoom_) < 1e-6)
        return;
    // Keep the point at the top of the view where it is on its page.
    const int page = CurrentPage();
    // Measured in layout units before zoom_ changes, since both PageTop and PixelsPerUnit depend
    // on it.
    const double offset = (verticalScrollBar()->value() - PageTop(page)) / PixelsPerUnit();
    zoom_ = zoom;
    UpdateScrollBars();
    verticalScrollBar()->setValue(PageTop(page) + static_cast<int>(offset * PixelsPerUnit()));
    viewport()->update();
}

double PageView::WidthZoom() const
{
    // The lower bound keeps the zoom positive in a very narrow view. A viewport 826 pixels wide
    // leaves 794 for the page, a zoom of about 1.0 at 96 dpi.
    const double available = std::max(100, viewport()->width() - 2 * kGap);
    return available / (kPageWidth * logicalDpiX() / 2540.0);
}

void PageView::FitWidth()
{
    fitWidth_ = true;
    ApplyZoom(WidthZoom());
}

int PageView::CurrentPage() const
{
    if (!layout_ || layout_->pages.empty())
        return 0;
    // The current page is the one a third of the way down the view, and half of each gap belongs
    // to either neighbour. With 1123-pixel pages, a view 900 high scrolled to 900 gives y = 1200
    // and (1200 - 8) / 1139 = 1, although page 0 still fills the top.
    const int y = verticalScrollBar()->value() + viewport()->height() / 3;
    const int page = (y - kGap / 2) / (PageHeightPx() + kGap);
    return std::clamp(page, 0, static_cast<int>(layout_->pages.size()) - 1);
}

void PageView::ShowPage(int page, double y)
{
    if (!layout_ || layout_->pages.empty())
        return;
    page = std::clamp(page, 0, static_cast<int>(layout_->pages.size()) - 1);
    // A point inside the page gets a small space above it; with y = 0 the page's edge meets the
    // top of the view. The scroll bar limits the result near the end of the report.
    verticalScrollBar()->setValue(PageTop(page) + static_cast<int>(y * PixelsPerUnit()) - (y > 0 ? kGap : 0));
    viewport()->update();
}

void PageView::UpdateScrollBars()
{
    const int pages = layout_ ? static_cast<int>(layout_->pages.size()) : 0;
    const int total = kGap + pages * (PageHeightPx() + kGap);
    // Three pages of 1123 pixels make a total of 3433, so a view 900 high scrolls up to 2533. If
    // everything fits, the range is 0.
    verticalScrollBar()->setRange(0, std::max(0, total - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(std::max(1, PageHeightPx() / 40));
    const int width = PageWidthPx() + 2 * kGap;
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(std::max(1, PageWidthPx() / 40));
}

void PageView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    if (!layout_)
        return;
    const int pageW = PageWidthPx();
    const int pageH = PageHeightPx();
    // A page narrower than the view is centred; a wider one starts at the gap and moves with the
    // horizontal bar.
    const int x0 = std::max(kGap, (viewport()->width() - pageW) / 2) - horizontalScrollBar()->value();
    const int scroll = verticalScrollBar()->value();
    const int count = static_cast<int>(layout_->pages.size());
    // Skips the pages above the view: at scroll 2300 with steps of 1139 pixels this gives 2, whose
    // top is at 2294.
    const int first = std::max(0, (scroll - kGap) / (pageH + kGap));
    for (int i = first; i < count; ++i) {
        const int top = PageTop(i) - scroll;
        if (top > viewport()->height())
            break;
        const QRect rect(x0, top, pageW, pageH);
        painter.fillRect(rect.translated(3, 3), QColor(0, 0, 0, 80));
        painter.fillRect(rect, Qt::white);
        painter.save();
        painter.translate(rect.topLeft());
        painter.scale(PixelsPerUnit(), PixelsPerUnit());
        PaintPage(painter, *layout_, i);
        painter.restore();
    }
    const int current = CurrentPage();
    // Scrolling, zooming and a new layout all lead to a repaint, so checking here covers them; the
    // comparison limits the signal to real changes.
    if (current != lastReportedPage_) {
        lastReportedPage_ = current;
        emit CurrentPageChanged(current);
    }
}

void PageView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (fitWidth_)
        ApplyZoom(WidthZoom());
    // Needed even after ApplyZoom, which returns early when the zoom stays the same though the
    // view's height may have changed.
    UpdateScrollBars();
}

// Painting reads the position from the scroll bars, so the distances are not needed and a repaint
// is enough.
void PageView::scrollContentsBy(int, int) { viewport()->update(); }

void PageView::keyPressEvent(QKeyEvent* event)
{
    if (!layout_ || layout_->pages.empty())
        return QAbstractScrollArea::keyPressEvent(event);
    const int last = static_cast<int>(layout_->pages.size()) - 1;
    const int current = CurrentPage();
    switch (event->key()) {
    // The page keys go to the top of the neighbouring page instead of moving by the height of the
    // view.
    case Qt::Key_PageDown: ShowPage(std::min(current + 1, last)); break;
    case Qt::Key_PageUp: ShowPage(std::max(current - 1, 0)); break;
    case Qt::Key_Home: ShowPage(0); break;
    case Qt::Key_End: ShowPage(last); break;
    default: QAbstractScrollArea::keyPressEvent(event);
    }
}

void PageView::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        // The two factors are inverses, so a step in and a step out restore the zoom unless a
        // limit was hit. SetZoom also ends fitting to the width.
        SetZoom(zoom_ * (event->angleDelta().y() > 0 ? 1.15 : 1 / 1.15));
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

}  // namespace lumo
