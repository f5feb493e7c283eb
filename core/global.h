#pragma once
// Program-wide state shared by the subsystems. Everything here is touched on the
// user-interface thread only.

#include <QString>

// The process-wide number format: the separators that number and time conversions use.
// The settings routines and the reply parser set the decimal separator to '.', the file
// reader to the file's character, the evaluations to the main window's Decimal.
struct TFormatSettings {
    QChar DecimalSeparator{'.'};
    QChar TimeSeparator{':'};
    QChar ListSeparator{','};
};
extern TFormatSettings FormatSettings;

// The operating system's separators as they were when the program started.
TFormatSettings SystemFormatSettings();

extern bool ServiceMode; // the service pages are unlocked
extern QString Pfad;     // the folder kept by the path dialog
