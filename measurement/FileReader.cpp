// Reading a measurement file into the open measurement and showing it.
//
// The read is all or nothing: the header, the memo block and the table are read into local
// values first, every value cell is checked to be a number, and only then does the open
// measurement take them over. A file that is missing or does not convert therefore changes
// nothing at all: not the header record, the separators, the number format, the lists, the
// memo, the table, the file name or the title. Should showing the new measurement fail after
// it was taken over, it is closed again, so that no Save can write it under the old name.

#include "app/Formats.h"
#include "app/ListCells.h"
#include "app/Main.h"
#include "app/Translate.h"
#include "app/UserDialogs.h"
#include "app/global.h"
#include "measurement/FileNames.h"
#include "measurement/FileSource.h"
#include "measurement/Measurement.h"
#include "measurement/MeasurementFile.h"
#include "measurement/MemoLines.h"
#include "measurement/SampleTable.h"
#include "measurement/csCSV_785.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStatusBar>
#include <cstring>
#include <new>
#include <stdexcept>

namespace {

[[noreturn]] void fail(const QString& message) {
    throw std::runtime_error(message.toLocal8Bit().toStdString());
}

// Text from the file for a message: control bytes escaped, and not longer than a message
// can show.
QString quoted(std::string_view bytes) {
    constexpr std::size_t shown = 60;
    return bytes.size() <= shown ? PrintableText(bytes)
                                 : PrintableText(bytes.substr(0, shown)) + QChar(0x2026);
}

QString formatErrorText(const TFileFormatError& e) {
    using Kind = TFileFormatError::Kind;
    const QString text = quoted(e.text);
    switch (e.kind) {
    case Kind::NotInteger:
        return Tr(QStringLiteral("'%1' is not a valid integer value (line %2)"))
            .arg(text)
            .arg(e.line);
    case Kind::NotNumber:
        return Tr(QStringLiteral("'%1' is not a valid floating point value (line %2)"))
            .arg(text)
            .arg(e.line);
    case Kind::BadDate:
        return Tr(QStringLiteral("'%1' is not a valid date (line %2)")).arg(text).arg(e.line);
    case Kind::BadTime:
        return Tr(QStringLiteral("'%1' is not a valid time (line %2)")).arg(text).arg(e.line);
    case Kind::RateNotPositive:
        return Tr(QStringLiteral("The sample rate must be at least 1 sample per second, not "
                                 "'%1' (line %2)"))
            .arg(text)
            .arg(e.line);
    case Kind::NoCharacter:
        return Tr(QStringLiteral("Line %1 does not name its separator character")).arg(e.line);
    case Kind::CellTooLong:
        return Tr(QStringLiteral("A cell in table row %1 is longer than %2 characters; the file "
                                 "cannot be read without cutting it."))
            .arg(e.line)
            .arg(text);
    }
    return QString::fromLocal8Bit(e.what());
}

// A read in progress: set while a file is read, so that nothing else replaces the
// measurement meanwhile; the wait cursor shows that the program is busy. The progress
// display goes with the read, however it ends.
class TReadScope {
  public:
    explicit TReadScope(TMainForm& form) : form_(form) {
        ReadInProgress = true;
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~TReadScope() {
        ReadInProgress = false;
        form_.ShowReadProgress(false);
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            QApplication::restoreOverrideCursor();
    }
    TReadScope(const TReadScope&) = delete;
    TReadScope& operator=(const TReadScope&) = delete;

  private:
    TMainForm& form_;
};

} // namespace

bool TMainForm::LoadFile(const QString& Dateiname) {
    if (ReadInProgress)
        fail(tr("A measurement file is being read. Please try again when it is shown."));
    const QString shownName = DisplayFileName(Dateiname);
    TFileBytes file;
    {
        const TReadScope reading(*this);
        file = ReadFileBytes(Dateiname);
    }
    switch (file.status) {
    case TFileBytes::Status::Read:
        break;
    case TFileBytes::Status::Missing:
        ShowInformation(nullptr, tr("Sorry, could not find the file."));
        return false;
    case TFileBytes::Status::NotRegular:
        fail(tr("\"%1\" is a folder, a device or a pipe, not a measurement file.").arg(shownName));
    case TFileBytes::Status::TooLarge:
        fail(tr("The file \"%1\" is too large to be read.").arg(shownName));
    case TFileBytes::Status::Failed:
        fail(tr("Cannot open the file \"%1\": %2")
                 .arg(shownName, QString::fromLocal8Bit(std::strerror(file.error))));
    }

    const TReadScope reading(*this);
    // The window stays responsive during a long read, but takes no user input: nothing may
    // change the measurement while it is being replaced.
    const bool shown = isVisible();
    auto processEvents = [shown] {
        if (shown)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };

    TFileHead head;
    try {
        head = ReadFileHead(std::string_view(file.bytes));
    } catch (const TFileFormatError& e) {
        fail(formatErrorText(e));
    }
    processEvents();

    TSampleRows rows;
    QElapsedTimer clock;
    clock.start();
    // Progress from 0 to 1 over the table pass and the check of its numbers; shown only for
    // reads that take a while.
    auto progress = [&](double share) {
        if (!shown)
            return;
        if (clock.elapsed() > 500) {
            if (!ReadProgress) {
                ReadProgress = new QProgressBar(statusBar());
                ReadProgress->setObjectName(QStringLiteral("ReadProgress"));
                ReadProgress->setRange(0, 100);
                ReadProgress->setMaximumWidth(160);
                ReadProgress->setMaximumHeight(16);
                statusBar()->addPermanentWidget(ReadProgress);
            }
            ShowReadProgress(true);
            ReadProgress->setValue(static_cast<int>(share * 100));
        }
        processEvents();
    };
    try {
        // The table pass walks the bytes after the memo block, in the same buffer.
        file.bytes.erase(0, static_cast<std::size_t>(head.tableStart));
        TCSVReader reader(std::move(file.bytes), head.separator);
        rows = ReadSampleRows(reader, [&](double share) { progress(share * 0.75); });
    } catch (const TFileFormatError& e) {
        fail(formatErrorText(e));
    } catch (const std::bad_alloc&) {
        fail(tr("There is not enough memory to read the file \"%1\".").arg(shownName));
    }
    const auto bad =
        FirstNonNumber(rows, head.decimal, [&](double share) { progress(0.75 + share * 0.25); });
    ShowReadProgress(false);
    processEvents();
    if (bad) {
        const std::string_view cell = rows.Cell(bad->row, bad->column);
        fail(tr("'%1' is not a valid floating point value (table row %2)")
                 .arg(quoted(cell))
                 .arg(bad->row + 1));
    }

    // Everything converted: the file becomes the open measurement.
    Daten& h = MeasurementHeader;
    h.Geraetenummer = Latin1Text(head.serial);
    h.Datum = head.date;
    h.Zeit = head.time;
    if (head.spectralRange)
        h.Spektralbereich = Latin1Text(*head.spectralRange);
    h.Messbereich = MeasuringRange = head.range;
    h.Einheit = Latin1Text(head.unit);
    h.DosisEinheit = Latin1Text(head.doseUnit);
    h.Abtastrate = head.sampleRate;
    SampleInterval = 1.0 / head.sampleRate;
    h.Threshold = head.threshold;
    Decimal = h.Decimal = QChar::fromLatin1(head.decimal);
    Seperator = h.Seperator = QChar::fromLatin1(head.separator);
    // The file's decimal character stays the program's until something sets it again.
    FormatSettings.DecimalSeparator = Decimal;
    if (DoseIO)
        DoseIO->setText(QLatin1Char(' ') + h.DosisEinheit);

    const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(h.Datum));
    SetCellText(InfoView, 0, 0, tr("Sensor"));
    SetCellText(InfoView, 0, 1, h.Spektralbereich);
    SetCellText(InfoView, 2, 0, tr("Date"));
    SetCellText(InfoView, 2, 1, QLocale::system().toString(date, QLocale::ShortFormat));
    SetCellText(InfoView, 3, 0, tr("Time"));
    SetCellText(InfoView, 3, 1, FormatClockTime(h.Zeit, FormatSettings.TimeSeparator));
    SetCellText(InfoView, 5, 0, tr("Trigger threshold"));
    SetCellText(InfoView, 5, 1, FormatShortest(h.Threshold, Decimal));
    SetCellText(InfoView, 5, 2, h.Einheit);
    SetCellText(InfoView, 6, 0, tr("Samplerate"));
    SetCellText(InfoView, 6, 1, QString::number(h.Abtastrate));

    QStringList memo;
    for (const std::string& line : head.memo)
        memo.append(Latin1Text(line));
    SetMemoLines(FileMemo, memo);
    if (Memo1)
        Memo1->clear();
    const int n = static_cast<int>(rows.RowCount());
    SampleTable().Assign({tr("Time"), tr("Irradiance")}, std::move(rows));
    h.aktiv = true;

    if (n == 0) {
        FileModified = false;
        h.aktiv = false;
        ShowInformation(nullptr, tr("File does not contain data!"));
        CloseMeasurement();
        return false;
    }

    try {
        h.Messdauer = n / (h.Abtastrate * 86400.0);
        SetCellText(InfoView, 7, 0, tr("Sample Time"));
        SetCellText(InfoView, 7, 1, FormatDuration(h.Messdauer, FormatSettings.TimeSeparator));
        ShowGraph();
        Auswertung();
        ShowMeasurementRead();
        InitZoomWindow();
    } catch (const std::bad_alloc&) {
        FileModified = false;
        CloseMeasurement();
        fail(tr("There is not enough memory to read the file \"%1\".").arg(shownName));
    } catch (...) {
        FileModified = false;
        CloseMeasurement();
        throw;
    }
    CurrentFileName = Dateiname;
    FileModified = false;
    ShowDocumentTitle();
    return true;
}
