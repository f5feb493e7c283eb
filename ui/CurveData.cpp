#include "ui/CurveData.h"

#include "core/SampleValues.h"

#include <cmath>

namespace {

// The lowest and highest of the values that are numbers; false when there is none.
bool valueBounds(const double* begin, const double* end, double& low, double& high) {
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

void TCurveData::SetPoints(QVector<QCPGraphData> points) {
    Samples = nullptr;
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
    if (HasBounds) {
        Keys = QCPRange(points.front().key, points.back().key);
        Values = QCPRange(low, high);
    }
    Points->set(points, true);
}

void TCurveData::SetSamples(const TSampleValues& values, double interval) {
    Points->clear();
    Samples = &values;
    Interval = interval;
    // The start point (-interval, 0) is a number: there are always bounds.
    double low = 0;
    double high = 0;
    const double* first = values.RowValues(0);
    const std::size_t count = static_cast<std::size_t>(values.Rows()) * values.ValueColumns();
    if (count > 0 && valueBounds(first, first + count, low, high)) {
        low = std::min(low, 0.0);
        high = std::max(high, 0.0);
    }
    HasBounds = true;
    Keys = QCPRange(-interval, values.Rows() > 0 && values.ValueColumns() > 0
                                   ? (values.Rows() - 1) * interval
                                   : -interval);
    Values = QCPRange(low, high);
}

void TCurveData::Clear() {
    Points->clear();
    Samples = nullptr;
    HasBounds = false;
}

qsizetype TCurveData::Size() const {
    if (!Samples)
        return Points->size();
    if (!Samples->Current())
        return 0;
    return 1 + static_cast<qsizetype>(Samples->Rows()) * Samples->ValueColumns();
}

double TCurveData::Key(qsizetype i) const {
    if (!Samples)
        return Points->at(static_cast<int>(i))->key;
    if (i == 0)
        return -Interval;
    return static_cast<double>((i - 1) / Samples->ValueColumns()) * Interval;
}

double TCurveData::Value(qsizetype i) const {
    if (!Samples)
        return Points->at(static_cast<int>(i))->value;
    return i == 0 ? 0.0 : Samples->RowValues(0)[i - 1];
}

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
        if (!(key < Key(middle)))
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}
