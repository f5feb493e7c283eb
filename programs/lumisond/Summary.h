#pragma once
// The command-line folder summary: one CSV line per measurement file in a folder
// (SummaryCsvLine), sorted by start, on standard output or saved to a file. Files that are
// not measurements and measurement files that cannot be read are named on standard error.

#include <QString>

struct TSummaryRequest {
    QString Folder;
    bool Recursive = false; // the subfolders too
    QString Output;         // saved here; standard output when empty
};

// ExitCode::Done when every measurement file was summarised (files that are not
// measurements do not count), Unreadable when one could not be read (the others are still
// written), when the folder cannot be read or the output cannot be saved.
int SummariseFolder(const TSummaryRequest& request);
