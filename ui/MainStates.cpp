// The one table of every visibility and enabling change of the main window. Each
// situation the program meets (attach, detach, file read, real-time mode, ...) has one
// function here; the subsystems call these and change no visibility themselves.

#include "core/FormatSettings.h"
#include "logic/ProgramSettings.h"
#include "ui/DevicePage.h"
#include "ui/Main.h"
#include "ui/MemoPage.h"
#include "ui/ProgBar.h"
#include "ui/ServicePage.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

void TMainForm::ApplyServiceMode() {
    // Called from FormCreate after the settings are read; the two tabs and the settings path
    // button are visible only in service mode.
    const bool serviceMode = settings_->ServiceMode();
    SetTabVisible(DataControl, UVG, serviceMode);
    SetTabVisible(DataControl, Transfer, serviceMode);
    servicePage_->SettingsPathButton()->setVisible(serviceMode);
}

void TMainForm::SetMeasurementCommandsEnabled(bool enabled) {
    // Disabling the actions also disables the tool buttons that use them as default action; the
    // buttons are hidden too, through their holder actions.
    for (QAction* a : {Speichern1, Speichernunter1, Drucken1, PDFexport1})
        a->setEnabled(enabled);
    for (QToolButton* b : {ToolButton4, ToolButton5, ToolButton7, ToolButton8})
        SetToolButtonVisible(b, enabled);
}

namespace {

// Shared by the no-logger and detach states: back to the device page, with the graph shown and the
// real-time tab hidden.
void showGraphWithoutRealTime(TMainForm& f) {
    f.InfoControl->setCurrentWidget(f.DeviceTab);
    f.SetTabVisible(f.DataControl, f.RealTimeTab, false);
    f.SetTabVisible(f.DataControl, f.Graph, true);
}

void hideDeviceButtons(const TDevicePage& page, QWidget* batteryGauge) {
    page.OpenLastButton()->setVisible(false);
    page.OpenFromDeviceButton()->setVisible(false);
    page.RealTimeButton()->setVisible(false);
    batteryGauge->setVisible(false);
}

} // namespace

void TMainForm::ShowNoLoggerFound() {
    showGraphWithoutRealTime(*this);
    hideDeviceButtons(*devicePage_, batteryGauge_);
}

void TMainForm::ShowDetached() {
    devicePage_->OpenLastButton()->setVisible(false);
    devicePage_->OpenFromDeviceButton()->setVisible(false);
    showGraphWithoutRealTime(*this);
    AllowFirmwareUpdate(false);
    // The setup and information boxes are hidden and the shown device information is cleared, so
    // no values of the detached logger remain.
    devicePage_->SetupBox()->setVisible(false);
    devicePage_->InformationBox()->setVisible(false);
    devicePage_->ClearInformation();
    hideDeviceButtons(*devicePage_, batteryGauge_);
}

void TMainForm::ShowAttached() {
    QPushButton* openLast = devicePage_->OpenLastButton();
    QPushButton* openFromDevice = devicePage_->OpenFromDeviceButton();
    openLast->setVisible(true);
    openLast->setEnabled(true);
    openFromDevice->setVisible(true);
    openFromDevice->setEnabled(true);
    devicePage_->RealTimeButton()->setVisible(true);
    // The real-time button appears disabled; ShowQueryComplete enables it once the logger query
    // has finished.
    devicePage_->RealTimeButton()->setEnabled(false);
    // Enables the information side again in case real-time mode had disabled it.
    InfoControl->setEnabled(true);
    devicePage_->SetupBox()->setVisible(true);
    devicePage_->InformationBox()->setVisible(true);
}

void TMainForm::ShowQueryComplete() {
    devicePage_->RealTimeButton()->setEnabled(true);
}

void TMainForm::ShowFixedSampleRate(bool fixed) {
    // A fixed rate disables the rate box, its button and real-time; fixed false enables all three
    // again.
    devicePage_->SampleRateBox()->setEnabled(!fixed);
    devicePage_->SetSampleRateButton()->setEnabled(!fixed);
    devicePage_->RealTimeButton()->setEnabled(!fixed);
}

void TMainForm::ShowFirmwareKnown() {
    AllowFirmwareUpdate(true);
}

void TMainForm::ShowSerialNumberKnown(bool known) {
    // The serial number can be edited only while it is unknown.
    servicePage_->SerialNumberBox()->setEnabled(!known);
}

void TMainForm::ShowFactoryFieldsFree() {
    servicePage_->CustomerEdit()->setEnabled(true);
    servicePage_->BuildDateEdit()->setEnabled(true);
    servicePage_->SerialNumberBox()->setEnabled(true);
}

void TMainForm::ShowBatteryKnown() {
    batteryGauge_->setVisible(true);
}

void TMainForm::ShowMeasurementRead() {
    SetTabVisible(InfoControl, MeasureTab, true);
    SetTabVisible(InfoControl, MemoSheet, true);
    InfoControl->setCurrentWidget(MeasureTab);
    SetTabVisible(DataControl, Graph, true);
    SetTabVisible(DataControl, Table, true);
    DataControl->setCurrentWidget(Graph);
}

void TMainForm::ShowMeasurementClosed() {
    SetTabVisible(InfoControl, MeasureTab, false);
    SetTabVisible(InfoControl, MemoSheet, false);
    InfoControl->setCurrentWidget(DeviceTab);
    SetTabVisible(DataControl, Graph, true);
    SetTabVisible(DataControl, Table, false);
    // Closing also disables and hides the measurement commands; the table tab is hidden, but the
    // graph stays visible.
    SetMeasurementCommandsEnabled(false);
}

void TMainForm::ShowRealTimeEntered() {
    // Real-time mode hides graph and table and locks the information side until ShowRealTimeLeft.
    SetTabVisible(DataControl, RealTimeTab, true);
    SetTabVisible(DataControl, Graph, false);
    SetTabVisible(DataControl, Table, false);
    DataControl->setCurrentWidget(RealTimeTab);
    InfoControl->setEnabled(false);
}

void TMainForm::ShowRealTimeLeft() {
    SetTabVisible(DataControl, Graph, true);
    SetTabVisible(DataControl, Table, true);
    DataControl->setCurrentWidget(Graph);
    SetTabVisible(DataControl, RealTimeTab, false);
    InfoControl->setEnabled(true);
    devicePage_->RealTimeButton()->setEnabled(true);
}

void TMainForm::ShowLiveValueArrived() {
    // Because RealTimeModeOn reads this tab's visibility, showing the tab here makes it report
    // true from then on.
    if (!RealTimeModeOn())
        SetTabVisible(DataControl, RealTimeTab, true);
}

// While a file is read, nothing may start another read or change the measurement; afterwards
// each command is as enabled as before (reading the measurement then sets its own states).
void TMainForm::ShowReadRunning(bool running) {
    // The saved flags follow this order, actions first, then widgets: 4 plus 2 gives 6 entries.
    const QList<QAction*> actions{Neu1, ffnen1, Speichern1, Speichernunter1};
    const QList<QWidget*> widgets{devicePage_->OpenLastButton(),
                                  devicePage_->OpenFromDeviceButton()};
    if (running) {
        enabledBeforeRead_.clear();
        for (QAction* a : actions) {
            enabledBeforeRead_.append(a->isEnabled());
            a->setEnabled(false);
        }
        for (QWidget* w : widgets) {
            enabledBeforeRead_.append(w->isEnabled());
            w->setEnabled(false);
        }
        memoPage_->SetReadOnly(true);
        return;
    }
    // Restoring needs exactly one entry per command; a call with false and no earlier true, or a
    // second call with false, finds 0 entries against 6 and changes nothing.
    if (enabledBeforeRead_.size() != actions.size() + widgets.size())
        return;
    qsizetype i = 0;
    for (QAction* a : actions)
        a->setEnabled(enabledBeforeRead_[i++]);
    for (QWidget* w : widgets)
        w->setEnabled(enabledBeforeRead_[i++]);
    enabledBeforeRead_.clear();
    memoPage_->SetReadOnly(false);
}

bool TMainForm::RealTimeModeOn() const {
    // Real-time mode has no flag of its own: it is on whenever the real-time tab is visible, so
    // every change to that tab's visibility changes this answer.
    return TabVisible(DataControl, RealTimeTab);
}
