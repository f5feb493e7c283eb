#pragma once
// The program's command line. Without arguments the program starts as a plain desktop
// program. The command line is read before any application object exists, so that the
// commands that need no window (help, version, evaluation, summary, export) never need a
// display.

#include "programs/lumisond/EvaluateJson.h"
#include "programs/lumisond/ExportCsv.h"
#include "programs/lumisond/Summary.h"
#include "ui/ReportBatch.h"

#include <QString>
#include <QStringList>
#include <optional>

struct TCommandLine {
    enum class TAction {
        ShowWindow,  // the desktop program
        Evaluate,    // read `evaluate` without a window, print the results, end
        Summarise,   // the folder summary `summary`, end
        ExportCsv,   // the values of `exportCsv` as CSV, end
        Report,      // the PDF reports of `report` without a window (main runs them), end
        ShowHelp,    // print the options and end
        ShowAllHelp, // print the options with Qt's own and end
        ShowVersion, // print the program's name and version and end
        Refuse,      // print `error` and end with ExitCode::Usage
    };
    TAction action = TAction::ShowWindow;
    QString error;                    // what is wrong with the arguments
    QString file;                     // opened at start as File > Open does
    QString evaluate;                 // the file to evaluate
    std::optional<TJsonRequest> json; // print the evaluation as JSON (--json and its options)
    TSummaryRequest summary;          // the folder to summarise and where to
    TExportRequest exportCsv;         // the file to export, where to and which window
    TReportRequest report;            // the files to report on and where to
    bool simulate = false;            // attach the built-in logger simulator
    QString loggerSocket;             // talk to a logger served on this Unix-domain socket
    bool history = false;             // also write the communication history to standard error

    // The desktop program, or a command whose outcome depends on the options the
    // application object takes for itself (-platform, -style, ...): the help that lists
    // them, a command line refused perhaps only because one of them is not known yet.
    // The reports draw their charts with widgets.
    bool NeedsApplication() const {
        return action == TAction::ShowWindow || action == TAction::Report || needsApplication;
    }
    bool needsApplication = false;
};

// arguments: the program's arguments, the program itself first; file names among them as
// FileNameFromNative gives them (ArgumentsFromNative), so that a name that is not UTF-8
// still opens.
TCommandLine ParseCommandLine(const QStringList& arguments);

// Runs a command that needs no window (help, version, evaluation, summary, export, a refused
// command line) and gives the exit code. Needs a core application object.
int RunWithoutWindow(const TCommandLine& options, const QStringList& arguments);
