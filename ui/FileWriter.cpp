// Writing the open measurement to a file. The file is written beside the target under a
// temporary name and renamed over it only when every byte was written, so a failed save
// leaves the previous file whole.

#include "core/Formats.h"
#include "ui/Main.h"
#include "ui/Translate.h"
#include "ui/UserDialogs.h"
#include "core/Measurement.h"
#include "core/MeasurementFile.h"
#include "ui/MemoLines.h"
#include "core/SampleTable.h"

#include <QDir>
#include <QSaveFile>
#include <algorithm>
#include <stdexcept>

namespace {

[[noreturn]] void failWrite(const QString& name, const QString& reason) {
    const QString message = Tr(QStringLiteral("Cannot write the file \"%1\": %2"))
                                .arg(QDir::toNativeSeparators(name), reason);
    throw std::runtime_error(message.toLocal8Bit().toStdString());
}

} // namespace

bool TMainForm::SaveFile(const QString& Dateiname) {
    const QStringList memo = MemoLines(FileMemo);
    if (!std::all_of(memo.begin(), memo.end(), FitsInFile) &&
        UserDialogs().MessageBox(this, QMessageBox::Warning, tr("Warning"),
                                 tr("The memo holds characters that a measurement file cannot "
                                    "store; they will be saved as \"?\". Save anyway?"),
                                 QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return false;

    const Daten& h = MeasurementHeader;
    const TSampleTable& table = SampleTable();
    TFileContent content;
    content.serial = Latin1Bytes(h.Geraetenummer);
    content.date = h.Datum;
    content.time = h.Zeit;
    content.rangeText = Latin1Bytes(FormatShortest(h.Messbereich, h.Decimal));
    content.spectralRange = Latin1Bytes(h.Spektralbereich);
    content.unit = Latin1Bytes(h.Einheit);
    content.doseUnit = Latin1Bytes(h.DosisEinheit);
    content.thresholdText = Latin1Bytes(FormatShortest(h.Threshold, h.Decimal));
    content.sampleRate = h.Abtastrate;
    content.decimal = h.Decimal.toLatin1();
    content.separator = h.Seperator.toLatin1();
    for (const QString& line : memo)
        content.memo.push_back(Latin1Bytes(line));
    for (int c = 0; c < table.ColumnCount(); ++c)
        content.columnNames.push_back(Latin1Bytes(table.ColumnName(c)));
    content.rows = &table.Rows();

    QSaveFile file(Dateiname);
    if (!file.open(QIODevice::WriteOnly))
        failWrite(Dateiname, file.errorString());
    WriteMeasurementFile(content, [&](std::string_view bytes) {
        const auto size = static_cast<qint64>(bytes.size());
        if (file.write(bytes.data(), size) != size)
            failWrite(Dateiname, file.errorString());
    });
    if (!file.commit())
        failWrite(Dateiname, file.errorString());
    return true;
}
