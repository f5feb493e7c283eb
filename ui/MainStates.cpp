// The one table of every visibility and enabling change of the main window. Each
// situation the program meets (attach, detach, file read, real-time mode, ...) has one
// function here; the subsystems call these and change no visibility themselves.

#include "core/global.h"
#include "ui/ListCells.h"
#include "ui/Main.h"
#include "ui/MemoPage.h"
#include "ui/ProgBar.h"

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
#include <QTimer>
#include <QToolButton>

void TMainForm::ApplyServiceMode() {
    SetTabVisible(DataControl, UVG, ServiceMode);
    SetTabVisible(DataControl, Transfer, ServiceMode);
    IniPfadButton->setVisible(ServiceMode);
}

void TMainForm::SetMeasurementCommandsEnabled(bool enabled) {
    for (QAction* a : {Speichern1, Speichernunter1, Drucken1, PDFexport1})
        a->setEnabled(enabled);
    for (QToolButton* b : {ToolButton4, ToolButton5, ToolButton7, ToolButton8})
        SetToolButtonVisible(b, enabled);
}

namespace {

void showGraphWithoutRealTime(TMainForm& f) {
    f.InfoControl->setCurrentWidget(f.DeviceTab);
    f.SetTabVisible(f.DataControl, f.RealTimeTab, false);
    f.SetTabVisible(f.DataControl, f.Graph, true);
}

void hideDeviceButtons(TMainForm& f) {
    f.OpenLast->setVisible(false);
    f.OpenFlash->setVisible(false);
    f.RealButton->setVisible(false);
    f.BatteryProgressBar->setVisible(false);
    f.Timer3->stop();
}

} // namespace

void TMainForm::ShowNoLoggerFound() {
    showGraphWithoutRealTime(*this);
    hideDeviceButtons(*this);
}

void TMainForm::ShowDetached() {
    OpenLast->setVisible(false);
    OpenFlash->setVisible(false);
    AkkuTimer->stop();
    showGraphWithoutRealTime(*this);
    Update->setEnabled(false);
    SetupBox->setVisible(false);
    SystemBox->setVisible(false);
    ClearCells(DeviceView);
    hideDeviceButtons(*this);
}

void TMainForm::ShowAttached() {
    OpenLast->setVisible(true);
    OpenLast->setEnabled(true);
    OpenFlash->setVisible(true);
    OpenFlash->setEnabled(true);
    RealButton->setVisible(true);
    RealButton->setEnabled(false);
    InfoControl->setEnabled(true);
    SetupBox->setVisible(true);
    SystemBox->setVisible(true);
}

void TMainForm::ShowQueryComplete() {
    Timer3->stop();
    RealButton->setEnabled(true);
}

void TMainForm::ShowFixedSampleRate(bool fixed) {
    SampleRate->setEnabled(!fixed);
    SetRateButton->setEnabled(!fixed);
    RealButton->setEnabled(!fixed);
}

void TMainForm::ShowFirmwareKnown() {
    Update->setEnabled(true);
}

void TMainForm::ShowSerialNumberKnown(bool known) {
    SerialNumber->setEnabled(!known);
}

void TMainForm::ShowFactoryFieldsFree() {
    ClientEdit1->setEnabled(true);
    BuildDate->setEnabled(true);
    SerialNumber->setEnabled(true);
}

void TMainForm::ShowBatteryKnown() {
    BatteryProgressBar->setVisible(true);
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
    SetMeasurementCommandsEnabled(false);
}

void TMainForm::ShowRealTimeEntered() {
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
    RealButton->setEnabled(true);
}

void TMainForm::ShowLiveValueArrived() {
    if (!RealTimeModeOn())
        SetTabVisible(DataControl, RealTimeTab, true);
}

// While a file is read, nothing may start another read or change the measurement; afterwards
// each command is as enabled as before (reading the measurement then sets its own states).
void TMainForm::ShowReadRunning(bool running) {
    const QList<QAction*> actions{Neu1, ffnen1, Speichern1, Speichernunter1};
    const QList<QWidget*> widgets{OpenLast, OpenFlash};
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
    return TabVisible(DataControl, RealTimeTab);
}
