#include "core/Formats.h"

#include <QCoreApplication>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace {

// "NAN", "INF", "-INF" for values that have no digits; an empty text otherwise.
QString nonFiniteText(double value) {
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    return {};
}

// Splits "hh", "nn", "ss" and "zzz" off a count of milliseconds (hours not wrapped).
struct TClockParts {
    long long hours;
    int minutes;
    int seconds;
    int milliseconds;
};

TClockParts clockParts(long long ms) {
    return {ms / 3600000, static_cast<int>(ms / 60000 % 60), static_cast<int>(ms / 1000 % 60),
            static_cast<int>(ms % 1000)};
}

QString twoDigits(long long v) {
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

QString clockText(long long ms, QChar sep) {
    const TClockParts p = clockParts(ms);
    return twoDigits(p.hours) + sep + twoDigits(p.minutes) + sep + twoDigits(p.seconds);
}

// Milliseconds in a number of days, rounded to the nearest millisecond.
long long roundedMilliseconds(double days) {
    return std::llround(std::fabs(days) * 86400000.0);
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

QString FormatGeneral(double value, int significantDigits, QChar decimal) {
    if (const QString special = nonFiniteText(value); !special.isEmpty())
        return special;
    if (value == 0)
        value = 0; // no "-0"
    // std::to_chars, unlike printf, writes '.' whatever the C locale says.
    char buffer[64];
    char* end = std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::general,
                              significantDigits)
                    .ptr;
    *end = '\0';
    QString text = QString::fromLatin1(buffer, end - buffer);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        // "1e-05" becomes "1E-5", "1e+20" becomes "1E20".
        const int exponent = std::atoi(buffer + e + 1);
        text = text.left(e) + QLatin1Char('E') + QString::number(exponent);
    }
    text.replace(QLatin1Char('.'), decimal);
    return text;
}

QString FormatShortest(double value, QChar decimal) {
    return FormatGeneral(value, 15, decimal);
}

QString FormatResult(double value, QChar decimal) {
    if (const QString special = nonFiniteText(value); !special.isEmpty())
        return special;
    // Eight significant digits d1..d8 and the exponent of d1.
    char buffer[64];
    *std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::scientific, 7)
         .ptr = '\0';
    const bool negative = buffer[0] == '-';
    const char* p = buffer + (negative ? 1 : 0);
    long long digits = p[0] - '0';
    for (int i = 2; i < 9; ++i)
        digits = digits * 10 + (p[i] - '0');
    const int exponent = std::atoi(p + 10);
    const int integerDigits = exponent + 1;
    if (integerDigits > 8)
        return FormatGeneral(value, 8, decimal);

    // Hundredths of the value: the digits that remain at two decimals, rounded half up.
    const int kept = integerDigits + 2; // of the 8 digits, how many stand before the 3rd decimal
    long long hundredths = 0;
    if (kept >= 8) {
        hundredths = digits;
        for (int i = 8; i < kept; ++i)
            hundredths *= 10;
    } else if (kept >= 0) {
        long long divisor = 1;
        for (int i = kept; i < 8; ++i)
            divisor *= 10;
        hundredths = digits / divisor;
        if ((digits % divisor) * 2 >= divisor)
            ++hundredths;
    }
    QString text = QString::number(hundredths / 100) + decimal + twoDigits(hundredths % 100);
    if (negative && hundredths != 0)
        text.prepend(QLatin1Char('-'));
    return text;
}

QString FormatClockTime(double dateTime, QChar timeSeparator) {
    return clockText(roundedMilliseconds(dateTime) % 86400000, timeSeparator);
}

QString FormatDuration(double days, QChar timeSeparator) {
    const QString text = clockText(roundedMilliseconds(days), timeSeparator);
    return days < 0 && roundedMilliseconds(days) != 0 ? QLatin1Char('-') + text : text;
}

QString FormatCursorTime(double seconds, QChar timeSeparator) {
    const long long ms = roundedMilliseconds(seconds / 86400.0);
    QString text = clockText(ms, timeSeparator) + timeSeparator +
                   QStringLiteral("%1").arg(ms % 1000, 3, 10, QLatin1Char('0'));
    return seconds < 0 && ms != 0 ? QLatin1Char('-') + text : text;
}

QString FormatAxisTime(double seconds, int secondDecimals) {
    const double scale = std::pow(10.0, secondDecimals);
    const long long units = std::llround(std::fabs(seconds) * scale);
    const long long whole = units / static_cast<long long>(scale);
    QString text = QStringLiteral("%1:%2:%3")
                       .arg(whole / 3600)
                       .arg(twoDigits(whole / 60 % 60), twoDigits(whole % 60));
    if (secondDecimals > 0)
        text += QLatin1Char('.') + QStringLiteral("%1").arg(units % static_cast<long long>(scale),
                                                            secondDecimals, 10, QLatin1Char('0'));
    return seconds < 0 && units != 0 ? QLatin1Char('-') + text : text;
}

bool TryParseNumber(std::string_view text, char decimal, double& value) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    // Copy into the form the C++ reader takes: '.' as decimal point, no leading '+'.
    char buffer[320];
    std::size_t n = 0;
    std::size_t i = begin;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            buffer[n++] = '-';
        ++i;
    }
    int mantissaDigits = 0;
    bool point = false;
    bool negativeExponent = false;
    for (; i < end && n < sizeof buffer - 1; ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            ++mantissaDigits;
            buffer[n++] = c;
        } else if (c == decimal && !point) {
            point = true;
            buffer[n++] = '.';
        } else {
            break;
        }
    }
    if (mantissaDigits == 0)
        return false;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        buffer[n++] = 'e';
        ++i;
        if (i < end && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            buffer[n++] = text[i++];
        }
        int exponentDigits = 0;
        for (; i < end && isDigit(text[i]) && n < sizeof buffer - 1; ++i, ++exponentDigits)
            buffer[n++] = text[i];
        if (exponentDigits == 0)
            return false;
    }
    if (i != end)
        return false;
    buffer[n] = '\0';
    double result = 0;
    const auto [ptr, ec] = std::from_chars(buffer, buffer + n, result);
    if (ec == std::errc::result_out_of_range) {
        // Too small a value (a negative exponent) reads as zero; too large a one is no
        // number. A cell of at most 255 characters reaches neither without an exponent.
        if (!negativeExponent)
            return false;
        result = buffer[0] == '-' ? -0.0 : 0.0;
    } else if (ec != std::errc() || ptr != buffer + n) {
        return false;
    }
    value = result;
    return true;
}

double ParseNumber(std::string_view text, char decimal) {
    double value = 0;
    if (!TryParseNumber(text, decimal, value)) {
        const QString message =
            QCoreApplication::translate("Lumisond", "'%1' is not a valid floating point value")
                .arg(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
        throw std::runtime_error(message.toStdString());
    }
    return value;
}
