// A recording of real-time values put onto the equally spaced samples of a measurement file.

#include "logic/LiveRecording.h"

#include "core/FileSource.h"
#include "core/Formats.h"
#include "logic/MeasurementReader.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr std::int64_t T0 = 1'700'000'000'000;

QString clock(std::int64_t ms) {
    return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("HH:mm:ss"));
}

TEST(LiveRecordingTest, EachSampleIsTheMeanOfTheHeldValueOverItsInterval) {
    struct Case {
        const char* what;
        int rate;
        std::vector<std::pair<std::int64_t, double>> arrivals;
        std::int64_t end;
        std::vector<double> samples;
        int gaps;
    };
    const Case cases[] = {
        // Two samples a second; 10 held from before the start.
        {"uneven arrivals", 2, {{250, 30}, {1000, 20}}, 2000, {20, 30, 20, 20}, 0},
        // One a second; 10 holds for 2 s only, then 3 s without values are written as 0.
        {"silence", 1, {{0, 10}, {5000, 20}}, 6000, {10, 10, 0, 0, 0, 20}, 1},
        // Only whole samples: the last 0.4 s are left out.
        {"partial sample", 1, {{0, 7}}, 1400, {7}, 0},
    };
    for (const Case& c : cases) {
        TLiveRecording recording(T0, c.rate, 10.0, T0 - 100);
        for (const auto& [at, value] : c.arrivals)
            recording.Add(T0 + at, value);
        recording.Finish(T0 + c.end);
        EXPECT_EQ(recording.Samples(), c.samples) << c.what;
        EXPECT_EQ(recording.GapLines().size(), c.gaps) << c.what;
    }
}

TEST(LiveRecordingTest, SilencesAreNamedWithTheirClockTimes) {
    // Nothing holds at the start; then 4 after 1 s, which runs out 2 s later.
    TLiveRecording recording(T0, 1);
    recording.Add(T0 + 1000, 4);
    recording.Finish(T0 + 5000);
    EXPECT_EQ(recording.Samples(), (std::vector<double>{0, 4, 4, 0, 0}));
    const QStringList lines = recording.GapLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(
        lines[0],
        QStringLiteral("No values from %1 to %2, written as 0.").arg(clock(T0), clock(T0 + 1000)));
    EXPECT_EQ(lines[1], QStringLiteral("No values from %1 to %2, written as 0.")
                            .arg(clock(T0 + 3000), clock(T0 + 5000)));
}

TEST(LiveRecordingTest, TheWrittenFileReadsBackWithTheValuesAndTheDose) {
    QTemporaryDir dir;
    TLiveRecording recording(T0, 4);
    // 3.1 µW/cm² for 0.75 s, then 1234.56 for 1.25 s.
    recording.Add(T0, 3.1);
    recording.Add(T0 + 750, 1234.56);
    recording.Finish(T0 + 2000);
    TMeasurementHeader h;
    h.SerialNumber = QStringLiteral("82 42 07 0815");
    h.Unit = QStringLiteral("\u00b5W/cm2");
    h.DoseUnit = QStringLiteral("\u00b5J/cm2");
    h.SpectralRange = QStringLiteral("UV-B");
    h.MeasuringRange = 2500;
    h.Decimal = QLatin1Char(',');
    h.Separator = QLatin1Char(';');
    const QString name = dir.filePath(QStringLiteral("rec.csv"));
    recording.Write(name, h);

    TFileSource file(name);
    const TMeasurementRead read = ReadMeasurement(file, name);
    EXPECT_EQ(read.Head.serial, "82 42 07 0815");
    EXPECT_EQ(read.Head.sampleRate, 4);
    EXPECT_EQ(read.Head.unit, "\xb5W/cm2");
    ASSERT_EQ(read.Rows.RowCount(), 8u);
    std::vector<double> values;
    for (std::size_t r = 0; r < read.Rows.RowCount(); ++r)
        values.push_back(ParseNumber(read.Rows.Cell(r, 1), ','));
    EXPECT_EQ(values,
              (std::vector<double>{3.1, 3.1, 3.1, 1234.56, 1234.56, 1234.56, 1234.56, 1234.56}));
    // 3.1 × 0.75 + 1234.56 × 1.25, as the running dose counts it.
    double sum = 0;
    for (double v : values)
        sum += v;
    EXPECT_NEAR(sum / 4, 3.1 * 0.75 + 1234.56 * 1.25, 1e-9);
    const QDateTime start = QDateTime::fromMSecsSinceEpoch(T0);
    EXPECT_EQ(FormatClockTime(read.Head.time, QLatin1Char(':')),
              start.toString(QStringLiteral("HH:mm:ss")));
}

} // namespace
