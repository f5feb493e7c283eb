/*
 * Writes samples as CSV to a save target made for the file name. Rows come from WindowRows when a
 * zoom window is given, and their values are checked before the target opens. The text builds up
 * in one string that is written in chunks of about 1 MiB. The file is finished only by Commit
 * after every write and the flush succeeded; every failure throws through failWrite.
 */
#include "logic/MeasurementExport.h"

#include "core/CsvText.h"
#include "core/DoseRules.h"
#include "core/FileNames.h"
#include "core/MeasurementHeader.h"
#include "core/SampleValues.h"
#include "core/SaveTarget.h"
#include "core/Translation.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace {

[[noreturn]] void failWrite(const QString& fileName, const QString& reason) {
    const QString message = Tr(QStringLiteral("Cannot write the file \"%1\": %2"))
                                .arg(DisplayFileName(fileName), reason);
    throw std::runtime_error(message.toLocal8Bit().toStdString());
}

} // namespace

long long ExportMeasurementCsv(const TMeasurementHeader& h, const TSampleValues& values,
                               const std::optional<TTimeRange>& window, const QString& fileName) {
    const int columns = values.ValueColumns();
    // A rate that is not positive is taken as 1 so the divisions below stay finite.
    const int rate = h.SampleRate > 0 ? h.SampleRate : 1;
    // First and Last count from 1 and are inclusive.
    TRowRange rows{1, values.Rows()};
    if (window)
        rows = WindowRows(window->Lower, window->Upper, 1.0 / rate, values.Rows());
    // Checked before the target opens, so a bad value leaves an existing file as it was.
    values.CheckNumbers(rows.First - 1, rows.Last - 1, columns);

    const std::unique_ptr<TSaveTarget> target = CreateSaveTarget(fileName);
    if (!target->Open())
        failWrite(fileName, target->ErrorString());
    bool written = true;
    std::string text = "time,seconds";
    for (int c = 0; c < columns; ++c) {
        text += ',';
        QString name = QStringLiteral("irradiance");
        // One column gives "irradiance"; two give "irradiance_1" and "irradiance_2", each followed
        // by the unit in brackets when there is one.
        if (columns > 1)
            name += QStringLiteral("_%1").arg(c + 1);
        if (!h.Unit.isEmpty())
            name += QStringLiteral(" (%1)").arg(h.Unit);
        AppendCsvField(text, name);
    }
    text += '\n';

    TSampleClock clock(h.StartDate, h.StartTime, rate);
    constexpr std::size_t chunk = 1 << 20;
    // r counts from 0. The loop stops early once a write failed. The seconds are r / rate, so r =
    // 25 at rate 10 gives 2.5.
    for (int r = rows.First - 1; written && r < rows.Last; ++r) {
        clock.AppendTime(text, static_cast<std::size_t>(r));
        text += ',';
        AppendCsvNumber(text, static_cast<double>(r) / rate);
        const double* row = values.RowValues(r);
        for (int c = 0; c < columns; ++c) {
            text += ',';
            AppendCsvNumber(text, row[c]);
        }
        text += '\n';
        // Writing at about 1 MiB keeps the string from holding the whole file.
        if (text.size() >= chunk) {
            written = target->Write(text);
            text.clear();
        }
    }
    // Short-circuits in order, so the first failing step supplies the error string.
    if (!written || !target->Write(text) || !target->Flush() || !target->Commit())
        failWrite(fileName, target->ErrorString());
    // For example, First 3 and Last 7 give 5 rows.
    return rows.Empty() ? 0 : rows.Last - rows.First + 1;
}
