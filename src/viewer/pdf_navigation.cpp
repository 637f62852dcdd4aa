// SPDX-License-Identifier: MIT
// Adds what Qt's PDF writer cannot write: the outline of the headings, links from the contents, properties.
#include "viewer/pdf_navigation.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>
#include <vector>

namespace lumo {

namespace {

using Handle = QPDFObjectHandle;

// Reopens a painted PDF with qpdf and adds navigation objects to it without repainting its pages.
// AddNavigation parses the bytes and checks that the PDF and the layout have equally many pages,
// because the page numbers in the layout then index the PDF's pages directly. AddOutline, AddLinks
// and SetProperties next change the same open document, which is finally written to memory. Layout
// positions count down from the top of a page and PDF positions count up from the bottom, so each
// is subtracted from PageTop after scaling to points.
constexpr double kPointsPerUnit = 72.0 / 2540.0;

// Two decimals are finer than one layout unit, which is about 0.028 points.
Handle Real(double v) { return Handle::newReal(v, 2); }

// Where a heading is: its page, scrolled so that the heading is at the top, the zoom left as it is.
// The top edge of a page in PDF points.
double PageTop(QPDFPageObjectHelper& page)
{
    Handle mediaBox = page.getMediaBox();
    // The PDF page's own box decides; the layout's page height stands in only when the box is not
    // a rectangle.
    return mediaBox.isRectangle() ? mediaBox.getArrayAsRectangle().ury : kPageHeight * kPointsPerUnit;
}

// The page must be a valid index. The two nulls tell the reader to keep its horizontal position
// and zoom. For y = 2540 on a page whose top is at 842 points, the target is 842 - 72 = 770.
Handle Destination(std::vector<QPDFPageObjectHelper>& pages, int page, double y)
{
    QPDFPageObjectHelper& p = pages[static_cast<size_t>(page)];
    const double top = PageTop(p);
    Handle dest = Handle::newArray();
    dest.appendItem(p.getObjectHandle());
    dest.appendItem(Handle::newName("/XYZ"));
    dest.appendItem(Handle::newNull());
    dest.appendItem(Real(top - y * kPointsPerUnit));
    dest.appendItem(Handle::newNull());
    return dest;
}

// Works in three passes: create the items and find their parents, chain the siblings, then set the
// counts. Without headings the catalog stays unchanged.
void AddOutline(QPDF& pdf, std::vector<QPDFPageObjectHelper>& pages, const ReportLayout& layout)
{
    if (layout.headings.empty())
        return;
    Handle root = pdf.makeIndirectObject(Handle::newDictionary());
    root.replaceKey("/Type", Handle::newName("/Outlines"));
    // Each heading's item, and the children of every item (index -1: the outline's root).
    const size_t n = layout.headings.size();
    std::vector<Handle> items;
    std::vector<int> parents(n, -1);
    std::vector<std::vector<size_t>> children(n);
    std::vector<size_t> top;
    std::vector<size_t> open;  // the chain of items a deeper heading may belong to
    for (size_t i = 0; i < n; ++i) {
        const HeadingEntry& h = layout.headings[i];
        // The items must be indirect objects, since parents, children and siblings refer to one
        // another in circles.
        Handle item = pdf.makeIndirectObject(Handle::newDictionary());
        item.replaceKey("/Title", Handle::newUnicodeString((h.number + QStringLiteral(" ") + h.text).toStdString()));
        item.replaceKey("/Dest", Destination(pages, h.page, h.y));
        items.push_back(item);
        // Closes items at the same or a deeper level, so the last one left is the parent. For
        // levels 1, 2, 3, 2 the fourth heading removes the third and second and lands under the
        // first. A skipped level, 1 then 3, nests directly.
        while (!open.empty() && layout.headings[open.back()].level >= h.level)
            open.pop_back();
        if (open.empty()) {
            top.push_back(i);
        } else {
            parents[i] = static_cast<int>(open.back());
            children[open.back()].push_back(i);
        }
        open.push_back(i);
    }
    // Ties one parent's children into a chain in report order. It needs all items to exist, so it
    // runs after the loop above. An item without children gets neither /First nor /Last.
    const auto link = [&](Handle parent, const std::vector<size_t>& kids) {
        for (size_t k = 0; k < kids.size(); ++k) {
            Handle item = items[kids[k]];
            item.replaceKey("/Parent", parent);
            if (k > 0)
                item.replaceKey("/Prev", items[kids[k - 1]]);
            if (k + 1 < kids.size())
                item.replaceKey("/Next", items[kids[k + 1]]);
        }
        if (kids.empty())
            return;
        parent.replaceKey("/First", items[kids.front()]);
        parent.replaceKey("/Last", items[kids.back()]);
    };
    link(root, top);
    for (size_t i = 0; i < n; ++i)
        link(items[i], children[i]);
    // The chapters are open and show their sections; deeper items are closed (a negative count).
    long long visible = static_cast<long long>(top.size());
    for (size_t i = 0; i < n; ++i) {
        if (children[i].empty())
            continue;
        // Direct children are enough here, because those below them are hidden in closed items.
        // Two chapters with 3 and 0 sections give the root 2 + 3 = 5 visible items.
        const long long count = static_cast<long long>(children[i].size());
        items[i].replaceKey("/Count", Handle::newInteger(parents[i] < 0 ? count : -count));
        if (parents[i] < 0)
            visible += count;
    }
    root.replaceKey("/Count", Handle::newInteger(visible));
    Handle catalog = pdf.getRoot();
    catalog.replaceKey("/Outlines", root);
    // Asks the reader to open the document with the outline panel showing.
    catalog.replaceKey("/PageMode", Handle::newName("/UseOutlines"));
}

void AddLinks(QPDF& pdf, std::vector<QPDFPageObjectHelper>& pages, const ReportLayout& layout)
{
    for (const LinkArea& l : layout.links) {
        QPDFPageObjectHelper& page = pages[static_cast<size_t>(l.page)];
        const double top = PageTop(page);
        Handle rect = Handle::newArray();
        rect.appendItem(Real(l.rect.left() * kPointsPerUnit));
        // The lower edge has the larger y in the layout but the smaller one in the PDF, so bottom
        // comes before top. With the page top at 842, a rectangle from 2540 to 5080 spans 698 to
        // 770 points.
        rect.appendItem(Real(top - l.rect.bottom() * kPointsPerUnit));
        rect.appendItem(Real(l.rect.right() * kPointsPerUnit));
        rect.appendItem(Real(top - l.rect.top() * kPointsPerUnit));
        // Two zero corner radii and a zero width, so that no frame is drawn around the link.
        Handle border = Handle::newArray();
        for (int k = 0; k < 3; ++k)
            border.appendItem(Handle::newInteger(0));
        Handle annot = pdf.makeIndirectObject(Handle::newDictionary());
        annot.replaceKey("/Type", Handle::newName("/Annot"));
        annot.replaceKey("/Subtype", Handle::newName("/Link"));
        annot.replaceKey("/Rect", rect);
        annot.replaceKey("/Border", border);
        annot.replaceKey("/Dest", Destination(pages, l.targetPage, l.targetY));
        Handle dict = page.getObjectHandle();
        // Annotations already on the page are kept. The first link on a page without any creates
        // the array, and later links append to it.
        Handle annots = dict.getKey("/Annots");
        if (!annots.isArray()) {
            annots = Handle::newArray();
            dict.replaceKey("/Annots", annots);
        }
        annots.appendItem(annot);
    }
}

void SetProperties(QPDF& pdf, const QString& title)
{
    Handle trailer = pdf.getTrailer();
    Handle info = trailer.getKey("/Info");
    // The PDF format wants /Info as an indirect object, so a missing one is created that way.
    if (!info.isDictionary()) {
        info = pdf.makeIndirectObject(Handle::newDictionary());
        trailer.replaceKey("/Info", info);
    }
    // Both sides use UTF-8 here, and qpdf picks the PDF string encoding, so Japanese titles
    // survive.
    info.replaceKey("/Title", Handle::newUnicodeString(title.toStdString()));
    info.replaceKey("/Creator", Handle::newUnicodeString(kPdfCreator));
    // Readers show the title in their window instead of the file's name.
    Handle preferences = Handle::newDictionary();
    preferences.replaceKey("/DisplayDocTitle", Handle::newBool(true));
    pdf.getRoot().replaceKey("/ViewerPreferences", preferences);
}

}  // namespace

bool AddNavigation(const QByteArray& bytes, const ReportLayout& layout, const QString& title, QByteArray* out,
                   QString* error)
{
    // qpdf reports broken input and failed writing by exceptions; they end here as a false result
    // with the message.
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        // qpdf reads from this memory without copying it, so the bytes must stay unchanged while
        // pdf is in use. The file name only appears in messages.
        pdf.processMemoryFile("report.pdf", bytes.constData(), static_cast<size_t>(bytes.size()));
        std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
        // Checked before any page number is used as an index into the PDF's pages.
        if (pages.size() != layout.pages.size()) {
            if (error)
                *error = QStringLiteral("PDFの頁数が計算書と合いません。");
            return false;
        }
        AddOutline(pdf, pages, layout);
        AddLinks(pdf, pages, layout);
        SetProperties(pdf, title);
        QPDFWriter writer(pdf);
        writer.setOutputMemory();
        // The page contents pass through as Qt compressed them.
        writer.setDecodeLevel(qpdf_dl_none);
        writer.setCompressStreams(true);
        writer.write();
        // The buffer is released on return, so its bytes are copied into the result. `out` is
        // assigned only after writing has succeeded.
        const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
        *out =
            QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()), static_cast<qsizetype>(buffer->getSize()));
        return true;
    } catch (const std::exception& e) {
        if (error)
            *error = QStringLiteral("PDFに目次を付けられません: %1").arg(QString::fromLocal8Bit(e.what()));
        return false;
    }
}

}  // namespace lumo
