// SPDX-License-Identifier: MIT
// ambo-screenshots: renders the main window with its design view and edit menu, the result pages, the input
// dialogs and Qt's own dialogs of a design to PNG files for review by eye.
#include "app/controls/enter_combo.h"
#include "app/controls/grid_std.h"
#include "app/controls/status_help.h"
#include "app/controls/string_lookup.h"
#include "app/controls/tab_sheet.h"
#include "app/controls/timer_status.h"
#include "app/design_view/design_view.h"
#include "app/dialogs/dlg_auto_section.h"
#include "app/dialogs/dlg_joken.h"
#include "app/dialogs/dlg_opt_base.h"
#include "app/dialogs/dlg_shape.h"
#include "app/dialogs/dlg_spec.h"
#include "app/fonts.h"
#include "app/qt_japanese.h"
#include "app/results/output_dialog.h"
#include "app/shell/ambo_doc.h"
#include "app/shell/app_settings.h"
#include "app/shell/commands.h"
#include "app/shell/main_frame.h"
#include "app/shell/user_prompts.h"
#include "core/json/design_json.h"
#include "core/json/results_json.h"
#include "core/messages/messages.h"
#include "core/store/stores.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFont>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

std::string ReadAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().toStdString();
}

bool Save(QWidget& widget, const QString& path)
{
    QApplication::processEvents();
    const bool ok = widget.grab().save(path);
    QTextStream(stdout) << (ok ? "wrote " : "failed ") << path << Qt::endl;
    return ok;
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 4) {
        QTextStream(stderr) << "usage: ambo-screenshots DESIGN.design.json DESIGN.results.json OUTDIR" << Qt::endl;
        return 2;
    }
    ambo::app::InstallQtJapanese();
    ambo::app::InstallFontSubstitutions();
    ambo::app::SetStringTableLookup([](int id) { return QString::fromStdString(ambo::StringTableEntry(id)); });
    QFont uiFont(QStringLiteral("ＭＳ Ｐゴシック"));
    uiFont.setPointSize(9);
    QApplication::setFont(uiFont);

    ambo::Stores& stores = ambo::TheStores();
    std::string error;
    if (!ambo::DesignFromJson(ReadAll(args.at(1)), stores.design, error) ||
        !ambo::ResultsFromJson(ReadAll(args.at(2)), stores.results, error)) {
        QTextStream(stderr) << QString::fromStdString(error) << Qt::endl;
        return 1;
    }
    const QString out = args.at(3);
    QDir().mkpath(out);

    QTemporaryDir settingsDir;
    ambo::app::AppSettings settings(settingsDir.filePath(QStringLiteral("Ambo.ini")));
    ambo::app::UserPrompts prompts;
    ambo::app::CAmboDoc doc;
    doc.MutableState().path = args.at(1).toStdString();
    // As after the calculate command: its step can be undone, nothing redone, so the arrows show both states.
    ambo::app::DesignSnapshot uncalculated = doc.Snapshot();
    doc.MutableState().calculated = 1;
    doc.RecordStep(QStringLiteral("計算"), uncalculated);
    ambo::app::CMainFrame frame(&doc, &settings, &prompts);
    frame.UpdateCommandState();
    frame.show();
    // The design view calculates on a worker; the picture shows its result.
    frame.findChild<ambo::app::CDesignView*>()->Wait();
    bool ok = Save(frame, out + QStringLiteral("/main_window.png"));
    if (QMenu* edit = frame.menuBar()->actions().at(1)->menu()) {
        edit->popup(frame.mapToGlobal(QPoint(0, frame.menuBar()->height())));
        ok = Save(*edit, out + QStringLiteral("/edit_menu.png")) && ok;
        edit->close();
    }
    // The design view side by side, as in a larger window.
    const QSize placed = frame.size();
    frame.resize(1200, 800);
    ok = Save(frame, out + QStringLiteral("/main_window_wide.png")) && ok;
    // Not calculated: the view's figures are a trial and say so.
    doc.MutableState().calculated = 0;
    doc.NoteChanged();
    frame.findChild<ambo::app::CDesignView*>()->Wait();
    ok = Save(frame, out + QStringLiteral("/main_window_trial.png")) && ok;
    doc.MutableState().calculated = 1;
    doc.NoteChanged();
    frame.resize(placed);

    ambo::app::COutPutDlg dialog(stores.design, stores.results, &frame);
    dialog.show();
    ok = Save(dialog, out + QStringLiteral("/result_page1.png")) && ok;
    dialog.Tabs()->setCurrentIndex(1);
    ok = Save(dialog, out + QStringLiteral("/result_page2.png")) && ok;
    dialog.close();

    ambo::app::CDlgOptBase units(stores.design.condition, &frame);
    units.show();
    // Active, as the command opens it: the focus mark on the current choice and its help line.
    QApplication::setActiveWindow(&units);
    units.StatusBar()->Poll();
    ok = Save(units, out + QStringLiteral("/unit_dialog.png")) && ok;
    units.close();

    const ambo::DesignData& d = stores.design;
    const ambo::app::ShapeInputs inputs{d.general.wallType, d.lShape, d.uShape, d.spec.surchargeNormal,
                                        d.spec.surchargeSeismic};
    ambo::app::CDlg1 shape(inputs, static_cast<ambo::UnitSystem>(d.condition.unitSystem), &prompts, &frame);
    shape.show();
    ok = Save(shape, out + QStringLiteral("/shape_dialog.png")) && ok;
    // A value cell with the focus: its dimension is highlighted in the sketch.
    QApplication::setActiveWindow(&shape);
    ambo::app::CGridStd* grid = shape.VisibleGrid();
    grid->setFocus(Qt::OtherFocusReason);
    grid->SetCurrentCell(ambo::app::kShapeValueColumn, 2);
    ok = Save(shape, out + QStringLiteral("/shape_dialog_wall_height.png")) && ok;
    grid->SetCurrentCell(ambo::app::kShapeValueColumn, 10);
    ok = Save(shape, out + QStringLiteral("/shape_dialog_back_water.png")) && ok;
    shape.close();

    ambo::app::CDlg3 spec(ambo::app::SpecInputsOf(stores.design), stores.design, &frame);
    spec.show();
    // With the focus in a pitch field the status bar shows that field's range line.
    QApplication::setActiveWindow(&spec);
    spec.Combo(1033)->setFocus();
    spec.StatusBar()->Poll();
    ok = Save(spec, out + QStringLiteral("/spec_dialog.png")) && ok;
    spec.close();

    ambo::app::CDlgJoken conditions(stores.design.condition, stores.design.general.wallType, &frame);
    conditions.show();
    ok = Save(conditions, out + QStringLiteral("/condition_dialog.png")) && ok;
    if (stores.design.general.wallType == static_cast<int>(ambo::WallType::U)) {
        // Both states of the offset entries, with the help line of a focused control in the status bar.
        const struct {
            int choice, focus;
            const char* file;
        } views[] = {{ambo::app::kIdShearTwoDepths, ambo::app::kIdSeismicInertia, "/condition_dialog_fixed.png"},
                     {ambo::app::kIdShearUser, ambo::app::kIdOffsetWall, "/condition_dialog_user.png"}};
        QApplication::setActiveWindow(&conditions);
        for (const auto& v : views) {
            qobject_cast<QAbstractButton*>(ambo::app::FindControl(&conditions, v.choice))->click();
            ambo::app::FindControl(&conditions, v.focus)->setFocus();
            conditions.StatusBar()->Poll();
            ok = Save(conditions, out + QString::fromUtf8(v.file)) && ok;
        }
    }

    // The section search after a search over the default grid.
    ambo::app::CDlgAutoSection search(stores.design, frame.ProgramFolder(), &frame);
    search.show();
    search.Search();
    while (search.Searching())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    ok = Save(search, out + QStringLiteral("/auto_section_dialog.png")) && ok;
    search.close();

    // Qt's own dialogs in Japanese: the save question's buttons and the file dialog.
    const auto question = ambo::app::SaveQuestionBox(&frame, doc.Title());
    question->show();
    ok = Save(*question, out + QStringLiteral("/save_question.png")) && ok;
    question->close();
    QFileDialog files(&frame, QStringLiteral("開く"), QDir::homePath(), QString::fromUtf8(ambo::app::kDataFileFilter));
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.show();
    ok = Save(files, out + QStringLiteral("/open_dialog.png")) && ok;
    files.close();
    return ok ? 0 : 1;
}
