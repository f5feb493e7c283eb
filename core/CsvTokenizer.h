#pragma once
// TCsvTokenizer splits a delimited byte stream into lines and cells. It reads the whole
// remaining stream into one buffer when it is created and afterwards records for each cell
// of the current line only where it starts and how long it is; a cell's text is made when
// it is asked for. It knows nothing of encodings: cells are 8-bit byte strings.
//
// The buffer ends with one end-of-line byte (the sentinel) and a NUL, so a scan for the
// line end always stops. A cell that begins with the quote character runs to the closing
// quote, over delimiters and line ends; a doubled quote inside it stands for one quote.
//
// By default a line ends at the end-of-line byte and occupies EOLLength bytes (CR LF). With
// SetAnyLineEnd a line ends at CR LF, at a lone LF and at a lone CR alike. SetColumnLimit
// keeps the cell array small for readers that need only the first cells of a line, however
// many cells a line has.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

// One cell of the current line: its first byte in the buffer and its raw length.
struct TStringPos {
    const char* spFirst = nullptr;
    std::int32_t spLen = 0;
};

class TCsvTokenizer {
  public:
    // Reads aStream from its current position to its end. The stream stays the caller's.
    TCsvTokenizer(std::istream& aStream, char aDelimiter);
    // Takes over bytes already read; the same as reading them from a stream.
    TCsvTokenizer(std::string&& aBytes, char aDelimiter);
    ~TCsvTokenizer();
    TCsvTokenizer(const TCsvTokenizer&) = delete;
    TCsvTokenizer& operator=(const TCsvTokenizer&) = delete;

    // Makes the first line the current line.
    void First();
    // Makes the following line the current line; after the last line Eof() becomes true,
    // and one more call throws "Try to read past eof".
    void Next();
    bool Eof() const { return fIsEOF; }

    // The text of cell Index (from 0) of the current line; empty beyond the last cell.
    std::string GetColumnByIndex(int Index) const;
    std::string Columns(int Index) const { return GetColumnByIndex(Index); }
    // The same text without copying when the cell is not quoted; a quoted cell's text is
    // built in scratch. The view is valid until the next call or the reader's end.
    std::string_view ColumnView(int Index, std::string& scratch) const;
    // The cell's bytes in the buffer as they stand, quotes included; empty beyond the last
    // cell.
    std::string_view RawCell(int Index) const;

    int ColumnCount() const { return fColumnCount; }
    char Delimiter() const { return fDelimiter; }
    void SetDelimiter(char value) { fDelimiter = value; }
    char Quote() const { return fQuote; }
    void SetQuote(char value) { fQuote = value; }
    char EOLChar() const { return fEOLChar; }
    // Also rewrites the sentinel, so the buffer always ends with the line end in use.
    void SetEOLChar(char value);
    int EOLLength() const { return fEOLLength; }
    void SetEOLLength(int value) { fEOLLength = value < 1 ? 1 : value; }
    bool AnyLineEnd() const { return fAnyLineEnd; }
    void SetAnyLineEnd(bool value) { fAnyLineEnd = value; }
    // Cells of a line beyond the limit are scanned but not kept; ColumnCount is at most the
    // limit. 0: no limit.
    void SetColumnLimit(int value) { fColumnLimit = value < 0 ? 0 : value; }

    // The buffer: the stream's bytes, the sentinel and the NUL.
    std::string_view Data() const { return {fBuffer.data(), static_cast<std::size_t>(fSize)}; }
    // How far the walk has come in the buffer, and the buffer's size (for progress).
    std::size_t Position() const { return static_cast<std::size_t>(fPos - fBuffer.data()); }
    std::size_t Size() const { return static_cast<std::size_t>(fSize); }

  private:
    void Seal();
    void Rewind();
    bool IsLineEnd(char c) const {
        return c == fEOLChar || (fAnyLineEnd && (c == '\r' || c == '\n'));
    }
    void SkipQuoted(const char*& cur) const;
    void StoreCell(const char* start, const char* cur, bool byDoubling);

    std::string fBuffer;
    const char* fPos = nullptr;
    const char* fEnd = nullptr;
    std::int32_t fSize = 0;
    std::istream& fStream;
    char fQuote = '"';
    char fDelimiter;
    bool fAtEOF = false;
    bool fIsEOF = false;
    std::vector<TStringPos> fColumns;
    std::int32_t fColumnCount = 0;
    char fEOLChar = '\r';
    std::int32_t fEOLLength = 2;
    bool fAnyLineEnd = false;
    int fColumnLimit = 0;
};
