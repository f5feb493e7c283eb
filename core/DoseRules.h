#pragma once
// The sums of a dose evaluation and the rows a zoom window covers: plain rules shared by
// the evaluation of the whole measurement and of the zoom window.

#include <QtGlobal>
#include <cmath>
#include <limits>
#include <optional>

// A sum of doubles kept in extended precision: the x87 80-bit format where long double is
// that wide, otherwise a compensated (Neumaier) sum that is at least as exact.
class TExtendedSum {
  public:
    void Add(double v) {
        if constexpr (std::numeric_limits<long double>::digits >= 64) {
            sum_ += v;
        } else {
            const long double t = sum_ + v;
            if (std::fabs(sum_) >= std::fabs(static_cast<long double>(v)))
                compensation_ += (sum_ - t) + v;
            else
                compensation_ += (v - t) + sum_;
            sum_ = t;
        }
    }
    long double Value() const { return sum_ + compensation_; }

  private:
    long double sum_ = 0;
    long double compensation_ = 0;
};

// Sum, count, maximum and minimum of the values an evaluation takes in. The maximum starts
// at 0 and the minimum at 10^9, so negative values never lower the maximum below 0.
struct TDoseSums {
    static constexpr double MinimumStart = 1e9;

    TExtendedSum Sum;
    qint32 Count = 0;
    double Maximum = 0.0;
    double Minimum = MinimumStart;

    void Add(double v) {
        Sum.Add(v);
        if (!(v >= Minimum)) // also when either is not a number
            Minimum = v;
        if (!(Maximum >= v))
            Maximum = v;
        ++Count;
    }
    void Add(const double* begin, const double* end) {
        for (const double* p = begin; p != end; ++p)
            Add(*p);
    }
    long double Average() const { return Sum.Value() / Count; }
    // The dose of these values, one sample every `interval` seconds (the rectangle rule).
    double Dose(double interval) const { return static_cast<double>(Sum.Value() * interval); }
};

// Dose, maximum, average and minimum of a stretch of samples; a stretch without samples has
// no average and no minimum.
struct TStretchFigures {
    double Dose = 0;
    double Max = 0;
    std::optional<double> Average;
    std::optional<double> Min;
};
TStretchFigures StretchFigures(const TDoseSums& sums, double interval);

// The rows of a zoom window, counted from 1; no row when Last < First.
struct TRowRange {
    int First = 1;
    int Last = 0;
    bool Empty() const { return Last < First; }
};

// The rows inside the time window [low, high] (seconds) of a measurement of rowCount rows,
// one every `interval` seconds, row r lying at (r - 1) x interval. A window edge between two
// samples takes in the sample just before the left edge and the last one at or before the
// right edge; a window ending before 0 s holds no row.
TRowRange WindowRows(double low, double high, double interval, int rowCount);
