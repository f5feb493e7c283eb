/*
 * Keeps the bounds of a curve and gives one indexed view of its points, whichever way they were
 * given. SetPoints, SetSamples, SetArray and Clear each reset the other sources first, so one
 * source at a time is in use. For values read in place, Size, Key and Value add a start point at
 * index 0, at (FirstKey - Interval, 0), ahead of the values. LowerBound and UpperBound
 * binary-search through Key and depend on the keys not falling.
 */
#include "ui/CurveData.h"

#include "core/SampleValues.h"

#include <cmath>

namespace {

// The lowest and highest of the values that are numbers; false when there is none.
bool valueBounds(const double* begin, const double* end, double& low, double& high) {
    // The first number seeds both bounds; NaN values are skipped, so an all-NaN run leaves low and
    // high unset and returns false.
    bool found = false;
    for (const double* p = begin; p != end; ++p) {
        const double v = *p;
        if (std::isnan(v))
            continue;
        if (!found) {
            low = high = v;
            found = true;
        } else {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    }
    return found;
}

} // namespace

// Keys is taken from the first and last point, which relies on the points already being in key
// order.
void TCurveData::SetPoints(QVector<QCPGraphData> points) {
    Samples = nullptr;
    Array.reset();
    Rising = false;
    HasBounds = false;
    double low = 0;
    double high = 0;
    for (const QCPGraphData& p : points) {
        if (std::isnan(p.value))
            continue;
        if (!HasBounds) {
            low = high = p.value;
            HasBounds = true;
        } else {
            low = std::min(low, p.value);
            high = std::max(high, p.value);
        }
    }
    // When no value is a number, HasBounds stays false and Keys and Values are left as they were.
    if (HasBounds) {
        Keys = QCPRange(points.front().key, points.back().key);
        Values = QCPRange(low, high);
    }
    // The true flag tells the container the points are already sorted by key.
    Points->set(points, true);
}

// The bounds always take in 0 for the start point: values 3 and 5 give 0..5, values -2 and 4 give
// -2..4, and all NaN (or none) gives 0..0.
void TCurveData::setInPlaceBounds(const double* values, std::size_t count, std::size_t perKey) {
    // The start point (FirstKey - Interval, 0) is a number: there are always bounds.
    double low = 0;
    double high = 0;
    if (count > 0 && valueBounds(values, values + count, low, high)) {
        low = std::min(low, 0.0);
        high = std::max(high, 0.0);
    }
    HasBounds = true;
    // Twelve values at three per key give four keys, so Keys runs from FirstKey - Interval to
    // FirstKey + 3 x Interval; when there are no keys both ends sit at the start point.
    const std::size_t keys = perKey > 0 ? count / perKey : 0;
    Keys =
        QCPRange(FirstKey - Interval, keys > 0 ? FirstKey + static_cast<double>(keys - 1) * Interval
                                               : FirstKey - Interval);
    Values = QCPRange(low, high);
}

void TCurveData::SetSamples(const TSampleValues& values, double interval) {
    Points->clear();
    Array.reset();
    Rising = false;
    // Only a pointer is kept, so the values must stay alive while the curve shows them.
    Samples = &values;
    FirstKey = 0;
    Interval = interval;
    setInPlaceBounds(values.RowValues(0),
                     static_cast<std::size_t>(values.Rows()) * values.ValueColumns(),
                     static_cast<std::size_t>(values.ValueColumns()));
}

void TCurveData::SetArray(std::shared_ptr<const std::vector<double>> array, double firstKey,
                          double interval) {
    Points->clear();
    Samples = nullptr;
    Array = std::move(array);
    FirstKey = firstKey;
    Interval = interval;
    Rising = false;
    if (!Array) {
        HasBounds = false;
        return;
    }
    setInPlaceBounds(Array->data(), Array->size(), 1);
    // NaN fails every comparison: an array with one is not rising.
    const std::vector<double>& values = *Array;
    Rising = values.empty() || values[0] == values[0];
    // Each value must be at least the one before it: 1, 2, 2, 5 is rising and 1, 3, 2 is not.
    for (std::size_t i = 1; Rising && i < values.size(); ++i)
        Rising = values[i] >= values[i - 1];
}

void TCurveData::Clear() {
    Points->clear();
    Samples = nullptr;
    Array.reset();
    Rising = false;
    HasBounds = false;
}

const double* TCurveData::InPlaceValues() const {
    // When there are no samples this reads the array, so it needs InPlace() to be true.
    return Samples ? Samples->RowValues(0) : Array->data();
}

qsizetype TCurveData::valuesPerKey() const {
    return Samples ? Samples->ValueColumns() : 1;
}

// One point more than the values, for the start point: 4 rows with 3 value columns give 13;
// samples that are out of date give no points at all.
qsizetype TCurveData::Size() const {
    if (Array)
        return 1 + static_cast<qsizetype>(Array->size());
    if (!Samples)
        return Points->size();
    if (!Samples->Current())
        return 0;
    return 1 + static_cast<qsizetype>(Samples->Rows()) * Samples->ValueColumns();
}

double TCurveData::Key(qsizetype i) const {
    if (!InPlace())
        return Points->at(static_cast<int>(i))->key;
    if (i == 0)
        return FirstKey - Interval;
    // Integer division groups a row's values under one key: with 3 columns, points 1 to 3 sit at
    // FirstKey and point 4 at FirstKey + Interval.
    return FirstKey + static_cast<double>((i - 1) / valuesPerKey()) * Interval;
}

double TCurveData::Value(qsizetype i) const {
    if (!InPlace())
        return Points->at(static_cast<int>(i))->value;
    // Point 0 is the start point and has value 0; point i reads value i - 1.
    return i == 0 ? 0.0 : InPlaceValues()[i - 1];
}

// Binary search for the first key that is not below `key`: with keys 0, 1, 1, 2 and key 1 it
// returns 1.
qsizetype TCurveData::LowerBound(double key) const {
    qsizetype low = 0;
    qsizetype high = Size();
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        if (Key(middle) < key)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

qsizetype TCurveData::UpperBound(double key) const {
    qsizetype low = 0;
    qsizetype high = Size();
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        // Moves past every key that is equal to or below `key`, so keys 0, 1, 1, 2 with key 1 give
        // 3, just past the equal ones.
        if (!(key < Key(middle)))
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}
