// SPDX-License-Identifier: MIT
// The design view: its bars against the result dialog's rows, its trial against the calculate command, the
// live preview of an open dialog, refusals, and a click on a bar.
#include "app/controls/enter_num.h"
#include "app/design_view/design_view.h"
#include "app/dialogs/dlg_shape.h"
#include "app/dialogs/dlg_spec.h"
#include "app/shell/ambo_app.h"
#include "app/shell/commands.h"
#include "core/document/calculate_command.h"
#include "core/judgement/result_pages.h"
#include "core/store/design_snapshot.h"
#include "core/store/record_fields.h"
#include "reference_design.h"
#include "test_frame.h"

#include "app/controls/grid_std.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

using namespace ambo;
using namespace ambo::app;

namespace {

// Checks the bars, headline and trial results of CDesignView against the same figures obtained by
// other routes: the reference calculation with its result pages, and the calculate command.
// ViewFrame sets up a window for one wall kind, and its Show puts a design into the global stores,
// tells the document and waits for the view. The first two tests go through the reference designs
// of both kinds; CheckPreviewAndCancel opens a dialog for the two preview tests. What the view
// shows may be read only after Wait(), because a change to the design is not worked out at once.
const char* const kKinds[] = {"ltype", "utype"};

// A frame whose calculations use the reference rebar table of a kind.
struct ViewFrame : test::TestFrame {
    testing::ReferenceProgramFolder folder;
    // Belongs to the frame's widget tree and is only looked up here, so it must not be deleted.
    CDesignView* view;
    // The base class comes first and supplies the frame that findChild searches.
    explicit ViewFrame(const std::string& kind) : folder(kind), view(frame->findChild<CDesignView*>())
    {
        frame->SetProgramFolder(QString::fromStdString(folder.Path()));
        frame->resize(1200, 800);
    }
    void Show(const DesignData& design)
    {
        // The order matters: NoteChanged() tells of a change that must already be in the stores,
        // and Wait() then lets the view finish with it.
        TheStores().design = design;
        doc.NoteChanged();
        view->Wait();
    }
};

// Joins the raw bytes of the numbers so that two stores can be compared bit for bit. This is
// stricter than ==, which takes 0.0 and -0.0 as equal, and it still matches two NaNs with the same
// bits.
std::string NumberBytes(CalcResults& results)
{
    std::string bytes;
    ForEachNumber(results, [&](auto& v) { bytes.append(reinterpret_cast<const char*>(&v), sizeof v); });
    return bytes;
}

}  // namespace

class DesignViewTest : public QObject {
    Q_OBJECT
private slots:
    void everyBarIsARowCellOfTheResultDialog();
    void theTrialIsTheCalculateCommandsStoreBitForBit();
    void aLeftCellOfTheShapeDialogIsPreviewedAndCancelRestores();
    void aLeftFieldOfTheSpecificationsDialogIsPreviewed();
    void aRefusedOrEmptyDesignShowsItsMessage();
    void aBarOpensTheDialogOfWhatGovernsIt();
};

void DesignViewTest::everyBarIsARowCellOfTheResultDialog()
{
    for (const char* kind : kKinds) {
        for (const std::string& name : testing::ReferenceNames(kind, ".design.json")) {
            ViewFrame f(kind);
            DesignData design;
            auto results = std::make_unique<CalcResults>();
            QVERIFY(testing::CalculateReference(kind, name, design, *results));
            // Loaded again after the calculation, so the view starts from the file's records and
            // not from what the calculation may have left in them.
            QVERIFY(testing::LoadReferenceDesign(kind, name, design));
            f.Show(design);
            const std::vector<Check>& bars = f.view->Checks();
            // Counts the bars across all pages; it moves on only at cells that carry a check,
            // which keeps bars and cells in step.
            std::size_t i = 0;
            std::size_t governing = 0;
            for (const ResultPage& page : ResultPages(design, *results))
                for (const ResultRow& row : page.rows)
                    for (std::size_t c = 0; c < row.cells.size(); ++c) {
                        const ResultCell& cell = row.cells[c];
                        if (!cell.check)
                            continue;
                        // Checked before indexing: with too few bars the next line would read past
                        // the end.
                        QVERIFY2(i < bars.size(), name.c_str());
                        const Check& bar = bars[i];
                        QCOMPARE(bar.page, page.title);
                        QCOMPARE(bar.label, row.label);
                        // The page's check names run parallel to the cells of a row, so the same
                        // index serves both.
                        QCOMPARE(bar.column, page.checks[c]);
                        QCOMPARE(bar.value, cell.value);
                        QCOMPARE(bar.limit, cell.limit);
                        QCOMPARE(BarColour(bar), cell.failed ? kBarFails : kBarPasses);
                        const Check& best = bars[governing];
                        // Finds the governing bar independently of the view: a failed check
                        // outranks a passed one, and among equals the higher utilisation wins. For
                        // example, a passed 0.95 gives way to a failed 1.02, and a passed 0.99
                        // after that changes nothing. The strict comparison leaves a tie with the
                        // earlier bar.
                        if ((best.passes && cell.failed) ||
                            (best.passes == !cell.failed && cell.utilisation > best.utilisation))
                            governing = i;
                        ++i;
                    }
            // Catches surplus bars, which the loop would not notice.
            QCOMPARE(i, bars.size());
            QVERIFY(!bars.empty());
            QCOMPARE(f.view->Headline(),
                     QStringLiteral("最大: %1 %2")
                         .arg(QString::fromStdString(bars[governing].name),
                              QString::fromStdString(UtilisationText(bars[governing].utilisation))));
        }
    }
}

void DesignViewTest::theTrialIsTheCalculateCommandsStoreBitForBit()
{
    for (const char* kind : kKinds) {
        for (const std::string& name : testing::ReferenceNames(kind, ".design.json")) {
            ViewFrame f(kind);
            DesignData design;
            QVERIFY(testing::LoadReferenceDesign(kind, name, design));
            f.Show(design);
            // The outcome may be null, so it is tested before anything is read from it.
            QVERIFY(f.view->Outcome() && f.view->Outcome()->trial.Done());
            // A copy, because NumberBytes takes a modifiable store and the view's own results
            // should stay as they are.
            CalcResults shown = *f.view->Outcome()->results;

            // The calculate command through the exchange files and the solver program.
            CalcOptions options;
            options.programFolder = f.folder.Path();
            auto stored = std::make_unique<CalcResults>();
            CalcErrors errors;
            DocumentState state;
            // The command receives its design by modifiable reference, so it works on a copy.
            DesignData calculated = design;
            const CalculateOutcome outcome = CalculateCommand(calculated, *stored, errors, state, options);
            QCOMPARE(int(outcome.status), int(CalculateOutcome::Status::Done));
            QVERIFY2(NumberBytes(shown) == NumberBytes(*stored), name.c_str());
        }
    }
}

// A calculated reference wall; the dialog of the command is opened, act changes a field and leaves it, the
// preview must satisfy previewed and say "試算"; then the dialog is cancelled.
template <class D>
void CheckPreviewAndCancel(int command, const std::function<void(D&)>& act,
                           const std::function<bool(const std::vector<Check>&)>& previewed)
{
    ViewFrame f("ltype");
    InstallDesignCommands(*f.frame);
    f.frame->show();
    DesignData design;
    QVERIFY(testing::LoadReferenceDesign("ltype", "si_01_toe_heel_basic", design));
    f.Show(design);
    QVERIFY(f.view->IsTrial());  // not calculated yet
    f.frame->RunCommand(kCmdCalculate);
    f.view->Wait();
    QVERIFY(f.doc.IsCalculated());
    QVERIFY(!f.view->IsTrial());
    // Copied, because Checks() returns a reference to what the view shows at the moment, and the
    // preview will replace that.
    const std::vector<Check> calculated = f.view->Checks();
    const DesignData stored = TheStores().design;

    // A failed check inside the callback leaves only the callback. The flag then stays false, and
    // the check after the dialog ends this function too.
    bool shown = false;
    QVERIFY(test::RunDialogCommand<D>(*f.frame, command, [&](D& dialog) {
        act(dialog);
        f.view->Wait();
        QVERIFY(f.view->IsTrial());
        QCOMPARE(f.view->Checks().size(), calculated.size());
        shown = previewed(f.view->Checks());
    }));
    QVERIFY(shown);
    // Closing the dialog changes what the view has to show, so it needs another wait before it is
    // read.
    f.view->Wait();
    // Cancelled: the document's design, calculated, as before.
    QVERIFY(!InputsDiffer(stored, TheStores().design));
    QVERIFY(f.doc.IsCalculated());
    QCOMPARE(f.frame->CalcPaneText(), QStringLiteral("計算済"));
    QVERIFY(!f.view->IsTrial());
    for (std::size_t i = 0; i < calculated.size(); ++i)
        QCOMPARE(f.view->Checks()[i].value, calculated[i].value);
}

void DesignViewTest::aLeftCellOfTheShapeDialogIsPreviewedAndCancelRestores()
{
    // The reference wall's eccentricity in the first case is 0.026 m; a longer toe moves the resultant.
    CheckPreviewAndCancel<CDlg1>(
        kCmdInputShape,
        [](CDlg1& dialog) {
            test::TypeIntoCell(dialog.VisibleGrid(), kShapeValueColumn, 7, QStringLiteral("1.2"));  // つま先長
            // Moving to another row leaves the edited cell; the preview is expected at that point,
            // without OK.
            dialog.VisibleGrid()->SetCurrentCell(kShapeValueColumn, 9);
        },
        [](const std::vector<Check>& checks) { return std::abs(checks.front().value - 0.026) > 0.01; });
}

void DesignViewTest::aLeftFieldOfTheSpecificationsDialogIsPreviewed()
{
    // The allowable steel stress of the normal condition, 160 in the reference, becomes the σs limit at once.
    CheckPreviewAndCancel<CDlg3>(
        kCmdInputSpec,
        [](CDlg3& dialog) {
            CEnterNum* tension = dialog.Entry(kIdTensionNormal);
            tension->setFocus();
            tension->selectAll();
            QTest::keyClicks(tension, QStringLiteral("200"));
            // Giving the focus to another entry leaves the edited one, which is what brings the
            // new value into the preview.
            dialog.Entry(kIdTensionSeismic)->setFocus();
        },
        [](const std::vector<Check>& checks) {
            // The steel stress has a bar in several load cases, so the group is needed to find the
            // normal condition's. If there is none, the preview counts as not shown.
            const auto steel = std::find_if(checks.begin(), checks.end(), [](const Check& c) {
                return c.column == "σs" && c.group == "浮力有り(常時)";
            });
            return steel != checks.end() && steel->limit == 200;
        });
}

void DesignViewTest::aRefusedOrEmptyDesignShowsItsMessage()
{
    ViewFrame f("utype");
    f.view->Wait();
    // A new design has no height yet.
    QVERIFY(f.view->Checks().empty());
    QVERIFY(f.view->Headline().contains(QStringLiteral("形状寸法")));

    DesignData design;
    QVERIFY(testing::LoadReferenceDesign("utype", testing::ReferenceNames("utype", ".design.json").front(), design));
    // Refused for a value of the specifications, and for a dimension that is not a number.
    const std::function<void(DesignData&)> faults[] = {
        [](DesignData& d) { d.spec.youngModulus = 0; },
        [](DesignData& d) { d.uShape.wallThickness = std::numeric_limits<double>::quiet_NaN(); },
    };
    for (const auto& fault : faults) {
        // Each fault goes into a new copy of the good design, so the two do not add up.
        DesignData faulty = design;
        fault(faulty);
        // The expected text comes from the program's own refusal, so the test holds no second copy
        // of the wording.
        const CalculateOutcome refusal = RefusalOf(faulty);
        QVERIFY(refusal.Refused());
        f.Show(faulty);
        QVERIFY(f.view->Checks().empty());
        QCOMPARE(f.view->Headline(), QString::fromStdString(refusal.message));
        QVERIFY(!f.view->IsTrial());
        // Makes the view paint itself while it has a message but no bars.
        QVERIFY(!f.view->grab().isNull());
    }
}

void DesignViewTest::aBarOpensTheDialogOfWhatGovernsIt()
{
    ViewFrame f("ltype");
    int shapeRuns = 0, specRuns = 0;
    // The design commands are not installed in this test; a click on a bar shows only in these
    // counters.
    f.CountRuns(kCmdInputShape, shapeRuns);
    f.CountRuns(kCmdInputSpec, specRuns);
    f.frame->show();
    DesignData design;
    QVERIFY(testing::LoadReferenceDesign("ltype", "si_01_toe_heel_basic", design));
    f.Show(design);
    const std::vector<Check>& checks = f.view->Checks();
    // Clicks the middle of the first bar on the given page and fails if that page has none.
    const auto click = [&](const std::string& page) {
        for (std::size_t i = 0; i < checks.size(); ++i)
            if (checks[i].page == page) {
                const QRect bar = f.view->BarRect(static_cast<int>(i));
                QVERIFY(!bar.isEmpty());
                QTest::mouseClick(f.view, Qt::LeftButton, {}, bar.center());
                return;
            }
        QFAIL(page.c_str());
    };
    click("安定計算");
    QCOMPARE(shapeRuns, 1);
    // Still zero, so the stability bar opened the shape dialog alone.
    QCOMPARE(specRuns, 0);
    click("応力度計算");
    QCOMPARE(specRuns, 1);
}

QTEST_MAIN(DesignViewTest)
#include "design_view_test.moc"
