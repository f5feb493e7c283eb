/*
 * Reads and writes measurement files. ReadFileHead takes the twelve header lines and the optional
 * memo block by line position and reports the byte where the table begins. WriteMeasurementFile
 * puts out the same layout so that each field it writes reads back unchanged. Dates go to and from
 * day counts since 30 December 1899 through a proleptic Gregorian day number. Header errors throw
 * TFileFormatError with the line number and the failing text, while FirstNonNumber checks the kept
 * sample cells against a decimal character.
 */
#include "core/MeasurementFile.h"

#include "core/Formats.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <istream>
#include <streambuf>

namespace {

constexpr std::string_view kQuote = "\"";

bool isLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// month must be 1 to 12: EncodeDate checks it first, and the other callers only pass months they
// count themselves.
int daysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

// Days from 1 January of year 1 to the given date (proleptic Gregorian calendar).
std::int64_t dayNumber(int year, int month, int day) {
    // Counts the days of the whole years before the date, leap days included; for year 2000, y =
    // 1999 gives 729635 + 499 - 19 + 4 = 730119.
    const std::int64_t y = year - 1;
    std::int64_t n = y * 365 + y / 4 - y / 100 + y / 400;
    for (int m = 1; m < month; ++m)
        n += daysInMonth(year, m);
    return n + day - 1;
}

// Date values are day numbers minus this one, so the epoch encodes as 0 and the day after it as 1.
const std::int64_t kDay1899_12_30 = dayNumber(1899, 12, 30);

// The text after the first blank; the text itself when it has none.
std::string_view dropFirstWord(std::string_view s) {
    const std::size_t blank = s.find(' ');
    return blank == std::string_view::npos ? s : s.substr(blank + 1);
}

std::string_view stripLeadingBlanks(std::string_view s) {
    const std::size_t first = s.find_first_not_of(' ');
    // A view of nothing but blanks, or an empty one, gives an empty view.
    return first == std::string_view::npos ? std::string_view{} : s.substr(first);
}

// Reads one line; a line ends at CR LF, LF or CR. Counts the bytes taken in consumed.
bool readLine(std::streambuf& in, std::string& line, std::int64_t& consumed) {
    line.clear();
    using traits = std::streambuf::traits_type;
    // Only an immediate end of input gives false; a last line without a line end still counts as
    // read.
    int c = in.sbumpc();
    if (c == traits::eof())
        return false;
    while (c != traits::eof()) {
        ++consumed;
        if (c == '\n')
            return true;
        // A lone CR also ends a line; a following LF is taken only when present, so CR LF counts
        // as one line end of two bytes.
        if (c == '\r') {
            if (in.sgetc() == '\n') {
                in.sbumpc();
                ++consumed;
            }
            return true;
        }
        line.push_back(static_cast<char>(c));
        c = in.sbumpc();
    }
    return true;
}

std::int32_t integerOrThrow(std::string_view text, int line) {
    // line is the 1-based header line that the error reports.
    const auto value = ParseFileInteger(text);
    if (!value)
        throw TFileFormatError(TFileFormatError::Kind::NotInteger, line, std::string(text));
    return *value;
}

std::string derivedDoseUnit(std::string unit) {
    // Makes an energy unit of a power unit by turning every W or w into J, so "mW/cm2" gives
    // "mJ/cm2".
    for (char& c : unit)
        if (c == 'W' || c == 'w')
            c = 'J';
    return unit;
}

void appendCell(std::string& out, std::string_view cell, char separator) {
    // A cell with the separator or a line end would be split by the reader, and a leading quote
    // would be taken as an opener, so these cells are quoted; any other cell is written as it is.
    const bool quote = cell.find(separator) != std::string_view::npos ||
                       cell.find_first_of("\r\n") != std::string_view::npos ||
                       cell.starts_with(kQuote);
    if (!quote) {
        out.append(cell);
        return;
    }
    out.push_back('"');
    // Each quote inside is doubled: with separator ';', the cell x;"y is written "x;""y".
    for (char c : cell) {
        if (c == '"')
            out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

} // namespace

std::optional<double> EncodeDate(int year, int month, int day) {
    // Years outside 1 to 9999 and days past the end of the month are refused, with 29 February
    // accepted in leap years only.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > daysInMonth(year, month))
        return std::nullopt;
    return static_cast<double>(dayNumber(year, month, day) - kDay1899_12_30);
}

std::optional<double> EncodeTime(int hour, int minute, int second) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    // For example, 12:00:00 gives 43200 / 86400 = 0.5.
    return (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
}

TDateParts DecodeDate(double value) {
    // Moves to a day number counted from 1 January of year 1; the floor drops the time fraction.
    std::int64_t n = static_cast<std::int64_t>(std::floor(value)) + kDay1899_12_30;
    // 400 years hold 146097 days; then walk the years and months that are left.
    TDateParts d;
    // Each whole 400-year cycle adds 400 years, so day number 146097 gives year 401. The rest,
    // under 146097 days, is walked year by year and then month by month.
    d.year = 1 + static_cast<int>(n / 146097) * 400;
    n %= 146097;
    while (n >= (isLeapYear(d.year) ? 366 : 365)) {
        n -= isLeapYear(d.year) ? 366 : 365;
        ++d.year;
    }
    d.month = 1;
    while (n >= daysInMonth(d.year, d.month)) {
        n -= daysInMonth(d.year, d.month);
        ++d.month;
    }
    // Days count from 1, so the remaining day offset is raised by one.
    d.day = static_cast<int>(n) + 1;
    return d;
}

TTimeParts DecodeTime(double value) {
    // Only the fraction counts, so whole days and the sign are dropped: -0.25 has floor -1 and
    // reads as 18:00.
    const double fraction = value - std::floor(value);
    std::int64_t ms = std::llround(fraction * 86400000.0);
    // A fraction that rounds up to a full day is held at 23:59:59.999, so the hour never reaches
    // 24.
    if (ms >= 86400000)
        ms = 86399999;
    TTimeParts t;
    t.hour = static_cast<int>(ms / 3600000);
    t.minute = static_cast<int>(ms / 60000 % 60);
    t.second = static_cast<int>(ms / 1000 % 60);
    t.millisecond = static_cast<int>(ms % 1000);
    return t;
}

std::optional<std::int32_t> ParseFileInteger(std::string_view text) {
    // from_chars accepts a minus but no plus, so a leading plus is removed here; "+-5" and a bare
    // "+" are refused.
    const bool plus = text.starts_with('+');
    if (plus)
        text.remove_prefix(1);
    if (text.empty() || (plus && text.starts_with('-')))
        return std::nullopt;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing characters, blanks included, and values beyond 32 bits fail, as do "12 " and
    // "3000000000".
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

TFileFormatError::TFileFormatError(Kind kind, int line, std::string text)
    : std::runtime_error("line " + std::to_string(line) + ": '" + text + "'"), kind(kind),
      line(line), text(std::move(text)) {}

TFileHead ReadFileHead(std::istream& in) {
    using Kind = TFileFormatError::Kind;
    std::streambuf& buffer = *in.rdbuf();
    std::int64_t consumed = 0;
    std::string lines[13];
    // A file that ends early reads as empty lines, which then fail to convert.
    for (int i = 0; i < 12; ++i)
        readLine(buffer, lines[i], consumed);
    const std::int64_t line13Start = consumed;
    readLine(buffer, lines[12], consumed);
    TFileHead head;

    constexpr std::string_view serialPrefix = "Lumisond SN";
    // The serial is kept only when at least three characters follow the prefix, and its leading
    // blanks are then dropped, so "Lumisond SN  7" gives "7".
    if (std::string_view l3 = lines[2]; l3.starts_with(serialPrefix)) {
        const std::string_view rest = l3.substr(serialPrefix.size());
        if (rest.size() >= 3)
            head.serial = std::string(stripLeadingBlanks(rest));
    }

    // Start date and time by position: YYYYMMDD, one character, hhnnss.
    const std::string_view name = dropFirstWord(lines[3]);
    auto part = [&](std::size_t from, std::size_t length) {
        return integerOrThrow(from < name.size() ? name.substr(from, length) : std::string_view{},
                              4);
    };
    // Reads YYYYMMDD, skips one character, then reads hhnnss; the text after position 15 is not
    // read.
    const int year = part(0, 4), month = part(4, 2), day = part(6, 2);
    const int hour = part(9, 2), minute = part(11, 2), second = part(13, 2);
    const auto date = EncodeDate(year, month, day);
    if (!date)
        throw TFileFormatError(Kind::BadDate, 4, std::string(name.substr(0, 8)));
    const auto time = EncodeTime(hour, minute, second);
    if (!time)
        throw TFileFormatError(Kind::BadTime, 4, std::string(name.substr(9, 6)));
    head.date = *date;
    head.time = *time;

    const std::string_view rangeText = stripLeadingBlanks(dropFirstWord(dropFirstWord(lines[4])));
    const std::string_view spectral = stripLeadingBlanks(dropFirstWord(dropFirstWord(lines[5])));
    // An empty spectral range leaves spectralRange unset, so the caller keeps its present value;
    // the one serial named here gets a fixed value instead.
    if (!spectral.empty())
        head.spectralRange = std::string(spectral);
    else if (head.serial == "82 42 01 0041")
        head.spectralRange = "UVBB";

    std::string_view unit = dropFirstWord(lines[6]);
    // Only the single blank after "Unit:" is dropped, so a unit's own leading blanks survive; the
    // writer adds one blank to match.
    if (unit.starts_with(' '))
        unit.remove_prefix(1);
    head.unit = std::string(unit);
    const std::string_view dose = stripLeadingBlanks(dropFirstWord(dropFirstWord(lines[7])));
    // A dose unit read from the file never begins with a blank; one derived from the unit
    // neither, so that it reads back the same once written.
    head.doseUnit = dose.empty() ? derivedDoseUnit(std::string(stripLeadingBlanks(head.unit)))
                                 : std::string(dose);
    const std::string_view thresholdText = dropFirstWord(dropFirstWord(lines[8]));

    const std::string_view rate = dropFirstWord(dropFirstWord(lines[9]));
    // The rate is the word before the next blank. Without a blank after it the rate text is empty
    // and fails as not an integer.
    const std::size_t blank = rate.find(' ');
    head.sampleRate = integerOrThrow(
        blank == std::string_view::npos ? std::string_view{} : rate.substr(0, blank), 10);
    // The interval and the duration divide by the rate.
    if (head.sampleRate < 1)
        throw TFileFormatError(Kind::RateNotPositive, 10, std::string(rate.substr(0, blank)));

    if (lines[10].size() < 10)
        throw TFileFormatError(Kind::NoCharacter, 11, lines[10]);
    if (lines[11].size() < 12)
        throw TFileFormatError(Kind::NoCharacter, 12, lines[11]);
    // The characters sit at fixed columns, right after "Decimal: " (nine characters) and
    // "Seperator: " (eleven).
    head.decimal = lines[10][9];
    head.separator = lines[11][11];
    // A digit as the decimal character changes the numbers, and the quote character as the
    // separator leaves cells no way to hold it: such a file cannot be read or saved faithfully.
    if (head.decimal >= '0' && head.decimal <= '9')
        throw TFileFormatError(Kind::UnusableCharacter, 11, std::string(1, head.decimal));
    if (head.separator == '"')
        throw TFileFormatError(Kind::UnusableCharacter, 12, std::string(1, head.separator));

    // Range and threshold are parsed only now, with the file's own decimal character.
    if (!TryParseNumber(rangeText, head.decimal, head.range))
        throw TFileFormatError(Kind::NotNumber, 5, std::string(rangeText));
    if (!TryParseNumber(thresholdText, head.decimal, head.threshold))
        throw TFileFormatError(Kind::NotNumber, 9, std::string(thresholdText));

    // Without "SOM:" line 13 belongs to the table.
    head.memoBlock = lines[12] == "SOM:";
    if (!head.memoBlock) {
        head.tableStart = line13Start;
        return head;
    }
    std::string line;
    // Memo lines are read up to "EOM". If the file ends first, the memo ends there and tableStart
    // is the end of the file.
    while (readLine(buffer, line, consumed)) {
        if (line == "EOM")
            break;
        head.memo.push_back(UnescapedMemoLine(line));
    }
    // consumed includes the EOM line and its line end, so the table pass begins at the next line.
    head.tableStart = consumed;
    return head;
}

TFileHead ReadFileHead(std::string_view bytes) {
    // A stream that reads the bytes where they are.
    class TMemoryBuffer : public std::streambuf {
      public:
        explicit TMemoryBuffer(std::string_view s) {
            // setg takes char* although this buffer is only read; the bytes must stay alive until
            // ReadFileHead returns.
            char* p = const_cast<char*>(s.data());
            setg(p, p, p + s.size());
        }
    } buffer(bytes);
    std::istream in(&buffer);
    return ReadFileHead(in);
}

std::optional<TCellPlace> FirstNonNumber(const TSampleRows& rows, char decimal,
                                         const std::function<void(double)>& progress) {
    // Cells written with the rows' own decimal character were checked when they were kept.
    const bool checked = decimal == rows.Decimal();
    if (checked && rows.NonNumberCount() == 0)
        return std::nullopt;
    double value = 0;
    for (std::size_t r = 0; r < rows.RowCount(); ++r) {
        // Column 0 is not checked.
        for (int c = 1; c < rows.ColumnCount(); ++c)
            if (checked ? !rows.IsNumber(r, c) : !TryParseNumber(rows.Cell(r, c), decimal, value))
                return TCellPlace{r, c};
        // Progress is reported once every 65536 rows, after rows 65535, 131071 and so on.
        if (progress && r % 65536 == 65535)
            progress(static_cast<double>(r) / static_cast<double>(rows.RowCount()));
    }
    return std::nullopt;
}

bool MemoLineIsEscaped(std::string_view line) {
    // A line is escaped when it is zero or more backslashes followed by exactly EOM, so "\\EOM"
    // counts while "xEOM" and an all-backslash line do not.
    const std::size_t backslashes = line.find_first_not_of('\\');
    return backslashes != std::string_view::npos && line.substr(backslashes) == "EOM";
}

std::string EscapedMemoLine(std::string_view line) {
    std::string written;
    // Even a plain "EOM" gets a backslash, so a written memo line is never exactly EOM.
    if (MemoLineIsEscaped(line))
        written.push_back('\\');
    written.append(line);
    return written;
}

std::string UnescapedMemoLine(std::string_view line) {
    // Removes a backslash only from an escaped line; a plain EOM never reaches this point because
    // the reader stops at it.
    return MemoLineIsEscaped(line) && line.starts_with('\\') ? std::string(line.substr(1))
                                                             : std::string(line);
}

void WriteMeasurementFile(const TFileContent& content,
                          const std::function<void(std::string_view)>& write) {
    constexpr std::string_view eol = "\r\n";
    std::string out;
    // Every line ends with CR LF; b is empty for lines that hold a key only.
    auto line = [&](std::string_view a, std::string_view b = {}) {
        out.append(a).append(b).append(eol);
    };
    auto two = [](int v) {
        // Two digits, with the tens taken modulo 10, so the year is built from two pairs: year
        // 1234 gives "12" + "34".
        return std::string{static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10)};
    };
    const TDateParts d = DecodeDate(content.date);
    const TTimeParts t = DecodeTime(content.time);
    // The start goes at the fixed positions the reader cuts from, with a backslash as the skipped
    // character.
    const std::string start = two(d.year / 100) + two(d.year % 100) + two(d.month) + two(d.day) +
                              "\\" + two(t.hour) + two(t.minute) + two(t.second) + ".csv";
    line("Lumisond Data File");
    line("");
    // The reader takes the serial number only when at least three characters follow the
    // prefix, and drops the blanks before it: a short one gets blanks in front.
    line("Lumisond SN", std::string(content.serial.size() == 1 ? 2 : 1, ' ') + content.serial);
    line("Filename: ", start);
    line("Measurement range: ", content.rangeText);
    line("Spectral range: ", content.spectralRange);
    // The reader takes one blank after "Unit:" as part of the key: a unit that begins with a
    // blank gets one more.
    line("Unit: ", content.unit.starts_with(' ') ? " " + content.unit : content.unit);
    line("Dose Unit: ", content.doseUnit);
    line("Trigger threshold: ", content.thresholdText);
    // The reader takes the rate as the word before the next blank, so the trailing text must
    // follow a blank.
    line("Sample Rate: ", std::to_string(content.sampleRate) + " Samples per Second");
    line("Decimal: ", std::string(1, content.decimal));
    line("Seperator: ", std::string(1, content.separator));
    line("SOM:");
    for (const std::string& m : content.memo)
        line(EscapedMemoLine(m));
    line("EOM");
    line("");
    for (const std::string& n : content.columnNames) {
        // Every cell, the last one included, is followed by the separator.
        appendCell(out, n, content.separator);
        out.push_back(content.separator);
    }
    out.append(eol);
    if (content.rows) {
        const TSampleRows& rows = *content.rows;
        for (std::size_t r = 0; r < rows.RowCount(); ++r) {
            for (int c = 0; c < rows.ColumnCount(); ++c) {
                appendCell(out, rows.Cell(r, c), content.separator);
                out.push_back(content.separator);
            }
            out.append(eol);
            // The buffer is passed to write and cleared each time it reaches 64 KiB, which keeps
            // it small for large tables.
            if (out.size() >= 1 << 16) {
                write(out);
                out.clear();
            }
        }
    }
    // The last piece, at least the header row, goes out here, also when there are no rows.
    write(out);
}
