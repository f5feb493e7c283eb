#pragma once
// The open measurement: its header record, the globals that go with it, and the sample
// table. Program-wide state, touched on the user-interface thread only.

#include <QString>

class TSampleTable;

// Header of the open measurement. Date-time values count days since 30 December 1899.
struct Daten {
    double Datum = 0;        // start date (whole days)
    double Zeit = 0;         // start time of day (fraction of a day)
    QString Spektralbereich; // spectral range of the sensor
    double Messbereich = 0;  // full-scale irradiance, in Einheit
    QString Einheit;         // irradiance unit
    QString DosisEinheit;    // dose unit
    qint32 Abtastrate = 0;   // samples per second
    double Threshold = 0;    // trigger threshold, in Einheit
    double Messdauer = 0;    // duration, as a date-time value
    QChar Decimal{0};        // decimal separator of the measurement's file
    QChar Seperator{0};      // column separator of the measurement's file
    QString Geraetenummer;   // serial number of the logger that recorded it
    bool aktiv = false;      // a measurement is loaded
};

extern Daten MeasurementHeader;
extern double SampleInterval;   // seconds per sample
extern double MeasuringRange;   // same as MeasurementHeader.Messbereich
extern QString CurrentFileName; // file the measurement was read from or last written to
extern bool FileModified;       // the memo lines were edited since reading or saving

// The samples of the open measurement (the model behind the table RL).
TSampleTable& SampleTable();
