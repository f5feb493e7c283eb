#pragma once
// The program's command line. Without arguments the program starts as a plain desktop
// program.

#include <QString>
#include <QStringList>
#include <optional>

struct TCommandLine {
    std::optional<int> exitCode; // set when the program is to end at once (--help, errors)
    QString file;                // opened at start as File > Open does
    QString evaluate;            // read without a window, print the results, end
    bool simulate = false;       // attach the built-in logger simulator
    QString loggerSocket;        // talk to a logger served on this Unix-domain socket
    bool history = false;        // also write the communication history to standard error
};

// arguments: the program's arguments, the program itself first; file names among them as
// FileNameFromNative gives them, so that a name that is not UTF-8 still opens.
TCommandLine ParseCommandLine(const QStringList& arguments);

// Whether the arguments ask for --evaluate; known before the application object exists,
// so that an evaluation needs no display.
bool EvaluationRequested(int argc, char** argv);
