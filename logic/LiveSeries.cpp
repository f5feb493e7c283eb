/*
 * Keeps running statistics of live values and a chart history. AddValue is the core: it closes the
 * previous value's hold into closedDose_ and closedSeconds_, updates peak, minimum and last, then
 * puts the value into a ring of time buckets. Add parses a displayed value and converts its unit
 * before calling AddValue. Dose and Average add the open hold of the last value up to the time
 * asked. Points reads the ring from oldest to newest.
 */
#include "logic/LiveSeries.h"

#include "core/LiveValue.h"
#include "core/Units.h"

#include <algorithm>
#include <limits>

void TLiveSeries::Start(std::int64_t startMs) {
    *this = TLiveSeries();
    startMs_ = startMs;
}

bool TLiveSeries::Add(std::int64_t atMs, const QString& shown) {
    const std::optional<TLiveValue> parsed = ParseLiveValue(shown);
    if (!parsed) {
        ++skipped_;
        return false;
    }
    double value = parsed->value;
    // The unit comes from the first value accepted, so one that fails to parse never sets it.
    if (taken_ == 0) {
        unit_ = parsed->unit;
    } else if (parsed->unit != unit_) {
        const std::optional<TUnit> from = RecogniseUnit(parsed->unit);
        const std::optional<TUnit> to = RecogniseUnit(unit_);
        const std::optional<double> factor =
            from && to ? UnitFactor(*from, *to) : std::optional<double>();
        if (!factor) {
            ++skipped_;
            return false;
        }
        value *= *factor;
    }
    AddValue(atMs, value);
    return true;
}

void TLiveSeries::AddValue(std::int64_t atMs, double value) {
    // A clock set back must not give a negative time.
    atMs = std::max(atMs, taken_ > 0 ? lastMs_ : startMs_);
    bool gap = false;
    if (taken_ > 0) {
        // Closes the previous value's hold: last 5 with the next value 3500 ms later holds for 2
        // s, so closedDose grows by 10 and closedSeconds by 2.
        const double held = HeldSeconds(atMs);
        closedDose_ += last_ * held;
        closedSeconds_ += held;
        // Only used when this value opens a new bucket; a silence longer than the hold always
        // crosses a 100 ms bucket.
        gap = atMs - lastMs_ > MaxHoldMs;
        peak_ = std::max(peak_, value);
        minimum_ = std::min(minimum_, value);
    } else {
        peak_ = minimum_ = value;
    }
    ++taken_;
    last_ = value;
    lastMs_ = atMs;

    // Allocated lazily, at the first value.
    if (ring_.empty())
        ring_.resize(BucketCount);
    // Never negative, since atMs was raised to at least startMs_; 250 ms after start is bucket 2.
    const std::int64_t index = (atMs - startMs_) / BucketMs;
    if (size_ > 0) {
        TBucket& newest = ring_[(first_ + size_ - 1) % BucketCount];
        // Same bucket: only its range widens, and its afterGap mark stays.
        if (newest.index == index) {
            newest.low = std::min(newest.low, value);
            newest.high = std::max(newest.high, value);
            return;
        }
    }
    // When the ring is full, the oldest bucket is overwritten.
    if (size_ == BucketCount)
        first_ = (first_ + 1) % BucketCount;
    else
        ++size_;
    ring_[(first_ + size_ - 1) % BucketCount] = {index, value, value, gap};
}

std::optional<double> TLiveSeries::Peak() const {
    return taken_ > 0 ? std::optional(peak_) : std::nullopt;
}

std::optional<double> TLiveSeries::Minimum() const {
    return taken_ > 0 ? std::optional(minimum_) : std::nullopt;
}

std::optional<double> TLiveSeries::Last() const {
    return taken_ > 0 ? std::optional(last_) : std::nullopt;
}

double TLiveSeries::HeldSeconds(std::int64_t untilMs) const {
    // Negative spans (untilMs before the last value) count as 0.
    const std::int64_t held = std::clamp<std::int64_t>(untilMs - lastMs_, 0, MaxHoldMs);
    return static_cast<double>(held) / 1000.0;
}

double TLiveSeries::Dose(std::int64_t nowMs) const {
    return taken_ > 0 ? closedDose_ + last_ * HeldSeconds(nowMs) : 0.0;
}

std::optional<double> TLiveSeries::Average(std::int64_t nowMs) const {
    if (taken_ == 0)
        return std::nullopt;
    const double seconds = closedSeconds_ + HeldSeconds(nowMs);
    // Seconds is 0 only while nothing has held yet, such as one value asked at its own time; the
    // value itself is returned then.
    return seconds > 0 ? Dose(nowMs) / seconds : last_;
}

void TLiveSeries::Points(std::int64_t fromMs, std::vector<double>& keys,
                         std::vector<double>& values) const {
    keys.clear();
    values.clear();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    bool first = true;
    for (std::size_t i = 0; i < size_; ++i) {
        const TBucket& b = ring_[(first_ + i) % BucketCount];
        const std::int64_t atMs = startMs_ + b.index * BucketMs;
        // Buckets ending at or before fromMs are left out; one that overlaps fromMs is kept.
        if (atMs + BucketMs <= fromMs)
            continue;
        const double key = static_cast<double>(atMs) / 1000.0;
        // The break point shares the bucket's key and is not put before the first point shown.
        if (b.afterGap && !first) {
            keys.push_back(key);
            values.push_back(nan);
        }
        first = false;
        keys.push_back(key);
        values.push_back(b.low);
        if (b.high != b.low) {
            // High is placed half a bucket (50 ms) after low, so both points show, always low
            // first.
            keys.push_back(key + BucketMs / 2000.0);
            values.push_back(b.high);
        }
    }
}
