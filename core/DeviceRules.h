#pragma once
// Rules of the commands that change the logger: the values the setup box sends, and the
// clock calibration's reading of the logger's time and its deviation.

#include <QDateTime>
#include <QString>
#include <optional>

// Whole minutes 1 to 180: halves round to the even neighbour, above 180 is 180, below 1 is 1.
int SampleTimeToSend(double minutes);

// The threshold is positive: a negative one (or one that is no number) loses its sign, 0
// becomes 1 % of the upper limit, above the upper limit is the upper limit.
double ThresholdToSend(double value, double upper);

// The sample rates a logger takes.
bool SampleRateAllowed(int rate);

// The logger's date and time from a "TIME:" reply without its first five characters: year
// at characters 1 to 4, month 6 to 7, day 9 to 10, hour 12 to 13, minute 15 to 16, second
// 18 to 19 (from 1). None when these are no integers or no valid date and time.
std::optional<QDateTime> LoggerTime(const QString& s);

// How far the logger's clock ran off since it was set, in parts per million (positive: the
// logger runs fast), and the correction steps that make up for it.
struct TClockDeviation {
    double ppm = 0;
    long long steps = 0; // 0 when exact
};
// None when no time passed on the computer since the clock was set.
std::optional<TClockDeviation> ClockDeviation(const QDateTime& setAt, const QDateTime& loggerTime,
                                              const QDateTime& readAt);
