// The evaluation of the whole measurement (information list) and of the zoom window
// (detail list), the information labels, and the copy of the sample table.

#include "core/DecimalScope.h"
#include "core/DoseRules.h"
#include "core/Formats.h"
#include "core/Measurement.h"
#include "core/MeasurementResults.h"
#include "core/SampleTable.h"
#include "core/SampleValues.h"
#include "core/TableText.h"
#include "logic/ProgramSettings.h"
#include "logic/ResultLists.h"
#include "ui/Chart.h"
#include "ui/ListCells.h"
#include "ui/Main.h"
#include "ui/Translate.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTableWidget>

void TMainForm::Auswertung() {
    const TDecimalScope scope(Settings().Decimal());
    TSampleValues& values = SampleValues();
    values.Update(Settings().Decimal().toLatin1());
    const TDoseSums sums = SumValues(values, 0, values.Rows() - 1, values.ValueColumns());
    const TResultRows rows = InformationRows(MeasurementHeader, sums, SampleInterval,
                                             Settings().Decimal(), FormatSettings.TimeSeparator);
    for (int row : {irDose, irMaximum, irMinimum})
        Results().SetInformationRow(row, rows[row]);
    // Without values the average cell keeps what it shows.
    Results().SetInformationCell(irAverage, 0, rows[irAverage].Label);
    if (!rows[irAverage].Value.isEmpty())
        Results().SetInformationCell(irAverage, 1, rows[irAverage].Value);
    Results().SetInformationCell(irAverage, 2, rows[irAverage].Unit);
    for (int row : {irSampleRate, irThreshold, irSampleTime})
        Results().SetInformationCell(row, 1, rows[row].Value);
}

void TMainForm::ZoomAuswertung() {
    if (!MeasurementHeader.aktiv) {
        Results().ClearDetails();
        return;
    }
    const double low = RChart2->xAxis->range().lower;
    const double high = RChart2->xAxis->range().upper;
    const TDecimalScope scope(Settings().Decimal());
    if (SampleInterval == 0)
        SampleInterval = 1;
    TSampleValues& values = SampleValues();
    values.Update(Settings().Decimal().toLatin1());
    // The window's rows, the first sample included when the window starts at 0 s.
    const TRowRange window = WindowRows(low, high, SampleInterval, values.Rows());
    const TDoseSums sums =
        SumValues(values, window.First - 1, window.Last - 1, std::min(values.ValueColumns(), 1));
    const TResultRows rows =
        DetailRows(MeasurementHeader, sums, SampleInterval, Settings().Decimal());
    for (int row : {drDose, drMax, drAverage, drMin})
        Results().SetDetailRow(row, rows[row]);
}

void TMainForm::UpdateInfoViewHeader() {
    Results().SetInformationCell(irDate, 0, Tr(QStringLiteral("Date")));
    Results().SetInformationCell(irTime, 0, Tr(QStringLiteral("Time")));
    Results().SetInformationCell(irSensor, 0, Tr(QStringLiteral("Sensor")));
    Results().SetInformationCell(irSampleRate, 0, Tr(QStringLiteral("Sample rate")));
    Results().SetInformationCell(irThreshold, 0, Tr(QStringLiteral("Trigger threshold")));
    Results().SetInformationCell(irSampleTime, 0, Tr(QStringLiteral("Sample Time")));
    SampleTable().SetColumnName(0, Tr(QStringLiteral("Time")));
    SampleTable().SetColumnName(1, Tr(QStringLiteral("Irradiance")));
}

void TMainForm::CopyToClipClick() {
    QGuiApplication::clipboard()->setText(SampleTableText(SampleTable()));
}
