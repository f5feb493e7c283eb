#pragma once
// The process-wide number format, touched on the user-interface thread only.

#include <QString>

// The process-wide number format: the separators that number and time conversions use.
// The settings routines and the reply parser set the decimal separator to '.', the file
// reader to the file's character, the evaluations to the decimal character in use (the program
// settings').
struct TFormatSettings {
    QChar DecimalSeparator{'.'};
    QChar TimeSeparator{':'};
    QChar ListSeparator{','};
};
extern TFormatSettings FormatSettings;

// The operating system's separators as they were when the program started.
TFormatSettings SystemFormatSettings();
