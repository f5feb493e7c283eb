// libFuzzer target: input reports through decoding and the reply parser, the word
// operations, the battery display, and the simulated logger's command handling. Checks that
// nothing crashes and that the rules keep their promises on any input.

#include "core/Protocol.h"
#include "core/QuerySteps.h"
#include "core/Replies.h"
#include "logic/sim/LoggerState.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition) {
    if (!condition)
        std::abort();
}

bool travelsUnchanged(const QString& line) {
    for (QChar c : line) {
        const char16_t u = c.unicode();
        if (u < 31 || u > 0xFF || (u >= 0x80 && u <= 0x9F))
            return false;
    }
    return line.size() <= ReportTextMax;
}

void checkLine(const QString& line) {
    const TReply r = ParseReply(line);
    if (r.valid) {
        require(std::isfinite(r.number));
        if (r.kind == TReplyKind::Battery) {
            const TBatteryDisplay d = BatteryDisplay(r.number, '.');
            require(d.percent >= 0 && d.percent <= 100 && d.minColor && d.maxColor);
        }
        if (r.kind == TReplyKind::Sensor)
            require(r.sensorIndex >= 0 && r.sensorIndex <= UserSensorIndex);
        if (r.kind == TReplyKind::BuildDate || r.kind == TReplyKind::CalDate)
            require(r.date.isValid());
    } else {
        require(!r.error.isEmpty());
    }
    const int first = FirstWordLength(line);
    require(first >= -1 && first < line.size());
    if (first >= 0)
        require(FirstWord(line) + QLatin1Char(' ') + DropFirstWord(line) == line);
    else
        require(DropFirstWord(line) == line);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Every 64 bytes are one input report: report id, length byte, text.
    for (std::size_t offset = 0; offset < size; offset += ReportSize) {
        const std::size_t n = std::min(ReportSize, size - offset);
        const QString line = DecodeInputReport(data + offset + 1, n - 1);
        for (QChar c : line)
            require(c.unicode() >= 31);
        checkLine(line);
        if (travelsUnchanged(line)) {
            const TReport again = InputReport(line);
            require(DecodeInputReport(again.data() + 1, again.size() - 1) == line);
        }
    }
    // The whole input as one longer line, as the parser could be handed one.
    checkLine(QString::fromLatin1(reinterpret_cast<const char*>(data),
                                  static_cast<qsizetype>(std::min<std::size_t>(size, 4096))));
    // The same bytes as a command to the simulated logger.
    TLoggerState state;
    const QStringList answers =
        LoggerAnswer(state, CommandText(data, size), QDateTime(QDate(2012, 3, 4), QTime(9, 5, 7)));
    for (const QString& answer : answers)
        checkLine(answer);
    return 0;
}
