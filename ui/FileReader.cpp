// Reading a measurement file into the open measurement and showing it.
//
// The document reads the file on a worker thread; the window stays responsive meanwhile,
// shows the progress of a long read with a Cancel button beside it (Esc cancels too) and
// offers nothing that would start another read or change the measurement. Only a read that
// completed is taken over, all at once: a read that is cancelled, fails or finds no file
// changes nothing at all: not the header record, the separators, the number format, the
// lists, the memo, the table, the file name or the title. Should showing the new
// measurement fail after it was taken over, it is closed again, so that no Save can write
// it under the old name.

#include "core/FileNames.h"
#include "core/Formats.h"
#include "core/Measurement.h"
#include "core/MeasurementFile.h"
#include "core/SampleTable.h"
#include "core/global.h"
#include "logic/MeasurementDocument.h"
#include "logic/MeasurementReader.h"
#include "logic/ProgramSettings.h"
#include "logic/ResultLists.h"
#include "ui/Application.h"
#include "ui/Main.h"
#include "ui/MemoLines.h"
#include "ui/ServicePage.h"
#include "ui/Translate.h"
#include "ui/UserDialogs.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <new>
#include <stdexcept>

namespace {

[[noreturn]] void fail(const QString& message) {
    throw std::runtime_error(message.toLocal8Bit().toStdString());
}

bool withWaitCursor() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

void TMainForm::ConnectDocument() {
    TMeasurementDocument* d = document_;
    cancelReadKey_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    cancelReadKey_->setEnabled(false);
    connect(cancelReadKey_, &QShortcut::activated, this, &TMainForm::CancelRead);
    connect(d, &TMeasurementDocument::readStarted, this, [this] {
        readStartedMs_ = QDateTime::currentMSecsSinceEpoch();
        ShowReadRunning(true);
        cancelReadKey_->setEnabled(true);
        if (withWaitCursor())
            QApplication::setOverrideCursor(Qt::BusyCursor);
    });
    connect(d, &TMeasurementDocument::readProgress, this, &TMainForm::ShowReadStep);
    connect(d, &TMeasurementDocument::readEnded, this, [this] {
        cancelReadKey_->setEnabled(false);
        ShowReadProgress(false);
        ShowReadRunning(false);
        if (withWaitCursor())
            QApplication::restoreOverrideCursor();
    });
    connect(d, &TMeasurementDocument::readCompleted, this, &TMainForm::ShowReadMeasurement);
    connect(d, &TMeasurementDocument::readMissing, this,
            [] { ShowInformation(nullptr, tr("Sorry, could not find the file.")); });
    connect(d, &TMeasurementDocument::readFailed, this, [](const QString&, const QString& message) {
        HandleException(
            std::make_exception_ptr(std::runtime_error(message.toLocal8Bit().toStdString())));
    });
    connect(d, &TMeasurementDocument::titleChanged, this, &QWidget::setWindowTitle);
}

void TMainForm::CancelRead() {
    document_->CancelRead();
}

// The progress bar shows only for reads that take a while.
void TMainForm::ShowReadStep(int percent) {
    if (!isVisible() || QDateTime::currentMSecsSinceEpoch() - readStartedMs_ < ReadProgressDelayMs)
        return;
    if (!ReadProgress) {
        ReadProgress = new QProgressBar(statusBar());
        ReadProgress->setObjectName(QStringLiteral("ReadProgress"));
        ReadProgress->setRange(0, 100);
        ReadProgress->setMaximumWidth(160);
        ReadProgress->setMaximumHeight(16);
        statusBar()->addPermanentWidget(ReadProgress);
        ReadCancel = new QPushButton(tr("Cancel"), statusBar());
        ReadCancel->setObjectName(QStringLiteral("ReadCancel"));
        ReadCancel->setMaximumHeight(18);
        statusBar()->addPermanentWidget(ReadCancel);
        connect(ReadCancel, &QPushButton::clicked, this, &TMainForm::CancelRead);
    }
    ShowReadProgress(true);
    ReadProgress->setValue(percent);
}

void TMainForm::ShowReadMeasurement(const QString& Dateiname) {
    const QString shownName = DisplayFileName(Dateiname);
    TMeasurementRead read = document_->TakeRead();
    const TFileHead& head = read.Head;
    TSampleRows& rows = read.Rows;

    // Everything converted: the file becomes the open measurement.
    Daten& h = MeasurementHeader;
    TakeOverHead(h, head);
    MeasuringRange = h.Messbereich;
    SampleInterval = 1.0 / head.sampleRate;
    Settings().SetSeparators(h.Decimal, h.Seperator);
    // The file's decimal character stays the program's until something sets it again.
    FormatSettings.DecimalSeparator = h.Decimal;
    if (servicePage_)
        servicePage_->ShowDoseUnit(QLatin1Char(' ') + h.DosisEinheit);

    const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(h.Datum));
    Results().SetInformationCell(0, 0, tr("Sensor"));
    Results().SetInformationCell(0, 1, h.Spektralbereich);
    Results().SetInformationCell(2, 0, tr("Date"));
    Results().SetInformationCell(2, 1, QLocale::system().toString(date, QLocale::ShortFormat));
    Results().SetInformationCell(3, 0, tr("Time"));
    Results().SetInformationCell(3, 1, FormatClockTime(h.Zeit, FormatSettings.TimeSeparator));
    Results().SetInformationCell(5, 0, tr("Trigger threshold"));
    Results().SetInformationCell(5, 1, FormatShortest(h.Threshold, h.Decimal));
    Results().SetInformationCell(5, 2, h.Einheit);
    Results().SetInformationCell(6, 0, tr("Sample rate"));
    Results().SetInformationCell(6, 1, QString::number(h.Abtastrate));

    QStringList memo;
    for (const std::string& line : head.memo)
        memo.append(Latin1Text(line));
    SetMemoLines(FileMemo, memo);
    if (servicePage_)
        servicePage_->UpdateMemo()->clear();
    const int n = static_cast<int>(rows.RowCount());
    SampleTable().Assign({tr("Time"), tr("Irradiance")}, std::move(rows));
    h.aktiv = true;

    if (n == 0) {
        FileModified = false;
        h.aktiv = false;
        ShowInformation(nullptr, tr("File does not contain data!"));
        CloseMeasurement();
        return;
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
    document_->SetModified(false);
}
