#pragma once
// One measurement file read without a window and summed up (TMeasurementSummary) with the
// figures --evaluate prints for the whole measurement, and the mark that tells a
// measurement file from any other file. Touches no process-wide state, so files can be
// summed up on several threads at once.

#include "core/MeasurementSummary.h"

#include <QString>

// Whether the file could be opened and does not begin with the line "Lumisond Data File",
// as every measurement file does (the file manager knows them by it too). Reads only the
// first bytes. A file that cannot be opened is not known to be something else: its read
// says why it fails.
bool LacksMeasurementMark(const QString& fileName);

// Reads fileName and sums it up; throws std::runtime_error with the text the user is shown
// when it cannot be read, holds no samples or a value is not a number. ShownFile is the
// file name as given.
TMeasurementSummary SummariseMeasurementFile(const QString& fileName);
