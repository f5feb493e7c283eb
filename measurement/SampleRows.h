#pragma once
// The cells of a sample table, packed: all cell texts in one byte buffer and the end offset
// of each cell beside it. A row of two short numbers costs its text plus eight bytes.
// Rows and columns are counted from 0.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class TSampleRows {
  public:
    static constexpr std::size_t MaxCellLength = 255;

    explicit TSampleRows(int columns = 0) : columns_(columns < 0 ? 0 : columns) {}

    int ColumnCount() const { return columns_; }
    std::size_t RowCount() const { return rows_; }
    std::string_view Cell(std::size_t row, int column) const;

    // Appends a row; missing cells are empty, cells are cut to 255 bytes, cells beyond the
    // columns are dropped.
    void AppendRow(const std::string_view* cells, int count);
    void TruncateRows(std::size_t rows);
    void Reserve(std::size_t rows, std::size_t textBytes);
    // Gives back what the buffers hold beyond their contents when that is most of them.
    void ShrinkToFit();
    void Clear();

    // Bytes held for the cells (text and offsets), for measuring.
    std::size_t MemoryBytes() const;

  private:
    int columns_ = 0;
    std::size_t rows_ = 0;
    std::vector<char> text_;
    std::vector<std::uint32_t> cellEnd_; // end offset of each cell, row by row
};
