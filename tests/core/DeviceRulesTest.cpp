// The values the setup box sends and the clock calibration's arithmetic.

#include "core/DeviceRules.h"
#include "support/QtPrinters.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Minutes are rounded to a whole number, halves to the even one (2.5 gives 2, 3.5 gives 4), and
// kept within 1 to 180. Negatives and NaN give 1, and 250 gives 180.
TEST(DeviceRules, SampleTime) {
    const std::pair<double, int> cases[] = {
        {0, 1},  {250, 180},   {180, 180},
        {1, 1},  {2.5, 2},     {3.5, 4},
        {-3, 1}, {179.6, 180}, {std::numeric_limits<double>::quiet_NaN(), 1}};
    for (auto [minutes, sent] : cases)
        EXPECT_EQ(SampleTimeToSend(minutes), sent) << minutes;
}

// A negative value is sent as its magnitude. Zero and NaN are sent as upper / 100, which is 25 for
// 2500 and 99.99 for 9999, and any magnitude above upper is sent as upper.
TEST(DeviceRules, Threshold) {
    struct Case {
        double value, upper, sent;
    };
    const Case cases[] = {{-12.5, 2500, 12.5},
                          {0, 2500, 25},
                          {3000, 2500, 2500},
                          {0, 9999, 99.99},
                          {10, 2500, 10},
                          {-3000, 2500, 2500},
                          {std::numeric_limits<double>::quiet_NaN(), 2500, 25}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ThresholdToSend(c.value, c.upper), c.sent) << c.value;
}

// Only the listed rates are allowed; nearby values such as 3, 30, 99 and 101 are refused, as are
// zero and negatives.
TEST(DeviceRules, SampleRates) {
    for (int rate : {1, 2, 5, 10, 25, 50, 100})
        EXPECT_TRUE(SampleRateAllowed(rate)) << rate;
    for (int rate : {0, 3, 30, 99, 101, -25})
        EXPECT_FALSE(SampleRateAllowed(rate)) << rate;
}

// Digits are read at fixed positions. A short text, a single-digit field, a letter among the
// digits, or an impossible month, day or hour gives no time.
TEST(DeviceRules, LoggerTimeAtFixedPositions) {
    EXPECT_EQ(LoggerTime(QStringLiteral("2012-03-04 09:05:07")),
              QDateTime(QDate(2012, 3, 4), QTime(9, 5, 7)));
    // The separators are not looked at.
    EXPECT_EQ(LoggerTime(QStringLiteral("2012x03x04x09x05x07 and more")),
              QDateTime(QDate(2012, 3, 4), QTime(9, 5, 7)));
    for (const char* bad : {"2012-03-04 09:05", "2012-13-04 09:05:07", "2012-02-30 09:05:07",
                            "2012-03-04 25:05:07", "20l2-03-04 09:05:07", "", "2012-03-04 9:5:7"})
        EXPECT_FALSE(LoggerTime(QString::fromLatin1(bad))) << bad;
}

// ppm is the logger's offset divided by the two elapsed hours, times one million. 1 s / 7200 s
// gives 138.89 ppm, and -3 s gives -416.67 ppm.
TEST(DeviceRules, ClockDeviationAfterTwoHours) {
    const QDateTime set(QDate(2012, 3, 4), QTime(8, 0, 0));
    const QDateTime read = set.addSecs(7200);
    struct Case {
        int loggerOffsetSeconds;
        double ppm;
        long long steps;
    };
    const Case cases[] = {{1, 138.888888888889, 68}, {-3, -416.666666666667, 102}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loggerOffsetSeconds);
        const auto d = ClockDeviation(set, read.addSecs(c.loggerOffsetSeconds), read);
        ASSERT_TRUE(d);
        EXPECT_NEAR(d->ppm, c.ppm, 1e-6);
        EXPECT_EQ(d->steps, c.steps);
    }
    // When the read time equals the set time, no time has passed to divide by, and no deviation is
    // returned.
    EXPECT_FALSE(ClockDeviation(set, set.addSecs(1), set));
}

} // namespace
