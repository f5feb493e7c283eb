// The values streamed in real-time mode: running dose, figures, skipped values, chart history.

#include "logic/LiveSeries.h"

#include <QString>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr std::int64_t T0 = 1'700'000'000'000; // any wall-clock time

TEST(LiveSeriesTest, RunningDoseHoldsEachValueUntilTheNextWithinTheHold) {
    TLiveSeries series;
    series.Start(T0);
    // Uneven arrivals; the last pause (3 s) is longer than the 2 s hold.
    const std::pair<std::int64_t, const char*> arrivals[] = {{0, "10 mW/cm2"},
                                                             {500, "20 mW/cm2"},
                                                             {1700, "5 mW/cm2"},
                                                             {2000, "40 mW/cm2"},
                                                             {5000, "8 mW/cm2"}};
    for (const auto& [at, text] : arrivals)
        ASSERT_TRUE(series.Add(T0 + at, QString::fromUtf8(text)));

    struct Case {
        std::int64_t at;
        double dose;
    };
    // By hand: 10×0.5 + 20×1.2 + 5×0.3 + 40×2.0 (not 3.0) = 110.5, then 8 × held time.
    const Case cases[] = {{5000, 110.5}, {5250, 112.5}, {9000, 126.5}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(series.Dose(T0 + c.at), c.dose) << c.at;
    // Time-weighted: 110.5 over the 4.0 s the values held.
    EXPECT_DOUBLE_EQ(*series.Average(T0 + 5000), 110.5 / 4.0);
    EXPECT_EQ(*series.Peak(), 40);
    EXPECT_EQ(*series.Minimum(), 5);
    EXPECT_EQ(series.Unit(), QStringLiteral("mW/cm2"));
    EXPECT_EQ(series.Taken(), 5);
}

TEST(LiveSeriesTest, ValuesThatDoNotConvertAreCountedAndNeverCharted) {
    TLiveSeries series;
    series.Start(T0);
    struct Case {
        std::int64_t at;
        const char* text;
        bool taken;
    };
    const Case cases[] = {
        {0, "10 \u00b5W/cm2", true},
        {100, "---- \u00b5W/cm2", false}, // no number
        {200, "OVER", false},
        {300, "", false},
        {400, "12.5 V", false},          // a unit that does not convert
        {500, "0.5 W/m2", true},         // converts: 50 µW/cm²
        {600, "1,5 \u00b5W/cm2", false}, // not written with "."
        {700, "nan \u00b5W/cm2", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(series.Add(T0 + c.at, QString::fromUtf8(c.text)), c.taken) << c.text;
    EXPECT_EQ(series.Taken(), 2);
    EXPECT_EQ(series.Skipped(), 6);
    // The skipped values neither end the hold of 10 nor count as 0.
    EXPECT_DOUBLE_EQ(series.Dose(T0 + 1000), 10 * 0.5 + 50 * 0.5);
    EXPECT_EQ(*series.Minimum(), 10);
    std::vector<double> keys;
    std::vector<double> values;
    series.Points(T0, keys, values);
    EXPECT_EQ(values, (std::vector<double>{10, 50}));
}

TEST(LiveSeriesTest, ChartHistoryIsBoundedAndBreaksAtSilences) {
    TLiveSeries series;
    series.Start(T0);
    // 70 minutes at 10 values a second, every value in a bucket of its own.
    const std::int64_t count = 70 * 60 * 10;
    for (std::int64_t i = 0; i < count; ++i)
        series.AddValue(T0 + i * 100, static_cast<double>(i % 7));
    EXPECT_EQ(series.BucketsHeld(), TLiveSeries::BucketCount);
    std::vector<double> keys;
    std::vector<double> values;
    series.Points(T0, keys, values);
    EXPECT_EQ(keys.size(), TLiveSeries::BucketCount);
    // The oldest point shown is the first of the last 60 minutes.
    EXPECT_DOUBLE_EQ(keys.front(), (T0 + (count - 36000) * 100) / 1000.0);

    // Three seconds of silence, then a value: the line breaks before it.
    const std::int64_t last = T0 + (count - 1) * 100;
    series.AddValue(last + 3000, 99);
    series.Points(last, keys, values);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_TRUE(std::isnan(values[1]));
    EXPECT_EQ(values[2], 99);
}

} // namespace
