#include "core/Formats.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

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
        // "1e-05" becomes "1E-5", "1e+20" becomes "1E20". With "E" as the decimal character
        // the exponent is marked "e", so that the text reads back as the same number.
        const int exponent = std::atoi(buffer + e + 1);
        const QChar mark = decimal == QLatin1Char('E') ? QLatin1Char('e') : QLatin1Char('E');
        text = text.left(e) + mark + QString::number(exponent);
    }
    text.replace(QLatin1Char('.'), decimal);
    return text;
}

QString FormatShortest(double value, QChar decimal) {
    // Fifteen digits of a value this close to the largest double round up past it, to a
    // text that no longer reads as a number: such values are written a unit lower.
    constexpr double LargestReadBack = 1.79769313486231e308;
    if (std::fabs(value) > LargestReadBack && std::isfinite(value))
        value = std::copysign(LargestReadBack, value);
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
    std::size_t i = begin;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // The mantissa: digits with at most one decimal character, of any length. Where its
    // first non-zero digit stands tells a value too small for a double from a too large one.
    const std::size_t mantissaBegin = i;
    std::size_t digits = 0;
    std::size_t integerDigits = 0;
    std::optional<std::size_t> firstNonZero; // counted in digits
    std::optional<std::size_t> point;        // position in text
    for (; i < end; ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            if (c != '0' && !firstNonZero)
                firstNonZero = digits;
            ++digits;
            if (!point)
                ++integerDigits;
        } else if (c == decimal && !point) {
            point = i;
        } else {
            break;
        }
    }
    if (digits == 0)
        return false;

    // The exponent: only its sign and rough size matter here, so it saturates.
    constexpr long long ExponentCap = 1'000'000'000;
    long long exponent = 0;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < end && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        const std::size_t exponentBegin = i;
        for (; i < end && isDigit(text[i]); ++i)
            exponent = std::min(exponent * 10 + (text[i] - '0'), ExponentCap);
        if (i == exponentBegin)
            return false;
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != end)
        return false;

    // The C++ reader takes '.' as the decimal point and no '+': a text in that form is read
    // where it lies, another is copied (on the stack unless it is long).
    const std::size_t from = negative ? mantissaBegin - 1 : mantissaBegin;
    std::string_view number = text.substr(from, end - from);
    std::array<char, 64> shortCopy;
    std::string longCopy;
    if (point && decimal != '.') {
        char* copy = shortCopy.data();
        if (number.size() > shortCopy.size()) {
            longCopy.assign(number);
            copy = longCopy.data();
        } else {
            std::copy(number.begin(), number.end(), copy);
        }
        copy[*point - from] = '.';
        number = std::string_view(copy, number.size());
    }
    double result = 0;
    const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), result);
    if (ec == std::errc::result_out_of_range) {
        // Too small a value reads as zero; too large a one is no number.
        const long long magnitude = static_cast<long long>(integerDigits) - 1 -
                                    static_cast<long long>(firstNonZero.value_or(0)) + exponent;
        if (magnitude >= 0)
            return false;
        result = negative ? -0.0 : 0.0;
    } else if (ec != std::errc() || ptr != number.data() + number.size()) {
        return false;
    }
    value = result;
    return true;
}

double ParseNumber(std::string_view text, char decimal) {
    double value = 0;
    if (!TryParseNumber(text, decimal, value)) {
        // A long text is cut in the message, which has to fit on the screen.
        constexpr std::size_t Shown = 60;
        QString shown =
            QString::fromLatin1(text.data(), static_cast<qsizetype>(std::min(text.size(), Shown)));
        if (text.size() > Shown)
            shown += QStringLiteral("...");
        const QString message =
            QCoreApplication::translate("Lumisond", "'%1' is not a valid floating point value")
                .arg(shown);
        throw std::runtime_error(message.toStdString());
    }
    return value;
}
