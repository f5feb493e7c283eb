/*
 * Splits CSV text, held whole in one buffer, into lines and cells without copying them; each cell
 * is a pointer and length into the buffer. The buffer is filled from a stream or taken from a
 * string. It is then sealed with an end-of-line byte and a NUL, so the scanner always meets a line
 * end and a stop. First, or Rewind then Next, walk the lines in order. After each Next, RawCell,
 * ColumnView and GetColumnByIndex read the cells of the current line.
 */
#include "core/CsvTokenizer.h"

#include <limits>
#include <stdexcept>

namespace {

// The number of bytes from the stream's position to its end, or -1 when the stream cannot
// tell.
std::streamoff remainingSize(std::istream& in) {
    const std::istream::pos_type start = in.tellg();
    // On a stream that cannot seek, the failure flags are cleared so that the block-by-block read
    // can go on.
    if (start == std::istream::pos_type(-1) || !in.seekg(0, std::ios::end)) {
        in.clear();
        return -1;
    }
    const std::istream::pos_type end = in.tellg();
    in.seekg(start);
    return end == std::istream::pos_type(-1) || end < start ? -1 : std::streamoff(end - start);
}

// The stream of a reader made from bytes: never read.
std::istream& nullStream() {
    static std::istream none(nullptr);
    return none;
}

void checkSize(std::size_t bytes) {
    // Two bytes are kept free for the end-of-line byte and the NUL that Seal appends, so the
    // sealed size still fits the 32-bit fSize.
    if (bytes > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() - 2))
        throw std::length_error("The file is too large.");
}

} // namespace

TCsvTokenizer::TCsvTokenizer(std::istream& aStream, char aDelimiter)
    : fStream(aStream), fDelimiter(aDelimiter), fColumns(100) {
    const std::streamoff size = remainingSize(fStream);
    if (size >= 0) {
        // One read straight into the buffer.
        checkSize(static_cast<std::size_t>(size));
        // Reserving two extra bytes lets Seal append without reallocating. The resize to gcount
        // keeps only the bytes actually read.
        fBuffer.reserve(static_cast<std::size_t>(size) + 2);
        fBuffer.resize(static_cast<std::size_t>(size));
        fStream.read(fBuffer.data(), size);
        fBuffer.resize(static_cast<std::size_t>(fStream.gcount()));
    } else {
        char block[65536];
        // The last, partial block fails the read but still reports a gcount, so it is appended
        // before the loop ends.
        while (fStream.read(block, sizeof block) || fStream.gcount() > 0) {
            fBuffer.append(block, static_cast<std::size_t>(fStream.gcount()));
            checkSize(fBuffer.size());
        }
    }
    Seal();
}

TCsvTokenizer::TCsvTokenizer(std::string&& aBytes, char aDelimiter)
    : fBuffer(std::move(aBytes)), fStream(nullStream()), fDelimiter(aDelimiter), fColumns(100) {
    Seal();
}

void TCsvTokenizer::Seal() {
    checkSize(fBuffer.size());
    fBuffer.push_back(fEOLChar);
    fBuffer.push_back('\0');
    fSize = static_cast<std::int32_t>(fBuffer.size());
    // fEnd points at the NUL, one past the sealed end-of-line byte.
    fEnd = fBuffer.data() + fSize - 1;
    Rewind();
}

TCsvTokenizer::~TCsvTokenizer() = default;

void TCsvTokenizer::Rewind() {
    fPos = fBuffer.data();
    fIsEOF = false;
    fAtEOF = false;
    fColumnCount = 0;
}

void TCsvTokenizer::First() {
    Rewind();
    Next();
}

void TCsvTokenizer::SkipQuoted(const char*& cur) const {
    // cur stands on the opening quote. The scan stops at the terminating NUL at the latest.
    for (;;) {
        ++cur;
        if (cur >= fEnd)
            return;
        if (*cur == fQuote) {
            if (cur + 1 < fEnd && cur[1] == fQuote) {
                ++cur;
                continue;
            }
            ++cur;
            return;
        }
    }
}

void TCsvTokenizer::StoreCell(const char* start, const char* cur, bool byDoubling) {
    // With fColumnLimit set, cells beyond it are dropped while the line is still scanned to its
    // end. Cells followed by a delimiter grow the array by doubling, and the line's last cell adds
    // a single slot.
    if (fColumnLimit > 0 && fColumnCount >= fColumnLimit)
        return;
    if (fColumnCount == static_cast<std::int32_t>(fColumns.size()))
        fColumns.resize(byDoubling ? fColumns.size() * 2 : fColumns.size() + 1);
    fColumns[static_cast<std::size_t>(fColumnCount)] = {start,
                                                        static_cast<std::int32_t>(cur - start)};
    ++fColumnCount;
}

void TCsvTokenizer::Next() {
    const char* start = fPos;
    const char* cur = fPos;
    // The first call after the last line marks EOF and leaves no cells; any further call throws.
    if (fAtEOF) {
        if (fIsEOF)
            throw std::runtime_error("Try to read past eof");
        fIsEOF = true;
        fColumnCount = 0;
        return;
    }
    fColumnCount = 0;
    // A quoted cell is skipped whole, so delimiters and line ends inside the quotes do not split
    // it.
    if (*cur == fQuote)
        SkipQuoted(cur);
    while (cur < fEnd && !IsLineEnd(*cur)) {
        if (*cur == fDelimiter) {
            StoreCell(start, cur, true);
            ++cur;
            start = cur;
            if (*cur == fQuote)
                SkipQuoted(cur);
        } else {
            ++cur;
        }
    }
    // An empty line stores no cell, while "a;" stores two, the second one empty.
    if (cur != fPos)
        StoreCell(start, cur, false);
    fPos = cur;
    const std::ptrdiff_t eolLength =
        !fAnyLineEnd ? fEOLLength : (cur[0] == '\r' && cur + 1 < fEnd && cur[1] == '\n' ? 2 : 1);
    // The line is the last one when the next would start at or after the terminating NUL.
    if (cur + 1 >= fEnd || cur + eolLength >= fEnd)
        fAtEOF = true;
    else
        fPos = cur + eolLength;
}

std::string_view TCsvTokenizer::RawCell(int Index) const {
    if (Index < 0 || Index >= fColumnCount)
        return {};
    const TStringPos& cell = fColumns[static_cast<std::size_t>(Index)];
    return {cell.spFirst, static_cast<std::size_t>(cell.spLen)};
}

std::string_view TCsvTokenizer::ColumnView(int Index, std::string& scratch) const {
    if (Index < 0 || Index >= fColumnCount)
        return {};
    const TStringPos& cell = fColumns[static_cast<std::size_t>(Index)];
    if (cell.spLen == 0)
        return {};
    // An unquoted cell is returned as a view into the buffer. A quoted one is rebuilt in scratch,
    // so its view lasts only until scratch changes.
    if (*cell.spFirst != fQuote)
        return {cell.spFirst, static_cast<std::size_t>(cell.spLen)};
    // Without the first and the last byte; each pair of quotes becomes one quote.
    scratch.clear();
    // For the cell "a""b" with its outer quotes, this gives a"b.
    const char* p = cell.spFirst + 1;
    const char* end = cell.spFirst + cell.spLen - 1;
    while (p < end) {
        scratch.push_back(*p);
        if (*p == fQuote && p + 1 < end && p[1] == fQuote)
            ++p;
        ++p;
    }
    return scratch;
}

// The copy is returned, so the result stays valid after the local scratch string is gone.
std::string TCsvTokenizer::GetColumnByIndex(int Index) const {
    std::string scratch;
    return std::string(ColumnView(Index, scratch));
}

void TCsvTokenizer::SetEOLChar(char value) {
    if (value == fEOLChar)
        return;
    fEOLChar = value;
    // Only the sentinel byte added by Seal is rewritten, in place; line ends already in the text
    // keep their bytes.
    fBuffer[fSize - 2] = fEOLChar;
}
