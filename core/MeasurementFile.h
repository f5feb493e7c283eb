#pragma once
// The rules of the measurement file: the 12 header lines, the memo block, the table rows,
// and the layout the program writes. Files are 8-bit text; every text here is a byte
// string, taken over one byte a character.
//
// Written layout, every line ended by CR LF:
//   Lumisond Data File / (empty) / Lumisond SN <serial> / Filename: YYYYMMDD\hhnnss.csv /
//   Measurement range: <n> / Spectral range: <s> / Unit: <u> / Dose Unit: <d> /
//   Trigger threshold: <n> / Sample Rate: <r> Samples per Second / Decimal: <c> /
//   Seperator: <c> / SOM: / memo lines / EOM / (empty) / header row / one row per sample,
//   every cell followed by the separator.

#include "core/SampleRows.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Date-time values count days since 30 December 1899; the fraction is the time of day.
std::optional<double> EncodeDate(int year, int month, int day);
std::optional<double> EncodeTime(int hour, int minute, int second);
struct TDateParts {
    int year = 0;
    int month = 0;
    int day = 0;
};
struct TTimeParts {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};
TDateParts DecodeDate(double value);
TTimeParts DecodeTime(double value);

// A decimal integer: an optional sign and digits, nothing else.
std::optional<std::int32_t> ParseFileInteger(std::string_view text);
// A header line that cannot be converted, or a table cell too long to keep. line counts
// from 1 (for CellTooLong it is the table row); text is the part that failed (for
// CellTooLong the longest length a cell may have).
class TFileFormatError : public std::runtime_error {
  public:
    enum class Kind {
        NotInteger,
        NotNumber,
        BadDate,
        BadTime,
        RateNotPositive,
        NoCharacter,
        UnusableCharacter,
        CellTooLong
    };
    TFileFormatError(Kind kind, int line, std::string text);
    Kind kind;
    int line;
    std::string text;
};

// What the header lines and the memo block of a file hold.
struct TFileHead {
    std::string serial; // empty unless line 3 names one
    double date = 0;    // whole days
    double time = 0;    // fraction of a day
    double range = 0;
    std::optional<std::string> spectralRange; // none: the present value stays
    std::string unit;
    std::string doseUnit; // derived from the unit when the file has none
    double threshold = 0;
    std::int32_t sampleRate = 0; // at least 1
    char decimal = 0;
    char separator = 0;
    std::vector<std::string> memo;
    bool memoBlock = false;      // line 13 opened a memo block
    std::int64_t tableStart = 0; // byte where the table pass begins
};

// Reads lines 1 to 12 and the memo block from the start of a file. A line ends at CR LF, LF
// or CR. The table pass begins after the memo block, or at line 13 when there is none, so
// no memo text can hide the table. Throws TFileFormatError.
TFileHead ReadFileHead(std::istream& in);
// The same over a file held in memory; tableStart counts from its first byte.
TFileHead ReadFileHead(std::string_view bytes);

// Gives the next bytes of a file: fills at most `room` bytes of block and says how many;
// 0 at the end.
using TBlockRead = std::function<std::size_t(char* block, std::size_t room)>;

// The table pass over the rest of the file, in one walk over blocks of its bytes: finds the
// header row ("Time" or "Zeit" as first cell), then takes the first two cells of every line
// until a line whose first cell begins with "BATTERY: " or the end, and keeps them as
// numbers with the decimal character `decimal` (TSampleRows). A cell that begins with a
// quote runs to the closing quote, over separators and line ends; a doubled quote inside
// stands for one. Lines end at CR LF, LF or CR. Lines without any text give no row; an empty
// cell becomes "0"; a cell longer than a table cell may be throws TFileFormatError
// (CellTooLong) naming the row. size, when known, is the number of bytes still to come;
// progress, when given, is called now and then with the share of them walked.
TSampleRows ReadSampleRows(const TBlockRead& read, char separator, char decimal,
                           std::uint64_t size = 0,
                           const std::function<void(double)>& progress = {});
// The same over the rest of a stream.
TSampleRows ReadSampleRows(std::istream& in, char separator, char decimal = '.');

// The first row (from 0) whose value cell (every column after the first) is not a number
// with the given decimal character, and its column; none when every one is. progress as
// for ReadSampleRows.
struct TCellPlace {
    std::size_t row = 0;
    int column = 0;
};
std::optional<TCellPlace> FirstNonNumber(const TSampleRows& rows, char decimal,
                                         const std::function<void(double)>& progress = {});

// A memo line "EOM" would end the memo block. Such a line is written with one more
// backslash before it ("EOM" as "\EOM", "\EOM" as "\\EOM"), and the reader takes one away
// again, so every memo line reads back as it was typed.
bool MemoLineIsEscaped(std::string_view line);
std::string EscapedMemoLine(std::string_view line);
std::string UnescapedMemoLine(std::string_view line);

// Everything the writer puts into a file, as bytes.
struct TFileContent {
    std::string serial;
    double date = 0;
    double time = 0;
    std::string rangeText;
    std::string spectralRange;
    std::string unit;
    std::string doseUnit;
    std::string thresholdText;
    std::int32_t sampleRate = 0;
    char decimal = ' ';
    char separator = ' ';
    std::vector<std::string> memo;
    std::vector<std::string> columnNames;
    const TSampleRows* rows = nullptr;
};

// Writes the file in pieces through write. A cell that could not be read back as it is (it
// holds the separator, a CR or an LF, or begins with a quote) is written quoted; memo lines
// are written escaped.
void WriteMeasurementFile(const TFileContent& content,
                          const std::function<void(std::string_view)>& write);
