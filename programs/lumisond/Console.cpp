/*
 * Writes a line to standard error in the local 8-bit encoding; program messages get the
 * application name first.
 */
#include "programs/lumisond/Console.h"

#include <QCoreApplication>
#include <cstdio>

void PrintError(const QString& text) {
    std::fputs((text + u'\n').toLocal8Bit().constData(), stderr);
}

void PrintProgramError(const QString& text) {
    PrintError(QCoreApplication::applicationName() + QStringLiteral(": ") + text);
}
