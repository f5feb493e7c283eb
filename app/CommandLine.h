#pragma once
// The program's command line. Without arguments the program starts as a plain desktop
// program.

#include <QString>
#include <optional>

class QCoreApplication;

struct TCommandLine {
    std::optional<int> exitCode; // set when the program is to end at once (--help, errors)
    QString file;                // opened at start as File > Open does
};

TCommandLine ParseCommandLine(const QCoreApplication& app);
