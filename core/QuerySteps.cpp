#include "core/QuerySteps.h"

#include <algorithm>
#include <cmath>

namespace {

QString stepCommand(int step, const TStepFields& f) {
    switch (step) {
    case 1:
        return QStringLiteral("GET SERIAL!");
    case 2:
        return QStringLiteral("GET CUSTOMER!");
    case 3:
        return QStringLiteral("GET BUILDDATE!");
    case 4:
        return QStringLiteral("GET CALDATE!");
    case 5:
        return QStringLiteral("GET RANGE!");
    case 6:
        return QStringLiteral("GET UNIT!");
    case 7:
        return QStringLiteral("GET SENSOR!");
    case 8:
        return QStringLiteral("GET SAMPLE RATE!");
    case 9:
        return QStringLiteral("GET DOSE!");
    case 11:
        return QStringLiteral("SET SERIAL:82 42 %1 %2!")
            .arg(f.HardwareVersion)
            .arg(f.SerialNumber, 4, 10, QLatin1Char('0'));
    case 12:
        return QStringLiteral("SET CUSTOMER:%1!").arg(f.Customer);
    case 13:
        return QStringLiteral("SET BUILD:%1!").arg(CommandDate(f.BuildDate));
    case 14:
        return QStringLiteral("SET CALDATE:%1!").arg(CommandDate(f.CalDate));
    case 15:
        return QStringLiteral("SET RANGE:%1!").arg(f.Range);
    case 16:
        return QStringLiteral("SET UNIT:%1!").arg(f.Unit);
    case 17:
        return QStringLiteral("SET SENSOR:%1!").arg(f.Sensor);
    case 18:
        return QStringLiteral("GET SAMPLE RATE!");
    case 19:
        return QStringLiteral("SET DOSE:%1!").arg(f.DoseUnit);
    case 20:
        return QStringLiteral("GET FIRM!");
    case 21:
        return QStringLiteral("GET THRES!");
    case 22:
        return QStringLiteral("GET SAMPLETIME!");
    case 23:
        return QStringLiteral("SET SEPERATOR:%1!").arg(f.Seperator);
    case 24:
        return QStringLiteral("SET DECIMAL:%1!").arg(f.Decimal);
    case 25:
        return QStringLiteral("GET BUILD!");
    case 26:
        return QStringLiteral("GET AKKU!");
    case 27:
        return QStringLiteral("GET DEVICEDOSE!");
    case 28:
        return QStringLiteral("GET CALIBRATION!");
    case 29:
        return QStringLiteral("GET FIXED!");
    case 30:
        return QStringLiteral("TIME!");
    default:
        return {};
    }
}

} // namespace

TStepTick Timer1Step(TPollState& state, const TStepFields& fields) {
    TStepTick tick;
    tick.command = stepCommand(state.PollStep, fields);
    tick.setClock = state.PollStep == 30;
    if (state.PollStep == 1) {
        if (++state.PollRepeat > 5) {
            state.PollRepeat = 0;
            state.PollStep = 2;
        }
    } else if (state.PollStep == 29) {
        ++state.PollStep;
    }
    tick.keepRunning = state.PollStep == 1 || state.PollStep == 30;
    return tick;
}

TTimerChange AdvanceSequence(TPollState& state, TSequenceEffect effect, bool factoryTransfer) {
    switch (effect) {
    case TSequenceEffect::None:
        return TTimerChange::None;
    case TSequenceEffect::Counted:
        ++state.PollStep;
        ++state.ReplyCount;
        return TTimerChange::Start;
    case TSequenceEffect::Serial:
        state.PollStep = factoryTransfer ? state.PollStep + 1 : 2;
        state.ReplyCount = 1;
        return TTimerChange::Start;
    case TSequenceEffect::DoseUnit:
        state.PollStep = 20;
        ++state.ReplyCount;
        return TTimerChange::Start;
    case TSequenceEffect::Uncounted:
        ++state.PollStep;
        return TTimerChange::Start;
    case TSequenceEffect::RtcSet:
        state.PollStep = 0;
        ++state.ReplyCount;
        return TTimerChange::Stop;
    }
    return TTimerChange::None;
}

void RestartSequence(TPollState& state) {
    state.PollStep = 1;
    state.PollRepeat = 0;
}

QString ClockCommand(const QDateTime& now) {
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
    const double v = std::min(value, 1250.0);
    d.percent = std::clamp(v / 1250.0 * 100.0, 0.0, 100.0);
    d.text =
        QString::number(d.percent, 'f', 1).replace(QLatin1Char('.'), decimal) + QLatin1Char('%');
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
