/*
 * Converts between file bytes and text one byte a character, with each byte 0x00 to 0xFF mapped to
 * the code point of the same value and back.
 */
#include "core/Latin1.h"

QString Latin1Text(const std::string& bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string Latin1Bytes(const QString& text) {
    return text.toLatin1().toStdString();
}

QString PrintableText(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (char b : bytes) {
        const auto c = static_cast<unsigned char>(b);
        // Both C0 controls and DEL through 0x9F are escaped with two lower-case hex digits, so
        // byte 0x0A shows as \x0a.
        if (c < 0x20 || (c >= 0x7F && c < 0xA0))
            text += QStringLiteral("\\x%1").arg(c, 2, 16, QLatin1Char('0'));
        else
            text += QChar(c);
    }
    return text;
}

bool FitsInFile(const QString& text) {
    for (QChar c : text)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}
