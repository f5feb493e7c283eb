/*
 * Drives the questions to an attached logger and applies its replies. Three timers share one poll
 * state: the step timer (100 ms) lets Timer1Step choose the next command, the watchdog (5 s)
 * restarts the pass unless all counted replies arrived, and the battery timer (30 s) parks the
 * sequence to ask for the battery. Each reply line from the link is parsed, turned into signals
 * and passed on through Advance, whose answer starts or stops the step timer.
 */
#include "logic/QuerySequence.h"

#include "core/FormatSettings.h"
#include "core/Protocol.h"
#include "core/Replies.h"
#include "logic/LoggerLink.h"

#include <QLocale>

namespace {

// Dates in the information table use the default locale's short format.
QString shortDate(const QDate& date) {
    return QLocale().toString(date, QLocale::ShortFormat);
}

// Only the interval is set; nothing starts the timer here.
QTimer* makeTimer(QObject* parent, const char* name, int interval) {
    auto* timer = new QTimer(parent);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setInterval(interval);
    return timer;
}

} // namespace

TQuerySequence::TQuerySequence(TLoggerLink& link, QObject* parent) : QObject(parent), link_(link) {
    stepTimer_ = makeTimer(this, "stepTimer", 100);
    watchdogTimer_ = makeTimer(this, "watchdogTimer", 5000);
    batteryTimer_ = makeTimer(this, "batteryTimer", 30000);
    connect(stepTimer_, &QTimer::timeout, this, &TQuerySequence::RunStep);
    connect(watchdogTimer_, &QTimer::timeout, this, &TQuerySequence::CheckComplete);
    connect(batteryTimer_, &QTimer::timeout, this, &TQuerySequence::AskBattery);
    connect(&link_, &TLoggerLink::replyReceived, this, &TQuerySequence::HandleReply);
}

// The step timer keeps whatever interval it last had.
void TQuerySequence::RunFrom(int step) {
    state_.PollStep = step;
    stepTimer_->start();
}

void TQuerySequence::Restart() {
    RestartSequence(state_);
    stepTimer_->setInterval(100);
    stepTimer_->start();
}

// The step and its repeat counter are reset, so a new attachment always begins with the serial
// question.
void TQuerySequence::StartAttached() {
    batteryTimer_->start();
    state_.PollStep = QueryStep::AskSerial;
    state_.PollRepeat = 0;
    stepTimer_->setInterval(100);
    stepTimer_->start();
    watchdogTimer_->start();
}

void TQuerySequence::StopDetached() {
    batteryTimer_->stop();
    watchdogTimer_->stop();
    state_.PollStep = QueryStep::AskSerial;
}

void TQuerySequence::StopWatchdog() {
    watchdogTimer_->stop();
}

void TQuerySequence::RunStep() {
    // Each tick restores the 100 ms interval before the step runs.
    stepTimer_->setInterval(100);
    // The fields are asked for anew at each tick, with defaults when no provider is set; the
    // hardware version is always the one from the last firmware reply or SetHardwareVersion.
    TStepFields fields = stepFields_ ? stepFields_() : TStepFields{};
    fields.HardwareVersion = hardwareVersion_;
    // Timer1Step works on state_ and returns the command to send, whether to set the clock and
    // whether the timer keeps ticking.
    const TStepTick tick = Timer1Step(state_, fields);
    if (!tick.command.isEmpty())
        link_.Send(tick.command);
    // The clock command goes out after the step's own command.
    if (tick.setClock)
        SendClock();
    if (!tick.keepRunning)
        stepTimer_->stop();
}

void TQuerySequence::CheckComplete() {
    // Only the exact count ends the watchdog; any other count, too few or more, restarts the pass
    // and zeroes the count, and the watchdog looks again 5 s later.
    if (state_.ReplyCount == CompleteReplyCount) {
        watchdogTimer_->stop();
        emit completed();
        link_.AddHistory(QStringLiteral("Alle Gerätedaten abgerufen."));
        return;
    }
    Restart();
    state_.ReplyCount = 0;
    link_.AddHistory(QStringLiteral("Anschluss neu ausgelöst"));
}

void TQuerySequence::SendClock() {
    const QDateTime now = QDateTime::currentDateTime();
    // The time is kept before sending, so ClockSetAt tells when the command was built, not when
    // the logger took it.
    clockSetAt_ = now;
    link_.Send(ClockCommand(now));
}

void TQuerySequence::AskBattery() {
    // The step goes to Parked before the question is sent; the battery reply then reaches Advance
    // as Uncounted.
    state_.PollStep = QueryStep::Parked;
    link_.Send(QStringLiteral("GET AKKU!"));
}

void TQuerySequence::Advance(TSequenceEffect effect) {
    const TTimerChange change = AdvanceSequence(state_, effect, factoryTransfer_);
    // Any other result leaves the step timer as it was.
    if (change == TTimerChange::Start)
        stepTimer_->start();
    else if (change == TTimerChange::Stop)
        stepTimer_->stop();
}

void TQuerySequence::HandleReply(const QString& line) {
    const TReply reply = ParseReply(line);
    // For these kinds the shared decimal character becomes '.' before validity is checked, and it
    // is not set back afterwards.
    switch (reply.kind) {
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
        link_.AddHistory(QStringLiteral("IGNORED: ") + reply.error);
        return;
    }
    const QString& v = reply.value;
    switch (reply.kind) {
    // Ignored, Time, Real, Fixed, Drive and Last replies do not advance the sequence.
    case TReplyKind::Ignored:
        return;
    case TReplyKind::Time:
        emit loggerTimeReported(v);
        return;
    case TReplyKind::Battery:
        emit batteryReported(reply.number);
        Advance(TSequenceEffect::Uncounted);
        return;
    case TReplyKind::Real:
        emit liveValueReported(v);
        return;
    case TReplyKind::Serial: {
        deviceSerial_ = reply.serial;
        emit informationRow(SerialRow, "Serial", deviceSerial_);
        std::optional<int> number;
        // The number is known only for a logger with a serial whose digits convert: "0042" gives
        // 42, and empty digits give none.
        if (!reply.noSerial) {
            bool digits = false;
            const int n = reply.serialDigits.toInt(&digits);
            if (digits)
                number = n;
        }
        emit serialReported(reply.serialPrefix, !reply.noSerial, number);
        Advance(TSequenceEffect::Serial);
        return;
    }
    case TReplyKind::Customer:
        emit customerReported(v);
        emit informationRow(CustomerRow, "Customer", v);
        Advance(TSequenceEffect::Counted);
        return;
    case TReplyKind::BuildDate:
        emit buildDateReported(reply.date);
        emit informationRow(ProductionDateRow, "Production date", shortDate(reply.date));
        Advance(TSequenceEffect::Counted);
        return;
    case TReplyKind::CalDate:
        // A calibration date reply ends a running factory transfer before the sequence advances.
        factoryTransfer_ = false;
        emit calibrationDateReported(reply.date);
        emit informationRow(CalibrationDateRow, "Calibration date", shortDate(reply.date));
        Advance(TSequenceEffect::Counted);
        return;
    case TReplyKind::Range:
        emit rangeReported(reply.number);
        Advance(TSequenceEffect::Counted);
        return;
    case TReplyKind::Fixed:
        emit fixedSampleRateReported(reply.fixedRate);
        return;
    case TReplyKind::Unit:
        emit unitReported(v);
        Advance(TSequenceEffect::Counted);
        return;
    case TReplyKind::Sensor:
        emit informationRow(SensorRow, "Sensor", v);
        emit sensorReported(reply.sensorIndex, v);
        Advance(TSequenceEffect::Counted);
        return;
    case TReplyKind::SampleRate:
        emit sampleRateReported(reply.whole);
        Advance(TSequenceEffect::Counted);
        return;
    case TReplyKind::DoseUnit:
        emit doseUnitReported(v);
        Advance(TSequenceEffect::DoseUnit);
        return;
    case TReplyKind::Firmware:
        firmwareVersion_ = reply.firmware;
        emit informationRow(FirmwareRow, "Firmware", firmwareVersion_);
        hardwareVersion_ = reply.hardware;
        emit informationRow(HardwareRow, "Hardware: ", hardwareVersion_);
        emit firmwareReported(firmwareVersion_, hardwareVersion_);
        Advance(TSequenceEffect::Counted);
        return;
    case TReplyKind::Schwelle:
        emit thresholdReported(reply.number);
        Advance(TSequenceEffect::Uncounted);
        return;
    case TReplyKind::SampleTime:
        emit sampleTimeReported(reply.whole);
        Advance(TSequenceEffect::Counted);
        return;
    case TReplyKind::DeviceDose:
        emit totalDoseReported(v);
        Advance(TSequenceEffect::Counted);
        return;
    case TReplyKind::CalFaktor:
        calibrationFactor_ = reply.number;
        emit calibrationFactorReported(calibrationFactor_);
        // In the calibration transfer step the factor reply is answered by writing today's date as
        // the calibration date, and the sequence does not advance here.
        if (state_.PollStep == QueryStep::CalibrationTransfer) {
            link_.Send(QStringLiteral("SET CALDATE:%1!").arg(CommandDate(QDate::currentDate())));
            return;
        }
        Advance(TSequenceEffect::Counted);
        return;
    case TReplyKind::Seperator:
        emit separatorReported(v.front());
        Advance(TSequenceEffect::Counted);
        return;
    case TReplyKind::Decimal:
        emit decimalReported(v.front());
        Advance(TSequenceEffect::Counted);
        return;
    case TReplyKind::Build:
        emit buildReported(reply.buildLine);
        emit informationRow(BuildRow, "Build", v);
        Advance(TSequenceEffect::Counted);
        return;
    case TReplyKind::Drive:
        emit driveReported(v);
        return;
    case TReplyKind::Last:
        emit lastFileReported(v);
        return;
    case TReplyKind::RtcSet:
        emit clockSetReported();
        Advance(TSequenceEffect::RtcSet);
        return;
    }
}
