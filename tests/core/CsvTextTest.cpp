// CSV text for spreadsheets and scripts: quoting, numbers that read back as the same double,
// the clock times of samples and the summary line of a measurement.

#include "core/CsvText.h"
#include "core/MeasurementSummary.h"

#include <QStringList>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

// A field is quoted when it holds a comma, a quote, a CR or an LF, or when it starts or ends with
// a space. Inner spaces alone leave it bare, and quotes inside are doubled.
TEST(CsvTextTest, FieldsAreQuotedOnlyWhereAReaderNeedsIt) {
    const struct {
        const char* field;
        const char* written;
    } cases[] = {
        {"UV-A", "UV-A"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\r", "\"cr\r\""},
        {" lead", "\" lead\""},
        {"trail ", "\"trail \""},
        {"in side", "in side"},
    };
    for (const auto& c : cases) {
        std::string line;
        AppendCsvField(line, std::string_view(c.field));
        EXPECT_EQ(line, c.written) << c.field;
    }
    // The QString overload writes the same field as UTF-8 bytes; neither the micro sign nor the
    // squared sign needs quoting.
    std::string line;
    AppendCsvField(line, QStringLiteral("µW/cm²"));
    EXPECT_EQ(line, "\xc2\xb5W/cm\xc2\xb2"); // UTF-8
}

// Each finite number is written with the fewest digits that strtod reads back to the identical
// double. Large and tiny values such as 1e15 and 2.5e-7 switch to exponent form with at least two
// exponent digits. NaN and infinity leave the field empty.
TEST(CsvTextTest, NumbersAreTheShortestTextThatReadsBack) {
    const struct {
        double value;
        const char* written;
    } cases[] = {
        {0, "0"},
        {2.375, "2.375"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3.0, "0.3333333333333333"},
        {-1.5, "-1.5"},
        {123456789, "123456789"},
        {100000, "100000"},
        {-12000, "-12000"},
        {0.00025, "0.00025"},
        {1e15, "1e+15"},
        {2.5e-7, "2.5e-07"},
        {1e300, "1e+300"},
        {std::numeric_limits<double>::quiet_NaN(), ""},
        {std::numeric_limits<double>::infinity(), ""},
    };
    for (const auto& c : cases) {
        std::string line;
        AppendCsvNumber(line, c.value);
        EXPECT_EQ(line, c.written) << c.value;
        // Only finite values are read back, since the empty text of NaN and infinity has no number
        // to compare.
        if (std::isfinite(c.value)) {
            EXPECT_EQ(std::strtod(line.c_str(), nullptr), c.value) << line;
        }
    }
}

// Sample n is taken n / rate seconds after the start. At rate 2, sample 7 falls 3.5 s after
// 23:59:59, which is 00:00:02.500 on the next day, so the date rolls over as well.
TEST(CsvTextTest, SampleClockCountsFromTheStartAcrossMidnight) {
    // 2024-12-31 is day 45657 since 1899-12-30; 23:59:59 is 86399 / 86400 of a day.
    const double lastDay = 45657;
    const double late = 86399.0 / 86400.0;
    const struct {
        double startTime;
        int rate;
        std::size_t sample;
        const char* time;
    } cases[] = {
        {late, 2, 0, "2024-12-31T23:59:59.000"},
        {late, 2, 1, "2024-12-31T23:59:59.500"},
        {late, 2, 2, "2025-01-01T00:00:00.000"},
        {late, 2, 7, "2025-01-01T00:00:02.500"},
        {late, 3, 1, "2024-12-31T23:59:59.333"},                 // rounded to the millisecond
        {late, 1, 1, "2025-01-01T00:00:00"},                     // whole seconds: no milliseconds
        {late, 1, 86401, "2025-01-02T00:00:00"},                 // a whole day later
        {0.5 + 0.25 / 86400.0, 1, 1, "2024-12-31T12:00:01.250"}, // the start has milliseconds
    };
    for (const auto& c : cases) {
        // The clock takes the start date as a day number, the start time as a fraction of a day
        // and the rate in samples per second. Milliseconds are written when the rate is above 1 or
        // when the start has a fraction of a second.
        TSampleClock clock(lastDay, c.startTime, c.rate);
        std::string line;
        clock.AppendTime(line, c.sample);
        EXPECT_EQ(line, c.time) << c.rate << " " << c.sample;
    }
}

// Fields follow the header's order. The file name that holds a comma is quoted, and day 45366 with
// a time of 36900 / 86400 becomes an ISO start with whole seconds.
TEST(CsvTextTest, SummaryLineHoldsEveryColumnInOrder) {
    TMeasurementSummary s;
    s.ShownFile = QStringLiteral("2024/run, one.csv");
    s.Serial = QStringLiteral("12 34 56 7890");
    s.Sensor = QStringLiteral("UV-A");
    s.StartDate = 45366; // 2024-03-15
    // 10:15 as a fraction of a day: 36900 s out of 86400.
    s.StartTime = (10 * 3600 + 15 * 60) / 86400.0;
    s.DurationS = 6;
    s.SampleRate = 2;
    s.Unit = QStringLiteral("µW/cm2");
    s.DoseUnit = QStringLiteral("µJ/cm2");
    s.Dose = 7.75;
    s.Max = 5;
    // 15.5 / 12 is written as 1.2916666666666667, the shortest text that reads back to the same
    // double.
    s.Average = 15.5 / 12;
    s.Min = 0;
    s.Passes = 3;
    EXPECT_EQ(SummaryCsvHeader(), "file,serial,sensor,start,duration_s,sample_rate,unit,dose,"
                                  "dose_unit,max,average,min,passes\n");
    EXPECT_EQ(SummaryCsvLine(s), "\"2024/run, one.csv\",12 34 56 7890,UV-A,2024-03-15T10:15:00,6,"
                                 "2,\xc2\xb5W/cm2,7.75,\xc2\xb5J/cm2,5,1.2916666666666667,0,3\n");
    // Without values there is no average and no minimum.
    s.Average.reset();
    // Once reset, Average and Min become empty fields between max 5 and passes 3.
    s.Min.reset();
    const std::string line = SummaryCsvLine(s);
    EXPECT_NE(line.find(",5,,,3\n"), std::string::npos) << line;
}

TEST(CsvTextTest, SummariesSortByStartThenByName) {
    std::vector<TMeasurementSummary> list(4);
    const struct {
        const char* name;
        double date;
        double time;
    } entries[] = {{"c", 45366, 0.5}, {"b", 45366, 0.25}, {"a", 45367, 0}, {"a2", 45366, 0.5}};
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i].ShownFile = QString::fromLatin1(entries[i].name);
        list[i].StartDate = entries[i].date;
        list[i].StartTime = entries[i].time;
    }
    // The order is by date, then by time of day, then by file name. b (0.25) comes first, a2 and c
    // tie at 0.5 on day 45366 and go by name, and a on the later day 45367 comes last.
    SortByStart(list);
    QStringList order;
    for (const TMeasurementSummary& s : list)
        order.append(s.ShownFile);
    EXPECT_EQ(order.join(QLatin1Char(' ')), QStringLiteral("b a2 c a"));
}

} // namespace
