/*
 * Turns a measurement's header and its summed sample values into the label, value and unit rows of
 * the information list and the detail list. SumValues checks a block of cells and adds them into
 * one TDoseSums. InformationRows and DetailRows then read that same sums object and the header to
 * fill fixed row slots; slots that no line sets stay as empty rows. Both lists take the dose from
 * sums.Dose(interval), so the interval passed must match the sample rate of the summed values.
 */
#include "core/MeasurementResults.h"

#include "core/Formats.h"
#include "core/MeasurementHeader.h"
#include "core/SampleValues.h"
#include "core/Translation.h"

#include <QDate>
#include <QLocale>

TDoseSums SumValues(const TSampleValues& values, int firstRow, int lastRow, int columns) {
    TDoseSums sums;
    // A reversed row range or a column count of zero or less gives empty sums, and no cell is
    // read.
    if (lastRow < firstRow || columns <= 0)
        return sums;
    // The whole block is checked before anything is added.
    values.CheckNumbers(firstRow, lastRow, columns);
    // When every value column is wanted, the block is added as one span, from the start of
    // firstRow to the start of the row after lastRow. This relies on the rows lying one after
    // another in storage. Otherwise each row adds only its first `columns` values. For example,
    // rows 2..4 with 3 of 5 columns add 9 values.
    if (columns == values.ValueColumns()) {
        sums.Add(values.RowValues(firstRow), values.RowValues(lastRow + 1));
    } else {
        for (int r = firstRow; r <= lastRow; ++r)
            sums.Add(values.RowValues(r), values.RowValues(r) + columns);
    }
    return sums;
}

TResultRows InformationRows(const TMeasurementHeader& h, const TDoseSums& sums, double interval,
                            QChar decimal, QChar timeSeparator) {
    TResultRows rows(InformationRowCount);
    // The whole days are counted from 30 December 1899, and the cast drops any fraction. A
    // StartDate of 2.0 gives 1 January 1900.
    const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(h.StartDate));
    rows[irSensor] = {Tr(QStringLiteral("Sensor")), h.SpectralRange, {}};
    rows[irDate] = {
        Tr(QStringLiteral("Date")), QLocale::system().toString(date, QLocale::ShortFormat), {}};
    rows[irTime] = {Tr(QStringLiteral("Time")), FormatClockTime(h.StartTime, timeSeparator), {}};
    rows[irThreshold] = {Tr(QStringLiteral("Trigger threshold")),
                         FormatShortest(h.Threshold, decimal), h.Unit};
    rows[irSampleRate] = {Tr(QStringLiteral("Sample rate")), QString::number(h.SampleRate), {}};
    rows[irSampleTime] = {
        Tr(QStringLiteral("Sample Time")), FormatDuration(h.Duration, timeSeparator), {}};

    const double dose = sums.Dose(interval);
    rows[irDose] = {Tr(QStringLiteral("Overall Dose")), FormatResult(dose, decimal), h.DoseUnit};
    rows[irMaximum] = {Tr(QStringLiteral("Maximum Value")), FormatResult(sums.Maximum, decimal),
                       h.Unit};
    // Without values the Average cell stays empty, but its unit is still shown. The Minimum row
    // below is filled even when there are no values.
    rows[irAverage] = {Tr(QStringLiteral("Average Value")),
                       sums.Count > 0 ? FormatResult(static_cast<double>(sums.Average()), decimal)
                                      : QString(),
                       h.Unit};
    rows[irMinimum] = {Tr(QStringLiteral("Minimum Value")), FormatResult(sums.Minimum, decimal),
                       h.Unit};
    return rows;
}

TResultRows DetailRows(const TMeasurementHeader& h, const TDoseSums& sums, double interval,
                       QChar decimal) {
    TResultRows rows(DetailRowCount);
    const double dose = sums.Dose(interval);
    rows[drDose] = {Tr(QStringLiteral("Dose")), FormatResult(dose, decimal), h.DoseUnit};
    rows[drMax] = {Tr(QStringLiteral("Max")), FormatResult(sums.Maximum, decimal), h.Unit};
    rows[drAverage] = {Tr(QStringLiteral("Average")), {}, {}};
    rows[drMin] = {Tr(QStringLiteral("Min")), {}, {}};
    // In the detail list, a window with no samples leaves both the value and the unit of Average
    // and Min blank.
    if (sums.Count > 0) {
        rows[drAverage].Value = FormatResult(static_cast<double>(sums.Average()), decimal);
        rows[drAverage].Unit = h.Unit;
        rows[drMin].Value = FormatResult(sums.Minimum, decimal);
        rows[drMin].Unit = h.Unit;
    }
    return rows;
}
