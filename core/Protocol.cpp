/*
 * Builds and reads the fixed 64-byte reports exchanged with the logger, and splits reply text into
 * words. textReport is shared by command reports and reply reports. CommandText reads back the
 * text that a report carries, and DecodeInputReport reads an input line through the Windows-1252
 * table. The word helpers all measure up to the first blank.
 */
#include "core/Protocol.h"

#include <algorithm>

namespace {

// Windows-1252 characters of the bytes 0x80 to 0x9F; the five unassigned bytes keep their
// own code, as Windows maps them.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Only bytes 0x80 to 0x9F need the table. Every other byte maps to the code point of the same
// number.
QChar fromCp1252(std::uint8_t byte) {
    if (byte >= 0x80 && byte <= 0x9F)
        return QChar(kCp1252High[byte - 0x80]);
    return QChar(byte);
}

TReport textReport(const QString& text) {
    TReport report{};
    report[0] = ReportId;
    const qsizetype length = text.size();
    // A text longer than 62 characters keeps 61 of them, and the last byte (index 63) gets '!'.
    // The length byte then says 62. For a 70-character command, characters 0..60 go to bytes
    // 2..62.
    const bool cut = length > ReportTextMax;
    const qsizetype carried = cut ? ReportTextMax - 1 : length;
    for (qsizetype i = 0; i < carried; ++i)
        report[2 + i] = static_cast<std::uint8_t>(text[i].unicode() & 0xFF);
    if (cut)
        report[ReportSize - 1] = '!';
    report[1] = static_cast<std::uint8_t>(cut ? ReportTextMax : carried);
    return report;
}

} // namespace

TReport CommandReport(const QString& command) {
    return textReport(command);
}

TReport InputReport(const QString& line) {
    return textReport(line);
}

QString CommandText(const std::uint8_t* report, std::size_t size) {
    if (size < 2)
        return {};
    // The length is bounded by the length byte, by 62, and by the bytes actually present after the
    // header. A short report or a wrong length byte never makes the read go past size.
    const std::size_t length = std::min<std::size_t>({report[1], ReportTextMax, size - 2});
    QString text;
    text.reserve(static_cast<qsizetype>(length));
    for (std::size_t i = 0; i < length; ++i)
        text.append(QChar(report[2 + i]));
    return text;
}

QString DecodeInputReport(const std::uint8_t* data, std::size_t size) {
    QString text;
    for (std::size_t i = 1; i < size; ++i) {
        // The zero padding and any other byte below 31 end the text. Index 0, the length byte, is
        // skipped.
        if (data[i] < 31)
            break;
        text.append(fromCp1252(data[i]));
    }
    return text;
}

QString DropFirstWord(const QString& s) {
    const qsizetype blank = s.indexOf(QLatin1Char(' '));
    return blank < 0 ? s : s.mid(blank + 1);
}

int FirstWordLength(const QString& s) {
    // Gives -1 when there is no blank. FirstWord clamps this to 0, which gives an empty word.
    return static_cast<int>(s.indexOf(QLatin1Char(' ')));
}

QString FirstWord(const QString& s) {
    return s.left(std::max(0, FirstWordLength(s)));
}

const QStringList& SensorTypeNames() {
    static const QStringList names{QStringLiteral("UV-C"), QStringLiteral("UV-B"),
                                   QStringLiteral("UV-A"), QStringLiteral("VISL"),
                                   QStringLiteral("VISB"), QStringLiteral("VISBG")};
    return names;
}
