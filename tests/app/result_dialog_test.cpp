// SPDX-License-Identifier: MIT
// The result dialog for the reference designs: every cell text and colour, tab titles, merged headers.
#include "app/controls/grid_std.h"
#include "app/controls/tab_sheet.h"
#include "app/results/output_dialog.h"
#include "core/json/design_json.h"
#include "core/json/results_json.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace ambo;
using namespace ambo::app;

namespace {

// The macro has to expand to a string literal, since it is joined to "/reference" at compile time.
QString ReferenceDir() { return QStringLiteral(AMBO_TEST_DATA_DIR "/reference"); }

// A file that cannot be opened gives the same empty result as an empty file; it is left to Load to
// turn that into a failure.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// One reference case. The design and the results feed the dialog, while the verdicts hold what it
// should show. The results are read from a file, not calculated, so these tests cover the display
// alone.
struct Reference {
    DesignData design;
    CalcResults results;
    QJsonObject verdicts;
};

// Takes a path without suffix and reads three files beside each other: base plus ".design.json",
// ".results.json" and ".verdicts.json". After a false return, ref may be partly filled and must
// not be used.
bool Load(const QString& base, Reference& ref)
{
    std::string error;
    if (!DesignFromJson(ReadAll(base + QStringLiteral(".design.json")).toStdString(), ref.design, error))
        return false;
    if (!ResultsFromJson(ReadAll(base + QStringLiteral(".results.json")).toStdString(), ref.results, error))
        return false;
    // A missing file, malformed JSON and a top-level value that is not an object all end up as an
    // empty object here, so the one check below catches them all.
    ref.verdicts = QJsonDocument::fromJson(ReadAll(base + QStringLiteral(".verdicts.json"))).object();
    return !ref.verdicts.isEmpty();
}

QColor Red() { return QColor(255, 0, 0); }

// Compares the text first; on a mismatch the colour is not looked at. With red false, any colour
// but pure red passes. A failure leaves only this helper, so the caller's loop goes on to the next
// cell.
void CheckCell(const CGridStd* grid, int col, int row, const QString& text, bool red)
{
    QCOMPARE(grid->GetCellText(col, row), text);
    const QColor colour = grid->Cell(col, row)->textColour;
    if (red)
        QCOMPARE(colour, Red());
    else
        QVERIFY2(colour != Red(), qPrintable(QStringLiteral("cell %1,%2 is red").arg(col).arg(row)));
}

}  // namespace

class ResultDialogTest : public QObject {
    Q_OBJECT
private slots:
    void ltypePages_data();
    void ltypePages();
    void utypePages_data();
    void utypePages();
    void secondPageIsCreatedOnFirstSelection();
    void keysInTheResultGrid();
};

// Makes one row for each verdicts file in the directory, so a new reference case needs only its
// three files and no change here. Sorting by name keeps the row order stable.
void ResultDialogTest::ltypePages_data()
{
    QTest::addColumn<QString>("base");
    const QDir dir(ReferenceDir() + QStringLiteral("/ltype"));
    for (const QString& name : dir.entryList({QStringLiteral("*.verdicts.json")}, QDir::Files, QDir::Name)) {
        // "si_01_toe_heel_basic.verdicts.json" becomes "si_01_toe_heel_basic", which names the row
        // and, with the directory in front, is the base that Load extends with its suffixes.
        const QString stem = name.left(name.size() - QStringLiteral(".verdicts.json").size());
        QTest::newRow(qPrintable(stem)) << dir.filePath(stem);
    }
}

// Walks both pages cell by cell against the verdicts file, which supplies the tab titles, headers,
// labels, texts and colours.
void ResultDialogTest::ltypePages()
{
    QFETCH(QString, base);
    Reference ref;
    QVERIFY(Load(base, ref));
    COutPutDlg dialog(ref.design, ref.results);
    dialog.show();
    const QJsonObject stability = ref.verdicts.value(QStringLiteral("stabilityPage")).toObject();
    const QJsonObject stress = ref.verdicts.value(QStringLiteral("stressPage")).toObject();
    QCOMPARE(dialog.Tabs()->tabText(0), stability.value(QStringLiteral("title")).toString());
    QCOMPARE(dialog.Tabs()->tabText(1), stress.value(QStringLiteral("title")).toString());

    const CGridStd* first = dialog.PageGrid(0);
    QVERIFY(first);
    const QJsonArray headers = stability.value(QStringLiteral("headers")).toArray();
    QCOMPARE(first->ColumnCount(), int(headers.size()));
    for (int c = 0; c < headers.size(); ++c) {
        QCOMPARE(first->GetCellText(c, 0), headers.at(c).toString());
        // Each header spans rows 0 and 1, so the cell below it is covered and data starts at row
        // 2. With three data rows the grid has five in all.
        QVERIFY(first->Cell(c, 1)->covered);
    }
    const QJsonArray rows = stability.value(QStringLiteral("rows")).toArray();
    QCOMPARE(first->RowCount(), 2 + int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const QJsonObject row = rows.at(i).toObject();
        const int r = 2 + i;
        QCOMPARE(first->GetCellText(0, r), row.value(QStringLiteral("label")).toString());
        const QJsonArray cells = row.value(QStringLiteral("cells")).toArray();
        // The value 255 marks a red cell. A missing entry reads as -1 and so counts as not red.
        const QJsonArray colours = row.value(QStringLiteral("colours")).toArray();
        for (int c = 0; c < cells.size(); ++c)
            CheckCell(first, 1 + c, r, cells.at(c).toString(), colours.at(c).toInt(-1) == 255);
        // The verdict must not be red, even when value cells in the same row are.
        CheckCell(first, 4, r, row.value(QStringLiteral("verdict")).toString(), false);
    }

    // The second grid does not exist until its tab is selected, so this must come before
    // PageGrid(1) is used.
    dialog.Tabs()->setCurrentIndex(1);
    const CGridStd* second = dialog.PageGrid(1);
    QVERIFY(second);
    const QJsonArray stressHeaders = stress.value(QStringLiteral("headers")).toArray();
    for (int c = 0; c < stressHeaders.size(); ++c)
        QCOMPARE(second->GetCellText(c, 0), stressHeaders.at(c).toString());
    // This page has three header rows. The counter runs on across the groups: with groups of two
    // and three members they start at rows 3 and 5, and it ends at 8, which must equal the row
    // count.
    int r = 3;
    for (const QJsonValue& g : stress.value(QStringLiteral("groups")).toArray()) {
        const QJsonObject group = g.toObject();
        const QJsonArray members = group.value(QStringLiteral("rows")).toArray();
        QCOMPARE(second->GetCellText(0, r), group.value(QStringLiteral("label")).toString());
        // The group label sits in the first row of its group and spans all the members. Note that
        // rowSpan takes the row first, whereas GetCellText takes the column first.
        QCOMPARE(second->rowSpan(r, 0), int(members.size()));
        for (const QJsonValue& m : members) {
            const QJsonObject member = m.toObject();
            QCOMPARE(second->GetCellText(1, r), member.value(QStringLiteral("member")).toString());
            const QJsonArray cells = member.value(QStringLiteral("cells")).toArray();
            const QJsonArray colours = member.value(QStringLiteral("colours")).toArray();
            for (int c = 0; c < cells.size(); ++c)
                CheckCell(second, 2 + c, r, cells.at(c).toString(), colours.at(c).toInt(-1) == 255);
            CheckCell(second, 5, r, member.value(QStringLiteral("verdict")).toString(), false);
            ++r;
        }
    }
    QCOMPARE(second->RowCount(), r);
}

void ResultDialogTest::utypePages_data()
{
    QTest::addColumn<QString>("base");
    const QDir dir(ReferenceDir() + QStringLiteral("/utype"));
    for (const QString& name : dir.entryList({QStringLiteral("*.verdicts.json")}, QDir::Files, QDir::Name)) {
        const QString stem = name.left(name.size() - QStringLiteral(".verdicts.json").size());
        QTest::newRow(qPrintable(stem)) << dir.filePath(stem);
    }
}

// Unlike ltypePages, the titles and the checked headings are spelled out here, and the verdicts
// file supplies only the rows, as flat arrays.
void ResultDialogTest::utypePages()
{
    QFETCH(QString, base);
    Reference ref;
    QVERIFY(Load(base, ref));
    COutPutDlg dialog(ref.design, ref.results);
    dialog.show();
    QCOMPARE(dialog.Tabs()->tabText(0), QStringLiteral("浮き上がり計算"));
    QCOMPARE(dialog.Tabs()->tabText(1), QStringLiteral("応力度計算"));

    const CGridStd* first = dialog.PageGrid(0);
    QVERIFY(first);
    QCOMPARE(first->ColumnCount(), 3);
    // The run of blanks inside the heading is part of the exact comparison.
    QCOMPARE(first->GetCellText(1, 0), QStringLiteral("浮き上がり\nF_s          F_s_a"));
    const QJsonArray uplift = ref.verdicts.value(QStringLiteral("upliftPage")).toArray();
    QCOMPARE(first->RowCount(), 2 + int(uplift.size()));
    for (int i = 0; i < uplift.size(); ++i) {
        const QJsonObject row = uplift.at(i).toObject();
        QCOMPARE(first->GetCellText(0, 2 + i), row.value(QStringLiteral("label")).toString());
        CheckCell(first, 1, 2 + i, row.value(QStringLiteral("text")).toString(),
                  row.value(QStringLiteral("red")).toBool());
        CheckCell(first, 2, 2 + i, row.value(QStringLiteral("verdict")).toString(), false);
    }

    dialog.Tabs()->setCurrentIndex(1);
    const CGridStd* second = dialog.PageGrid(1);
    QVERIFY(second);
    // The unit in the heading depends on the design, so the expected text is built for each
    // reference case.
    const QString unit = IsConventional(ref.design) ? QStringLiteral("(kgf/cm^2)") : QStringLiteral("(N/mm^2)");
    QCOMPARE(second->GetCellText(2, 0), QStringLiteral("圧縮応力度\n") + unit + QStringLiteral("\nσ_c          σ_ca"));
    const QJsonArray stress = ref.verdicts.value(QStringLiteral("stressPage")).toArray();
    QCOMPARE(second->RowCount(), 3 + int(stress.size()));
    for (int i = 0; i < stress.size(); ++i) {
        const QJsonObject row = stress.at(i).toObject();
        const int r = 3 + i;
        // The flat list is read in threes: entries 0, 3 and 6 open groups at grid rows 3, 6 and 9,
        // each label spanning three rows. The condition is taken from the first entry of a group,
        // and anything other than "Normal" expects the second label.
        if (i % 3 == 0) {
            const QString group = row.value(QStringLiteral("condition")).toString() == QStringLiteral("Normal")
                                      ? QStringLiteral("常時")
                                      : QStringLiteral("地震時");
            QCOMPARE(second->GetCellText(0, r), group);
            QCOMPARE(second->rowSpan(r, 0), 3);
        }
        QCOMPARE(second->GetCellText(1, r), row.value(QStringLiteral("label")).toString());
        const QJsonArray failed = row.value(QStringLiteral("failed")).toArray();
        // The order matters twice: index c selects both the grid column 2 + c and the flag in
        // "failed". For c = 1, "sigmaS" is compared with column 3 and coloured by failed[1].
        const char* keys[] = {"sigmaC", "sigmaS", "tau"};
        for (int c = 0; c < 3; ++c)
            CheckCell(second, 2 + c, r, row.value(QLatin1String(keys[c])).toString(), failed.at(c).toBool());
        CheckCell(second, 5, r, row.value(QStringLiteral("verdict")).toString(), false);
    }
}

// Pins down the lazy creation that both page tests depend on: the first grid exists as soon as the
// dialog is constructed, even before it is shown, while PageGrid(1) stays null until its tab is
// selected.
void ResultDialogTest::secondPageIsCreatedOnFirstSelection()
{
    Reference ref;
    QVERIFY(Load(ReferenceDir() + QStringLiteral("/ltype/si_01_toe_heel_basic"), ref));
    COutPutDlg dialog(ref.design, ref.results);
    QVERIFY(dialog.PageGrid(0));
    QVERIFY(!dialog.PageGrid(1));
    dialog.Tabs()->setCurrentIndex(1);
    QVERIFY(dialog.PageGrid(1));
}

void ResultDialogTest::keysInTheResultGrid()
{
    Reference ref;
    QVERIFY(Load(ReferenceDir() + QStringLiteral("/ltype/si_01_toe_heel_basic"), ref));
    COutPutDlg dialog(ref.design, ref.results);
    dialog.show();
    // The window must be active for the focus to take effect; the hasFocus check and the
    // focusWidget calls below rely on it.
    QApplication::setActiveWindow(&dialog);
    CGridStd* grid = dialog.PageGrid(0);
    grid->setFocus(Qt::TabFocusReason);
    // Every data cell is a label: the current cell never moves and no editor opens.
    QTest::keyClick(grid, Qt::Key_Down);
    // The point holds column, then row: (1, 2) is the first value cell below the two header rows.
    // Had Down moved it, the row would be 3.
    QCOMPARE(grid->GetCurrentCell(), QPoint(1, 2));
    QVERIFY(grid->hasFocus());
    QTest::keyClick(grid, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(dialog.Tabs()->currentIndex(), 1);
    // The key goes to whichever widget has the focus after the switch, so this also needs the
    // focus to have landed somewhere useful. With the last tab current, Ctrl+Tab wraps round to
    // the first.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(dialog.Tabs()->currentIndex(), 0);
    // The focus widget is asked for again because the tab has just changed. Escape must reach the
    // dialog from there and close it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
}

QTEST_MAIN(ResultDialogTest)
#include "result_dialog_test.moc"
