#include "measurement/SampleRows.h"

#include <stdexcept>

std::string_view TSampleRows::Cell(std::size_t row, int column) const {
    if (row >= rows_ || column < 0 || column >= columns_)
        return {};
    const std::size_t i = row * static_cast<std::size_t>(columns_) + column;
    const std::uint32_t begin = i == 0 ? 0 : cellEnd_[i - 1];
    return {text_.data() + begin, cellEnd_[i] - begin};
}

void TSampleRows::AppendRow(const std::string_view* cells, int count) {
    if (columns_ == 0)
        return;
    for (int c = 0; c < columns_; ++c) {
        if (c < count) {
            const std::string_view cell = cells[c].substr(0, MaxCellLength);
            text_.insert(text_.end(), cell.begin(), cell.end());
        }
        // Offsets are 32 bits wide: four gigabytes of cell text is far beyond any logger.
        if (text_.size() > UINT32_MAX)
            throw std::length_error("The measurement is too large.");
        cellEnd_.push_back(static_cast<std::uint32_t>(text_.size()));
    }
    ++rows_;
}

void TSampleRows::TruncateRows(std::size_t rows) {
    if (rows >= rows_)
        return;
    const std::size_t cells = rows * static_cast<std::size_t>(columns_);
    text_.resize(cells == 0 ? 0 : cellEnd_[cells - 1]);
    cellEnd_.resize(cells);
    rows_ = rows;
}

void TSampleRows::Reserve(std::size_t rows, std::size_t textBytes) {
    cellEnd_.reserve(rows * static_cast<std::size_t>(columns_));
    text_.reserve(textBytes);
}

namespace {

// Copying a buffer into a smaller one needs both at once; worth it only when most of the
// buffer is unused. Room that was reserved and never written costs no memory anyway.
template <typename T> void shrinkWhenMostlyUnused(std::vector<T>& buffer) {
    if (buffer.size() < buffer.capacity() / 2)
        buffer.shrink_to_fit();
}

} // namespace

void TSampleRows::ShrinkToFit() {
    shrinkWhenMostlyUnused(text_);
    shrinkWhenMostlyUnused(cellEnd_);
}

void TSampleRows::Clear() {
    rows_ = 0;
    text_ = {};
    cellEnd_ = {};
}

std::size_t TSampleRows::MemoryBytes() const {
    return text_.capacity() + cellEnd_.capacity() * sizeof(std::uint32_t);
}
