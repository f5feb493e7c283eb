// The table pass of a measurement file: one walk over blocks of the file's bytes that finds
// the lines and their first two cells and keeps them as numbers at once. Only the line being
// looked at and what follows it in the current block are held; a line that runs past the
// block is moved to the front and the block filled up behind it (and made larger when the
// line fills most of it).
//
// After the last byte the block holds a CR and a NUL, so that a line or a quoted cell that
// the file ends inside is ended the same way wherever the file is cut.

#include "core/MeasurementFile.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kBlockBytes = std::size_t(1) << 20;
constexpr char kQuote = '"';

// The raw bytes of a cell as they stand, quotes included.
struct TRawCell {
    const char* first = nullptr;
    std::size_t length = 0;
};

// A line: its first two cells and where the next line begins.
struct TLine {
    TRawCell cells[2];
    int count = 0;
    const char* next = nullptr;
    bool last = false;
};

class TLineScanner {
  public:
    TLineScanner(char separator) : separator_(separator) {}

    // Scans the line that begins at `from`, in bytes up to `stop`. With more bytes to come
    // (final false) a line that reaches stop is not decided: false. In the final block,
    // stop is one past the CR that follows the file's last byte (the NUL).
    bool Scan(const char* from, const char* stop, bool final, TLine& line) const {
        line.count = 0;
        line.last = false;
        const char* start = from;
        const char* cur = from;
        if (cur >= stop)
            return final;
        if (*cur == kQuote && !skipQuoted(cur, stop, final))
            return false;
        for (;;) {
            if (cur >= stop) {
                if (!final)
                    return false;
                break;
            }
            const char c = *cur;
            if (c == '\r' || c == '\n')
                break;
            if (c == separator_) {
                store(line, start, cur);
                ++cur;
                start = cur;
                if (cur >= stop) {
                    if (!final)
                        return false;
                } else if (*cur == kQuote && !skipQuoted(cur, stop, final)) {
                    return false;
                }
            } else {
                ++cur;
            }
        }
        if (cur != from)
            store(line, start, cur);
        std::ptrdiff_t lineEnd = 1;
        if (cur < stop && *cur == '\r') {
            if (cur + 1 >= stop) {
                if (!final)
                    return false;
            } else if (cur[1] == '\n') {
                lineEnd = 2;
            }
        }
        // In the final block the line is the last one when the next would begin at or after
        // the NUL.
        if (final && (cur + 1 >= stop || cur + lineEnd >= stop))
            line.last = true;
        else
            line.next = cur + lineEnd;
        return true;
    }

  private:
    // cur stands on the opening quote; moves past the closing quote (or to stop in the
    // final block). False when the block ends first and more bytes come.
    static bool skipQuoted(const char*& cur, const char* stop, bool final) {
        for (;;) {
            ++cur;
            if (cur >= stop)
                return final;
            if (*cur == kQuote) {
                if (cur + 1 >= stop) {
                    if (!final)
                        return false;
                } else if (cur[1] == kQuote) {
                    ++cur;
                    continue;
                }
                ++cur;
                return true;
            }
        }
    }
    static void store(TLine& line, const char* start, const char* cur) {
        if (line.count < 2)
            line.cells[line.count] = {start, static_cast<std::size_t>(cur - start)};
        ++line.count;
    }

    char separator_;
};

// A cell's text, or none when it is longer than a table cell may be. A quoted cell loses
// its quotes and each doubled quote inside becomes one; it is unquoted only when its text
// can fit, so a huge cell costs no copy.
std::optional<std::string_view> cellText(const TLine& line, int index, std::string& scratch) {
    constexpr std::size_t maxCell = TSampleRows::MaxCellLength;
    if (index >= line.count)
        return std::string_view{};
    const TRawCell& raw = line.cells[index];
    if (raw.length > 2 * maxCell + 2)
        return std::nullopt;
    if (raw.length == 0)
        return std::string_view{};
    std::string_view text(raw.first, raw.length);
    if (*raw.first == kQuote) {
        scratch.clear();
        const char* p = raw.first + 1;
        const char* end = raw.first + raw.length - 1;
        while (p < end) {
            scratch.push_back(*p);
            if (*p == kQuote && p + 1 < end && p[1] == kQuote)
                ++p;
            ++p;
        }
        text = scratch;
    }
    if (text.size() > maxCell)
        return std::nullopt;
    return text;
}

// Room for the rows a file of `size` bytes holds when its lines are as long as those of the
// first block. Room that is never written costs no memory, but an estimate far too large
// makes the buffers worth shrinking at the end, and shrinking copies them: a CR LF is
// counted as one line end, as the scanner takes it.
std::size_t expectedRows(const char* block, std::size_t bytes, std::uint64_t size) {
    const std::size_t sample = std::min<std::size_t>(bytes, 65536);
    std::size_t lines = 1;
    for (std::size_t i = 0; i < sample; ++i)
        lines +=
            block[i] == '\n' || (block[i] == '\r' && (i + 1 >= sample || block[i + 1] != '\n'));
    if (sample == 0 || size <= sample)
        return lines;
    return static_cast<std::size_t>(static_cast<double>(size) / sample * lines * 1.1) + 64;
}

} // namespace

TSampleRows ReadSampleRows(const TBlockRead& read, char separator, char decimal, std::uint64_t size,
                           const std::function<void(double)>& progress) {
    constexpr std::string_view battery = "BATTERY: ";
    TSampleRows rows(2, decimal);
    const TLineScanner scanner(separator);

    // The block: bytes [begin, end) not yet walked, two spare bytes behind them.
    std::vector<char> block(kBlockBytes + 2);
    std::size_t begin = 0;
    std::size_t end = 0;
    std::uint64_t walked = 0; // bytes before the block's first byte
    bool final = false;
    const auto fill = [&] {
        if (begin > 0) {
            std::memmove(block.data(), block.data() + begin, end - begin);
            walked += begin;
            end -= begin;
            begin = 0;
        }
        if (block.size() - 2 - end < kBlockBytes / 2)
            block.resize(block.size() * 2);
        const std::size_t n = read(block.data() + end, block.size() - 2 - end);
        end += n;
        if (n == 0) {
            final = true;
            block[end] = '\r';
            block[end + 1] = '\0';
        }
    };
    fill();
    if (size > 0)
        rows.Reserve(expectedRows(block.data(), end, size));

    std::string scratch0, scratch1;
    bool seekHeader = true;
    bool collecting = false;
    std::size_t lines = 0;
    TLine line;
    for (;;) {
        const char* from = block.data() + begin;
        const char* stop = block.data() + end + (final ? 1 : 0);
        if (!scanner.Scan(from, stop, final, line)) {
            fill();
            continue;
        }
        std::optional<std::string_view> cells[2] = {std::string_view{}, std::string_view{}};
        if (line.count > 0) {
            cells[0] = cellText(line, 0, scratch0);
            cells[1] = cellText(line, 1, scratch1);
        }
        if (collecting) {
            // A cell too long to unquote is looked at where it stands ("BATTERY: " holds no
            // quote, so a quoted cell's text begins right after its quote).
            std::string_view raw = line.count > 0
                                       ? std::string_view(line.cells[0].first, line.cells[0].length)
                                       : std::string_view{};
            if (raw.starts_with(kQuote))
                raw.remove_prefix(1);
            if (cells[0] ? cells[0]->starts_with(battery) : raw.starts_with(battery))
                collecting = false;
        }
        const bool rowOpen = collecting;
        bool headerRow = false;
        if (line.count > 0) {
            if (cells[0] == "EOM")
                seekHeader = true;
            if (seekHeader && (cells[0] == "Time" || cells[0] == "Zeit"))
                headerRow = true;
        }
        if (rowOpen) {
            // A cell is kept whole or not at all: one that is too long ends the read.
            if (!cells[0] || !cells[1])
                throw TFileFormatError(TFileFormatError::Kind::CellTooLong,
                                       static_cast<int>(rows.RowCount() + 1),
                                       std::to_string(TSampleRows::MaxCellLength));
            std::string_view row[2] = {*cells[0], *cells[1]};
            // Rows whose cells are all empty are dropped; an empty cell holds "0".
            if (!(row[0].empty() && row[1].empty())) {
                for (std::string_view& cell : row)
                    if (cell.empty())
                        cell = "0";
                // The table counts its rows with an int.
                if (rows.RowCount() >= static_cast<std::size_t>(INT_MAX))
                    throw std::length_error("too many rows");
                rows.AppendRow(row, 2);
            }
        }
        if (headerRow) {
            seekHeader = false;
            collecting = true;
        }
        if (line.last)
            break;
        begin = static_cast<std::size_t>(line.next - block.data());
        if (progress && size > 0 && ++lines % 16384 == 0)
            progress(static_cast<double>(walked + begin) / static_cast<double>(size));
    }
    rows.ShrinkToFit();
    return rows;
}

TSampleRows ReadSampleRows(std::istream& in, char separator, char decimal) {
    std::streambuf& buffer = *in.rdbuf();
    return ReadSampleRows(
        [&buffer](char* block, std::size_t room) {
            return static_cast<std::size_t>(std::max<std::streamsize>(
                buffer.sgetn(block, static_cast<std::streamsize>(room)), 0));
        },
        separator, decimal);
}
