// libFuzzer target: a file that reads as a measurement is written as File > Save writes it
// and read again; the second read must give the same measurement: header values (numbers as
// the program shows them), memo lines, and every cell of every row. A second save must give
// the same bytes as the first.

#include "FileFuzzing.h"
#include "core/Formats.h"

#include <cstdint>

namespace {

QString shown(double value, char decimal) {
    return FormatShortest(value, QChar::fromLatin1(decimal));
}

void requireSame(const TReadResult& first, const TReadResult& again) {
    Require(!again.headError, "the written header converts");
    Require(!again.badCell, "the written values are numbers");
    const TFileHead& a = first.head;
    const TFileHead& b = again.head;
    Require(b.serial == a.serial, "serial number");
    Require(b.date == a.date && b.time == a.time, "start date and time");
    Require(shown(b.range, b.decimal) == shown(a.range, a.decimal), "measurement range");
    Require(b.spectralRange.value_or("") == a.spectralRange.value_or(""), "spectral range");
    Require(b.unit == a.unit, "unit");
    Require(b.doseUnit == a.doseUnit, "dose unit");
    Require(shown(b.threshold, b.decimal) == shown(a.threshold, a.decimal), "trigger threshold");
    Require(b.sampleRate == a.sampleRate, "sample rate");
    Require(b.decimal == a.decimal && b.separator == a.separator, "separator characters");
    Require(b.memo == a.memo, "memo lines");
    Require(again.rows.RowCount() == first.rows.RowCount(), "row count");
    Require(again.rows.ColumnCount() == first.rows.ColumnCount(), "column count");
    for (std::size_t r = 0; r < first.rows.RowCount(); ++r)
        for (int c = 0; c < first.rows.ColumnCount(); ++c)
            Require(again.rows.Cell(r, c) == first.rows.Cell(r, c), "cell text");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TReadResult first =
        ReadMeasurementBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!first.Usable())
        return 0;
    const std::string written = WrittenBytes(first);
    const TReadResult again = ReadMeasurementBytes(written);
    requireSame(first, again);
    Require(WrittenBytes(again) == written, "a second save writes the same bytes");
    return 0;
}
