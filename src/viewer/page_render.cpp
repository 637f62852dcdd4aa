// SPDX-License-Identifier: MIT
// Paints laid-out pages onto a painter: the screen, a printer or a PDF file.
#include "viewer/page_render.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include "viewer/drawing.h"
#include "viewer/pdf_navigation.h"

namespace lumo {

namespace {

// Replays a finished layout as painter calls and, for a PDF, turns the result into a file.
// PaintDocument prepares a paged device and calls PaintPage for each requested page under a scale
// from layout units to device units. WritePdf runs PaintDocument on a PDF writer in memory, hands
// the bytes to AddNavigation and saves what comes back. The layout is only read here, so
// positions, fonts and line widths must be settled beforehand. A figure without a drawing becomes
// a dashed box with its file name and the reason.
void PaintMissingFigure(QPainter& painter, const ReportLayout& layout, const FigureItem& f)
{
    painter.setPen(QPen(QColor(150, 150, 150), 0.2 * kUnitsPerMm, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(f.box);
    if (!layout.fonts.empty())
        painter.setFont(layout.fonts.front());
    painter.setPen(QColor(110, 110, 110));
    painter.drawText(f.box, Qt::AlignCenter | Qt::TextWordWrap, f.fileName + QStringLiteral("\n") + f.problem);
}

}  // namespace

void PaintPage(QPainter& painter, const ReportLayout& layout, int index)
{
    if (index < 0 || index >= static_cast<int>(layout.pages.size()))
        return;
    const Page& page = layout.pages[static_cast<size_t>(index)];
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const LineItem& l : page.lines) {
        QPen pen(Qt::black, l.width, Qt::SolidLine, Qt::FlatCap);
        if (l.dotted) {
            pen.setStyle(Qt::DotLine);
            pen.setCapStyle(Qt::RoundCap);
            pen.setDashPattern({0.01, 3});
        }
        painter.setPen(pen);
        painter.drawLine(l.line);
    }
    for (const PathItem& p : page.paths) {
        painter.setPen(QPen(Qt::black, p.width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter.setBrush(p.filled ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
        if (p.closed)
            painter.drawPolygon(p.points);
        else
            painter.drawPolyline(p.points);
    }
    painter.setPen(Qt::black);
    // No font has index -1, so the first text sets its font; after that the font is set only when
    // the index changes.
    int current = -1;
    for (const TextItem& t : page.texts) {
        if (t.font != current) {
            current = t.font;
            painter.setFont(layout.fonts[static_cast<size_t>(t.font)]);
        }
        painter.drawText(t.baseline, t.text);
    }
    for (const FigureItem& f : page.figures) {
        if (f.drawing)
            f.drawing->Paint(painter, f.box, f.family);
        else
            PaintMissingFigure(painter, layout, f);
    }
    painter.restore();
}

bool PaintDocument(QPagedPaintDevice& device, const ReportLayout& layout, QString* error, int first, int last)
{
    const int count = static_cast<int>(layout.pages.size());
    // The default of -1 and a number past the end both mean the last page: with 3 pages, 0 and -1
    // paint pages 0 to 2.
    if (last < 0 || last >= count)
        last = count - 1;
    first = std::max(first, 0);
    // The page format is set before the painter begins, so that the first page already has it.
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageOrientation(QPageLayout::Portrait);
    device.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&device)) {
        if (error)
            *error = QStringLiteral("出力先に描画できません。");
        return false;
    }
    // Device units per layout unit; the page starts at the device's origin since the margins are zero.
    const double scale = device.logicalDpiX() / 2540.0;
    for (int i = first; i <= last; ++i) {
        // Beginning to paint has already opened the first page, so a new one is asked for only
        // between pages.
        if (i > first)
            device.newPage();
        painter.save();
        // At the 254 dpi that WritePdf sets, the scale is 0.1: the 21000 units of an A4 width
        // become 2100 device units.
        painter.scale(scale, device.logicalDpiY() / 2540.0);
        PaintPage(painter, layout, i);
        painter.restore();
    }
    painter.end();
    return true;
}

bool WritePdf(const ReportLayout& layout, const QString& path, const QString& title, QString* error)
{
    QBuffer painted;
    painted.open(QIODevice::WriteOnly);
    {
        // The inner block ends the writer's life before the buffer's bytes are read.
        QPdfWriter writer(&painted);
        writer.setResolution(254);
        writer.setTitle(title);
        writer.setCreator(QString::fromLatin1(kPdfCreator));
        if (!PaintDocument(writer, layout, error))
            return false;
    }
    QByteArray finished;
    if (!AddNavigation(painted.data(), layout, title, &finished, error))
        return false;
    // The data goes to a temporary file that replaces the target only on commit, so a failed write
    // leaves an existing PDF as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(finished) != finished.size() || !file.commit()) {
        if (error)
            *error = QStringLiteral("%1 に書き込めません。").arg(path);
        return false;
    }
    return true;
}

}  // namespace lumo
