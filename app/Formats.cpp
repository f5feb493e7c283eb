/*
 * Prints the value with %.15g, rewrites any exponent as 'E' plus a plain integer, and puts the
 * given decimal character in place of '.'; for example, 0.5 with ',' gives "0,5".
 */
#include "app/Formats.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

QString FormatShortest(double value, QChar decimal) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    QString text = QString::fromLatin1(buffer);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        // "1e-05" becomes "1E-5", "1e+20" becomes "1E20".
        const int exponent = std::atoi(buffer + e + 1);
        text = text.left(e) + QLatin1Char('E') + QString::number(exponent);
    }
    text.replace(QLatin1Char('.'), decimal);
    return text;
}
