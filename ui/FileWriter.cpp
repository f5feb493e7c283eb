// Writing the open measurement to a file. The file is written beside the target under a
// temporary name and takes the target's place only when every byte was written and is on
// the disk, so a failed save (a full disk, say) leaves the previous file whole.

#include "core/FileNames.h"
#include "core/Formats.h"
#include "core/Measurement.h"
#include "core/MeasurementFile.h"
#include "core/SampleTable.h"
#include "core/SaveTarget.h"
#include "ui/Main.h"
#include "ui/MemoLines.h"
#include "ui/Translate.h"
#include "ui/UserDialogs.h"

#include <algorithm>
#include <stdexcept>

namespace {

[[noreturn]] void failWrite(const QString& name, const QString& reason) {
    const QString message =
        Tr(QStringLiteral("Cannot write the file \"%1\": %2")).arg(DisplayFileName(name), reason);
    throw std::runtime_error(message.toLocal8Bit().toStdString());
}

// Asks before a save that stores memo lines in another form than they were typed.
bool acceptMemoChanges(QWidget* parent, const QStringList& memo) {
    const bool lossy = !std::all_of(memo.begin(), memo.end(), FitsInFile);
    const bool escaped = std::any_of(memo.begin(), memo.end(), [](const QString& line) {
        return MemoLineIsEscaped(Latin1Bytes(line));
    });
    if (!lossy && !escaped)
        return true;
    QString text;
    if (!escaped) {
        text = Tr(QStringLiteral(
            "The memo holds characters that a measurement file cannot store; they will "
            "be saved as \"?\". Save anyway?"));
    } else {
        QStringList parts;
        if (lossy)
            parts << Tr(QStringLiteral(
                "The memo holds characters that a measurement file cannot store; they "
                "will be saved as \"?\"."));
        parts << Tr(QStringLiteral(
                     "A memo line that reads \"EOM\" (after any backslashes) would end the memo "
                     "in the file: it is saved with one more \"\\\" before it, which this program "
                     "takes away again when it reads the file."))
              << Tr(QStringLiteral("Save anyway?"));
        text = parts.join(QLatin1Char(' '));
    }
    return UserDialogs().MessageBox(parent, QMessageBox::Warning, Tr(QStringLiteral("Warning")),
                                    text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

} // namespace

bool TMainForm::SaveFile(const QString& Dateiname) {
    const QStringList memo = MemoLines(FileMemo);
    if (!acceptMemoChanges(this, memo))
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

    // Dropped without Commit, the target removes its temporary file.
    const std::unique_ptr<TSaveTarget> target = CreateSaveTarget(Dateiname);
    if (!target->Open())
        failWrite(Dateiname, target->ErrorString());
    bool written = true;
    WriteMeasurementFile(content, [&](std::string_view bytes) {
        if (written)
            written = target->Write(bytes);
    });
    if (!written || !target->Flush() || !target->Commit())
        failWrite(Dateiname, target->ErrorString());
    return true;
}
