#include "app/Main.h"
#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/Forms.h"
#include "device/DeviceLink.h"
#include "device/Transport.h"
#include "measurement/Evaluate.h"
#include "measurement/FileNames.h"

#include <QTimer>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    // An evaluation shows no window and needs no display.
    if (EvaluationRequested(argc, argv))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    const TCommandLine options = ParseCommandLine(ArgumentsFromNative(argc, argv));
    if (options.exitCode)
        return *options.exitCode;
    if (!options.evaluate.isEmpty()) {
        const int code = EvaluateFile(options.evaluate);
        // The windows are not torn down: destroying the main window would write the
        // window's settings, and an evaluation is no session of the window.
        std::fflush(nullptr);
        std::_Exit(code);
    }
    CreateForms();
    HistoryToStandardError = options.history;
    MainForm->UseLoggerTransport(
        CreateLoggerTransport(options.simulate, options.loggerSocket, MainForm));
    MainForm->show();
    if (!options.file.isEmpty())
        QTimer::singleShot(0, MainForm, [file = options.file] { MainForm->OpenMeasurement(file); });
    const int result = app.exec();
    DestroyForms();
    return result;
}
