#pragma once
// The trend of a folder of measurements: the overall dose and the peak (maximum) of each
// measurement over its start, in one dose unit and one irradiance unit. Measurements
// recorded in other units are converted where the units allow it; those that cannot be
// converted are left out and named, so that no figures in different units are drawn as one
// series.

#include "core/MeasurementSummary.h"

#include <QString>
#include <QStringList>
#include <vector>

struct TTrendPoint {
    int Row = 0;     // index of the measurement in the summaries
    double Key = 0;  // the start as seconds since 1 January 1970, the clock time taken as UTC
    double Dose = 0; // in the trend's DoseUnit
    double Peak = 0; // in the trend's PeakUnit
};

struct TSummaryTrend {
    QString DoseUnit; // as the chart shows it
    QString PeakUnit;
    std::vector<TTrendPoint> Points; // in the order of the summaries
    bool Converted = false;          // some figures were converted into the units shown
    QStringList LeftOut;             // ShownFile of the measurements that are not drawn
};

// The units shown are those most of the measurements have (of equal counts, the first
// measurement's); each figure keeps its value when its unit is the one shown. Units are
// compared by what they are, so "mW/cm2" and "mW/cm²" are one.
TSummaryTrend SummaryTrend(const std::vector<TMeasurementSummary>& summaries);

// The start of a measurement as a chart key: seconds since 1 January 1970 with the clock
// time of the file taken as UTC, so that the labels show that clock time whatever the time
// zone and daylight saving.
double StartKey(double startDate, double startTime);
