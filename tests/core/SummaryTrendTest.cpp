// The trend of a folder summary: which units it shows when the measurements differ, the
// figures converted into them, the measurements it cannot draw, and the start keys.

#include "core/SummaryTrend.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// Sets only what the trend reads (shown file, irradiance and dose unit, dose, maximum); every
// other field keeps its default.
TMeasurementSummary measurement(const char* file, const char* unit, const char* doseUnit,
                                double dose, double max) {
    TMeasurementSummary s;
    s.ShownFile = QString::fromUtf8(file);
    s.Unit = QString::fromUtf8(unit);
    s.DoseUnit = QString::fromUtf8(doseUnit);
    s.Dose = dose;
    s.Max = max;
    return s;
}

// Each case gives the summaries, the units expected, the points in input order, whether any was
// converted and the shown files left out. In the minority case W/m2 becomes mW/cm² by dividing by
// 10, so 7 J/m2 gives 0.7 and 1.5 W/m2 gives 0.15. With equal counts the µ units of "a" win and
// W/m2 is multiplied by 100: 7 becomes 700, 1 becomes 100.
TEST(SummaryTrendTest, UnitsOfMostMeasurementsAndTheOthersConvertedOrLeftOut) {
    const struct {
        const char* what;
        std::vector<TMeasurementSummary> summaries;
        const char* doseUnit;
        const char* peakUnit;
        std::vector<std::pair<double, double>> points; // dose, peak
        bool converted;
        QStringList leftOut;
    } cases[] = {
        {"one unit, written two ways",
         {measurement("a", "mW/cm2", "mJ/cm2", 5, 4), measurement("b", "mW/cm²", "mJ/cm²", 3, 2)},
         "mJ/cm²",
         "mW/cm²",
         {{5, 4}, {3, 2}},
         false,
         {}},
        {"the minority converted",
         {measurement("a", "W/m2", "J/m2", 7, 1.5), measurement("b", "mW/cm2", "mJ/cm2", 5, 4),
          measurement("c", "mW/cm2", "mJ/cm2", 3, 2)},
         "mJ/cm²",
         "mW/cm²",
         {{0.7, 0.15}, {5, 4}, {3, 2}},
         true,
         {}},
        {"equal counts: the first measurement's units",
         {measurement("a", "µW/cm2", "µJ/cm2", 70, 20), measurement("b", "W/m2", "J/m2", 7, 1)},
         "µJ/cm²",
         "µW/cm²",
         {{70, 20}, {700, 100}},
         true,
         {}},
        {"an unknown unit is left out, not mixed",
         {measurement("a", "mW/cm2", "mJ/cm2", 5, 4), measurement("b", "lux", "lx s", 9, 9),
          measurement("c", "mW/cm2", "mJ/cm2", 3, 2)},
         "mJ/cm²",
         "mW/cm²",
         {{5, 4}, {3, 2}},
         false,
         {"b"}},
        {"unknown units all alike are drawn as they are",
         {measurement("a", "counts", "count s", 5, 4), measurement("b", "counts", "count s", 3, 2)},
         "count s",
         "counts",
         {{5, 4}, {3, 2}},
         false,
         {}},
    };
    for (const auto& c : cases) {
        const TSummaryTrend trend = SummaryTrend(c.summaries);
        EXPECT_EQ(trend.DoseUnit, QString::fromUtf8(c.doseUnit)) << c.what;
        EXPECT_EQ(trend.PeakUnit, QString::fromUtf8(c.peakUnit)) << c.what;
        EXPECT_EQ(trend.Converted, c.converted) << c.what;
        EXPECT_EQ(trend.LeftOut, c.leftOut) << c.what;
        ASSERT_EQ(trend.Points.size(), c.points.size()) << c.what;
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            // EXPECT_DOUBLE_EQ because converted values such as 0.7 come from arithmetic and may
            // differ from the literal in the last bits.
            EXPECT_DOUBLE_EQ(trend.Points[i].Dose, c.points[i].first) << c.what << i;
            EXPECT_DOUBLE_EQ(trend.Points[i].Peak, c.points[i].second) << c.what << i;
        }
    }
    // Each point knows its measurement's row, also after one was left out.
    const TSummaryTrend trend = SummaryTrend(cases[3].summaries);
    // "b" at index 1 is left out, so the second point is "c", and its row is its index 2 in the
    // input, not its place among the points.
    EXPECT_EQ(trend.Points[1].Row, 2);
}

// StartKey takes a day count and a fraction of a day and gives seconds since 1970 as if the clock
// time were UTC, so the local time zone must not shift it.
TEST(SummaryTrendTest, StartKeyIsTheFilesClockTimeAsUtc) {
    // 15 March 2024 is day 45366 since 30 December 1899; 10:15:30.5 is 36930.5 s.
    const double key = StartKey(45366, 36930.5 / 86400);
    const QDateTime expected(QDate(2024, 3, 15), QTime(10, 15, 30, 500), Qt::UTC);
    EXPECT_DOUBLE_EQ(key, static_cast<double>(expected.toMSecsSinceEpoch()) / 1000);
    // Day 25569 in this count is the Unix epoch, so its midnight is key 0.
    EXPECT_DOUBLE_EQ(StartKey(25569, 0), 0); // 1 January 1970, midnight
}

} // namespace
