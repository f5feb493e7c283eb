#pragma once
// The trend chart of a folder summary: the dose (left axis) and the peak (right axis) of
// each measurement over its start date, as points joined by lines, with a legend that names
// the units. Clicking a point chooses its measurement (pointChosen); the chosen one is
// highlighted on both curves.

#include "core/SummaryTrend.h"

#include <qcustomplot.h>

class TTrendChart : public QCustomPlot {
    Q_OBJECT

  public:
    explicit TTrendChart(QWidget* parent);

    // Draws the trend; doseName and peakName are the legend's words before the units, and
    // decimal the decimal character of the axis numbers.
    void ShowTrend(const TSummaryTrend& trend, const QString& doseName, const QString& peakName,
                   QChar decimal);
    // Highlights the point of the measurement in summary row `row`; none for a row without
    // a point (or -1).
    void Highlight(int row);

    QCPGraph* DoseGraph() const { return dose_; }
    QCPGraph* PeakGraph() const { return peak_; }

  signals:
    // The point of the measurement in summary row `row` was clicked.
    void pointChosen(int row);

  private:
    void choosePoint(QCPAbstractPlottable* plottable, int dataIndex);

    QCPGraph* dose_;
    QCPGraph* peak_;
    std::vector<int> rows_; // the summary row of each point
};
