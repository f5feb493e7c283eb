/*
 * Turns program events into the visible and enabled states of the main window's controls.
 * TViewStates keeps references to the controls, the program settings and the update check, and
 * each Show method sets one situation: start, settings applied, logger attached or detached,
 * measurement read or closed, real-time mode entered or left, a read or export running. Tab
 * visibility doubles as state, because real-time mode is read back from whether the real-time tab
 * is visible. updateAllowed_ and enabledBeforeRead_ carry state between calls, so
 * ShowReadRunning(true) has to come before the matching ShowReadRunning(false).
 */
#include "ui/ViewStates.h"

#include "logic/ProgramSettings.h"
#include "logic/UpdateCheck.h"
#include "ui/DevicePage.h"
#include "ui/MemoPage.h"
#include "ui/ServicePage.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace {

// The tool bar's action that holds button: hiding it hides the button and its place.
QAction* holderOf(const QToolButton* button) {
    // Only a button whose parent is a tool bar has a holder action; any other button gives null.
    auto* bar = qobject_cast<QToolBar*>(button->parentWidget());
    if (!bar)
        return nullptr;
    // The holder is the bar's action whose widget is this button, found by comparing each action's
    // widget.
    for (QAction* a : bar->actions())
        if (bar->widgetForAction(a) == button)
            return a;
    return nullptr;
}

} // namespace

TViewStates::TViewStates(const TControls& controls, const TProgramSettings& settings,
                         const TUpdateCheck& updateCheck)
    : c_(controls), settings_(settings), updateCheck_(updateCheck) {}

void TViewStates::SetTabVisible(QTabWidget* tabs, QWidget* page, bool visible) {
    tabs->setTabVisible(tabs->indexOf(page), visible);
}

bool TViewStates::TabVisible(const QTabWidget* tabs, const QWidget* page) {
    return tabs->isTabVisible(tabs->indexOf(page));
}

void TViewStates::SetToolButtonVisible(QToolButton* button, bool visible) {
    // The holder action is hidden rather than the button, so the bar also gives up the button's
    // place.
    holderOf(button)->setVisible(visible);
}

bool TViewStates::ToolButtonVisible(const QToolButton* button) {
    return holderOf(button)->isVisible();
}

void TViewStates::ShowStart() {
    // At start the measurement, memo, transfer, service and real-time tabs are hidden and the
    // update command is hidden and disabled.
    SetTabVisible(c_.infoTabs, c_.measurementTab, false);
    SetTabVisible(c_.infoTabs, c_.memoTab, false);
    SetTabVisible(c_.dataTabs, c_.transferTab, false);
    SetTabVisible(c_.dataTabs, c_.serviceTab, false);
    SetTabVisible(c_.dataTabs, c_.realTimeTab, false);
    c_.updateAction->setVisible(false);
    c_.updateAction->setEnabled(false);
}

void TViewStates::ShowSettingsApplied() {
    ApplyServiceMode();
    // The table and passes tabs need a measurement, so after settings are applied only the graph
    // tab remains of the three.
    SetTabVisible(c_.dataTabs, c_.tableTab, false);
    SetTabVisible(c_.dataTabs, c_.passesTab, false);
    SetTabVisible(c_.dataTabs, c_.graphTab, true);
    SetTabVisible(c_.dataTabs, c_.realTimeTab, false);
    SetMeasurementCommandsEnabled(false);
}

void TViewStates::ApplyServiceMode() {
    const bool serviceMode = settings_.ServiceMode();
    // The service and transfer tabs and the settings path button are shown exactly when the
    // settings are in service mode.
    SetTabVisible(c_.dataTabs, c_.serviceTab, serviceMode);
    SetTabVisible(c_.dataTabs, c_.transferTab, serviceMode);
    c_.servicePage->SettingsPathButton()->setVisible(serviceMode);
}

void TViewStates::SetMeasurementCommandsEnabled(bool enabled) {
    // Menu actions are only disabled, while their tool buttons are hidden along with their places
    // in the bar.
    for (QAction* a : {c_.saveAction, c_.saveAsAction, c_.printAction, c_.pdfExportAction})
        a->setEnabled(enabled);
    for (QToolButton* b : {c_.saveButton, c_.saveAsButton, c_.printButton, c_.pdfExportButton})
        SetToolButtonVisible(b, enabled);
    c_.exportMenu->setEnabled(enabled);
}

void TViewStates::ShowGraphWithoutRealTime() {
    // Switches the info tabs to the device page and brings the graph tab back in place of the
    // real-time tab.
    c_.infoTabs->setCurrentWidget(c_.deviceTab);
    SetTabVisible(c_.dataTabs, c_.realTimeTab, false);
    SetTabVisible(c_.dataTabs, c_.graphTab, true);
}

void TViewStates::HideDeviceButtons() {
    c_.devicePage->OpenLastButton()->setVisible(false);
    c_.devicePage->OpenFromDeviceButton()->setVisible(false);
    c_.devicePage->RealTimeButton()->setVisible(false);
    c_.batteryGauge->setVisible(false);
}

void TViewStates::ShowNoLoggerFound() {
    ShowGraphWithoutRealTime();
    HideDeviceButtons();
}

// Detaching hides the device boxes, clears their information and withdraws the firmware update;
// HideDeviceButtons then also hides the real-time button and the battery gauge.
void TViewStates::ShowDetached() {
    TDevicePage& page = *c_.devicePage;
    page.OpenLastButton()->setVisible(false);
    page.OpenFromDeviceButton()->setVisible(false);
    ShowGraphWithoutRealTime();
    AllowFirmwareUpdate(false);
    page.SetupBox()->setVisible(false);
    page.InformationBox()->setVisible(false);
    page.ClearInformation();
    HideDeviceButtons();
}

void TViewStates::ShowAttached() {
    TDevicePage& page = *c_.devicePage;
    QPushButton* openLast = page.OpenLastButton();
    QPushButton* openFromDevice = page.OpenFromDeviceButton();
    openLast->setVisible(true);
    openLast->setEnabled(true);
    openFromDevice->setVisible(true);
    openFromDevice->setEnabled(true);
    page.RealTimeButton()->setVisible(true);
    // The real-time button is shown but stays disabled until ShowQueryComplete enables it.
    page.RealTimeButton()->setEnabled(false);
    c_.infoTabs->setEnabled(true);
    page.SetupBox()->setVisible(true);
    page.InformationBox()->setVisible(true);
}

void TViewStates::ShowQueryComplete() {
    c_.devicePage->RealTimeButton()->setEnabled(true);
}

void TViewStates::ShowFixedSampleRate(bool fixed) {
    // A fixed sample rate disables its box, its set button and the real-time button together.
    c_.devicePage->SampleRateBox()->setEnabled(!fixed);
    c_.devicePage->SetSampleRateButton()->setEnabled(!fixed);
    c_.devicePage->RealTimeButton()->setEnabled(!fixed);
}

void TViewStates::ShowFirmwareKnown() {
    AllowFirmwareUpdate(true);
}

void TViewStates::AllowFirmwareUpdate(bool allowed) {
    // updateAllowed_ is remembered so that ShowUpdateCheckRunning(false) enables the command again
    // only while an update is allowed.
    updateAllowed_ = allowed;
    c_.updateAction->setEnabled(allowed && !updateCheck_.Running());
}

void TViewStates::ShowUpdateCheckRunning(bool running) {
    // The command cannot start a second check while one waits for the server.
    c_.updateAction->setEnabled(updateAllowed_ && !running);
}

void TViewStates::ShowSerialNumberKnown(bool known) {
    // The serial number box is editable only while no serial number is known;
    // ShowFactoryFieldsFree enables it again.
    c_.servicePage->SerialNumberBox()->setEnabled(!known);
}

void TViewStates::ShowFactoryFieldsFree() {
    c_.servicePage->CustomerEdit()->setEnabled(true);
    c_.servicePage->BuildDateEdit()->setEnabled(true);
    c_.servicePage->SerialNumberBox()->setEnabled(true);
}

void TViewStates::ShowBatteryKnown() {
    c_.batteryGauge->setVisible(true);
}

void TViewStates::ShowMeasurementRead() {
    SetTabVisible(c_.infoTabs, c_.measurementTab, true);
    SetTabVisible(c_.infoTabs, c_.memoTab, true);
    // A read measurement brings its info tabs and the graph, table and passes tabs, and opens the
    // measurement and graph pages.
    c_.infoTabs->setCurrentWidget(c_.measurementTab);
    SetTabVisible(c_.dataTabs, c_.graphTab, true);
    SetTabVisible(c_.dataTabs, c_.tableTab, true);
    SetTabVisible(c_.dataTabs, c_.passesTab, true);
    c_.dataTabs->setCurrentWidget(c_.graphTab);
}

void TViewStates::ShowMeasurementClosed() {
    SetTabVisible(c_.infoTabs, c_.measurementTab, false);
    SetTabVisible(c_.infoTabs, c_.memoTab, false);
    c_.infoTabs->setCurrentWidget(c_.deviceTab);
    SetTabVisible(c_.dataTabs, c_.graphTab, true);
    SetTabVisible(c_.dataTabs, c_.tableTab, false);
    SetTabVisible(c_.dataTabs, c_.passesTab, false);
    // Closing hides what ShowMeasurementRead showed, except the graph tab, and disables the
    // measurement commands.
    SetMeasurementCommandsEnabled(false);
}

void TViewStates::ShowRealTimeEntered() {
    SetTabVisible(c_.dataTabs, c_.realTimeTab, true);
    SetTabVisible(c_.dataTabs, c_.graphTab, false);
    SetTabVisible(c_.dataTabs, c_.tableTab, false);
    SetTabVisible(c_.dataTabs, c_.passesTab, false);
    c_.dataTabs->setCurrentWidget(c_.realTimeTab);
    // The info tabs are disabled for as long as real-time mode lasts; ShowRealTimeLeft enables
    // them again.
    c_.infoTabs->setEnabled(false);
}

void TViewStates::ShowRealTimeLeft() {
    SetTabVisible(c_.dataTabs, c_.graphTab, true);
    SetTabVisible(c_.dataTabs, c_.tableTab, true);
    SetTabVisible(c_.dataTabs, c_.passesTab, true);
    c_.dataTabs->setCurrentWidget(c_.graphTab);
    // The graph tab is made current before the real-time tab is hidden.
    SetTabVisible(c_.dataTabs, c_.realTimeTab, false);
    c_.infoTabs->setEnabled(true);
    c_.devicePage->RealTimeButton()->setEnabled(true);
}

void TViewStates::ShowLiveValueArrived() {
    // RealTimeModeOn is the real-time tab's visibility, so a live value only shows a hidden
    // real-time tab and leaves the other tabs as they are.
    if (!RealTimeModeOn())
        SetTabVisible(c_.dataTabs, c_.realTimeTab, true);
}

// While a file is read, nothing may start another read or change the measurement; afterwards
// each command is as enabled as before (reading the measurement then sets its own states).
void TViewStates::ShowReadRunning(bool running) {
    // The two lists give the order of the saved flags: five actions, then two buttons, seven flags
    // in all.
    const QList<QAction*> actions{c_.closeFileAction, c_.openAction, c_.recentFilesMenu,
                                  c_.saveAction, c_.saveAsAction};
    const QList<QWidget*> widgets{c_.devicePage->OpenLastButton(),
                                  c_.devicePage->OpenFromDeviceButton()};
    if (running) {
        // Each command's enabled state is saved before it is disabled, so ending the read restores
        // exactly the states it found.
        enabledBeforeRead_.clear();
        for (QAction* a : actions) {
            enabledBeforeRead_.append(a->isEnabled());
            a->setEnabled(false);
        }
        for (QWidget* w : widgets) {
            enabledBeforeRead_.append(w->isEnabled());
            w->setEnabled(false);
        }
        c_.memoPage->SetReadOnly(true);
        return;
    }
    // Without a matching start the list is empty and holds no seven flags, so nothing is restored
    // and the memo stays as it is.
    if (enabledBeforeRead_.size() != actions.size() + widgets.size())
        return;
    qsizetype i = 0;
    for (QAction* a : actions)
        a->setEnabled(enabledBeforeRead_[i++]);
    for (QWidget* w : widgets)
        w->setEnabled(enabledBeforeRead_[i++]);
    // The saved flags are cleared after use, so a second end of the same read changes nothing.
    enabledBeforeRead_.clear();
    c_.memoPage->SetReadOnly(false);
}

bool TViewStates::RealTimeModeOn() const {
    // Real-time mode is read from the tab's visibility, which ShowRealTimeEntered and
    // ShowRealTimeLeft set.
    return TabVisible(c_.dataTabs, c_.realTimeTab);
}

void TViewStates::ShowExportRunning(bool running) {
    // Every export action is disabled while an export runs and enabled again when it ends.
    for (QAction* a : c_.exportActions)
        a->setEnabled(!running);
}
