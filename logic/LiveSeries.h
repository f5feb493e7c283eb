#pragma once
// The values the logger streamed since real-time mode was entered: the running dose, peak,
// minimum and average, the values that did not convert, and a bounded history for the
// live chart.
//
// Times are milliseconds since the epoch (the wall clock), so the chart can label its axis
// with clock time.
//
// Dose: each value holds until the next one arrives, but for at most MaxHoldMs; the dose is
// the sum of value × held time. A longer silence (the logger stopped sending, a lost link)
// adds nothing for the time beyond the hold, so the dose never grows on a value that is long
// gone. The average is the dose divided by the time the values held (time-weighted, as the
// evaluation of a measurement file weighs its equally spaced samples); before any time has
// passed it is the one value received.
//
// History: 100 ms buckets with the lowest and highest value each, 60 minutes of them in a
// ring, whatever the rate at which values arrive.

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class TLiveSeries {
  public:
    static constexpr std::int64_t MaxHoldMs = 2000;
    static constexpr std::int64_t BucketMs = 100;
    static constexpr std::size_t BucketCount = 36000; // 60 minutes

    // Forgets everything; the elapsed time counts from startMs.
    void Start(std::int64_t startMs);
    std::int64_t StartMs() const { return startMs_; }

    // One value as the display shows it. False when it does not convert (no number first,
    // or a unit that cannot be converted into the unit of the first value): it is counted
    // and otherwise ignored.
    bool Add(std::int64_t atMs, const QString& shown);
    // A value already converted into Unit().
    void AddValue(std::int64_t atMs, double value);

    // The unit of the first value taken; every later value is converted into it.
    QString Unit() const { return unit_; }
    std::int64_t Taken() const { return taken_; }
    std::int64_t Skipped() const { return skipped_; }
    std::optional<double> Peak() const;
    std::optional<double> Minimum() const;
    // The last value taken and when it came.
    std::optional<double> Last() const;
    std::int64_t LastMs() const { return lastMs_; }
    // Dose (value × seconds, in Unit() times seconds) up to nowMs: the last value counts
    // up to nowMs within its hold.
    double Dose(std::int64_t nowMs) const;
    // Time-weighted average up to nowMs.
    std::optional<double> Average(std::int64_t nowMs) const;

    // The chart's points from fromMs on: keys in seconds since the epoch, one point per
    // bucket holding one value, two (lowest, highest) for more; a not-a-number point where
    // the values stopped for longer than the hold, so the line breaks there.
    void Points(std::int64_t fromMs, std::vector<double>& keys, std::vector<double>& values) const;
    // Buckets held, for measuring.
    std::size_t BucketsHeld() const { return size_; }

  private:
    struct TBucket {
        std::int64_t index = 0; // (time - start) / BucketMs
        double low = 0;
        double high = 0;
        bool afterGap = false; // no value for longer than the hold before it
    };
    double HeldSeconds(std::int64_t untilMs) const;

    std::int64_t startMs_ = 0;
    QString unit_;
    std::int64_t taken_ = 0;
    std::int64_t skipped_ = 0;
    double peak_ = 0;
    double minimum_ = 0;
    double last_ = 0;
    std::int64_t lastMs_ = 0;
    double closedDose_ = 0;    // of every value before the last
    double closedSeconds_ = 0; // how long those values held
    std::vector<TBucket> ring_;
    std::size_t first_ = 0; // oldest bucket in the ring
    std::size_t size_ = 0;
};
