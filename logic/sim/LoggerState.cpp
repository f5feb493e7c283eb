/*
 * Answers one command of the logger's vocabulary in a single dispatcher: exact matches for the
 * queries and actions come first, then the SET prefixes, and anything else gets ERR:UNKNOWN with
 * the command echoed. Most SET commands check their value, store it and answer by calling
 * themselves with the matching GET, so the reply equals the query's. The logger's clock is kept as
 * an offset from the time passed in, and the real-time curve depends on elapsed seconds alone.
 */
#include "logic/sim/LoggerState.h"

#include <cmath>
#include <numbers>

namespace {

QString date(const QDate& d) {
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

QString serialReply(const TLoggerState& s) {
    return QStringLiteral("ACK:SERIAL %1 %2!").arg(s.serialPrefix, s.serialDigits);
}

// "SET NAME:value!" gives value when the command has that name.
bool setting(const QString& command, QLatin1StringView name, QString& value) {
    if (!command.startsWith(name) || !command.endsWith(QLatin1Char('!')))
        return false;
    // The value lies between the name and the final '!': "SET RANGE:5000!" gives "5000" and "SET
    // RANGE:!" gives an empty value; the name match is case-sensitive.
    value = command.mid(name.size(), command.size() - name.size() - 1);
    return true;
}

QDateTime loggerClock(const TLoggerState& s, const QDateTime& now) {
    // The offset comes from SET RTC, so the simulated clock keeps running with the computer's
    // between queries.
    return now.addSecs(s.clockOffsetSeconds);
}

} // namespace

QString RealTimeLine(const TLoggerState& s) {
    // One decimal and the unit: 123.4 with the default unit gives "Real: 123.4 µW/cm2".
    return QStringLiteral("Real: %1 %2").arg(QString::number(s.realValue, 'f', 1), s.unit);
}

double SimulatedIrradiance(double seconds, double full) {
    constexpr double cycle = 120;
    // Negative times count as 0, and the pattern repeats every 120 s.
    const double t = std::fmod(std::max(seconds, 0.0), cycle);
    if (t < 60) {
        // The lamp's output climbs fast at first, then creeps towards full, with the slight
        // overshoot of a lamp that is still warm from its last run.
        const double warm = 1 - std::exp(-t / 9.0);
        // At t = 9 s warm is 1 − e⁻¹ ≈ 0.632 and the sine term adds about 0.017, giving about
        // 0.649 of full; the sine is 0 again at 60 s, where the value is almost full, so the sweep
        // begins without a jump.
        return full * (warm + 0.06 * std::sin(std::numbers::pi * t / 60) * warm);
    }
    // The sensor's place across the beam: one sweep to and fro every 20 s, through the
    // middle twice; the beam's profile is a bell 0.3 sweep widths wide.
    const double place = std::sin(2 * std::numbers::pi * (t - 60) / 20);
    // At place 0 this gives full; at place ±1 the bell is e^(−11.1), next to nothing, leaving 0.04
    // of full as stray light.
    return full * (0.04 + 0.96 * std::exp(-std::pow(place / 0.3, 2)));
}

QStringList LoggerAnswer(TLoggerState& s, const QString& c, const QDateTime& now) {
    QString v;
    // All comparisons are exact and case-sensitive, trailing '!' and spacing included.
    if (c == QLatin1String("GET SERIAL!"))
        return {serialReply(s)};
    if (c == QLatin1String("GET CUSTOMER!"))
        return {QStringLiteral("ACK:CUSTOMER ") + s.customer};
    if (c == QLatin1String("GET BUILDDATE!"))
        return {QStringLiteral("ACK:BuildDate ") + date(s.buildDate)};
    if (c == QLatin1String("GET CALDATE!"))
        return {QStringLiteral("ACK:CALDATE %1!").arg(date(s.calDate))};
    if (c == QLatin1String("GET RANGE!"))
        return {QStringLiteral("ACK:Range ") + s.range};
    if (c == QLatin1String("GET UNIT!"))
        return {QStringLiteral("ACK:Unit  ") + s.unit};
    if (c == QLatin1String("GET SENSOR!"))
        return {QStringLiteral("ACK:SENSOR  ") + s.sensor};
    if (c == QLatin1String("GET SAMPLE RATE!"))
        return {QStringLiteral("ACK:Sample Rate: %1").arg(s.sampleRate)};
    if (c == QLatin1String("GET DOSE!"))
        return {QStringLiteral("ACK:Dose Unit: ") + s.doseUnit};
    if (c == QLatin1String("GET FIRM!"))
        return {QStringLiteral("ACK:FIRMWARE %1 %2").arg(s.firmware, s.hardware)};
    if (c == QLatin1String("GET THRES!"))
        return {QStringLiteral("ACK:Schwelle ") + s.threshold};
    if (c == QLatin1String("GET SAMPLETIME!"))
        return {QStringLiteral("ACK:Sample Time: %1").arg(s.sampleTime)};
    if (c == QLatin1String("GET BUILD!"))
        return {QStringLiteral("ACK:Build: ") + s.build};
    if (c == QLatin1String("GET AKKU!"))
        return {QStringLiteral("BATTERY %1 mV").arg(s.battery)};
    if (c == QLatin1String("GET DEVICEDOSE!"))
        return {QStringLiteral("ACK:Device Dose: ") + s.totalDose};
    if (c == QLatin1String("GET CALIBRATION!"))
        return {QStringLiteral("ACK:CalFaktor ") + s.calFactor};
    if (c == QLatin1String("GET FIXED!"))
        return {QStringLiteral("ACK:Fixed ") +
                (s.fixedRate ? QStringLiteral("true") : QStringLiteral("false"))};
    if (c == QLatin1String("TIME!"))
        return {QStringLiteral("TIME:") +
                loggerClock(s, now).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))};
    if (c == QLatin1String("GET SD-CARD!"))
        return {QStringLiteral("ACK:SD-CARD OK")};
    if (c == QLatin1String("GET RTC CAL!"))
        return {QStringLiteral("ACK:RTC CAL %1").arg(s.rtcCorrection)};
    if (c == QLatin1String("GET DRIVE!"))
        return {QStringLiteral("ACK:DRIVE ") +
                (s.hasDrive ? s.driveLabel : QStringLiteral("NODRIVE"))};
    if (c == QLatin1String("GET LAST!"))
        return {QStringLiteral("ACK:LAST ") + s.lastFile};
    // Real-time start and stop only flip the flag and send no line; the simulator's streaming
    // timer reacts to the flag.
    if (c == QLatin1String("START REAL!")) {
        s.realTime = true;
        return {};
    }
    if (c == QLatin1String("STOP REAL!")) {
        s.realTime = false;
        return {};
    }
    if (c == QLatin1String("UPDATE!"))
        return {QStringLiteral("ACK:UPDATE")};

    // Only the first character of the value is kept; an empty value falls through to ERR:UNKNOWN.
    if (setting(c, QLatin1StringView("SET SEPERATOR:"), v) && !v.isEmpty()) {
        s.seperator = v.front();
        return {QStringLiteral("ACK:Seperator ") + s.seperator};
    }
    if (setting(c, QLatin1StringView("SET DECIMAL:"), v) && !v.isEmpty()) {
        s.decimal = v.front();
        return {QStringLiteral("ACK:Decimal ") + s.decimal};
    }
    if (setting(c, QLatin1StringView("SET RTC:"), v)) {
        // yyyymmdd-w-hhnnss
        const QDateTime set =
            QDateTime::fromString(v.left(8) + v.mid(11), QStringLiteral("yyyyMMddHHmmss"));
        // A failed parse or any length other than 17 answers ERR:RTC and leaves the offset as it
        // was.
        if (!set.isValid() || v.size() != 17)
            return {QStringLiteral("ERR:RTC")};
        s.clockOffsetSeconds = now.secsTo(set);
        return {QStringLiteral("ACK:RTC SET")};
    }
    if (setting(c, QLatin1StringView("SET SERIAL:"), v)) {
        // Splits at the last blank: "82 42 01 0042" gives prefix "82 42 01" and digits "0042"; a
        // value without a blank is refused.
        const qsizetype blank = v.lastIndexOf(QLatin1Char(' '));
        if (blank < 0)
            return {QStringLiteral("ERR:SERIAL")};
        s.serialPrefix = v.left(blank);
        s.serialDigits = v.mid(blank + 1);
        return {serialReply(s)};
    }
    if (setting(c, QLatin1StringView("SET CUSTOMER:"), v)) {
        s.customer = v;
        return LoggerAnswer(s, QStringLiteral("GET CUSTOMER!"), now);
    }
    if (setting(c, QLatin1StringView("SET BUILD:"), v)) {
        // Only a real day in dd.MM.yyyy form is accepted; a day the month does not have is refused
        // and the state is kept.
        const QDate d = QDate::fromString(v, QStringLiteral("dd.MM.yyyy"));
        if (!d.isValid())
            return {QStringLiteral("ERR:BUILD")};
        s.buildDate = d;
        return LoggerAnswer(s, QStringLiteral("GET BUILDDATE!"), now);
    }
    if (setting(c, QLatin1StringView("SET CALDATE:"), v)) {
        const QDate d = QDate::fromString(v, QStringLiteral("dd.MM.yyyy"));
        if (!d.isValid())
            return {QStringLiteral("ERR:CALDATE")};
        s.calDate = d;
        return LoggerAnswer(s, QStringLiteral("GET CALDATE!"), now);
    }
    if (setting(c, QLatin1StringView("SET RANGE:"), v)) {
        s.range = v;
        return LoggerAnswer(s, QStringLiteral("GET RANGE!"), now);
    }
    if (setting(c, QLatin1StringView("SET UNIT:"), v)) {
        s.unit = v;
        return LoggerAnswer(s, QStringLiteral("GET UNIT!"), now);
    }
    if (setting(c, QLatin1StringView("SET SENSOR:"), v)) {
        s.sensor = v;
        return LoggerAnswer(s, QStringLiteral("GET SENSOR!"), now);
    }
    if (setting(c, QLatin1StringView("SET DOSE:"), v)) {
        s.doseUnit = v;
        return LoggerAnswer(s, QStringLiteral("GET DOSE!"), now);
    }
    if (setting(c, QLatin1StringView("SET THRES:"), v)) {
        s.threshold = v;
        return LoggerAnswer(s, QStringLiteral("GET THRES!"), now);
    }
    if (setting(c, QLatin1StringView("SET SAMPLETIME:"), v)) {
        bool ok = false;
        const int n = v.toInt(&ok);
        // Outside 1 to 180, or not a whole number, the sample time is refused; the sample rate
        // below allows 1 to 100.
        if (!ok || n < 1 || n > 180)
            return {QStringLiteral("ERR:SAMPLETIME")};
        s.sampleTime = n;
        return LoggerAnswer(s, QStringLiteral("GET SAMPLETIME!"), now);
    }
    if (setting(c, QLatin1StringView("SET SAMPLERATE:"), v)) {
        bool ok = false;
        const int n = v.toInt(&ok);
        if (!ok || n < 1 || n > 100)
            return {QStringLiteral("ERR:SAMPLERATE")};
        s.sampleRate = n;
        return LoggerAnswer(s, QStringLiteral("GET SAMPLE RATE!"), now);
    }
    // Unlike the other prefixes this one is mixed case and must arrive exactly so.
    if (setting(c, QLatin1StringView("SET CalFaktor:"), v)) {
        s.calFactor = v;
        return LoggerAnswer(s, QStringLiteral("GET CALIBRATION!"), now);
    }
    if (setting(c, QLatin1StringView("SET DEVICEDOSE:"), v)) {
        s.totalDose = v;
        // This SET acknowledges without repeating the new value.
        return {QStringLiteral("ACK:DEVICEDOSE SET")};
    }
    if (setting(c, QLatin1StringView("CAL RTC:"), v)) {
        bool ok = false;
        const int n = v.toInt(&ok);
        // Any whole number, negative ones included, is taken; the reply shows the parsed number,
        // so "007" is answered as 7.
        if (!ok)
            return {QStringLiteral("ERR:CAL RTC")};
        s.rtcCorrection = n;
        return {QStringLiteral("ACK:RTC CAL %1").arg(n)};
    }
    // Unmatched commands end here, including SET SEPERATOR and SET DECIMAL with an empty value.
    return {QStringLiteral("ERR:UNKNOWN ") + c};
}
