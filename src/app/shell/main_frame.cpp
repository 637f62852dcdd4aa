// SPDX-License-Identifier: MIT
// The main window: menus, tool bar, status panes, file commands, placement, and the design commands.
#include "app/shell/main_frame.h"

#include "app/dialogs/dlg_joken.h"
#include "app/dialogs/dlg_shape.h"
#include "app/dialogs/dlg_spec.h"
#include "app/results/output_dialog.h"
#include "app/shell/about_dialog.h"
#include "app/shell/ambo_doc.h"
#include "app/shell/ambo_view.h"
#include "app/shell/app_settings.h"
#include "app/shell/commands.h"
#include "app/shell/dialog_placement.h"
#include "app/shell/user_prompts.h"
#include "core/calc/calc_options.h"
#include "core/document/calculate_command.h"
#include "core/platform/program_folder.h"
#include "core/store/stores.h"
#include "core/units/unit_system.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QUndoStack>
#include <QUrl>

namespace ambo::app {

// Runs the main window: menu actions made by AddCommand call RunCommand with their identifier,
// which leads to a handler, the undo history or an installed launcher. These work on the document
// and the shared stores, and the document's stateChanged signal brings control back to
// UpdateCommandState, which reads everything afresh. The handlers for a new design, opening a file
// and closing ask SaveModified before the current design is given up. Menus and status panes must
// exist before the first UpdateCommandState, which uses them unchecked.
bool DesktopHasPdfApplication()
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return false;
    QProcess query;
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("application/pdf")});
    // This blocks the caller for up to 3 seconds; a timeout or a failed start counts as having no
    // PDF application.
    if (!query.waitForFinished(3000))
        return false;
    // xdg-mime prints the default handler's desktop file name and nothing when none is set, so the
    // output decides, not the exit code.
    return !query.readAllStandardOutput().trimmed().isEmpty();
}

// The file is tested first, so no process is started when there is no manual.
bool OffersManual(const QString& manual) { return QFileInfo(manual).isFile() && DesktopHasPdfApplication(); }

namespace {

// The tool bar's undo arrow, a hook bent back to the left; mirrored, the redo arrow. No icon theme or style offers
// one everywhere.
QIcon StepArrowIcon(bool redo, const QColor& colour)
{
    QIcon icon;
    for (const int size : {16, 24, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // The shapes below use 16 × 16 coordinates; at size 24 the factor is 1.5 and the point (5,
        // 6) lands on (7.5, 9).
        painter.scale(size / 16.0, size / 16.0);
        if (redo) {
            // The two calls together map x to 16 - x, so the arrow's tip moves from x = 1 to x =
            // 15. They must come before the drawing.
            painter.translate(16, 0);
            painter.scale(-1, 1);
        }
        QPainterPath hook;
        hook.moveTo(5, 6);
        hook.cubicTo(10.5, 6, 13.5, 7.5, 13.5, 10.5);
        hook.cubicTo(13.5, 12.5, 12.5, 13.5, 11, 14);
        painter.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(hook);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawPolygon(QPolygonF({QPointF(1, 6), QPointF(6.5, 1.5), QPointF(6.5, 10.5)}));
        icon.addPixmap(pixmap);
    }
    return icon;
}

// A menu text as a name: without its access key and the dots of a command that opens a dialog.
QString PlainText(QString text) { return text.remove(QRegularExpression(QStringLiteral(R"(\(&.\)|\.\.\.$)"))); }

// The undo or redo command as the history offers it: its own text, then the step it would take back or again.
void ShowStep(QAction* action, const QString& verb, QChar key, bool can, const QString& step)
{
    action->setEnabled(can);
    const QString mnemonic = QStringLiteral("(&%1)").arg(key);
    // For the step "計算" the undo entry reads "元に戻す(&U): 計算"; with no step it is just "元に戻す(&U)".
    action->setText(step.isEmpty() ? verb + mnemonic : QStringLiteral("%1%2: %3").arg(verb, mnemonic, step));
    action->setToolTip(step.isEmpty() ? verb : QStringLiteral("%1: %2").arg(verb, step));
}

}  // namespace

// The document, settings and prompts are held as plain pointers and not owned, so they must
// outlive the frame. CAmboApp ensures this by declaring the frame after them, which destroys it
// first.
CMainFrame::CMainFrame(CAmboDoc* document, AppSettings* appSettings, UserPrompts* userPrompts, QWidget* parent)
    : QMainWindow(parent), doc(document), settings(appSettings), prompts(userPrompts)
{
    setObjectName(QStringLiteral("Ambo"));
    // This is only the starting value: NoteFileUsed moves the folder along with each file opened
    // or saved.
    dataFolder = settings->DataPath();
    programFolder = QString::fromStdString(ambo::ProgramFolder());
    setCentralWidget(new CAmboView(this));
    BuildMenusAndToolBar();
    BuildStatusBar();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen a size of 1024 × 768 is assumed, which puts the default frame at (212,
    // 159).
    const QSize screenSize = screen ? screen->availableGeometry().size() : QSize(1024, 768);
    setGeometry(settings->FramePlacement(screenSize));
    // Connected once the actions and panes exist; the direct call that follows sets their first
    // state without waiting for a signal.
    connect(doc, &CAmboDoc::stateChanged, this, &CMainFrame::UpdateCommandState);
    UpdateCommandState();
    // The window manager would sometimes put a dialog at the screen's corner instead of over this window.
    qApp->installEventFilter(new DialogPlacement(this));
}

QAction* CMainFrame::AddCommand(QMenu* menu, int id, const QString& text, const QKeySequence& shortcut)
{
    auto* action = new QAction(text, this);
    action->setStatusTip(CommandPrompt(id));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    // The identifier is copied into the lambda, and the action, being a child of the frame, is
    // never left without its receiver.
    connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    if (menu)
        menu->addAction(action);
    // Other methods reach the action through this map, so each identifier should be added once: a
    // second insert would replace the entry.
    actions.insert(id, action);
    return action;
}

void CMainFrame::BuildMenusAndToolBar()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    AddCommand(file, kCmdFileNew, QStringLiteral("新規作成(&N)"), QKeySequence(Qt::CTRL | Qt::Key_N));
    AddCommand(file, kCmdFileOpen, QStringLiteral("開く(&O)..."), QKeySequence(Qt::CTRL | Qt::Key_O));
    AddCommand(file, kCmdFileSave, QStringLiteral("上書き保存(&S)"), QKeySequence(Qt::CTRL | Qt::Key_S));
    AddCommand(file, kCmdFileSaveAs, QStringLiteral("名前を付けて保存(&A)..."));
    file->addSeparator();
    recentMenu = file->addMenu(QStringLiteral("最近使ったﾌｧｲﾙ"));
    file->addSeparator();
    AddCommand(file, kCmdAppExit, QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)"));

    QMenu* edit = menuBar()->addMenu(QStringLiteral("編集(&E)"));
    // The text is left empty because ShowStep writes it at every UpdateCommandState.
    AddCommand(edit, kCmdEditUndo, {}, QKeySequence(Qt::CTRL | Qt::Key_Z));
    // AddCommand takes one shortcut, so the pair for redo is set on the action it returns.
    AddCommand(edit, kCmdEditRedo, {})
        ->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});

    QMenu* input = menuBar()->addMenu(QStringLiteral("入力(&I)"));
    AddCommand(input, kCmdInputShape, QStringLiteral("形状寸法(&K)..."));
    AddCommand(input, kCmdInputSpec, QStringLiteral("諸元(&S)..."));
    AddCommand(input, kCmdInputCondition, QStringLiteral("計算条件(&J)..."));

    QMenu* calc = menuBar()->addMenu(QStringLiteral("計算・出力(&C)"));
    AddCommand(calc, kCmdCalculate, QStringLiteral("計算(&C)"));
    AddCommand(calc, kCmdResult, QStringLiteral("計算結果表示"));
    AddCommand(calc, kCmdReport, QStringLiteral("計算書出力(&S)"));

    QMenu* options = menuBar()->addMenu(QStringLiteral("オプション(&O)"));
    AddCommand(options, kCmdUnitSystem, QStringLiteral("単位系設定(&T)..."));

    QMenu* help = menuBar()->addMenu(QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    AddCommand(help, kCmdAbout, QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)..."));
    // Must come after the about command, since the manual's entry is inserted in front of that
    // action.
    InstallManualCommand(help);

    QToolBar* tools = addToolBar(QStringLiteral("ツール バー"));
    tools->setObjectName(QStringLiteral("toolBar"));
    tools->setAllowedAreas(Qt::AllToolBarAreas);
    tools->setToolButtonStyle(Qt::ToolButtonIconOnly);
    tools->setIconSize(QSize(16, 16));
    const auto icon = [this](QStyle::StandardPixmap p) { return style()->standardIcon(p); };
    // The map's operator[] yields a null pointer for an identifier not yet added, so the tool bar
    // has to be filled after the menus.
    actions[kCmdFileNew]->setIcon(icon(QStyle::SP_FileIcon));
    actions[kCmdFileOpen]->setIcon(icon(QStyle::SP_DialogOpenButton));
    actions[kCmdFileSave]->setIcon(icon(QStyle::SP_DialogSaveButton));
    actions[kCmdReport]->setIcon(icon(QStyle::SP_FileDialogContentsView));
    actions[kCmdAbout]->setIcon(icon(QStyle::SP_MessageBoxQuestion));
    actions[kCmdFileNew]->setToolTip(QStringLiteral("新規ﾌｧｲﾙ"));
    actions[kCmdFileOpen]->setToolTip(QStringLiteral("開く"));
    actions[kCmdFileSave]->setToolTip(QStringLiteral("上書き保存"));
    actions[kCmdReport]->setToolTip(QStringLiteral("計算書出力"));
    actions[kCmdAbout]->setToolTip(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
    tools->addAction(actions[kCmdFileNew]);
    tools->addAction(actions[kCmdFileOpen]);
    tools->addAction(actions[kCmdFileSave]);
    tools->addSeparator();
    // Drawing in the palette's text colour keeps the arrows visible on both light and dark themes.
    actions[kCmdEditUndo]->setIcon(StepArrowIcon(false, palette().color(QPalette::WindowText)));
    actions[kCmdEditRedo]->setIcon(StepArrowIcon(true, palette().color(QPalette::WindowText)));
    tools->addAction(actions[kCmdEditUndo]);
    tools->addAction(actions[kCmdEditRedo]);
    tools->addSeparator();
    tools->addAction(actions[kCmdReport]);
    tools->addSeparator();
    tools->addAction(actions[kCmdAbout]);
    UpdateRecentFileMenu();
}

void CMainFrame::InstallManualCommand(QMenu* help)
{
    const QString manual = QString::fromStdString(ProgramFolderPath("Ambo.pdf"));
    // When this returns early the map has no kCmdManual entry, so look that action up before using
    // it.
    if (!OffersManual(manual))
        return;
    auto* action = new QAction(QStringLiteral("%1 のマニュアルを表示(&M)").arg(QString::fromUtf8(kAppTitle)), this);
    // The manual is opened right here and does not pass through RunCommand, which has no case for
    // kCmdManual.
    connect(action, &QAction::triggered, this, [manual] { QDesktopServices::openUrl(QUrl::fromLocalFile(manual)); });
    help->insertAction(actions[kCmdAbout], action);
    actions.insert(kCmdManual, action);
}

void CMainFrame::BuildStatusBar()
{
    unitPane = new QLabel(this);
    calcPane = new QLabel(this);
    messagePane = new QLabel(this);
    const QFontMetrics fm(font());
    // The width of a sample text plus 12 pixels is reserved, which keeps the pane from shrinking
    // when its text becomes shorter.
    unitPane->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("従来単位")) + 12);
    calcPane->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("未計算")) + 12);
    unitPane->setAlignment(Qt::AlignCenter);
    calcPane->setAlignment(Qt::AlignCenter);
    unitPane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    calcPane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    messagePane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusBar()->addWidget(unitPane);
    statusBar()->addWidget(calcPane);
    // The stretch factor of 1 gives the message pane all the width the other two leave.
    statusBar()->addWidget(messagePane, 1);
}

bool CMainFrame::event(QEvent* e)
{
    // Prompts go to the message pane; the bar's own message would hide the unit and calculation panes.
    if (e->type() == QEvent::StatusTip) {
        // Qt sends an empty tip when the highlight leaves an action, which clears the pane.
        // Returning true keeps QMainWindow from showing the tip as well.
        messagePane->setText(static_cast<QStatusTipEvent*>(e)->tip());
        return true;
    }
    return QMainWindow::event(e);
}

QString CMainFrame::UnitPaneText() const { return unitPane->text(); }
QString CMainFrame::CalcPaneText() const { return calcPane->text(); }
QString CMainFrame::MessagePaneText() const { return messagePane->text(); }

void CMainFrame::SetDialogLauncher(int commandId, DialogLauncher launcher)
{
    // A second launcher for the same command replaces the first. The refresh that follows enables
    // the input command, which stays disabled while it has no launcher.
    launchers.insert(commandId, std::move(launcher));
    UpdateCommandState();
}

void CMainFrame::OpenDialogAt(int commandId, const FieldRef& field)
{
    // The field is set only while the command runs, so a launcher has to read it before it
    // returns. Clearing it afterwards keeps a later opening from the menu from landing on the same
    // field.
    startField = field;
    RunCommand(commandId);
    startField = {};
}

void CMainFrame::UpdateCommandState()
{
    // Nothing is remembered from the last refresh: every text and enabled state is derived again
    // from the stores and the document, so extra calls do no harm.
    const Stores& stores = TheStores();
    unitPane->setText(QString::fromStdString(UnitSystemName(stores.design.condition.unitSystem)));
    calcPane->setText(doc->IsCalculated() ? QStringLiteral("計算済") : QStringLiteral("未計算"));
    actions[kCmdResult]->setEnabled(doc->IsCalculated());
    actions[kCmdReport]->setEnabled(doc->IsCalculated());
    for (int id : {kCmdInputShape, kCmdInputSpec, kCmdInputCondition, kCmdUnitSystem})
        actions[id]->setEnabled(launchers.contains(id));
    const QUndoStack& history = doc->History();
    ShowStep(actions[kCmdEditUndo], QStringLiteral("元に戻す"), u'U', history.canUndo(), history.undoText());
    ShowStep(actions[kCmdEditRedo], QStringLiteral("やり直し"), u'R', history.canRedo(), history.redoText());
    // Qt replaces "[*]" with an asterisk while the window is marked modified, so an unsaved new
    // design shows "新規* - Ambo".
    setWindowTitle(doc->Title() + QStringLiteral("[*] - ") + QString::fromUtf8(kAppTitle));
    setWindowModified(doc->IsModified());
}

void CMainFrame::RunCommand(int id)
{
    switch (id) {
    case kCmdFileNew: OnFileNew(); break;
    case kCmdFileOpen: OnFileOpen(); break;
    case kCmdFileSave: OnFileSave(); break;
    case kCmdFileSaveAs: OnFileSaveAs(); break;
    // Leads to closeEvent, so leaving by the menu asks about unsaved changes just as the window's
    // close button does.
    case kCmdAppExit: close(); break;
    // No refresh is needed here: the stack's indexChanged signal reaches CAmboDoc, which emits
    // stateChanged.
    case kCmdEditUndo: doc->History().undo(); break;
    case kCmdEditRedo: doc->History().redo(); break;
    case kCmdCalculate: OnCalculate(); break;
    case kCmdResult: OnResult(); break;
    case kCmdReport: OnReport(); break;
    case kCmdAbout: OnAbout(); break;
    default:
        // Input dialogs have no case of their own and are found by identifier; an unknown command
        // or an empty launcher does nothing.
        if (auto it = launchers.find(id); it != launchers.end() && *it)
            (*it)(*this);
        break;
    }
}

// True means the caller may give up the open design: it was unmodified, discarded or saved.
bool CMainFrame::SaveModified()
{
    if (!doc->IsModified())
        return true;
    switch (prompts->AskSaveChanges(this, doc->Title())) {
    // A design without a path is asked for one; cancelling that question or failing to write
    // returns false, so the caller stops and the design stays open.
    case UserPrompts::SaveAnswer::Save: return DoSave(doc->Path().isEmpty());
    case UserPrompts::SaveAnswer::Discard: return true;
    case UserPrompts::SaveAnswer::Cancel: return false;
    }
    // Reached only by a value outside the three answers, which then counts as a cancel.
    return false;
}

void CMainFrame::OnFileNew()
{
    if (!SaveModified())
        return;
    doc->OnNewDocument();
}

// Called only after a successful open or save, so a path that failed never enters the recent list
// or moves the starting folder of the file dialogs.
void CMainFrame::NoteFileUsed(const QString& path)
{
    dataFolder = QFileInfo(path).absolutePath();
    settings->AddRecentFile(path);
    UpdateRecentFileMenu();
}

// Does not ask about unsaved changes itself; OnFileOpen and OpenRecentFile call SaveModified
// beforehand, while start-up has nothing to lose yet.
bool CMainFrame::OpenDocumentFile(const QString& path)
{
    QString error;
    if (!doc->OnOpenDocument(path, error)) {
        prompts->Warn(this, error);
        return false;
    }
    NoteFileUsed(path);
    // On success the text is only a note, so the file stays open and counts as used.
    if (!error.isEmpty())
        prompts->Warn(this, error);
    // A stored design opens whatever its values; the user learns at once which of them the dialogs would refuse.
    constexpr std::size_t kShownIssues = 10;
    if (const auto issues = WrongValues(CheckDesign(TheStores().design)); !issues.empty())
        prompts->Warn(this, QString::fromStdString(DesignIssuesText(issues, kShownIssues)));
    return true;
}

void CMainFrame::OnFileOpen()
{
    const QString path = prompts->AskOpenPath(this, dataFolder);
    // The path is asked for first, so cancelling the file dialog never raises the question about
    // saving.
    if (path.isEmpty() || !SaveModified())
        return;
    OpenDocumentFile(path);
}

void CMainFrame::OpenRecentFile(const QString& path)
{
    // A file that has gone is reported before the user is asked about the open design, which then stays.
    const QFileInfo file(path);
    QFile readable(path);
    // Opening the file is tried as well, because one that exists may still be unreadable; either
    // failure drops the entry from the list.
    if (!file.isFile() || !readable.open(QIODevice::ReadOnly)) {
        prompts->Warn(this, file.exists() ? QStringLiteral("%1 を読み込めません。").arg(path)
                                          : QStringLiteral("%1 が見つかりません。").arg(path));
        settings->RemoveRecentFile(path);
        UpdateRecentFileMenu();
        return;
    }
    readable.close();
    if (!SaveModified())
        return;
    OpenDocumentFile(path);
}

bool CMainFrame::DoSave(bool askPath)
{
    QString path = doc->Path();
    // Saving a design that has no file yet therefore behaves like saving under a new name.
    if (askPath || path.isEmpty()) {
        path = prompts->AskSavePath(this, dataFolder, doc->Title());
        if (path.isEmpty())
            return false;
    }
    QString error;
    // The recent list and folder are updated only past this point, after the write has succeeded.
    if (!doc->OnSaveDocument(path, error)) {
        prompts->Warn(this, error);
        return false;
    }
    NoteFileUsed(path);
    return true;
}

void CMainFrame::OnFileSave() { DoSave(false); }

void CMainFrame::OnFileSaveAs() { DoSave(true); }

void CMainFrame::UpdateRecentFileMenu()
{
    recentMenu->clear();
    const QStringList files = settings->RecentFiles();
    for (int i = 0; i < files.size(); ++i) {
        const QString& path = files.at(i);
        // Numbering from 1 makes the digit the access key: the first entry reads "&1 " and then
        // its path.
        auto* action = recentMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(path));
        action->setStatusTip(CommandPrompt(kCmdRecentFile));
        // The lambda keeps its own copy of the path, since the list it comes from ends with this
        // call.
        connect(action, &QAction::triggered, this, [this, path] { OpenRecentFile(path); });
    }
    recentMenu->setEnabled(!files.isEmpty());
}

namespace {

// The command that opens an input dialog, the dialog's title and the control of a field in it (none where the
// dialog has no control for the field: it then opens on its own first control).
struct InputDialogPlace {
    int command;
    QString title;
    FieldRef field;
};

InputDialogPlace PlaceOf(InputDialog dialog, std::string_view field)
{
    switch (dialog) {
    case InputDialog::Shape: return {kCmdInputShape, QStringLiteral("形状寸法"), ShapeField(field)};
    case InputDialog::Spec: return {kCmdInputSpec, QStringLiteral("諸元"), SpecField(field)};
    case InputDialog::Condition: return {kCmdInputCondition, QStringLiteral("計算条件"), ConditionField(field)};
    // The field is empty, so the unit dialog opens without a particular control to focus.
    case InputDialog::Units: return {kCmdUnitSystem, QStringLiteral("単位系設定"), {}};
    }
    // Only a value outside the enumerators above gets here; it falls back to the shape dialog.
    return {kCmdInputShape, QStringLiteral("形状寸法"), {}};
}

}  // namespace

void CMainFrame::OnCalculate()
{
    Stores& stores = TheStores();
    CalcOptions options;
    options.programFolder = programFolder.toStdString();
    // Must be taken before the run, which receives the stores and the state by reference. A flag
    // going from 0 to 1 is recorded as a step, a rerun at 1 is not.
    DesignSnapshot before = doc->Snapshot();
    const CalculateOutcome outcome =
        CalculateCommand(stores.design, stores.results, stores.errors, doc->MutableState(), options);
    // A run over a calculated design gives its results again: only a run that turns the flag is a step.
    if (doc->State().calculated != before.calculated)
        doc->RecordStep(PlainText(actions[kCmdCalculate]->text()), std::move(before));
    // Needed even after RecordStep, because a run that adds no step sends no signal from the
    // history.
    doc->NoteChanged();
    const QString message = QString::fromStdString(outcome.message);
    if (outcome.status == CalculateOutcome::Status::Done) {
        prompts->Inform(this, message);
        return;
    }
    // A run that neither finished nor was refused names no value to correct, so the message is all
    // the user gets.
    if (!outcome.Refused()) {
        prompts->Warn(this, message);
        return;
    }
    // A refusal opens the dialog that holds the value at fault, with the focus on it; the message says so first.
    const bool heightMissing = outcome.status == CalculateOutcome::Status::MissingHeight;
    // A missing height is named from the design's wall type; any other refusal takes its first
    // issue and so relies on the list not being empty.
    const std::string field = heightMissing ? (IsUType(stores.design) ? "uShape.totalHeight" : "lShape.totalHeight")
                                            : outcome.issues.front().field;
    const InputDialogPlace place = PlaceOf(outcome.dialog, field);
    prompts->Warn(this, QStringLiteral("%1\n\n「%2」の画面を開きます。").arg(message, place.title));
    // The zero timer opens the dialog from the event loop, after this handler has returned; place
    // is copied because the local is gone by then.
    QTimer::singleShot(0, this, [this, place] { OpenDialogAt(place.command, place.field); });
}

void CMainFrame::OnResult()
{
    // Repeats the condition that enables the action, so a direct RunCommand cannot show results
    // for an uncalculated design.
    if (!doc->IsCalculated())
        return;
    COutPutDlg dialog(TheStores().design, TheStores().results, this);
    dialog.exec();
}

void CMainFrame::OnReport()
{
    // The runner is empty until SetReportRunner is called, and calling an empty one would throw.
    if (!doc->IsCalculated() || !reportRunner)
        return;
    reportRunner(*this);
}

void CMainFrame::OnAbout()
{
    CAboutDlg about(this);
    about.exec();
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // Only the normal geometry is stored; a maximized size would otherwise become the window's
    // normal size at the next start. It is written before the question, so it is kept even if the
    // close is cancelled.
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))) {
        settings->SetFramePlacement(geometry());
        settings->Sync();
    }
    if (!SaveModified()) {
        // Ignoring the event keeps the window open after a cancel or a failed save.
        event->ignore();
        return;
    }
    event->accept();
}

}  // namespace ambo::app
