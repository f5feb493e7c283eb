/*
 * Turns a measurement's header, memo lines and table into the byte content of a measurement file
 * and streams it into a save target. The target writes under a temporary name and puts the file in
 * place only on Commit, and every failure ends in failWrite.
 */
#include "logic/MeasurementWriter.h"

#include "core/FileNames.h"
#include "core/Formats.h"
#include "core/Latin1.h"
#include "core/MeasurementFile.h"
#include "core/MeasurementHeader.h"
#include "core/SampleTable.h"
#include "core/SaveTarget.h"
#include "core/Translation.h"

#include <memory>
#include <stdexcept>

namespace {

// The reason goes into a translated sentence with the displayed file name and is thrown in the
// local 8-bit encoding, as the text shown to the user.
[[noreturn]] void failWrite(const QString& name, const QString& reason) {
    const QString message =
        Tr(QStringLiteral("Cannot write the file \"%1\": %2")).arg(DisplayFileName(name), reason);
    throw std::runtime_error(message.toLocal8Bit().toStdString());
}

} // namespace

void WriteMeasurement(const QString& fileName, const TMeasurementHeader& h, const QStringList& memo,
                      const TSampleTable& table) {
    TFileContent content;
    content.serial = Latin1Bytes(h.SerialNumber);
    content.date = h.StartDate;
    content.time = h.StartTime;
    content.rangeText = Latin1Bytes(FormatShortest(h.MeasuringRange, h.Decimal));
    content.spectralRange = Latin1Bytes(h.SpectralRange);
    content.unit = Latin1Bytes(h.Unit);
    content.doseUnit = Latin1Bytes(h.DoseUnit);
    content.thresholdText = Latin1Bytes(FormatShortest(h.Threshold, h.Decimal));
    content.sampleRate = h.SampleRate;
    content.decimal = h.Decimal.toLatin1();
    content.separator = h.Separator.toLatin1();
    for (const QString& line : memo)
        content.memo.push_back(Latin1Bytes(line));
    for (int c = 0; c < table.ColumnCount(); ++c)
        content.columnNames.push_back(Latin1Bytes(table.ColumnName(c)));
    // The content only points at the table's rows, so the table must outlive the write below.
    content.rows = &table.Rows();

    // Dropped without Commit, the target removes its temporary file.
    const std::unique_ptr<TSaveTarget> target = CreateSaveTarget(fileName);
    if (!target->Open())
        failWrite(fileName, target->ErrorString());
    // The sink cannot stop WriteMeasurementFile, so after the first failed Write the remaining
    // chunks are dropped instead of written.
    bool written = true;
    WriteMeasurementFile(content, [&](std::string_view bytes) {
        if (written)
            written = target->Write(bytes);
    });
    if (!written || !target->Flush() || !target->Commit())
        failWrite(fileName, target->ErrorString());
}
