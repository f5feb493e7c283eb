#pragma once
// Text of CSV files for spreadsheets and scripts: UTF-8, "," between fields, "." as decimal
// character and every number at full precision, one record a line ended by a line feed.

#include <QString>
#include <cstddef>
#include <string>
#include <string_view>

// Appends a field as it is, or in double quotes (a quote inside doubled) when it holds a
// comma, a quote or a line break, or begins or ends with a blank that a reader would drop.
void AppendCsvField(std::string& line, std::string_view utf8);
void AppendCsvField(std::string& line, const QString& text);

// Appends the shortest text that reads back as the same double, in plain digits from 1e-4 up
// to 1e15 ("0.1", "100000") and with an exponent beyond ("2.5e-07"); nothing, an empty
// field, for a value that is not finite.
void AppendCsvNumber(std::string& line, double value);

// The clock times of a measurement's samples as ISO 8601 local date-times
// ("2024-03-15T10:15:00.500"), rounded to the millisecond. The milliseconds are written in
// every time when any sample falls between whole seconds, and in none otherwise, so that
// the column has one form.
class TSampleClock {
  public:
    // startDate: whole days since 30 December 1899; startTime: fraction of a day;
    // sampleRate: samples per second (at least 1).
    TSampleClock(double startDate, double startTime, int sampleRate);
    // Appends the time of sample `sample` (from 0).
    void AppendTime(std::string& line, std::size_t sample);

  private:
    long long startDay_ = 0;
    long long startMs_ = 0; // within the start day
    int rate_ = 1;
    bool milliseconds_ = false;
    long long cachedDay_ = -1;
    std::string dayText_; // "2024-03-15T" of cachedDay_
};
