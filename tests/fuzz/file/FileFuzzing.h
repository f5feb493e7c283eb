#pragma once
// What the fuzz targets of the file path share: a measurement file read from bytes as
// File > Open reads it (header and memo, table pass, number check), and the check that
// stops a run on a broken promise.

#include "core/MeasurementFile.h"

#include <optional>
#include <string>
#include <string_view>

// Stops the run (libFuzzer reports it with the input) when a promise is broken.
void Require(bool condition, const char* what);

struct TReadResult {
    std::optional<TFileFormatError> headError;  // the header did not convert
    std::optional<TFileFormatError> tableError; // a table cell too long to keep
    TFileHead head;
    TSampleRows rows;
    std::optional<TCellPlace> badCell; // the first value cell that is not a number
    // The file reads as a measurement: header and table taken, every value a number, rows.
    bool Usable() const { return !headError && !tableError && !badCell && rows.RowCount() > 0; }
};

// Reads a whole file from its bytes, as the program's reader does.
TReadResult ReadMeasurementBytes(std::string_view bytes);

// The bytes the program writes for a measurement read from a file, as File > Save does.
std::string WrittenBytes(const TReadResult& read);
