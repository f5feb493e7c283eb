// The evaluation of the whole measurement (information list) and of the zoom window
// (detail list), the information labels, and the copy of the sample table.

#include "app/Formats.h"
#include "app/ListCells.h"
#include "app/Main.h"
#include "app/Translate.h"
#include "evaluation/Chart.h"
#include "evaluation/DecimalScope.h"
#include "evaluation/DoseRules.h"
#include "evaluation/SampleValues.h"
#include "evaluation/TableText.h"
#include "measurement/Measurement.h"
#include "measurement/SampleTable.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTableWidget>

namespace {

// Rows of the information list (from 0).
enum TInfoRow {
    // Rows 1, 4, 8 and 10 are not written in this file.
    irSensor = 0,
    irDate = 2,
    irTime = 3,
    irThreshold = 5,
    irSampleRate = 6,
    irSampleTime = 7,
    irDose = 9,
    irMaximum = 11,
    irAverage = 12,
    irMinimum = 13,
};

// Rows of the detail list (from 0).
enum TDetailRow {
    drDose = 0,
    drMax = 2,
    drAverage = 3,
    drMin = 4,
};

// Column 0 holds the label, column 1 the value and column 2 the unit.
void writeRow(QTableWidget* list, int row, const QString& label, const QString& value,
              const QString& unit) {
    SetCellText(list, row, 0, label);
    SetCellText(list, row, 1, value);
    SetCellText(list, row, 2, unit);
}

// The sums over the table's numbers, rows firstRow..lastRow (from 0) and value columns
// 0..columns-1, row by row; throws the conversion error of a cell that is not a number.
TDoseSums sumValues(const TSampleValues& values, int firstRow, int lastRow, int columns) {
    TDoseSums sums;
    // An empty row range or no columns gives empty sums without checking any cell.
    if (lastRow < firstRow || columns <= 0)
        return sums;
    // Every cell is checked first, so a bad one throws before anything is summed.
    values.CheckNumbers(firstRow, lastRow, columns);
    if (columns == values.ValueColumns()) {
        // With all value columns the rows are taken as one run, from the first row's start to the
        // start of the row after the last; for example, 3 rows of 2 values become one span of 6.
        sums.Add(values.RowValues(firstRow), values.RowValues(lastRow + 1));
    } else {
        for (int r = firstRow; r <= lastRow; ++r)
            sums.Add(values.RowValues(r), values.RowValues(r) + columns);
    }
    return sums;
}

} // namespace

void TMainForm::Auswertung() {
    const TDecimalScope scope(Decimal);
    TSampleValues& values = SampleValues();
    // The table is refreshed with the current decimal character before anything is summed.
    values.Update(Decimal.toLatin1());
    const TDoseSums sums = sumValues(values, 0, values.Rows() - 1, values.ValueColumns());

    const Daten& h = MeasurementHeader;
    SetCellText(InfoView, irDose, 0, Tr(QStringLiteral("Overall Dose")));
    SetCellText(InfoView, irMaximum, 0, Tr(QStringLiteral("Maximum Value")));
    SetCellText(InfoView, irAverage, 0, Tr(QStringLiteral("Average Value")));
    SetCellText(InfoView, irMinimum, 0, Tr(QStringLiteral("Minimum Value")));

    // The dose is the sum of all values times the sample interval: 2, 3 and 4 mW/cm² at 1 s give 9
    // mJ/cm².
    const double dose = static_cast<double>(sums.Sum.Value() * SampleInterval);
    SetCellText(InfoView, irDose, 1, FormatResult(dose, Decimal));
    SetCellText(InfoView, irDose, 2, h.DosisEinheit);

    SetCellText(InfoView, irMaximum, 1, FormatResult(sums.Maximum, Decimal));
    // The average is asked for only when at least one value was summed.
    if (sums.Count > 0)
        SetCellText(InfoView, irAverage, 1,
                    FormatResult(static_cast<double>(sums.Average()), Decimal));
    SetCellText(InfoView, irMinimum, 1, FormatResult(sums.Minimum, Decimal));
    for (int row : {irMaximum, irAverage, irMinimum})
        SetCellText(InfoView, row, 2, h.Einheit);

    SetCellText(InfoView, irSampleRate, 1, QString::number(h.Abtastrate));
    SetCellText(InfoView, irThreshold, 1, FormatShortest(h.Threshold, Decimal));
    // The measuring time is formatted with the process-wide time separator.
    SetCellText(InfoView, irSampleTime, 1,
                FormatDuration(h.Messdauer, FormatSettings.TimeSeparator));
}

void TMainForm::ZoomAuswertung() {
    // Without an active measurement the detail list is emptied and nothing is computed.
    if (!MeasurementHeader.aktiv) {
        ClearCells(DetailList);
        return;
    }
    // The window is the zoom chart's visible time range.
    const double low = RChart2->xAxis->range().lower;
    const double high = RChart2->xAxis->range().upper;
    const TDecimalScope scope(Decimal);
    // A zero interval is replaced by 1 in the member itself, so later evaluations see 1 as well.
    if (SampleInterval == 0)
        SampleInterval = 1;
    TSampleValues& values = SampleValues();
    values.Update(Decimal.toLatin1());
    // The window's rows, the first sample included when the window starts at 0 s.
    const TRowRange rows = WindowRows(low, high, SampleInterval, values.Rows());
    // The numbers from WindowRows are lowered by 1 to count from 0. Only the first value column is
    // summed, and none when the table has no value columns.
    const TDoseSums sums =
        sumValues(values, rows.First - 1, rows.Last - 1, std::min(values.ValueColumns(), 1));

    const Daten& h = MeasurementHeader;
    // The dose row takes the dose unit, the other rows the irradiance unit.
    const double dose = static_cast<double>(sums.Sum.Value() * SampleInterval);
    writeRow(DetailList, drDose, Tr(QStringLiteral("Dose")), FormatResult(dose, Decimal),
             h.DosisEinheit);
    writeRow(DetailList, drMax, Tr(QStringLiteral("Max")), FormatResult(sums.Maximum, Decimal),
             h.Einheit);
    // A window without samples has no average and no minimum: those cells are emptied, so
    // they never show an earlier window's numbers.
    if (sums.Count > 0) {
        writeRow(DetailList, drAverage, Tr(QStringLiteral("Average")),
                 FormatResult(static_cast<double>(sums.Average()), Decimal), h.Einheit);
        writeRow(DetailList, drMin, Tr(QStringLiteral("Min")), FormatResult(sums.Minimum, Decimal),
                 h.Einheit);
    } else {
        writeRow(DetailList, drAverage, Tr(QStringLiteral("Average")), {}, {});
        writeRow(DetailList, drMin, Tr(QStringLiteral("Min")), {}, {});
    }
}

void TMainForm::UpdateInfoViewHeader() {
    // Only the labels are written here; the values come from Auswertung.
    SetCellText(InfoView, irDate, 0, Tr(QStringLiteral("Date")));
    SetCellText(InfoView, irTime, 0, Tr(QStringLiteral("Time")));
    SetCellText(InfoView, irSensor, 0, Tr(QStringLiteral("Sensor")));
    SetCellText(InfoView, irSampleRate, 0, Tr(QStringLiteral("Sample rate")));
    SetCellText(InfoView, irThreshold, 0, Tr(QStringLiteral("Trigger threshold")));
    SetCellText(InfoView, irSampleTime, 0, Tr(QStringLiteral("Sample Time")));
    // The first two columns of the sample table are renamed to the translated Time and Irradiance.
    SampleTable().SetColumnName(0, Tr(QStringLiteral("Time")));
    SampleTable().SetColumnName(1, Tr(QStringLiteral("Irradiance")));
}

void TMainForm::CopyToClipClick() {
    // Puts the whole sample table on the clipboard as tab-separated text.
    QGuiApplication::clipboard()->setText(SampleTableText(SampleTable()));
}
