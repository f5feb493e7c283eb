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
#include "core/FormatSettings.h"
#include "core/Formats.h"
#include "logic/MeasurementDocument.h"
#include "logic/MeasurementEvaluator.h"
#include "logic/ProgramSettings.h"
#include "ui/Application.h"
#include "ui/GraphPage.h"
#include "ui/Main.h"
#include "ui/ReadProgressPanel.h"
#include "ui/ServicePage.h"
#include "ui/Translate.h"
#include "ui/UserDialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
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
    readProgressPanel_ = new TReadProgressPanel(this, *d);
    connect(d, &TMeasurementDocument::readStarted, this, [this] {
        ShowReadRunning(true);
        if (withWaitCursor())
            QApplication::setOverrideCursor(Qt::BusyCursor);
    });
    connect(d, &TMeasurementDocument::readEnded, this, [this] {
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
    connect(d, &TMeasurementDocument::headerTakenOver, this, [this] {
        const TMeasurementHeader& h = document_->Header();
        Settings().SetSeparators(h.Decimal, h.Separator);
        // The file's decimal character stays the program's until something sets it again.
        FormatSettings.DecimalSeparator = h.Decimal;
        if (servicePage_) {
            servicePage_->ShowDoseUnit(QLatin1Char(' ') + h.DoseUnit);
            servicePage_->UpdateMemo()->clear();
        }
        evaluator_->ShowHeader(Settings().Decimal());
    });
    connect(d, &TMeasurementDocument::closed, this, &TMainForm::ShowClosedMeasurement);
}

void TMainForm::ShowReadMeasurement(const QString& fileName) {
    if (!document_->TakeOverRead({tr("Time"), tr("Irradiance")}))
        return;
    try {
        evaluator_->ShowSampleTime();
        ShowGraph();
        EvaluateMeasurement();
        ShowMeasurementRead();
        graphPage_->PlaceZoomWindow();
    } catch (const std::bad_alloc&) {
        document_->Close();
        fail(tr("There is not enough memory to read the file \"%1\".")
                 .arg(DisplayFileName(fileName)));
    } catch (...) {
        document_->Close();
        throw;
    }
    document_->CompleteRead(fileName);
}

void TMainForm::ShowClosedMeasurement() {
    graphPage_->Clear();
    graphPage_->ZoomChartPointerLeft();
    ShowMeasurementClosed();
}
