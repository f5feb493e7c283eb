// Attachment and detachment of the logger.

#include "app/Main.h"
#include "app/global.h"

// Without a transport no logger can be handed out: the window settles in its no-logger state.
void TMainForm::HidCtlDeviceChange() {
    ShowNoLoggerFound();
    DeviceConnected = false;
    for (int panel : {0, 2, 3, 4})
        SetStatusText(panel, QString());
    RepaintStatusBar();
}

void TMainForm::ReleaseDevice() {}

void TMainForm::RealCancelClick() { ShowRealTimeLeft(); }
