// SPDX-License-Identifier: MIT
// lumo, the report viewer: shows a report in a window, or writes it as PDF with --pdf OUT REPORT.
#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <cstdio>
#include <memory>

#include "app/qt_japanese.h"
#include "viewer/page_render.h"
#include "viewer/report_document.h"
#include "viewer/viewer_window.h"

namespace {

// The command line is parsed into this record once, and either mode then acts on it: PDF mode
// prints a problem and exits, the window mode shows it and opens without a report. An empty
// problem means the arguments are usable.
struct Options {
    QString pdf;
    QString report;
    QString settings;
    bool pdfMode = false;
    QString problem;
};

constexpr char kUsage[] = "使い方: lumo [/ini\"設定ファイル\"] 計算書ファイル\n"
                          "        lumo --pdf 出力.pdf 計算書ファイル\n";

// Stops at the first mistake and leaves its message in problem. Argument 0, the program's name, is
// skipped. An empty report is a mistake in PDF mode; the window can open without one.
Options ParseArguments(const QStringList& args)
{
    Options o;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--pdf")) {
            o.pdfMode = true;
            if (i + 1 >= args.size()) {
                o.problem = QStringLiteral("--pdf の後に出力ファイルを指定してください。");
                return o;
            }
            // The next argument is taken as the file whatever it looks like, and the increment
            // keeps it from being read again as the report.
            o.pdf = args[++i];
        } else if (a.startsWith(QLatin1String("/ini"), Qt::CaseInsensitive)) {
            // The path is glued to the switch, as in /ini"C:\a.ini": the four characters go first,
            // then one pair of enclosing quotes if both are there.
            o.settings = a.mid(4);
            if (o.settings.size() >= 2 && o.settings.startsWith(QLatin1Char('"')) &&
                o.settings.endsWith(QLatin1Char('"')))
                o.settings = o.settings.mid(1, o.settings.size() - 2);
        } else if (a == QLatin1String("--ini") && i + 1 < args.size()) {
            // Without a value after it, --ini does not get here and is reported as an unknown
            // option by the next branch.
            o.settings = args[++i];
        } else if (a.startsWith(QLatin1String("--"))) {
            o.problem = QStringLiteral("不明なオプション %1").arg(a);
            return o;
        } else if (o.report.isEmpty()) {
            o.report = a;
        } else {
            o.problem = QStringLiteral("計算書ファイルは一つだけ指定してください。");
            return o;
        }
    }
    if (o.pdfMode && o.report.isEmpty())
        o.problem = QStringLiteral("計算書ファイルを指定してください。");
    return o;
}

// Looks at the raw arguments because the kind of application object has to be chosen before Qt can
// parse them.
bool WantsPdf(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]) == "--pdf")
            return true;
    return false;
}

// Returns the process's exit code: 2 for wrong arguments, with the usage text, 1 when reading or
// writing fails, 0 when the PDF is written.
int RunPdf(const Options& o)
{
    if (!o.problem.isEmpty()) {
        std::fprintf(stderr, "%s\n%s", o.problem.toLocal8Bit().constData(), kUsage);
        return 2;
    }
    lumo::ReportDocument doc;
    QString error;
    // The short circuit matters: the PDF is written only after the report has opened, and error
    // holds the message of the step that failed.
    if (!lumo::OpenReport(o.report, o.settings, doc, &error) || !lumo::WritePdf(doc.layout, o.pdf, doc.title, &error)) {
        std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (WantsPdf(argc, argv)) {
        // Without a display: the PDF needs fonts and a painter, no window system.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // No widgets are created on this path, so the GUI application without them is enough. The
        // platform must be set before this object exists, and a platform already chosen in the
        // environment is respected.
        QGuiApplication app(argc, argv);
        return RunPdf(ParseArguments(QCoreApplication::arguments()));
    }
    QApplication app(argc, argv);
    ambo::app::InstallQtJapanese();
    QIcon icon(QStringLiteral(":/icons/ambo-256.png"));
    icon.addFile(QStringLiteral(":/icons/ambo-48.png"));
    QApplication::setWindowIcon(icon);
    // Parsed after the application object exists, since arguments() needs it.
    const Options o = ParseArguments(QCoreApplication::arguments());
    lumo::ViewerWindow window;
    // A wrong command line is not fatal here: after the message the window opens empty.
    if (!o.problem.isEmpty()) {
        QMessageBox::warning(nullptr, QStringLiteral("Lumo"), o.problem);
    } else if (!o.report.isEmpty()) {
        window.Open(o.report, o.settings);
    }
    window.show();
    return app.exec();
}
