// The logger's controllers and pages, and the wiring between them and the window.

#include "core/FormatSettings.h"
#include "core/Formats.h"
#include "core/QuerySteps.h"
#include "logic/DriveRetrieval.h"
#include "logic/LoggerCommands.h"
#include "logic/LoggerLink.h"
#include "logic/ProgramSettings.h"
#include "logic/QuerySequence.h"
#include "ui/Command.h"
#include "ui/DevicePage.h"
#include "ui/GraphPage.h"
#include "ui/Main.h"
#include "ui/ProgBar.h"
#include "ui/RealTimePage.h"
#include "ui/ServicePage.h"
#include "ui/SetupDialog.h"
#include "ui/StatusBar.h"
#include "ui/TransferPage.h"
#include "ui/UserDialogs.h"

#include <QDoubleSpinBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The page fills its container.
template <class Page> Page* placeIn(QWidget* container, Page* page) {
    // Zero margins let the page fill its container to the edges.
    auto* layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
    return page;
}

} // namespace

// Order matters: the query sequence is built on the link, the commands and the drive retrieval on
// both, and the device page on the commands; all are children of the window. The battery gauge
// starts hidden.
void TMainForm::CreateLogger() {
    loggerLink_ = new TLoggerLink(this);
    querySequence_ = new TQuerySequence(*loggerLink_, this);
    loggerCommands_ = new TLoggerCommands(*loggerLink_, *querySequence_, this);
    driveRetrieval_ = new TDriveRetrieval(*loggerLink_, *querySequence_, this);
    devicePage_ = placeIn(DeviceTab, new TDevicePage(*loggerCommands_, DeviceTab));
    batteryGauge_ = new TProgBar(this);
    batteryGauge_->setObjectName(QStringLiteral("batteryGauge"));
    batteryGauge_->setVisible(false);
}

// The pages take the commands by reference, so CreateLogger must run first.
void TMainForm::CreateLoggerPages() {
    realTimePage_ = placeIn(RealTimeTab, new TRealTimePage(RealTimeTab));
    transferPage_ = placeIn(Transfer, new TTransferPage(*loggerCommands_, Transfer));
    servicePage_ = placeIn(UVG, new TServicePage(*loggerCommands_, UVG));
}

// Panel 1 keeps its text on disconnection; panels 0, 2, 3 and 4 are emptied.
void TMainForm::ShowConnected(bool connected) {
    StatusBar1->setConnected(connected);
    if (!connected)
        for (int panel : {0, 2, 3, 4})
            SetStatusText(panel, QString());
}

// The gauge's colours change only when the display gives both; otherwise the colours set earlier
// stay.
void TMainForm::ShowBattery(double value) {
    ShowBatteryKnown();
    const TBatteryDisplay d = BatteryDisplay(value, FormatSettings.DecimalSeparator);
    batteryGauge_->setValue(d.percent);
    devicePage_->ShowInformationRow(TQuerySequence::BatteryRow, tr("Battery"), d.text);
    if (d.minColor && d.maxColor)
        batteryGauge_->setColors(QColor::fromRgb(*d.minColor), QColor::fromRgb(*d.maxColor));
}

void TMainForm::ShowChartRangeUpper(double upper) {
    graphPage_->SetRangeUpper(upper);
}

void TMainForm::StartRealTime() {
    ShowRealTimeEntered();
    // The last value of an earlier run is cleared before the device is asked to start.
    realTimePage_->ShowValue(QString());
    loggerCommands_->StartRealTime();
}

void TMainForm::StopRealTime() {
    loggerCommands_->StopRealTime();
    ShowRealTimeLeft();
    // The total dose has grown meanwhile; its reply is not parked, so an idle sequence
    // starts again from the first step.
    loggerCommands_->AskTotalDose();
}

// Dereferences every controller and page, so it must run after CreateLogger and CreateLoggerPages.
void TMainForm::ConnectLogger() {
    TLoggerLink* link = loggerLink_;
    TQuerySequence* sequence = querySequence_;
    connect(link, &TLoggerLink::historyLine, transferPage_, &TTransferPage::AddHistoryLine);
    connect(link, &TLoggerLink::historyCleared, transferPage_, &TTransferPage::ClearHistory);
    connect(link, &TLoggerLink::replyFailed, this, &HandleException);
    connect(link, &TLoggerLink::attached, this, [this](const QString& serial) {
        ShowConnected(true);
        SetStatusText(2, tr("Lumisond HID connected"));
        SetStatusText(3, QStringLiteral(" (#%1)").arg(serial));
        RepaintStatusBar();
        ShowAttached();
        // The sequence starts only after the status panels and the view show the attached logger.
        querySequence_->StartAttached();
    });
    connect(link, &TLoggerLink::detached, this, [this] {
        ShowDetached();
        // The sequence is stopped before the status bar is cleared.
        querySequence_->StopDetached();
        ShowConnected(false);
        RepaintStatusBar();
    });
    connect(link, &TLoggerLink::noLoggerFound, this, [this] {
        ShowNoLoggerFound();
        querySequence_->StopWatchdog();
        ShowConnected(false);
        RepaintStatusBar();
    });

    // The fields are built from the service page's factory fields and the current column separator
    // and decimal character each time this function is called, not once here.
    sequence->SetStepFields([this] {
        TStepFields fields = servicePage_->FactoryFields();
        fields.Seperator = Settings().ColumnSeparator();
        fields.Decimal = Settings().Decimal();
        return fields;
    });
    connect(sequence, &TQuerySequence::informationRow, this,
            [this](int row, const char* label, const QString& value) {
                // The label arrives untranslated and is translated when it is shown.
                devicePage_->ShowInformationRow(row, tr(label), value);
            });
    connect(sequence, &TQuerySequence::batteryReported, this, &TMainForm::ShowBattery);
    connect(sequence, &TQuerySequence::serialReported, this,
            [this](const QString& prefix, bool known, std::optional<int> number) {
                // Panel 4 shows the serial that the sequence holds, not the parts passed with the
                // signal.
                SetStatusText(4, QStringLiteral("# ") + querySequence_->DeviceSerial());
                servicePage_->ShowSerial(prefix, number);
                ShowSerialNumberKnown(known);
            });
    connect(sequence, &TQuerySequence::customerReported, servicePage_, &TServicePage::ShowCustomer);
    connect(sequence, &TQuerySequence::buildDateReported, servicePage_,
            &TServicePage::ShowBuildDate);
    connect(sequence, &TQuerySequence::calibrationDateReported, servicePage_,
            &TServicePage::ShowCalibrationDate);
    connect(sequence, &TQuerySequence::rangeReported, this, [this](double upper) {
        servicePage_->ShowRange(upper);
        devicePage_->ShowRange(upper);
        ShowChartRangeUpper(upper);
    });
    connect(sequence, &TQuerySequence::fixedSampleRateReported, this,
            &TMainForm::ShowFixedSampleRate);
    connect(sequence, &TQuerySequence::unitReported, this, [this](const QString& unit) {
        servicePage_->ShowUnit(unit);
        devicePage_->ShowUnit(unit);
        // The range row is rebuilt with the new unit, using the range the service page holds and
        // "." as decimal character.
        devicePage_->ShowInformationRow(TQuerySequence::RangeRow, tr("Range"),
                                        FormatShortest(servicePage_->Range(), QLatin1Char('.')) +
                                            QLatin1Char(' ') + unit);
    });
    connect(sequence, &TQuerySequence::sensorReported, servicePage_, &TServicePage::ShowSensor);
    connect(sequence, &TQuerySequence::sampleRateReported, devicePage_,
            &TDevicePage::ShowSampleRate);
    connect(sequence, &TQuerySequence::doseUnitReported, servicePage_, &TServicePage::ShowDoseUnit);
    connect(sequence, &TQuerySequence::firmwareReported, this, &TMainForm::ShowFirmwareKnown);
    connect(sequence, &TQuerySequence::thresholdReported, devicePage_, &TDevicePage::ShowThreshold);
    connect(sequence, &TQuerySequence::sampleTimeReported, devicePage_,
            &TDevicePage::ShowSampleTime);
    connect(sequence, &TQuerySequence::totalDoseReported, this, [this](const QString& dose) {
        // Uses whatever dose unit the service page holds when the total dose arrives.
        devicePage_->ShowInformationRow(TQuerySequence::TotalDoseRow, tr("Total dose"),
                                        dose + QLatin1Char(' ') + servicePage_->DoseUnit());
    });
    connect(sequence, &TQuerySequence::calibrationFactorReported, this, [this](double factor) {
        // A calibration factor arriving while no setup dialog exists is dropped.
        if (setupDialog_)
            setupDialog_->ShowCalibrationFactor(factor);
    });
    // The device's column separator and decimal character are written into the program settings.
    connect(sequence, &TQuerySequence::separatorReported, this,
            [this](QChar separator) { Settings().SetColumnSeparator(separator); });
    connect(sequence, &TQuerySequence::decimalReported, this,
            [this](QChar decimal) { Settings().SetDecimal(decimal); });
    connect(sequence, &TQuerySequence::buildReported, servicePage_, &TServicePage::ShowBuild);
    connect(sequence, &TQuerySequence::clockSetReported, this,
            [this] { SetStatusText(2, tr("Lumisond connected [TS]")); });
    connect(sequence, &TQuerySequence::liveValueReported, this, [this](const QString& value) {
        ShowLiveValueArrived();
        realTimePage_->ShowValue(value);
    });
    connect(sequence, &TQuerySequence::completed, this, &TMainForm::ShowQueryComplete);

    connect(driveRetrieval_, &TDriveRetrieval::openFileRequested, this,
            &TMainForm::OpenMeasurement);
    connect(driveRetrieval_, &TDriveRetrieval::chooseFileRequested, this, Guarded([this] {
                // The file dialog is not opened for a window that is no longer visible.
                if (!isVisible())
                    return; // the window was closed meanwhile
                ChooseAndOpenMeasurement();
            }));
    connect(driveRetrieval_, &TDriveRetrieval::lastFileMissing, this,
            [] { ShowInformation(nullptr, tr("Sorry, could not find the last file.")); });

    connect(devicePage_, &TDevicePage::openLastRequested, this,
            Guarded(driveRetrieval_, &TDriveRetrieval::OpenLastMeasurement));
    connect(devicePage_, &TDevicePage::openFromDeviceRequested, this,
            Guarded(driveRetrieval_, &TDriveRetrieval::OpenFromDevice));
    connect(devicePage_, &TDevicePage::realTimeRequested, this,
            Guarded(this, &TMainForm::StartRealTime));
    connect(realTimePage_, &TRealTimePage::stopRequested, this,
            Guarded(this, &TMainForm::StopRealTime));
    connect(servicePage_, &TServicePage::factoryFieldsFreed, this,
            &TMainForm::ShowFactoryFieldsFree);
}
