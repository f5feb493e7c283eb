#pragma once
// The points of a chart's curve and their bounds, shared by every chart that shows them.
// The points are either given one by one (kept in Points, drawn by a QCPGraph) or the samples
// of a measurement, read in place from the measurement's numbers and never copied: one
// polyline rising from (-Interval, 0) to the first sample, then through every value of every
// row, left to right, row r at r x Interval.

#include <QSharedPointer>
#include <qcustomplot.h>

class TSampleValues;

struct TCurveData {
    QSharedPointer<QCPGraphDataContainer> Points{new QCPGraphDataContainer};
    // The measurement whose samples the curve shows, or none; Points is empty then.
    const TSampleValues* Samples = nullptr;
    double Interval = 1;
    bool HasBounds = false; // some point has a value that is a number
    QCPRange Keys;
    QCPRange Values; // of the values that are numbers

    // Points given one by one, keys ascending.
    void SetPoints(QVector<QCPGraphData> points);
    // The samples of values, one row every `interval` seconds. The values must outlive the
    // curve or be replaced first; while they are out of date (their table changed and they
    // were not read again) the curve has no points.
    void SetSamples(const TSampleValues& values, double interval);
    void Clear();

    // Every point of the curve in its order, whichever way it was given.
    qsizetype Size() const;
    double Key(qsizetype i) const;
    double Value(qsizetype i) const;
    // The first point whose key is at least `key` / greater than `key` (Size() when none).
    qsizetype LowerBound(double key) const;
    qsizetype UpperBound(double key) const;
};
