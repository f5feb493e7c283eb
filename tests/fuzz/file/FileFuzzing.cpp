/*
 * Reads a measurement file from bytes in the program's order (header, then table, then number
 * check), stopping at the first stage that throws and keeping its error in the result, and turns a
 * read result back into the bytes a save writes. The table reaches ReadSampleRows through a
 * callback in small blocks whose size depends on the input's length, so lines and cells are split
 * at different places from one input to the next. WrittenBytes points the content at the read's
 * rows, so the read result must outlive the write. Require prints the broken promise and aborts.
 */
#include "FileFuzzing.h"

#include "core/Formats.h"

#include <QChar>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

void Require(bool condition, const char* what) {
    if (condition)
        return;
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

TReadResult ReadMeasurementBytes(std::string_view bytes) {
    TReadResult result;
    try {
        result.head = ReadFileHead(bytes);
    } catch (const TFileFormatError& e) {
        result.headError = e;
        // A header error returns at once: rows stay empty and badCell stays unset.
        return result;
    }
    // Checked before substr, which would throw std::out_of_range for a start past the end.
    Require(result.head.tableStart >= 0 &&
                static_cast<std::size_t>(result.head.tableStart) <= bytes.size(),
            "the table starts inside the file");
    try {
        // The table in blocks of a few bytes, so that lines and cells are cut everywhere.
        std::string_view rest = bytes.substr(static_cast<std::size_t>(result.head.tableStart));
        // Between 1 and 7 bytes: a 100-byte file gives 100 % 7 = 2, so 3-byte blocks.
        const std::size_t blockBytes = 1 + bytes.size() % 7;
        result.rows = ReadSampleRows(
            [&rest, blockBytes](char* block, std::size_t room) {
                // Never more than the room offered, the block size or what is left, so the last
                // block may be short and an exhausted rest gives 0.
                const std::size_t n = std::min({room, blockBytes, rest.size()});
                rest.copy(block, n);
                rest.remove_prefix(n);
                return n;
            },
            result.head.separator, result.head.decimal, rest.size());
    } catch (const TFileFormatError& e) {
        result.tableError = e;
        return result;
    }
    // Reached only when both header and table were taken.
    result.badCell = FirstNonNumber(result.rows, result.head.decimal);
    return result;
}

std::string WrittenBytes(const TReadResult& read) {
    const TFileHead& head = read.head;
    const QChar decimal = QChar::fromLatin1(head.decimal);
    TFileContent content;
    content.serial = head.serial;
    content.date = head.date;
    content.time = head.time;
    // Range and threshold are written as their shortest text with the file's own decimal
    // character, the form the round-trip check compares.
    content.rangeText = FormatShortest(head.range, decimal).toLatin1().toStdString();
    content.spectralRange = head.spectralRange.value_or(std::string());
    content.unit = head.unit;
    content.doseUnit = head.doseUnit;
    content.thresholdText = FormatShortest(head.threshold, decimal).toLatin1().toStdString();
    content.sampleRate = head.sampleRate;
    content.decimal = head.decimal;
    content.separator = head.separator;
    content.memo = head.memo;
    content.columnNames = {"Time", "Irradiance"};
    // Points at read.rows without copying, so read must stay alive through WriteMeasurementFile.
    content.rows = &read.rows;
    std::string out;
    WriteMeasurementFile(content, [&](std::string_view piece) { out.append(piece); });
    return out;
}
