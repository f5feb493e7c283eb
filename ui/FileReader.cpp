// Reading a measurement file into the open measurement and showing it.
//
// The read is all or nothing: the header, the memo block and the table are read into local
// values first, every value cell is checked to be a number, and only then does the open
// measurement take them over. A file that is missing or does not convert therefore changes
// nothing at all: not the header record, the separators, the number format, the lists, the
// memo, the table, the file name or the title. Should showing the new measurement fail after
// it was taken over, it is closed again, so that no Save can write it under the old name.

#include "core/FileNames.h"
#include "core/FileSource.h"
#include "core/Formats.h"
#include "core/Measurement.h"
#include "core/MeasurementFile.h"
#include "core/SampleTable.h"
#include "core/global.h"
#include "logic/MeasurementReader.h"
#include "logic/ResultLists.h"
#include "ui/ListCells.h"
#include "ui/Main.h"
#include "ui/MemoLines.h"
#include "ui/Translate.h"
#include "ui/UserDialogs.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStatusBar>
#include <new>
#include <stdexcept>

namespace {

[[noreturn]] void fail(const QString& message) {
    throw std::runtime_error(message.toLocal8Bit().toStdString());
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
    // Only a missing file is no error; the reader refuses any other that cannot be read.
    if (file.status == TFileBytes::Status::Missing) {
        ShowInformation(nullptr, tr("Sorry, could not find the file."));
        return false;
    }

    const TReadScope reading(*this);
    // The window stays responsive during a long read, but takes no user input: nothing may
    // change the measurement while it is being replaced.
    const bool shown = isVisible();
    auto processEvents = [shown] {
        if (shown)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };

    QElapsedTimer clock;
    clock.start();
    // The progress bar shows only for reads that take a while.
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
    TMeasurementRead read = ReadMeasurement(std::move(file), Dateiname, progress);
    ShowReadProgress(false);
    processEvents();
    const TFileHead& head = read.Head;
    TSampleRows& rows = read.Rows;

    // Everything converted: the file becomes the open measurement.
    Daten& h = MeasurementHeader;
    TakeOverHead(h, head);
    MeasuringRange = h.Messbereich;
    SampleInterval = 1.0 / head.sampleRate;
    Decimal = h.Decimal;
    Seperator = h.Seperator;
    // The file's decimal character stays the program's until something sets it again.
    FormatSettings.DecimalSeparator = Decimal;
    if (DoseIO)
        DoseIO->setText(QLatin1Char(' ') + h.DosisEinheit);

    const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(h.Datum));
    Results().SetInformationCell(0, 0, tr("Sensor"));
    Results().SetInformationCell(0, 1, h.Spektralbereich);
    Results().SetInformationCell(2, 0, tr("Date"));
    Results().SetInformationCell(2, 1, QLocale::system().toString(date, QLocale::ShortFormat));
    Results().SetInformationCell(3, 0, tr("Time"));
    Results().SetInformationCell(3, 1, FormatClockTime(h.Zeit, FormatSettings.TimeSeparator));
    Results().SetInformationCell(5, 0, tr("Trigger threshold"));
    Results().SetInformationCell(5, 1, FormatShortest(h.Threshold, Decimal));
    Results().SetInformationCell(5, 2, h.Einheit);
    Results().SetInformationCell(6, 0, tr("Sample rate"));
    Results().SetInformationCell(6, 1, QString::number(h.Abtastrate));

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
        Results().SetInformationCell(7, 0, tr("Sample Time"));
        Results().SetInformationCell(7, 1,
                                     FormatDuration(h.Messdauer, FormatSettings.TimeSeparator));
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
