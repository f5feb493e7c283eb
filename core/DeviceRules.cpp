/*
 * Turns values from the setup box into the values the logger commands send, and reads the logger's
 * clock reply to measure how far its clock drifted since it was set. Each function stands alone
 * and keeps no state.
 */
#include "core/DeviceRules.h"

#include <cmath>

int SampleTimeToSend(double minutes) {
    if (std::isnan(minutes))
        return 1;
    const double n = std::nearbyint(minutes); // the default rounding: halves to even
    // The clamp comes after rounding, so 180.4 becomes 180, and 0.5 first rounds to 0 and then
    // becomes 1.
    if (n > 180)
        return 180;
    if (n < 1)
        return 1;
    return static_cast<int>(n);
}

double ThresholdToSend(double value, double upper) {
    double v = std::isnan(value) ? 0 : value;
    if (v < 0)
        v = -v;
    // A zero threshold, including a NaN already turned to 0 above, becomes 1 % of upper: with
    // upper 50 it is 0.5. The cap below still applies.
    if (v == 0)
        v = 0.01 * upper;
    if (v > upper)
        v = upper;
    return v;
}

bool SampleRateAllowed(int rate) {
    for (int allowed : {1, 2, 5, 10, 25, 50, 100})
        if (rate == allowed)
            return true;
    return false;
}

std::optional<QDateTime> LoggerTime(const QString& s) {
    // field reads length characters starting at the 1-based position from1. A part cut short by
    // the end of s, or holding any character other than 0 to 9, fails, so signs and spaces are
    // refused before toInt sees them.
    auto field = [&s](int from1, int length, int& out) {
        const QString part = s.mid(from1 - 1, length);
        if (part.size() != length)
            return false;
        for (QChar c : part)
            if (c.unicode() < '0' || c.unicode() > '9')
                return false;
        out = part.toInt();
        return true;
    };
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!field(1, 4, year) || !field(6, 2, month) || !field(9, 2, day) || !field(12, 2, hour) ||
        !field(15, 2, minute) || !field(18, 2, second))
        return std::nullopt;
    // QDate and QTime reject values such as month 13 or 30 February, which the digit check alone
    // lets through.
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time);
}

std::optional<TClockDeviation> ClockDeviation(const QDateTime& setAt, const QDateTime& loggerTime,
                                              const QDateTime& readAt) {
    // a is the time the logger counted since the clock was set, and b is the time the computer
    // counted, both in milliseconds.
    const double a = static_cast<double>(setAt.msecsTo(loggerTime));
    const double b = static_cast<double>(setAt.msecsTo(readAt));
    if (b <= 0)
        return std::nullopt;
    TClockDeviation d;
    // With b = 1,000,000 and a = 1,000,010, ppm is 10 and steps is round(10 / 2.035) = 5. A slow
    // clock is divided by 4.069 instead, so steps is never negative.
    d.ppm = (a - b) / b * 1000000.0;
    if (d.ppm > 0)
        d.steps = std::llround(std::nearbyint(d.ppm / 2.035));
    else if (d.ppm < 0)
        d.steps = std::llround(std::nearbyint(-d.ppm / 4.069));
    return d;
}
