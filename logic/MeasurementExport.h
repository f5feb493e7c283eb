#pragma once
// A measurement's values as a CSV file for spreadsheets and scripts (core/CsvText.h): a
// header row, then one row a sample with its clock time (ISO 8601), the seconds from the
// start and every value column, numbers at full precision. Written as every save is: a
// temporary file that replaces the target only when it is whole.

#include "core/TimeWindow.h"

#include <QString>
#include <optional>

struct TMeasurementHeader;
class TSampleValues;

// Writes the samples of `values` (the measurement with the header h) to fileName: all of
// them, or those a zoom window from window->Lower to window->Upper seconds covers (the rows
// its evaluation takes in, so the sample at or just before its left edge first). Returns the
// number of rows written. Throws std::runtime_error with the text the user is shown when a
// value is not a number or the file cannot be written; the target is then as it was.
long long ExportMeasurementCsv(const TMeasurementHeader& h, const TSampleValues& values,
                               const std::optional<TTimeRange>& window, const QString& fileName);
