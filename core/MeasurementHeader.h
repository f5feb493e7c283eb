#pragma once
// The header record of a measurement, as its file's header holds it. Date-time values count
// days since 30 December 1899.

#include <QChar>
#include <QString>

struct TMeasurementHeader {
    double StartDate = 0;      // whole days
    double StartTime = 0;      // fraction of a day
    QString SpectralRange;     // of the sensor
    double MeasuringRange = 0; // full-scale irradiance, in Unit
    QString Unit;              // irradiance unit
    QString DoseUnit;
    qint32 SampleRate = 0; // samples per second
    double Threshold = 0;  // trigger threshold, in Unit
    double Duration = 0;   // as a date-time value
    QChar Decimal{0};      // decimal separator of the measurement's file
    QChar Separator{0};    // column separator of the measurement's file
    QString SerialNumber;  // of the logger that recorded it
    bool Loaded = false;   // a measurement is open
};
