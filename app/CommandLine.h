#pragma once
// The program's command line. Without arguments the program starts as a plain desktop
// program.

#include <QString>
#include <optional>

class QCoreApplication;

struct TCommandLine {
    std::optional<int> exitCode; // set when the program is to end at once (--help, errors)
    QString file;                // opened at start as File > Open does
    QString evaluate;            // read without a window, print the results, end
    bool simulate = false;       // attach the built-in logger simulator
    QString loggerSocket;        // talk to a logger served on this Unix-domain socket
    bool history = false;        // also write the communication history to standard error
};

TCommandLine ParseCommandLine(const QCoreApplication& app);

// Whether the arguments ask for --evaluate; known before the application object exists,
// so that an evaluation needs no display.
bool EvaluationRequested(int argc, char** argv);

// Whether the arguments ask for --help or --version; these are answered with a core
// application only, so they need neither a display nor a window system.
bool InformationRequested(int argc, char** argv);
