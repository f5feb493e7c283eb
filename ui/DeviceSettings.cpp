// The commands that change the logger: the setup box, the service buttons of the transfer
// page and the factory transfer of the internal page.

#include "core/DeviceRules.h"
#include "core/QuerySteps.h"
#include "core/global.h"
#include "ui/Main.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QTimer>
#include <stdexcept>

void TMainForm::SetSampleTimeButtonClick() {
    // The field is set to the value that will be sent before the command goes out.
    const int n = SampleTimeToSend(MinutenIO->value());
    MinutenIO->setValue(n);
    // Each setup command parks the query sequence before it sends.
    PollStep = QueryStep::Parked;
    USB_Send(QStringLiteral("SET SAMPLETIME:%1!").arg(n));
}

void TMainForm::TransferSchwelleClick() {
    PollStep = QueryStep::Parked;
    const double v = ThresholdToSend(Schwelle->value(), Schwelle->maximum());
    Schwelle->setValue(v);
    // The value is written with one decimal and the program's separator: 12.5 with ',' is sent as
    // "12,5".
    QString shown = QString::number(Schwelle->value(), 'f', 1);
    shown.replace(QLatin1Char('.'), FormatSettings.DecimalSeparator);
    USB_Send(QStringLiteral("SET THRES:%1!").arg(shown));
}

void TMainForm::SetRateButtonClick() {
    PollStep = QueryStep::Parked;
    const QString text = SampleRate->currentText();
    bool whole = false;
    // Surrounding spaces are allowed: " 50 " gives 50, while "2.5" or "abc" fails and throws,
    // leaving the text as typed.
    const int n = text.trimmed().toInt(&whole);
    if (!whole)
        throw std::runtime_error(tr("'%1' is not a valid integer value").arg(text).toStdString());
    // A whole number the device rules do not allow is not sent; the box is set to 25.
    if (SampleRateAllowed(n))
        USB_Send(QStringLiteral("SET SAMPLERATE:%1!").arg(n));
    else
        SampleRate->setCurrentText(QStringLiteral("25"));
}

void TMainForm::TimeButtonClick() {
    USB_Send(QStringLiteral("TIME!"));
}

void TMainForm::SD_CheckButtonClick() {
    USB_Send(QStringLiteral("GET SD-CARD!"));
}

void TMainForm::Button3Click() {
    USB_Send(QStringLiteral("GET RTC CAL!"));
}

// Not parked: when the sequence is idle, the reply starts it again.
void TMainForm::Button6Click() {
    USB_Send(QStringLiteral("GET DEVICEDOSE!"));
}

void TMainForm::GetFirmClick() {
    USB_Send(QStringLiteral("GET FIRM!"));
}

void TMainForm::TransferButtonClick() {
    // Starts the sequence at the serial-number step and marks it as a factory transfer; the range
    // button below starts its own step without that mark.
    PollStep = QueryStep::WriteSerial;
    FactoryTransfer = true;
    Timer1->start();
}

void TMainForm::CalDateTransferClick() {
    PollStep = QueryStep::WriteCalibrationDate;
    FactoryTransfer = true;
    Timer1->start();
}

void TMainForm::Button15Click() {
    PollStep = QueryStep::WriteRange;
    Timer1->start();
}

void TMainForm::FreeClick() {
    // Makes the factory fields free to edit again.
    ShowFactoryFieldsFree();
}
