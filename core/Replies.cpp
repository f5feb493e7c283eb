/*
 * Turns one reply line from the logger into a TReply. ParseReply recognises the line's leading
 * keyword. For "ACK:" lines, parseAck compares the rest against its keyword table. Each branch
 * sets the kind, cuts the value out of the line and, where the kind needs it, converts the value
 * with ParseReplyNumber, ParseReplyWhole or ParseReplyDate. A failed conversion sets valid to
 * false and stores a message in error. A line that matches no keyword returns a default TReply.
 */
#include "core/Replies.h"

#include "core/Protocol.h"

#include <cmath>

namespace {

// Keywords are compared case-sensitively, so "Unit" does not match "UNIT".
bool startsWith(const QString& s, QLatin1StringView keyword) {
    return s.startsWith(keyword, Qt::CaseSensitive);
}

// s without its last n characters; empty when it has no more than n.
QString dropLast(const QString& s, qsizetype n) {
    // "AB!" with n = 1 gives "AB"; with n = 3 or more it gives an empty string.
    return s.size() <= n ? QString() : s.left(s.size() - n);
}

// An empty part is not all digits, so a date with an empty field fails.
bool allDigits(const QString& s) {
    for (QChar c : s)
        if (c.unicode() < '0' || c.unicode() > '9')
            return false;
    return !s.isEmpty();
}

// Removes one leading blank only.
QString dropLeadingBlank(const QString& v) {
    return v.startsWith(QLatin1Char(' ')) ? v.mid(1) : v;
}

void fail(TReply& reply, const QString& why) {
    reply.valid = false;
    reply.error = why;
}

// On failure the number is left as it was, and the message quotes the value.
void needNumber(TReply& reply) {
    if (!ParseReplyNumber(reply.value, reply.number))
        fail(reply, QStringLiteral("'%1' is not a valid number").arg(reply.value));
}

void needWhole(TReply& reply) {
    if (!ParseReplyWhole(reply.value, reply.whole))
        fail(reply, QStringLiteral("'%1' is not a valid whole number").arg(reply.value));
}

void needDate(TReply& reply) {
    reply.date = ParseReplyDate(reply.value);
    if (!reply.date.isValid())
        fail(reply, QStringLiteral("'%1' is not a valid date").arg(reply.value));
}

void needFirstCharacter(TReply& reply) {
    if (reply.value.isEmpty())
        fail(reply, QStringLiteral("empty value"));
}

// For "AB12345!": serial is "AB12345", serialPrefix is "AB1", and serialDigits are the four
// characters before the last one, "2345". Four 'X' characters there mark a logger without a
// serial.
void parseSerial(TReply& r) {
    const QString& v = r.value;
    r.serial = dropLast(v, 1);
    r.serialPrefix = dropLast(v, 5);
    r.serialDigits = v.size() >= 5 ? v.mid(v.size() - 5, 4) : QString();
    r.noSerial = r.serialDigits == QLatin1String("XXXX");
}

void parseSensor(TReply& r) {
    r.value = dropLeadingBlank(r.value);
    needFirstCharacter(r);
    // After one leading blank is removed, a value with a blank after its first character loses its
    // last character. A value without such a blank is kept whole. Names not in the sensor list map
    // to UserSensorIndex.
    r.sensorName = FirstWordLength(r.value) > 0 ? dropLast(r.value, 1) : r.value;
    r.sensorIndex = static_cast<int>(SensorTypeNames().indexOf(r.sensorName));
    if (r.sensorIndex < 0)
        r.sensorIndex = UserSensorIndex;
}

// The keyword table of "ACK:" replies, in the order they are compared.
void parseAck(TReply& r, const QString& a) {
    // twoWords drops the two words of keywords such as "Sample Rate" or "Dose Unit".
    auto twoWords = [&a] { return DropFirstWord(DropFirstWord(a)); };
    if (startsWith(a, QLatin1StringView("SERIAL"))) {
        r.kind = TReplyKind::Serial;
        r.value = DropFirstWord(a);
        parseSerial(r);
    } else if (startsWith(a, QLatin1StringView("CUSTOMER"))) {
        r.kind = TReplyKind::Customer;
        r.value = DropFirstWord(a);
    } else if (startsWith(a, QLatin1StringView("BuildDate"))) {
        r.kind = TReplyKind::BuildDate;
        r.value = DropFirstWord(a);
        needDate(r);
    } else if (startsWith(a, QLatin1StringView("CALDATE"))) {
        r.kind = TReplyKind::CalDate;
        const QString v = DropFirstWord(a);
        // CALDATE drops its last character before the date is parsed. BuildDate parses its value
        // as it is.
        r.value = dropLast(v, 1);
        needDate(r);
    } else if (startsWith(a, QLatin1StringView("Range"))) {
        r.kind = TReplyKind::Range;
        r.value = DropFirstWord(a);
        needNumber(r);
    } else if (startsWith(a, QLatin1StringView("Fixed"))) {
        r.kind = TReplyKind::Fixed;
        r.value = DropFirstWord(a);
        // Anything that does not start with "true" counts as not fixed, and is not an error.
        r.fixedRate = r.value.startsWith(QLatin1String("true"));
    } else if (startsWith(a, QLatin1StringView("Unit"))) {
        r.kind = TReplyKind::Unit;
        r.value = DropFirstWord(a);
        // Emptiness is checked before the blank is removed. A value of a single blank therefore
        // passes the check and ends up empty.
        needFirstCharacter(r);
        r.value = dropLeadingBlank(r.value);
    } else if (startsWith(a, QLatin1StringView("SENSOR"))) {
        r.kind = TReplyKind::Sensor;
        r.value = DropFirstWord(a);
        needFirstCharacter(r);
        // parseSensor runs only on a non-empty value, and it checks again after removing the
        // leading blank.
        if (r.valid)
            parseSensor(r);
    } else if (startsWith(a, QLatin1StringView("Sample Rate"))) {
        r.kind = TReplyKind::SampleRate;
        r.value = twoWords();
        needWhole(r);
    } else if (startsWith(a, QLatin1StringView("Dose Unit"))) {
        r.kind = TReplyKind::DoseUnit;
        r.value = twoWords();
    } else if (startsWith(a, QLatin1StringView("FIRMWARE"))) {
        r.kind = TReplyKind::Firmware;
        r.value = DropFirstWord(a);
        // "1.2 HW3" gives firmware "1.2" and hardware "HW3". Without a blank, firmware is empty
        // and hardware is the whole value.
        r.firmware = FirstWord(r.value);
        r.hardware = DropFirstWord(r.value);
    } else if (startsWith(a, QLatin1StringView("Schwelle"))) {
        r.kind = TReplyKind::Schwelle;
        r.value = DropFirstWord(a);
        needNumber(r);
    } else if (startsWith(a, QLatin1StringView("Sample Time"))) {
        r.kind = TReplyKind::SampleTime;
        r.value = twoWords();
        needWhole(r);
    } else if (startsWith(a, QLatin1StringView("Device Dose"))) {
        r.kind = TReplyKind::DeviceDose;
        r.value = twoWords();
    } else if (startsWith(a, QLatin1StringView("CalFaktor"))) {
        r.kind = TReplyKind::CalFaktor;
        r.value = DropFirstWord(a);
        needNumber(r);
    } else if (startsWith(a, QLatin1StringView("Seperator"))) {
        r.kind = TReplyKind::Seperator;
        // Only the first character after the keyword's word is kept.
        r.value = DropFirstWord(a).left(1);
        needFirstCharacter(r);
    } else if (startsWith(a, QLatin1StringView("Decimal"))) {
        r.kind = TReplyKind::Decimal;
        r.value = DropFirstWord(a).left(1);
        needFirstCharacter(r);
    } else if (startsWith(a, QLatin1StringView("Build: "))) {
        r.kind = TReplyKind::Build;
        // The whole line is kept as well as the value after "Build:".
        r.buildLine = a;
        r.value = DropFirstWord(a);
    } else if (startsWith(a, QLatin1StringView("DRIVE"))) {
        r.kind = TReplyKind::Drive;
        r.value = DropFirstWord(a);
    } else if (startsWith(a, QLatin1StringView("LAST"))) {
        r.kind = TReplyKind::Last;
        r.value = DropFirstWord(a);
    } else if (startsWith(a, QLatin1StringView("RTC SET"))) {
        // The clock acknowledgement carries no value.
        r.kind = TReplyKind::RtcSet;
    }
}

} // namespace

// Each character is filtered before conversion: only digits, '.', signs and 'e'/'E' are allowed.
// So "1,5" is refused, and " 2.5e3 " gives 2500.
bool ParseReplyNumber(const QString& text, double& number) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    for (QChar c : t) {
        const char16_t u = c.unicode();
        const bool allowed =
            (u >= '0' && u <= '9') || u == '.' || u == '+' || u == '-' || u == 'e' || u == 'E';
        if (!allowed)
            return false;
    }
    bool ok = false;
    const double value = t.toDouble(&ok);
    // Refuses results that are not finite, such as "1e999".
    if (!ok || !std::isfinite(value))
        return false;
    number = value;
    return true;
}

bool ParseReplyWhole(const QString& text, int& number) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char16_t u = t[i].unicode();
        // A sign is allowed only as the first character and only when digits follow. "+" alone
        // fails, and "-12" passes.
        const bool sign = i == 0 && (u == '+' || u == '-') && t.size() > 1;
        if (!sign && !(u >= '0' && u <= '9'))
            return false;
    }
    bool ok = false;
    const int value = t.toInt(&ok, 10);
    // toInt refuses values that do not fit an int, such as "99999999999".
    if (!ok)
        return false;
    number = value;
    return true;
}

QDate ParseReplyDate(const QString& text) {
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    // Takes day.month.year: day and month of one or two digits, and a four-digit year.
    if (parts.size() != 3 || parts[0].size() > 2 || parts[1].size() > 2 || parts[2].size() != 4)
        return {};
    for (const QString& p : parts)
        if (!allDigits(p))
            return {};
    // QDate gives an invalid date for an impossible combination such as day 31 of month 2, and
    // needDate reports it.
    return QDate(parts[2].toInt(), parts[1].toInt(), parts[0].toInt());
}

TReply ParseReply(const QString& line) {
    TReply r;
    if (startsWith(line, QLatin1StringView("TIME:"))) {
        r.kind = TReplyKind::Time;
        // The value is everything after the five characters of "TIME:".
        r.value = line.mid(5);
    } else if (startsWith(line, QLatin1StringView("BATTERY"))) {
        r.kind = TReplyKind::Battery;
        QString v = DropFirstWord(line);
        // All blanks after the keyword are skipped. The value is the first word after them, so a
        // number with no blank after it gives an empty word, which needNumber then refuses.
        qsizetype blanks = 0;
        while (blanks < v.size() && v[blanks] == QLatin1Char(' '))
            ++blanks;
        v = v.mid(blanks);
        r.value = FirstWord(v);
        if (v.isEmpty())
            fail(r, QStringLiteral("empty value"));
        else
            needNumber(r);
    } else if (startsWith(line, QLatin1StringView("Real:"))) {
        r.kind = TReplyKind::Real;
        r.value = DropFirstWord(line);
    } else if (startsWith(line, QLatin1StringView("ACK:"))) {
        // The keyword must follow "ACK:" directly. A blank after the colon matches no keyword.
        parseAck(r, line.mid(4));
    }
    return r;
}
