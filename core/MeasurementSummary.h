#pragma once
// One measurement summed up in one line: who recorded it, when, for how long, and its
// overall dose, maximum, average, minimum and number of passes. A folder of measurements
// becomes a CSV table of these lines, sorted by start, to follow a lamp from week to week.

#include <QString>
#include <optional>
#include <string>
#include <vector>

struct TMeasurementSummary {
    QString File;         // the path the measurement was read from
    QString ShownFile;    // the name the table shows (relative to the summarised folder)
    QString Serial;       // of the logger that recorded it
    QString Sensor;       // spectral range
    double StartDate = 0; // whole days since 30 December 1899
    double StartTime = 0; // fraction of a day
    double DurationS = 0; // samples / sample rate
    int SampleRate = 0;   // samples per second
    QString Unit;
    QString DoseUnit;
    double Dose = 0; // overall, in DoseUnit
    double Max = 0;
    std::optional<double> Average; // none without values
    std::optional<double> Min;
    long long Passes = 0; // runs of samples at or above the trigger threshold
};

// Earlier start first; at the same start by file name, so that the order never depends on
// which file was read first.
void SortByStart(std::vector<TMeasurementSummary>& summaries);

// The header line
// "file,serial,sensor,start,duration_s,sample_rate,unit,dose,dose_unit,max,average,min,passes"
// and the line of one measurement (UTF-8, ended by a line feed; the start as ISO 8601 local
// date-time, numbers at full precision, an empty field where there is no figure).
std::string SummaryCsvHeader();
std::string SummaryCsvLine(const TMeasurementSummary& summary);
// The whole table: the header line and one line per measurement, in the order given.
std::string SummaryCsvText(const std::vector<TMeasurementSummary>& summaries);
