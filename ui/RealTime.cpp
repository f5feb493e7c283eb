// Real-time mode: the logger streams its present value, shown large on a page of its own.

#include "ui/Main.h"
#include "ui/RasterLab.h"

void TMainForm::RealButtonClick() {
    ShowRealTimeEntered();
    RealValue->setText(QString());
    USB_Send(QStringLiteral("START REAL!"));
}

void TMainForm::RealCancelClick() {
    USB_Send(QStringLiteral("STOP REAL!"));
    ShowRealTimeLeft();
    // The total dose has grown meanwhile; its reply is not parked, so an idle sequence
    // starts again from the first step.
    USB_Send(QStringLiteral("GET DEVICEDOSE!"));
}

void TMainForm::RealValueReply(const QString& v) {
    ShowLiveValueArrived();
    RealValue->setText(v);
}
