/*
 * Fills the information and detail lists from the document's header and sample values. ShowHeader
 * writes the header rows and ShowSampleTime the duration. EvaluateAll sums every row of every
 * value column; EvaluateWindow sums only the rows under a zoom window, in the first value column.
 * Both evaluations first refresh the values with the given decimal character. The document's
 * closed signal empties both lists.
 */
#include "logic/MeasurementEvaluator.h"

#include "core/DecimalScope.h"
#include "core/Formats.h"
#include "core/MeasurementResults.h"
#include "core/SampleValues.h"
#include "core/TimeWindow.h"
#include "core/Translation.h"
#include "logic/MeasurementDocument.h"

#include <QDate>
#include <QLocale>
#include <algorithm>

TMeasurementEvaluator::TMeasurementEvaluator(TMeasurementDocument& document, QObject* parent)
    : QObject(parent), document_(document) {
    // Tied to the document's closed signal, so no caller has to empty the lists itself.
    connect(&document, &TMeasurementDocument::closed, this, [this] {
        lists_.ClearInformation();
        lists_.ClearDetails();
    });
}

void TMeasurementEvaluator::ShowHeader(QChar decimal) {
    const TMeasurementHeader& h = document_.Header();
    // StartDate counts days from the base date in the code; the cast drops any fraction of a day
    // before adding.
    const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(h.StartDate));
    lists_.SetInformationCell(irSensor, 0, Tr(QStringLiteral("Sensor")));
    lists_.SetInformationCell(irSensor, 1, h.SpectralRange);
    lists_.SetInformationCell(irDate, 0, Tr(QStringLiteral("Date")));
    lists_.SetInformationCell(irDate, 1, QLocale::system().toString(date, QLocale::ShortFormat));
    lists_.SetInformationCell(irTime, 0, Tr(QStringLiteral("Time")));
    lists_.SetInformationCell(irTime, 1,
                              FormatClockTime(h.StartTime, FormatSettings.TimeSeparator));
    lists_.SetInformationCell(irThreshold, 0, Tr(QStringLiteral("Trigger threshold")));
    lists_.SetInformationCell(irThreshold, 1, FormatShortest(h.Threshold, decimal));
    lists_.SetInformationCell(irThreshold, 2, h.Unit);
    lists_.SetInformationCell(irSampleRate, 0, Tr(QStringLiteral("Sample rate")));
    lists_.SetInformationCell(irSampleRate, 1, QString::number(h.SampleRate));
}

void TMeasurementEvaluator::ShowSampleTime() {
    lists_.SetInformationCell(irSampleTime, 0, Tr(QStringLiteral("Sample Time")));
    lists_.SetInformationCell(
        irSampleTime, 1, FormatDuration(document_.Header().Duration, FormatSettings.TimeSeparator));
}

void TMeasurementEvaluator::EvaluateAll(QChar decimal) {
    // The scope object lives until the method returns, so it spans the update, the sums and the
    // formatting.
    const TDecimalScope scope(decimal);
    TSampleValues& values = document_.Values();
    values.Update(decimal.toLatin1());
    // Rows 0 to Rows() - 1, that is every sample, over all value columns.
    const TDoseSums sums = SumValues(values, 0, values.Rows() - 1, values.ValueColumns());
    const TResultRows rows = InformationRows(document_.Header(), sums, document_.SampleInterval(),
                                             decimal, FormatSettings.TimeSeparator);
    for (int row : {irDose, irMaximum, irMinimum})
        lists_.SetInformationRow(row, rows[row]);
    // Without values the average cell keeps what it shows.
    lists_.SetInformationCell(irAverage, 0, rows[irAverage].Label);
    if (!rows[irAverage].Value.isEmpty())
        lists_.SetInformationCell(irAverage, 1, rows[irAverage].Value);
    lists_.SetInformationCell(irAverage, 2, rows[irAverage].Unit);
    // Only the value cells of these rows change; their labels come from ShowHeader, ShowSampleTime
    // and Retranslate.
    for (int row : {irSampleRate, irThreshold, irSampleTime})
        lists_.SetInformationCell(row, 1, rows[row].Value);
}

void TMeasurementEvaluator::EvaluateWindow(double low, double high, QChar decimal) {
    if (!document_.Header().Loaded) {
        lists_.ClearDetails();
        return;
    }
    const TDecimalScope scope(decimal);
    // SampleInterval is 0 before the first measurement; 1 s is stored so the window rows are
    // computed with a nonzero interval.
    if (document_.SampleInterval() == 0)
        document_.SetSampleInterval(1);
    const double interval = document_.SampleInterval();
    TSampleValues& values = document_.Values();
    values.Update(decimal.toLatin1());
    // The window's rows, the first sample included when the window starts at 0 s.
    const TRowRange window = WindowRows(low, high, interval, values.Rows());
    // WindowRows counts First and Last from 1, hence the minus 1 for SumValues. Only the first
    // value column is summed, or none when there are no value columns.
    const TDoseSums sums =
        SumValues(values, window.First - 1, window.Last - 1, std::min(values.ValueColumns(), 1));
    const TResultRows rows = DetailRows(document_.Header(), sums, interval, decimal);
    for (int row : {drDose, drMax, drAverage, drMin})
        lists_.SetDetailRow(row, rows[row]);
}

void TMeasurementEvaluator::Retranslate() {
    lists_.SetInformationCell(irDate, 0, Tr(QStringLiteral("Date")));
    lists_.SetInformationCell(irTime, 0, Tr(QStringLiteral("Time")));
    lists_.SetInformationCell(irSensor, 0, Tr(QStringLiteral("Sensor")));
    lists_.SetInformationCell(irSampleRate, 0, Tr(QStringLiteral("Sample rate")));
    lists_.SetInformationCell(irThreshold, 0, Tr(QStringLiteral("Trigger threshold")));
    lists_.SetInformationCell(irSampleTime, 0, Tr(QStringLiteral("Sample Time")));
    // The table's first two column names follow the language too.
    document_.Table().SetColumnName(0, Tr(QStringLiteral("Time")));
    document_.Table().SetColumnName(1, Tr(QStringLiteral("Irradiance")));
}
