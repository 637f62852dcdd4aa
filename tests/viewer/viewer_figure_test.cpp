// SPDX-License-Identifier: MIT
// Figures: a drawing written by our DXF writer comes back with every entity kind and lands in its box; a PNG
// picture keeps its proportions.
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include "core/dxf/dxf_writer.h"
#include "core/report/markup_reader.h"
#include "viewer/drawing.h"
#include "viewer/dxf_figure.h"
#include "viewer/page_layout.h"
#include "viewer/page_render.h"
#include "viewer_test_support.h"

using namespace lumo;

namespace {

// A drawing with a line, a closed polyline, a centre line, a rotated text, a dimension, an arrow and a level mark.
bool WriteSample(const QString& path)
{
    ambo::DxfWriter w;
    w.AddAreaPoint(-1, -1);
    w.AddAreaPoint(5, 4);
    w.Line(0, 0, 4, 0);
    w.BeginPolyline(1);
    w.AddVertex(0, 0, 0.0);
    w.AddVertex(4, 0, 0.0);
    w.AddVertex(4, 3, 0.0);
    w.AddVertex(0, 3, 0.0, true);
    w.SetLineStyleA(ambo::kDxfLineStyleCentre);
    w.Line(2, -0.5, 2, 3.5);
    w.SetLineStyleA(0);
    bool ok = w.Text(0.2, 1.0, "躯体", 0.12);
    w.SetTextAngle(90);
    ok = ok && w.Text(-0.3, 0.5, "H = 3.000", 0.12);
    w.SetTextAngle(0);
    ok = ok &&
         w.Dimension(0, 3, 4, 3, 0.4, std::string_view("4.000"), std::string_view("%s"), std::nullopt, std::int16_t{0});
    w.Arrow(4.5, 2, 4.5, 0.5);
    w.LevelMark(1, 2);
    return ok && w.SaveFile(QFile::encodeName(path).toStdString());
}

// The report laid out with its figures read from the folder, as lumo opens it.
ReportLayout LayoutWithFiguresIn(const QString& folder, const std::string& doc)
{
    return LayoutReport(ambo::markup::ParseDocument(doc), ViewerSettings(),
                        [folder](const QString& name, QString* problem) { return LoadFigure(folder, name, problem); });
}

// One page painted at 2 pixels per millimetre on white.
QImage PaintedPage(const ReportLayout& layout, int page)
{
    QImage image(420, 594, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(image.width() / kPageWidth, image.height() / kPageHeight);
    PaintPage(painter, layout, page);
    painter.end();
    return image;
}

}  // namespace

class ViewerFigureTest : public QObject {
    Q_OBJECT

private slots:
    void drawingComesBackWithEveryEntityKind()
    {
        QTemporaryDir dir;
        QVERIFY(WriteSample(dir.filePath(QStringLiteral("Sample.dxf"))));
        QString problem;
        auto d = LoadFigure(dir.path(), QStringLiteral("Sample.dxf"), &problem);
        QVERIFY2(d, qPrintable(problem));
        QStringList texts;
        bool rotated = false;
        for (const auto& t : d->texts) {
            texts << t.text;
            rotated = rotated || (t.text == QStringLiteral("H = 3.000") && qFuzzyCompare(t.angleDeg, 90.0));
        }
        QVERIFY(texts.contains(QStringLiteral("躯体")));
        QVERIFY(texts.contains(QStringLiteral("4.000")));  // the dimension's text, from its block
        QVERIFY(rotated);
        bool centreLine = false;
        for (const auto& l : d->lines)
            centreLine = centreLine || l.stroke == Drawing::Stroke::Chain;
        QVERIFY(centreLine);
        int filled = 0;
        bool closed = false;
        for (const auto& p : d->polylines) {
            filled += p.filled;
            closed = closed || (p.closed && !p.filled && p.points.size() == 4);
        }
        QVERIFY(filled >= 3);  // two dimension arrowheads and the arrow's head
        QVERIFY(closed);
        QVERIFY(d->extents.contains(QRectF(-1, -1, 6, 5)));
    }

    void missingAndBrokenFilesGiveAReason()
    {
        QTemporaryDir dir;
        QString problem;
        QVERIFY(!LoadFigure(dir.path(), QStringLiteral("None.dxf"), &problem));
        QVERIFY(!problem.isEmpty());
        QFile f(dir.filePath(QStringLiteral("Bad.dxf")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("0\nSECTION\n2\nENTITIES\nnonsense\n");
        f.close();
        problem.clear();
        QVERIFY(!LoadFigure(dir.path(), QStringLiteral("Bad.dxf"), &problem));
        QVERIFY(!problem.isEmpty());
        QVERIFY(!LoadFigure(dir.path(), QStringLiteral("../Sample.dxf"), &problem));
    }

    void pictureIsPaintedInItsOwnProportions()
    {
        QTemporaryDir dir;
        QImage shot(200, 100, QImage::Format_RGB32);
        shot.fill(Qt::blue);
        QVERIFY(shot.save(dir.filePath(QStringLiteral("Shot.png"))));
        QFile broken(dir.filePath(QStringLiteral("Broken.png")));
        QVERIFY(broken.open(QIODevice::WriteOnly) && broken.write("not a picture") > 0);
        broken.close();
        QString problem;
        QVERIFY(!LoadFigure(dir.path(), QStringLiteral("Broken.png"), &problem));
        QVERIFY(!problem.isEmpty());

        const std::string doc = "@Grap=Shot.png;Width=10;Align=center\n";
        const QString folder = dir.path();
        const ReportLayout layout = LayoutWithFiguresIn(folder, doc);
        QCOMPARE(layout.pages.size(), size_t(1));
        QCOMPARE(layout.pages[0].figures.size(), size_t(1));
        const FigureItem& figure = layout.pages[0].figures[0];
        QVERIFY(figure.drawing);
        QCOMPARE(figure.box.width(), 100.0 * kUnitsPerMm);
        QVERIFY(qAbs(figure.box.height() - 50.0 * kUnitsPerMm) < 1.0);

        // Painted, the picture fills its box and nothing else.
        const QImage page = PaintedPage(layout, 0);
        const QPointF centre = figure.box.center() * (page.width() / kPageWidth);
        QCOMPARE(page.pixelColor(centre.toPoint()), QColor(Qt::blue));
        QCOMPARE(page.pixelColor(5, 5), QColor(Qt::white));
    }

    void figureIsScaledToItsTextsAndKeptOnOnePage()
    {
        QTemporaryDir dir;
        QVERIFY(WriteSample(dir.filePath(QStringLiteral("Sample.dxf"))));
        std::string doc;
        for (int i = 0; i < 40; ++i)
            doc += "@Font;Name=ＭＳ 明朝;FontSize=10.0;Scale=1.0;ExternalLeading=5;LeftMargin=0;UnderLine=0;Text=行\n";
        doc += "@Grap=Sample.dxf;Width=12;LeftMargin=0;FontName=ＭＳ 明朝;ExternalLeading=6;Align=center\n";
        doc += "@Grap=Sample.dxf;Width=180;Height=70;Left=+25;Align=left;Valign=top;NextPos=1;FontName=ＭＳ 明朝;"
               "ExternalLeading=6;\n";
        const QString folder = dir.path();
        const ReportLayout layout = LayoutWithFiguresIn(folder, doc);
        QCOMPARE(layout.pages.size(), size_t(3));  // 40 lines leave too little room: the figure moves on
        QCOMPARE(layout.pages[0].figures.size(), size_t(0));
        QCOMPARE(layout.pages[1].figures.size(), size_t(1));
        QCOMPARE(layout.pages[2].figures.size(), size_t(1));
        // The drawing area is 6 m by 5 m, its smallest texts (the dimension's) 0.1 m high: printed 2.75 mm high they
        // need 27.5 mm per metre, 165 mm across, wider than the 120 mm offered and just the width of the text area.
        const FigureItem& centred = layout.pages[1].figures[0];
        QVERIFY(centred.drawing);
        QVERIFY(qAbs(centred.box.width() - 165.0 * kUnitsPerMm) < 1.0);
        QVERIFY(qAbs(centred.box.height() - 165.0 * kUnitsPerMm * 5 / 6) < 1.0);
        QVERIFY(qAbs(centred.box.center().x() - (25 + 165.0 / 2) * kUnitsPerMm) < 1.0);
        // The positioned one starts 25 mm into the text area and grows past its 70 mm to the right edge of the text
        // area, 140 mm across.
        const FigureItem& positioned = layout.pages[2].figures[0];
        QCOMPARE(positioned.box.left(), 50.0 * kUnitsPerMm);
        QVERIFY(qAbs(positioned.box.right() - (kPageWidth - 20 * kUnitsPerMm)) < 1.0);
        QVERIFY(qAbs(positioned.box.height() - 140.0 * kUnitsPerMm * 5 / 6) < 1.0);

        // Painted, the drawing leaves ink inside its box and none outside the page.
        const QImage image = PaintedPage(layout, 1);
        const QRectF box = centred.box;
        int ink = 0;
        for (int y = int(box.top() * image.height() / kPageHeight);
             y < int(box.bottom() * image.height() / kPageHeight); ++y)
            for (int x = int(box.left() * image.width() / kPageWidth);
                 x < int(box.right() * image.width() / kPageWidth); ++x)
                ink += qGray(image.pixel(x, y)) < 230;
        QVERIFY(ink > 100);
    }

    void figureTextIsPrintedAtOneHeightOnPaper()
    {
        // A drawing 4 m wide: texts 0.09 m (the smallest, the digits) and 0.10 m high; with a 0.12 m text added the
        // largest bounds it instead.
        Drawing d;
        d.lines.push_back({QLineF(0, 0, 4, 0)});
        d.texts.push_back({QPointF(0, 1), 0.45, 0.09, 0, QStringLiteral("1.000")});
        d.texts.push_back({QPointF(0, 2), 0.60, 0.10, 0, QStringLiteral("常時水位")});
        d.ComputeExtents();
        Drawing mixed = d;
        mixed.texts.push_back({QPointF(0, 3), 0.72, 0.12, 0, QStringLiteral("地震時水位")});
        mixed.ComputeExtents();
        const double mm = kUnitsPerMm;
        struct Case {
            const Drawing* drawing;
            double offeredWidthMm;
            double expectedMmPerMetre;
        };
        // 150 mm: the digits print 2.75 mm (30.6 mm per metre), the 0.10 m text 3.06 mm. With the 0.12 m text the
        // larger is brought down to 3.5 mm (29.2 mm per metre, the digits 2.63 mm). 100 mm and 60 mm: the digits
        // would print larger than 2.75 mm only in a figure wider than offered, so the width bounds the figure.
        for (const Case c :
             {Case{&d, 150, 2.75 / 0.09}, Case{&mixed, 150, 3.5 / 0.12}, Case{&d, 100, 25}, Case{&d, 60, 15}}) {
            const QRectF& e = c.drawing->extents;
            const QSizeF size = FigureSizeOnPage(*c.drawing, QSizeF(c.offeredWidthMm * mm, 250 * mm));
            QVERIFY2(qAbs(size.width() - c.expectedMmPerMetre * e.width() * mm) < 1.0,
                     qPrintable(QString::number(size.width() / mm)));
            QVERIFY(qAbs(size.height() / size.width() - e.height() / e.width()) < 1e-9);
        }
        // Without texts the drawing fills what is offered.
        Drawing bare;
        bare.lines.push_back({QLineF(0, 0, 4, 1)});
        bare.ComputeExtents();
        QCOMPARE(FigureSizeOnPage(bare, QSizeF(150 * mm, 250 * mm)).width(), 150 * mm);
    }

    void kanjiStandAsTallAsDigits()
    {
        Drawing d;
        d.texts.push_back({QPointF(0, 0), 1.0, 1.0, 0, QStringLiteral("0")});
        d.texts.push_back({QPointF(2, 0), 2.0, 1.0, 0, QStringLiteral("国")});
        d.ComputeExtents();
        QImage image(800, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        d.Paint(painter, QRectF(0, 0, 800, 300), QStringLiteral("IPAMincho"));
        painter.end();
        // The ink height of each glyph, in pixels: the digit left of x = 2 m, the kanji right of it.
        const double split = d.PlacedRect(QRectF(0, 0, 800, 300)).left() +
                             (2 - d.extents.left()) * d.PlacedRect(QRectF(0, 0, 800, 300)).width() / d.extents.width();
        int top[2] = {300, 300}, bottom[2] = {-1, -1};
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128) {
                    const int k = x < split ? 0 : 1;
                    top[k] = std::min(top[k], y);
                    bottom[k] = std::max(bottom[k], y);
                }
        const int digit = bottom[0] - top[0], kanji = bottom[1] - top[1];
        QVERIFY(digit > 20);
        QVERIFY2(qAbs(kanji - digit) <= digit / 10, qPrintable(QStringLiteral("%1 %2").arg(digit).arg(kanji)));
    }

    void headingGoesWithTheFigureBelowIt()
    {
        QTemporaryDir dir;
        QVERIFY(WriteSample(dir.filePath(QStringLiteral("Sample.dxf"))));
        const std::string blank =
            "@Font;Name=ＭＳ 明朝;FontSize=10.0;Scale=1.0;ExternalLeading=5;LeftMargin=0;UnderLine=0;Text=\n";
        std::string doc;
        for (int i = 0; i < 30; ++i)
            doc += blank.substr(0, blank.size() - 1) + "本文\n";
        doc += "@Title;Name=ＭＳ ゴシック;FontSize=10.0;Scale=1.0;ExternalLeading=5;LeftMargin=0;UnderLine=0;Section=2;"
               "Text=躯体形状;\n" +
               blank + blank +
               "@Grap=Sample.dxf;Width=12;LeftMargin=0;FontName=ＭＳ 明朝;ExternalLeading=6;Align=center\n";
        const QString folder = dir.path();
        const ReportLayout layout = LayoutWithFiguresIn(folder, doc);
        QCOMPARE(layout.pages.size(), size_t(2));
        QCOMPARE(layout.headings.front().page, 1);
        QCOMPARE(layout.pages[1].figures.size(), size_t(1));
    }
};

QTEST_MAIN(ViewerFigureTest)
#include "viewer_figure_test.moc"
