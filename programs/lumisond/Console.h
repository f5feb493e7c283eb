#pragma once
// Lines on standard error for the commands that run without a window, in the local 8-bit
// encoding the terminal reads.

#include <QString>

// `text` and a line end: the reader's own message about a file (as --evaluate prints it).
void PrintError(const QString& text);
// "Lumisond: " + `text` and a line end: a message of the program about what it was asked.
void PrintProgramError(const QString& text);
