/*
 * Defines the shared FormatSettings and derives the operating system's separators from Qt's system
 * locale.
 */
#include "core/FormatSettings.h"

#include <QLocale>

TFormatSettings FormatSettings;

TFormatSettings SystemFormatSettings() {
    TFormatSettings f;
    const QLocale system = QLocale::system();
    const QString dec = system.decimalPoint();
    f.DecimalSeparator = dec.isEmpty() ? QChar('.') : dec.front();
    const QString time = system.timeFormat(QLocale::LongFormat);
    f.TimeSeparator = ':';
    // Takes the first character of the long time format that is neither a letter nor a space, so
    // "HH:mm:ss" gives ':'. A format without such a character keeps ':'.
    for (QChar c : time) {
        if (!c.isLetter() && !c.isSpace()) {
            f.TimeSeparator = c;
            break;
        }
    }
    // Qt knows no list separator; desktops use ';' wherever ',' is the decimal separator.
    f.ListSeparator = f.DecimalSeparator == ',' ? QChar(';') : QChar(',');
    return f;
}
