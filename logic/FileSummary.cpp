#include "logic/FileSummary.h"

#include "core/FileSource.h"
#include "core/MeasurementHeader.h"
#include "core/MeasurementResults.h"
#include "core/Passes.h"
#include "core/SampleTable.h"
#include "core/SampleValues.h"
#include "core/Translation.h"
#include "logic/MeasurementReader.h"

#include <QFile>
#include <span>
#include <stdexcept>
#include <vector>

bool LacksMeasurementMark(const QString& fileName) {
    static const QByteArray mark = QByteArrayLiteral("Lumisond Data File");
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray start = file.read(mark.size() + 1);
    if (start.isEmpty() && file.error() != QFileDevice::NoError)
        return false;
    return !start.startsWith(mark) ||
           (start.size() > mark.size() && start.back() != '\r' && start.back() != '\n');
}

TMeasurementSummary SummariseMeasurementFile(const QString& fileName) {
    TFileSource file(fileName);
    TMeasurementRead read = ReadMeasurement(file, fileName);
    TMeasurementHeader h;
    TakeOverHead(h, read.Head);
    const int rowCount = static_cast<int>(read.Rows.RowCount());
    if (rowCount == 0)
        throw std::runtime_error(
            Tr(QStringLiteral("File does not contain data!")).toLocal8Bit().toStdString());

    TSampleTable table;
    table.Assign({QStringLiteral("Time"), QStringLiteral("Irradiance")}, std::move(read.Rows));
    TSampleValues values(table);
    values.Update(h.Decimal.toLatin1());
    const int columns = values.ValueColumns();
    // The same sums, in the same order, as the evaluation of the whole measurement.
    const TDoseSums sums = SumValues(values, 0, values.Rows() - 1, columns);
    const double interval = 1.0 / h.SampleRate;

    TMeasurementSummary s;
    s.File = fileName;
    s.ShownFile = fileName;
    s.Serial = h.SerialNumber;
    s.Sensor = h.SpectralRange;
    s.StartDate = h.StartDate;
    s.StartTime = h.StartTime;
    s.SampleRate = h.SampleRate;
    s.DurationS = static_cast<double>(values.Rows()) / h.SampleRate;
    s.Unit = h.Unit;
    s.DoseUnit = h.DoseUnit;
    s.Dose = static_cast<double>(sums.Sum.Value() * interval);
    s.Max = sums.Maximum;
    if (sums.Count > 0) {
        s.Average = static_cast<double>(sums.Average());
        s.Min = sums.Minimum;
    }
    // Passes follow the first value column, at the trigger threshold, with no gap or
    // duration rule.
    if (columns > 0) {
        const auto rows = static_cast<std::size_t>(values.Rows());
        std::vector<double> storage;
        std::span<const double> first(values.RowValues(0), rows);
        if (columns > 1) {
            storage.resize(rows);
            for (std::size_t r = 0; r < rows; ++r)
                storage[r] = values.RowValues(static_cast<int>(r))[0];
            first = storage;
        }
        s.Passes =
            static_cast<long long>(FindPasses(first, h.SampleRate, {h.Threshold, 0, 0}).size());
    }
    return s;
}
