#pragma once
// The points of a chart's curve and their bounds, shared by every chart that shows them.
// The points are either given one by one (kept in Points, drawn by a QCPGraph) or read in
// place and never copied: the samples of a measurement, or a plain array of values (the
// running dose). Read in place, the curve is one polyline rising from (FirstKey - Interval, 0)
// to the first value, then through every value, left to right, row r at FirstKey + r x
// Interval (a measurement's row holds one value per value column, all at the row's key).

#include <QSharedPointer>
#include <memory>
#include <qcustomplot.h>
#include <vector>

class TSampleValues;

struct TCurveData {
    QSharedPointer<QCPGraphDataContainer> Points{new QCPGraphDataContainer};
    // The measurement whose samples the curve shows, or none; Points is empty then.
    const TSampleValues* Samples = nullptr;
    // The array the curve shows, or none; Points is empty then. The curve keeps it alive.
    std::shared_ptr<const std::vector<double>> Array;
    double FirstKey = 0; // of the first value read in place
    double Interval = 1;
    // The array's values are all numbers and never fall (a running dose of values that are
    // not negative): the lowest of any run of them is its first, the highest its last.
    bool Rising = false;
    bool HasBounds = false; // some point has a value that is a number
    QCPRange Keys;
    QCPRange Values; // of the values that are numbers

    // Points given one by one, keys ascending.
    void SetPoints(QVector<QCPGraphData> points);
    // The samples of values, one row every `interval` seconds from 0. The values must outlive
    // the curve or be replaced first; while they are out of date (their table changed and
    // they were not read again) the curve has no points.
    void SetSamples(const TSampleValues& values, double interval);
    // The values of `array`, one every `interval` seconds from firstKey.
    void SetArray(std::shared_ptr<const std::vector<double>> array, double firstKey,
                  double interval);
    void Clear();

    // The points are read in place (samples or an array) rather than given one by one.
    bool InPlace() const { return Samples || Array; }
    // The values read in place as one array (point i is value i - 1); only when InPlace().
    const double* InPlaceValues() const;

    // Every point of the curve in its order, whichever way it was given.
    qsizetype Size() const;
    double Key(qsizetype i) const;
    double Value(qsizetype i) const;
    // The first point whose key is at least `key` / greater than `key` (Size() when none).
    qsizetype LowerBound(double key) const;
    qsizetype UpperBound(double key) const;

  private:
    // Sets the bounds of values read in place: count of them, `perKey` at each key.
    void setInPlaceBounds(const double* values, std::size_t count, std::size_t perKey);
    qsizetype valuesPerKey() const;
};
