#pragma once
// The logger's HID reports and the small text operations its replies are taken apart with.

#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>
#include <cstdint>

// Every report to and from the logger is 64 bytes: report id, length byte, text.
constexpr std::size_t ReportSize = 64;
constexpr std::uint8_t ReportId = 0x3F;
constexpr int ReportTextMax = 62;
using TReport = std::array<std::uint8_t, ReportSize>;

// The output report that carries one command: 0x3F, the number of characters, the low 8 bits
// of each character, zeros. A text above 62 characters is cut to 61 and marked with "!".
TReport CommandReport(const QString& command);

// The command text an output report carries (the logger's side of CommandReport).
QString CommandText(const std::uint8_t* report, std::size_t size);

// The input report a logger sends for one reply line (report id, length byte, text, zeros).
TReport InputReport(const QString& line);

// The text line of an input report. data holds the bytes after the report id: the length
// byte (ignored), then one character per byte in the Windows-1252 code page; the text ends
// before the first byte below 31 or at the end of the data.
QString DecodeInputReport(const std::uint8_t* data, std::size_t size);

// s without everything up to and including its first blank; s itself without a blank.
QString DropFirstWord(const QString& s);

// The length of the first word of s; -1 when s holds no blank.
int FirstWordLength(const QString& s);

// The first word of s: its first FirstWordLength(s) characters, empty without a blank.
QString FirstWord(const QString& s);

// The sensor types a logger can carry; index 6 ("USER") stands for a free text.
const QStringList& SensorTypeNames();
constexpr int UserSensorIndex = 6;
