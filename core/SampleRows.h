#pragma once
// The cells of a sample table, kept compactly column by column: each cell as its number
// (a double) and one byte that says how the cell's text is made from the number again,
// namely the number of decimals it was written with. Only a cell whose text that does not
// reproduce (a blank, a plus sign, an exponent, leading zeros, more than fifteen digits,
// or no number at all) also keeps its text. A row of two numbers costs 18 bytes, and
// Cell() gives back exactly the text that was appended.
// The first column (the time) is not stored at all while its cells run on in even steps
// ("0.0", "0.1", "0.2", …): its first number and the step make every cell again.
// Rows and columns are counted from 0.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TSampleRows {
  public:
    static constexpr std::size_t MaxCellLength = 255;

    // Cells are numbers written with the decimal character `decimal`; a cell written
    // otherwise is kept as text.
    explicit TSampleRows(int columns = 0, char decimal = '.');

    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    std::size_t RowCount() const { return rows_; }
    char Decimal() const { return decimal_; }
    // The text of a cell as it was appended; empty outside the table.
    std::string Cell(std::size_t row, int column) const;
    // The numbers of column `column` (1 or after), row by row; a cell that is not a number
    // holds 0.
    const double* Numbers(int column) const { return columns_[column].numbers.data(); }
    // Whether the cell's text is a number with Decimal() (TryParseNumber).
    bool IsNumber(std::size_t row, int column) const {
        const TColumn& cells = columns_[column];
        return cells.stepped || cells.forms[row] != NotNumber;
    }
    // The number of cells that are not numbers, in every column.
    std::size_t NonNumberCount() const { return nonNumbers_; }

    // Appends a row; missing cells are empty, cells are cut to 255 bytes, cells beyond the
    // columns are dropped.
    void AppendRow(const std::string_view* cells, int count);
    void TruncateRows(std::size_t rows);
    // Room for this many rows; textBytes is no longer needed and kept for callers.
    void Reserve(std::size_t rows, std::size_t textBytes = 0);
    // Gives back what the buffers hold beyond their contents when that is most of them.
    void ShrinkToFit();
    void Clear();

    // Bytes held for the cells, for measuring.
    std::size_t MemoryBytes() const;

  private:
    // Forms 0 … MaxDecimals: the number written in fixed notation with that many decimals.
    static constexpr std::uint8_t MaxDecimals = 250;
    static constexpr std::uint8_t TextNumber = 254; // kept as text; a number all the same
    static constexpr std::uint8_t NotNumber = 255;  // kept as text; no number

    struct TColumn {
        std::vector<double> numbers;
        std::vector<std::uint8_t> forms;
        // Stepped: numbers and forms stay empty, and the cell of row r is the number
        // (first + r * step) / 10^decimals written with `decimals` decimals.
        bool stepped = false;
        std::uint8_t decimals = 0;
        std::uint64_t first = 0;
        std::uint64_t step = 0;
    };
    void appendCell(TColumn& column, std::string_view cell);
    // Whether a plain number of at most fifteen digits continues the steps of a stepped
    // column as the cell of row rows_; the first two cells set them.
    bool continuesSteps(TColumn& column, std::uint64_t mantissa, std::size_t decimals) const;
    // Stores the cells of a stepped column one by one from now on.
    void storeSteps(TColumn& column) const;
    void startSteps();

    char decimal_;
    std::size_t rows_ = 0;
    std::size_t nonNumbers_ = 0;
    std::size_t reserved_ = 0;
    std::vector<TColumn> columns_;
    // The cells kept as text, by cell index (row * columns + column) ascending, each with
    // where its text begins in text_: one length byte, then the bytes.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> textCells_;
    std::vector<char> text_;
};
