// The reply parser's effects: each recognised reply line fills the device pages and moves
// the query sequence.

#include "core/Formats.h"
#include "core/Protocol.h"
#include "core/QuerySteps.h"
#include "core/Replies.h"
#include "core/global.h"
#include "ui/ListCells.h"
#include "ui/Main.h"
#include "ui/setup.h"

#include "ui/GraphPage.h"
#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>

namespace {

// Rows of the device information table (from 0).
enum TDeviceRow {
    // Rows 3, 8 and 9 have no entry here; row 15, the battery, is written by ShowBattery.
    SensorRow = 0,
    RangeRow = 1,
    TotalDoseRow = 2,
    CustomerRow = 4,
    ProductionDateRow = 5,
    CalibrationDateRow = 6,
    SerialRow = 7,
    BuildRow = 10,
    FirmwareRow = 11,
    HardwareRow = 12,
};

QString shortDate(const QDate& date) {
    return QLocale().toString(date, QLocale::ShortFormat);
}

// Copies the poll globals into a state and lets AdvanceSequence move it for the reply's effect,
// along with the factory transfer flag. It then writes the state back and starts or stops the step
// timer as told; any other outcome leaves the timer as it is.
void advance(TMainForm& f, TSequenceEffect effect) {
    TPollState s{PollStep, PollRepeat, ReplyCount};
    const TTimerChange change = AdvanceSequence(s, effect, f.FactoryTransfer);
    PollStep = s.PollStep;
    PollRepeat = s.PollRepeat;
    ReplyCount = s.ReplyCount;
    if (change == TTimerChange::Start)
        f.Timer1->start();
    else if (change == TTimerChange::Stop)
        f.Timer1->stop();
}

} // namespace

void TMainForm::HandleReply(const QString& r) {
    const TReply reply = ParseReply(r);
    // Writes a translated label in column 0 and the value in column 1 of one device table row.
    auto row = [this](int index, const char* label, const QString& value) {
        SetCellText(DeviceView, index, 0, tr(label));
        SetCellText(DeviceView, index, 1, value);
    };
    switch (reply.kind) {
    // The separator is set before the validity check, so it changes even when a reply of these
    // kinds fails to convert.
    case TReplyKind::Battery:
    case TReplyKind::Range:
    case TReplyKind::Schwelle:
    case TReplyKind::CalFaktor:
    case TReplyKind::Real:
        // These numbers are written with "." whatever the user's format.
        FormatSettings.DecimalSeparator = QLatin1Char('.');
        break;
    default:
        break;
    }
    if (!reply.valid) {
        // A value that does not convert must not stop the reception of later replies.
        AddToHistory(QStringLiteral("IGNORED: ") + reply.error);
        return;
    }
    const QString& v = reply.value;
    switch (reply.kind) {
    case TReplyKind::Ignored:
        return;
    case TReplyKind::Time:
        TimeReply(v);
        return;
    // The battery reply advances as Uncounted, as Schwelle does below; most other replies here
    // pass Counted.
    case TReplyKind::Battery:
        ShowBattery(reply.number);
        advance(*this, TSequenceEffect::Uncounted);
        return;
    // Time, Real, Fixed, Drive and Last replies go to their own handlers and leave the sequence
    // where it is.
    case TReplyKind::Real:
        RealValueReply(v);
        return;
    case TReplyKind::Serial:
        DeviceSerial = reply.serial;
        SetStatusText(4, QStringLiteral("# ") + DeviceSerial);
        row(SerialRow, "Serial", DeviceSerial);
        SerialPrefix->setText(reply.serialPrefix);
        // The number goes into the spin box only when the digits convert; otherwise the current
        // value stays.
        if (!reply.noSerial) {
            bool digits = false;
            const int number = reply.serialDigits.toInt(&digits);
            if (digits)
                SerialNumber->setValue(number);
        }
        ShowSerialNumberKnown(!reply.noSerial);
        advance(*this, TSequenceEffect::Serial);
        return;
    case TReplyKind::Customer:
        ClientEdit1->setText(v);
        row(CustomerRow, "Customer", v);
        advance(*this, TSequenceEffect::Counted);
        return;
    case TReplyKind::BuildDate:
        BuildDate->setDate(reply.date);
        row(ProductionDateRow, "Production date", shortDate(reply.date));
        advance(*this, TSequenceEffect::Counted);
        return;
    case TReplyKind::CalDate:
        // FactoryTransfer is cleared before advancing, so AdvanceSequence already sees it off.
        FactoryTransfer = false;
        CalDate->setDate(reply.date);
        row(CalibrationDateRow, "Calibration date", shortDate(reply.date));
        advance(*this, TSequenceEffect::Counted);
        return;
    case TReplyKind::Range:
        RangeIO->setValue(reply.number);
        Schwelle->setMaximum(reply.number);
        SetChartRangeUpper(reply.number);
        advance(*this, TSequenceEffect::Counted);
        return;
    case TReplyKind::Fixed:
        ShowFixedSampleRate(reply.fixedRate);
        return;
    case TReplyKind::Unit:
        UnitIO->setText(v);
        Schwelle->setSuffix(QLatin1Char(' ') + v);
        // The range row needs the unit, so it is written here from the value an earlier Range
        // reply left in the spin box.
        row(RangeRow, "Range",
            FormatShortest(RangeIO->value(), QLatin1Char('.')) + QLatin1Char(' ') + v);
        advance(*this, TSequenceEffect::Counted);
        return;
    case TReplyKind::Sensor:
        row(SensorRow, "Sensor", v);
        // Only for the user sensor index does the name go into the free text field; the button
        // with the reply's index is checked in every case.
        if (reply.sensorIndex == UserSensorIndex)
            UserSensor->setText(v);
        SensorButtons->button(reply.sensorIndex)->setChecked(true);
        advance(*this, TSequenceEffect::Counted);
        return;
    case TReplyKind::SampleRate:
        // The whole number is matched against the items' texts to pick the sample rate.
        SampleRate->setCurrentText(QString::number(reply.whole));
        advance(*this, TSequenceEffect::Counted);
        return;
    case TReplyKind::DoseUnit:
        DoseIO->setText(v);
        advance(*this, TSequenceEffect::DoseUnit);
        return;
    case TReplyKind::Firmware:
        FirmwareVersion = reply.firmware;
        row(FirmwareRow, "Firmware", FirmwareVersion);
        HardwareVersion = reply.hardware;
        row(HardwareRow, "Hardware: ", HardwareVersion);
        ShowFirmwareKnown();
        advance(*this, TSequenceEffect::Counted);
        return;
    case TReplyKind::Schwelle:
        Schwelle->setValue(reply.number);
        advance(*this, TSequenceEffect::Uncounted);
        return;
    case TReplyKind::SampleTime:
        MinutenIO->setValue(reply.whole);
        advance(*this, TSequenceEffect::Counted);
        return;
    case TReplyKind::DeviceDose:
        // The total dose takes the unit already in DoseIO, from an earlier DoseUnit reply.
        row(TotalDoseRow, "Total dose", v + QLatin1Char(' ') + DoseIO->text());
        advance(*this, TSequenceEffect::Counted);
        return;
    case TReplyKind::CalFaktor:
        CalFactor = reply.number;
        if (SetupForm)
            SetupForm->CalFaktorIO->setValue(CalFactor);
        // During the calibration transfer, the factor reply sends SET CALDATE with today's date
        // instead of advancing the sequence.
        if (PollStep == QueryStep::CalibrationTransfer) {
            USB_Send(QStringLiteral("SET CALDATE:%1!").arg(CommandDate(QDate::currentDate())));
            return;
        }
        advance(*this, TSequenceEffect::Counted);
        return;
    case TReplyKind::Seperator:
        // Only the first character of the reply value is kept.
        Seperator = v.front();
        advance(*this, TSequenceEffect::Counted);
        return;
    case TReplyKind::Decimal:
        Decimal = v.front();
        advance(*this, TSequenceEffect::Counted);
        return;
    case TReplyKind::Build:
        BuildLabel->setText(reply.buildLine);
        row(BuildRow, "Build", v);
        advance(*this, TSequenceEffect::Counted);
        return;
    case TReplyKind::Drive:
        DriveReply(v);
        return;
    case TReplyKind::Last:
        LastReply(v);
        return;
    case TReplyKind::RtcSet:
        // Status field 2 shows the connected state before the sequence advances.
        SetStatusText(2, tr("Lumisond connected [TS]"));
        advance(*this, TSequenceEffect::RtcSet);
        return;
    }
}

void TMainForm::SetChartRangeUpper(double upper) {
    graphPage_->SetRangeUpper(upper);
}
