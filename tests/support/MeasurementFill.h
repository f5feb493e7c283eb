#pragma once
// Puts a measurement into the program from memory, as a successful file read leaves it,
// for tests and benchmarks that need a measurement without a file.

#include <QChar>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

class TMainWindow;
class TMeasurementDocument;

struct TFillHeader {
    qint32 SampleRate = 1; // samples per second
    QChar Decimal{'.'};
    QChar Separator{','};
    double MeasuringRange = 2500;
    double Threshold = 0;
    QString Unit = QStringLiteral("mW/cm2");
    QString DoseUnit = QStringLiteral("mJ/cm2");
    QStringList Columns = {QStringLiteral("Time"), QStringLiteral("Irradiance")};
};

// The window's document gets the header, sample interval and table with these rows of cell
// texts; the program settings and the program-wide number format get the decimal characters. A
// measurement with rows is loaded.
void FillMeasurement(TMainWindow& window, const std::vector<std::vector<std::string>>& rows,
                     const TFillHeader& header = {});
// A measurement of two columns: a time text and each value, written with header.Decimal.
void FillValues(TMainWindow& window, const std::vector<double>& values,
                const TFillHeader& header = {});
// A generated measurement of `rows` rows: a day's irradiance curve up to `peak` with some
// noise, values with two decimals.
void FillGenerated(TMainWindow& window, int rows, const TFillHeader& header = {},
                   double peak = 1800);

// What the end of a file read shows: the overview chart, the evaluation, the measurement
// pages and the zoom window.
void ShowFilledMeasurement(TMainWindow& form);
