#pragma once
// The command-line export: a measurement file's values, all of them or a time window, as a
// CSV file for spreadsheets and scripts (ExportMeasurementCsv). Messages go to standard
// error.

#include "core/TimeWindow.h"

#include <QString>
#include <optional>

struct TExportRequest {
    QString File;                     // the measurement file
    QString Output;                   // the CSV file written
    std::optional<TTimeRange> Window; // seconds from the start; the whole measurement when none
};

// ExitCode::Done when the CSV file was written, Unreadable when the measurement could not be
// read or the CSV file could not be written (then it is as it was).
int ExportCsvFile(const TExportRequest& request);
