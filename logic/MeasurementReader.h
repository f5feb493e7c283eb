#pragma once
// Reading a whole measurement file into values: the header, the memo block and the table,
// every value cell checked to be a number. Nothing of the open measurement changes here;
// the caller takes the values over once the read succeeded.

#include "core/FileSource.h"
#include "core/MeasurementFile.h"
#include "core/SampleRows.h"

#include <QString>
#include <functional>

struct TMeasurementHeader;

struct TMeasurementRead {
    TFileHead Head;
    TSampleRows Rows;
};

// Reads the measurement from file, opened from fileName, in one walk over its bytes; throws
// std::runtime_error with the text the user is shown when the file is missing, is no
// regular file, cannot be read, a header value or table cell does not convert, or memory
// runs out. progress, when given, is called now and then with the share done, from 0 to 1.
TMeasurementRead ReadMeasurement(TFileSource& file, const QString& fileName,
                                 const std::function<void(double)>& progress = {});

// Takes a read header over into the header record h (a file without spectral range keeps
// the present one).
void TakeOverHead(TMeasurementHeader& h, const TFileHead& head);
