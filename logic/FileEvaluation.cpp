/*
 * Reads a measurement file with ReadMeasurement, takes over its header, and computes the
 * whole-file sums and the sums of the default zoom window, all in the constructor. An object is
 * therefore either fully evaluated or its construction threw.
 */
#include "logic/FileEvaluation.h"

#include "core/FileSource.h"
#include "core/MeasurementResults.h"
#include "core/Translation.h"
#include "logic/MeasurementReader.h"

#include <algorithm>
#include <stdexcept>

TFileEvaluation::TFileEvaluation(const QString& fileName) {
    TFileSource file(fileName);
    TMeasurementRead read = ReadMeasurement(file, fileName);
    TakeOverHead(header_, read.Head);
    const int rowCount = static_cast<int>(read.Rows.RowCount());
    if (rowCount == 0)
        throw std::runtime_error(
            Tr(QStringLiteral("File does not contain data!")).toLocal8Bit().toStdString());
    interval_ = 1.0 / header_.SampleRate;
    // Duration is kept in days. For example, 3600 rows at 1 sample/s give 3600 / (1 × 86400) ≈
    // 0.0417.
    header_.Duration = rowCount / (header_.SampleRate * 86400.0);
    table_.Assign({Tr(QStringLiteral("Time")), Tr(QStringLiteral("Irradiance"))},
                  std::move(read.Rows));
    values_.Update(header_.Decimal.toLatin1());
    overall_ = SumValues(values_, 0, values_.Rows() - 1, values_.ValueColumns());

    double first = FirstWindowLineStart;
    double second = SecondWindowLineStart;
    KeepWindowInside(first, second,
                     OverviewTimeRange(values_.Rows(), values_.ValueColumns(), interval_));
    window_ = ShowableRange(first, second);
    if (window_) {
        const TRowRange rows =
            WindowRows(window_->Lower, window_->Upper, interval_, values_.Rows());
        // The row numbers from WindowRows are lowered by one for SumValues. At most one value
        // column is summed, or none when the file has no value column.
        windowSums_ =
            SumValues(values_, rows.First - 1, rows.Last - 1, std::min(values_.ValueColumns(), 1));
    }
}
