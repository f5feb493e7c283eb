#include "core/FileNames.h"
#include "logic/Language.h"
#include "logic/LoggerLink.h"
#include "logic/ProgramSettings.h"
#include "logic/Transport.h"
#include "programs/lumisond/CommandLine.h"
#include "ui/Application.h"
#include "ui/MainWindow.h"
#include "ui/ProgramWindows.h"
#include "ui/ReportBatch.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QTimer>

namespace {

// A command without a window works in the language and number format the window would use.
int runWithoutWindow(const TCommandLine& options, const QStringList& arguments) {
    UseStoreNumberFormat();
    UseLanguage(StoredLanguage());
    return RunWithoutWindow(options, arguments);
}

int writeReports(const TCommandLine& options) {
    UseStoreNumberFormat();
    UseLanguage(StoredLanguage());
    return WriteReports(options.report);
}

} // namespace

int main(int argc, char** argv) {
    const QStringList arguments = ArgumentsFromNative(argc, argv);
    TCommandLine options = ParseCommandLine(arguments);
    if (!options.NeedsApplication()) {
        // No window, so no display needed.
        QCoreApplication app(argc, argv);
        InitApplicationIdentity();
        return runWithoutWindow(options, arguments);
    }
    // The reports' charts are widgets that are never shown, and --help-all only lists the
    // options of the application object: no display is needed for them (unless the platform
    // is chosen by the user).
    if ((options.action == TCommandLine::TAction::Report ||
         options.action == TCommandLine::TAction::ShowAllHelp) &&
        !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    // The installed menu entry and icon belong to this program's windows.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.vantoria.Lumisond"));
    QGuiApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("com.vantoria.Lumisond")));
    // The application takes Qt's own options (-platform, -style, ...) out of the arguments.
    const QStringList programArguments = ArgumentsFromNative(argc, argv);
    options = ParseCommandLine(programArguments);
    if (options.action == TCommandLine::TAction::Report)
        return writeReports(options);
    if (options.action != TCommandLine::TAction::ShowWindow)
        return runWithoutWindow(options, programArguments);
    TProgramWindows windows;
    TMainWindow& window = windows.MainWindow();
    window.LoggerLink().SetHistoryEcho(options.history);
    window.LoggerLink().UseTransport(
        CreateLoggerTransport(options.simulate, options.loggerSocket, &window));
    window.show();
    if (!options.file.isEmpty())
        QTimer::singleShot(0, &window,
                           [&window, file = options.file] { window.OpenMeasurement(file); });
    const int result = app.exec();
    return result;
}
