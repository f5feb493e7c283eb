/*
 * Keeps the step logic of the logger query sequence as functions over a TPollState. Each tick of
 * the step timer calls Timer1Step, which gives the current step's command and may move the step
 * itself. Each reply calls AdvanceSequence with the reply's effect, which moves the step and the
 * reply count and says whether the timer restarts. RestartSequence puts the sequence back at its
 * first step. ClockCommand, CommandDate and BatteryDisplay format values for commands and for the
 * battery gauge.
 */
#include "core/QuerySteps.h"

#include <algorithm>
#include <cmath>

namespace {

// Steps without a case fall to the default: Idle, 10 and CalibrationTransfer. They return an empty
// command, so that tick sends nothing.
QString stepCommand(int step, const TStepFields& f) {
    switch (step) {
    case QueryStep::AskSerial:
        return QStringLiteral("GET SERIAL!");
    case QueryStep::AskCustomer:
        return QStringLiteral("GET CUSTOMER!");
    case QueryStep::AskBuildDate:
        return QStringLiteral("GET BUILDDATE!");
    case QueryStep::AskCalibrationDate:
        return QStringLiteral("GET CALDATE!");
    case QueryStep::AskRange:
        return QStringLiteral("GET RANGE!");
    case QueryStep::AskUnit:
        return QStringLiteral("GET UNIT!");
    case QueryStep::AskSensor:
        return QStringLiteral("GET SENSOR!");
    case QueryStep::AskSampleRate:
        return QStringLiteral("GET SAMPLE RATE!");
    case QueryStep::AskDoseUnit:
        return QStringLiteral("GET DOSE!");
    case QueryStep::WriteSerial:
        // The serial number is padded with zeros to four digits. Hardware "3" with serial 7 gives
        // "SET SERIAL:82 42 3 0007!".
        return QStringLiteral("SET SERIAL:82 42 %1 %2!")
            .arg(f.HardwareVersion)
            .arg(f.SerialNumber, 4, 10, QLatin1Char('0'));
    case QueryStep::WriteCustomer:
        return QStringLiteral("SET CUSTOMER:%1!").arg(f.Customer);
    case QueryStep::WriteBuildDate:
        return QStringLiteral("SET BUILD:%1!").arg(CommandDate(f.BuildDate));
    case QueryStep::WriteCalibrationDate:
        return QStringLiteral("SET CALDATE:%1!").arg(CommandDate(f.CalDate));
    case QueryStep::WriteRange:
        return QStringLiteral("SET RANGE:%1!").arg(f.Range);
    case QueryStep::WriteUnit:
        return QStringLiteral("SET UNIT:%1!").arg(f.Unit);
    case QueryStep::WriteSensor:
        return QStringLiteral("SET SENSOR:%1!").arg(f.Sensor);
    // Step 18 reads the sample rate rather than writing one.
    case QueryStep::AskWrittenSampleRate:
        return QStringLiteral("GET SAMPLE RATE!");
    case QueryStep::WriteDoseUnit:
        return QStringLiteral("SET DOSE:%1!").arg(f.DoseUnit);
    case QueryStep::AskFirmware:
        return QStringLiteral("GET FIRM!");
    case QueryStep::AskThreshold:
        return QStringLiteral("GET THRES!");
    case QueryStep::AskSampleTime:
        return QStringLiteral("GET SAMPLETIME!");
    case QueryStep::WriteSeparator:
        return QStringLiteral("SET SEPERATOR:%1!").arg(f.Seperator);
    case QueryStep::WriteDecimal:
        return QStringLiteral("SET DECIMAL:%1!").arg(f.Decimal);
    case QueryStep::AskBuild:
        return QStringLiteral("GET BUILD!");
    case QueryStep::AskBattery:
        return QStringLiteral("GET AKKU!");
    case QueryStep::AskDeviceDose:
        return QStringLiteral("GET DEVICEDOSE!");
    case QueryStep::AskCalibration:
        return QStringLiteral("GET CALIBRATION!");
    case QueryStep::AskFixedSampleRate:
        return QStringLiteral("GET FIXED!");
    case QueryStep::SetClock:
        return QStringLiteral("TIME!");
    default:
        return {};
    }
}

} // namespace

TStepTick Timer1Step(TPollState& state, const TStepFields& fields) {
    TStepTick tick;
    tick.command = stepCommand(state.PollStep, fields);
    tick.setClock = state.PollStep == QueryStep::SetClock;
    // PollRepeat counts the ticks spent on AskSerial. On the sixth tick without a reply (6 >
    // SerialStepRepeats), the serial command is still sent, and then the step moves on to
    // AskCustomer.
    if (state.PollStep == QueryStep::AskSerial) {
        if (++state.PollRepeat > SerialStepRepeats) {
            state.PollRepeat = 0;
            state.PollStep = QueryStep::AskCustomer;
        }
    } else if (state.PollStep == QueryStep::AskFixedSampleRate) {
        ++state.PollStep;
    }
    // This is judged on the step after the changes above. Every other step sends one command and
    // stops the timer until a reply's AdvanceSequence returns Start. This includes AskSerial once
    // it has given up and moved to AskCustomer.
    tick.keepRunning =
        state.PollStep == QueryStep::AskSerial || state.PollStep == QueryStep::SetClock;
    return tick;
}

// ReplyCount counts the replies that a complete read is checked against (CompleteReplyCount).
// Uncounted replies move the step without adding to it.
TTimerChange AdvanceSequence(TPollState& state, TSequenceEffect effect, bool factoryTransfer) {
    switch (effect) {
    case TSequenceEffect::None:
        return TTimerChange::None;
    case TSequenceEffect::Counted:
        ++state.PollStep;
        ++state.ReplyCount;
        return TTimerChange::Start;
    case TSequenceEffect::Serial:
        // Outside a factory transfer, a serial reply goes to AskCustomer. During a transfer it
        // goes to the next step, so WriteSerial (11) is followed by WriteCustomer (12). The count
        // restarts at 1.
        state.PollStep = factoryTransfer ? state.PollStep + 1 : QueryStep::AskCustomer;
        state.ReplyCount = 1;
        return TTimerChange::Start;
    case TSequenceEffect::DoseUnit:
        // A dose-unit reply jumps to AskFirmware (20), whether it came from step 9 or step 19.
        // After a plain read this skips the write steps 11 to 19.
        state.PollStep = QueryStep::AskFirmware;
        ++state.ReplyCount;
        return TTimerChange::Start;
    case TSequenceEffect::Uncounted:
        ++state.PollStep;
        return TTimerChange::Start;
    case TSequenceEffect::RtcSet:
        // The clock acknowledgement ends the sequence: the step goes to Idle and the timer stops.
        state.PollStep = QueryStep::Idle;
        ++state.ReplyCount;
        return TTimerChange::Stop;
    }
    // Reached only for a value outside the listed effects.
    return TTimerChange::None;
}

void RestartSequence(TPollState& state) {
    state.PollStep = QueryStep::AskSerial;
    state.PollRepeat = 0;
}

QString ClockCommand(const QDateTime& now) {
    // Taking the value modulo 7 turns Sunday's 7 into 0 and leaves Monday to Saturday as 1 to 6.
    const int weekday = now.date().dayOfWeek() % 7; // Qt: Monday 1 .. Sunday 7
    return QStringLiteral("SET RTC:%1-%2-%3!")
        .arg(now.toString(QStringLiteral("yyyyMMdd")))
        .arg(weekday)
        .arg(now.toString(QStringLiteral("HHmmss")));
}

QString CommandDate(const QDate& date) {
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

TBatteryDisplay BatteryDisplay(double value, QChar decimal) {
    TBatteryDisplay d;
    // Values above 1250 are capped, and negative results are clamped to 0. A value of 1000 gives
    // 80.0, shown as "80,0%" when decimal is ','.
    const double v = std::min(value, 1250.0);
    d.percent = std::clamp(v / 1250.0 * 100.0, 0.0, 100.0);
    d.text =
        QString::number(d.percent, 'f', 1).replace(QLatin1Char('.'), decimal) + QLatin1Char('%');
    // The bands use the truncated percentage. 33.9 gives 33, which is red to yellow, and 66.5
    // gives 66, which is yellow to lime.
    const int t = static_cast<int>(std::trunc(d.percent));
    constexpr std::uint32_t red = 0xFF0000, yellow = 0xFFFF00, lime = 0x00FF00, green = 0x008000;
    if (t >= 0 && t <= 33) {
        d.minColor = red;
        d.maxColor = yellow;
    } else if (t >= 34 && t <= 66) {
        d.minColor = yellow;
        d.maxColor = lime;
    } else if (t >= 67 && t <= 100) {
        d.minColor = green;
        d.maxColor = lime;
    }
    return d;
}
