/*
 * Builds pieces of CSV text: fields quoted only when needed, numbers that read back exactly, and
 * sample times computed from a start date, a start time and a sample rate. TSampleClock keeps the
 * date text of the last day it wrote, so a run of samples within one day formats its date once.
 */
#include "core/CsvText.h"

#include <QDate>
#include <charconv>
#include <cmath>

void AppendCsvField(std::string& line, std::string_view utf8) {
    const bool quoted = utf8.find_first_of(",\"\r\n") != std::string_view::npos ||
                        (!utf8.empty() && (utf8.front() == ' ' || utf8.back() == ' '));
    if (!quoted) {
        line.append(utf8);
        return;
    }
    line.push_back('"');
    for (const char c : utf8) {
        if (c == '"')
            line.push_back('"');
        line.push_back(c);
    }
    line.push_back('"');
}

void AppendCsvField(std::string& line, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    AppendCsvField(line, std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

void AppendCsvNumber(std::string& line, double value) {
    if (!std::isfinite(value))
        return;
    // Plain digits where a spreadsheet user expects them (a duration of 100000 s, not
    // 1e+05); very large and very small magnitudes keep their exponent.
    const double magnitude = std::fabs(value);
    // to_chars without a precision gives the shortest text that reads back exactly; the fixed
    // format keeps that while avoiding the exponent, so 1e5 is written "100000". Zero is plain.
    const bool plain = magnitude == 0 || (magnitude >= 1e-4 && magnitude < 1e15);
    char buffer[32];
    const auto result =
        plain ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
              : std::to_chars(buffer, buffer + sizeof buffer, value);
    line.append(buffer, result.ptr);
}

namespace {

constexpr long long msPerDay = 86400000;

// Zero-pads up to width, e.g. 7 with width 2 gives "07".
void appendDigits(std::string& line, long long value, int width) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    for (auto n = result.ptr - buffer; n < width; ++n)
        line.push_back('0');
    line.append(buffer, result.ptr);
}

} // namespace

TSampleClock::TSampleClock(double startDate, double startTime, int sampleRate)
    : rate_(sampleRate > 0 ? sampleRate : 1) {
    startDay_ = static_cast<long long>(startDate);
    // Rounded to the millisecond and kept within the day, as the start is shown elsewhere.
    startMs_ = std::llround(std::fabs(startTime) * 86400000.0) % msPerDay;
    // With a rate above 1, samples fall between whole seconds; rate 10 puts sample 5 at 500 ms.
    // With rate 1, only a start that is not on a whole second does that.
    milliseconds_ = rate_ != 1 || startMs_ % 1000 != 0;
}

void TSampleClock::AppendTime(std::string& line, std::size_t sample) {
    const long long ms = startMs_ + std::llround(static_cast<double>(sample) * 1000.0 / rate_);
    const long long day = startDay_ + ms / msPerDay;
    // The date text is rebuilt only when a sample crosses midnight into another day.
    if (day != cachedDay_) {
        cachedDay_ = day;
        // Day 0 is 30 December 1899, so addDays turns the serial day number into a calendar date.
        dayText_ = QDate(1899, 12, 30).addDays(day).toString(Qt::ISODate).toStdString() + 'T';
    }
    const long long inDay = ms % msPerDay;
    line.append(dayText_);
    appendDigits(line, inDay / 3600000, 2);
    line.push_back(':');
    appendDigits(line, inDay / 60000 % 60, 2);
    line.push_back(':');
    appendDigits(line, inDay / 1000 % 60, 2);
    if (milliseconds_) {
        line.push_back('.');
        appendDigits(line, inDay % 1000, 3);
    }
}
