/*
 * Holds a table of text cells column by column in compact form, from which Cell rebuilds each
 * cell's exact text. Column 0 starts as an arithmetic progression: a first mantissa, a step and a
 * decimals count, with no per-row storage. It is expanded into per-row storage at the first cell
 * that breaks the progression and never returns to it. Otherwise each cell is a double plus a form
 * byte. A form up to MaxDecimals is the decimals count of a number that writes back exactly;
 * TextNumber or NotNumber mark a cell whose text is kept in text_. textCells_ indexes those texts
 * by cell position and stays sorted, which Cell and TruncateRows rely on.
 */
#include "core/SampleRows.h"

#include "core/Formats.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace {

// Powers of ten that a double holds exactly.
constexpr std::array<double, 16> kPowersOfTen = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The number `value` in fixed notation with `decimals` decimals and `decimal` as the decimal
// character; false when it does not fit.
bool writeFixed(double value, int decimals, char decimal, char* out, std::size_t room,
                std::size_t& length) {
    // Fails with value_too_large when the rounded text does not fit in room.
    const auto [end, error] =
        std::to_chars(out, out + room, value, std::chars_format::fixed, decimals);
    if (error != std::errc())
        return false;
    length = static_cast<std::size_t>(end - out);
    // With no decimals no point is written, so nothing needs replacing.
    if (decimals > 0)
        std::replace(out, end, '.', decimal);
    return true;
}

} // namespace

TSampleRows::TSampleRows(int columns, char decimal)
    : decimal_(decimal), columns_(static_cast<std::size_t>(columns < 0 ? 0 : columns)) {
    // Only the first column is tried as a progression.
    startSteps();
}

void TSampleRows::startSteps() {
    if (!columns_.empty())
        columns_[0].stepped = true;
}

bool TSampleRows::continuesSteps(TColumn& column, std::uint64_t mantissa,
                                 std::size_t decimals) const {
    // The first row sets the start and the decimals count that every later row must share.
    if (rows_ == 0) {
        column.first = mantissa;
        column.decimals = static_cast<std::uint8_t>(decimals);
        return true;
    }
    // Negatives never reach here, so a falling value ends the progression.
    if (decimals != column.decimals || mantissa < column.first)
        return false;
    const std::uint64_t rise = mantissa - column.first;
    // The second row fixes the step.
    if (rows_ == 1) {
        column.step = rise;
        return true;
    }
    // Example: "1.00", "1.05" give first 100, step 5. Row 2 must be "1.10": rise 10, 10 / 5 = 2 =
    // rows_. A zero step demands every row equal the first.
    return column.step == 0 ? rise == 0 : rise % column.step == 0 && rise / column.step == rows_;
}

void TSampleRows::storeSteps(TColumn& column) const {
    column.stepped = false;
    // Reserves at least what Reserve asked for, so later appends do not reallocate.
    column.numbers.reserve(std::max(reserved_, rows_ + 1));
    column.forms.reserve(std::max(reserved_, rows_ + 1));
    for (std::size_t r = 0; r < rows_; ++r) {
        column.numbers.push_back(static_cast<double>(column.first + r * column.step) /
                                 kPowersOfTen[column.decimals]);
        column.forms.push_back(column.decimals);
    }
}

void TSampleRows::appendCell(TColumn& column, std::string_view cell) {
    // The plain form: an optional minus, digits without a leading zero (but for a single
    // zero), and maybe the decimal character with digits after it.
    const char* p = cell.data();
    const char* const end = p + cell.size();
    const bool negative = p < end && *p == '-';
    if (negative)
        ++p;
    const char* const integerBegin = p;
    std::uint64_t mantissa = 0;
    // The unsigned subtraction rejects every non-digit in a single comparison.
    while (p < end && static_cast<unsigned char>(*p - '0') < 10)
        mantissa = mantissa * 10 + static_cast<unsigned>(*p++ - '0');
    const std::size_t integerDigits = static_cast<std::size_t>(p - integerBegin);
    std::size_t decimals = 0;
    // Leading zeros ("007") are not plain, so such text is kept as typed.
    bool plain = integerDigits > 0 && (integerDigits == 1 || *integerBegin != '0');
    if (plain && p < end && *p == decimal_) {
        const char* const fractionBegin = ++p;
        while (p < end && static_cast<unsigned char>(*p - '0') < 10)
            mantissa = mantissa * 10 + static_cast<unsigned>(*p++ - '0');
        decimals = static_cast<std::size_t>(p - fractionBegin);
        // "5," with no digits after the decimal character is not plain.
        plain = decimals > 0;
    }
    plain = plain && p == end;
    if (column.stepped) {
        if (plain && !negative && integerDigits + decimals <= 15 &&
            continuesSteps(column, mantissa, decimals))
            return;
        // The current cell then goes through the general path below.
        storeSteps(column);
    }
    // Example: "12,5" with decimal ',' gives mantissa 125, decimals 1, and 125 / 10 = 12.5 with
    // form 1.
    if (plain && integerDigits + decimals <= 15) {
        // At most fifteen digits: the quotient of two exact doubles is the nearest double to
        // the text, and written with as many decimals it gives the text back.
        const double magnitude = static_cast<double>(mantissa) / kPowersOfTen[decimals];
        column.numbers.push_back(negative ? -magnitude : magnitude);
        column.forms.push_back(static_cast<std::uint8_t>(decimals));
        return;
    }
    double value = 0;
    const bool number = TryParseNumber(cell, decimal_, value);
    // Plain numbers with over fifteen digits that still fit a form byte are checked by writing
    // them back.
    if (number && plain && decimals <= MaxDecimals) {
        // More digits than a double holds for sure: kept as a number only when it writes back.
        char written[MaxCellLength + 1];
        std::size_t length = 0;
        if (writeFixed(value, static_cast<int>(decimals), decimal_, written, sizeof written,
                       length) &&
            std::string_view(written, length) == cell) {
            column.numbers.push_back(value);
            column.forms.push_back(static_cast<std::uint8_t>(decimals));
            return;
        }
    }
    // A cell that is no number counts as 0, and its text is kept either way.
    column.numbers.push_back(number ? value : 0.0);
    column.forms.push_back(number ? TextNumber : NotNumber);
    if (!number)
        ++nonNumbers_;
    // The key is row × columns + column. Rows and their cells are appended in order, so keys keep
    // rising and the list stays sorted.
    textCells_.emplace_back(rows_ * columns_.size() +
                                static_cast<std::size_t>(&column - columns_.data()),
                            text_.size());
    // One length byte, then the text. AppendRow has already cut the cell to MaxCellLength.
    text_.push_back(static_cast<char>(static_cast<unsigned char>(cell.size())));
    text_.insert(text_.end(), cell.begin(), cell.end());
}

void TSampleRows::AppendRow(const std::string_view* cells, int count) {
    if (columns_.empty())
        return;
    // Missing cells are appended as empty text; cells beyond the column count are dropped.
    for (std::size_t c = 0; c < columns_.size(); ++c)
        appendCell(columns_[c], static_cast<int>(c) < count ? cells[c].substr(0, MaxCellLength)
                                                            : std::string_view{});
    ++rows_;
}

std::string TSampleRows::Cell(std::size_t row, int column) const {
    // Out of range gives an empty string.
    if (row >= rows_ || column < 0 || column >= ColumnCount())
        return {};
    const TColumn& cells = columns_[static_cast<std::size_t>(column)];
    char written[MaxCellLength + 1];
    std::size_t length = 0;
    // A progression column recomputes the value from the row index.
    if (cells.stepped) {
        writeFixed(static_cast<double>(cells.first + row * cells.step) /
                       kPowersOfTen[cells.decimals],
                   cells.decimals, decimal_, written, sizeof written, length);
        return std::string(written, length);
    }
    const std::uint8_t form = cells.forms[row];
    if (form <= MaxDecimals) {
        writeFixed(cells.numbers[row], form, decimal_, written, sizeof written, length);
        return std::string(written, length);
    }
    const std::uint64_t index = row * columns_.size() + static_cast<std::size_t>(column);
    // Every cell with a form above MaxDecimals got an entry, so the search lands on this cell's
    // own text.
    const auto kept = std::lower_bound(textCells_.begin(), textCells_.end(), index,
                                       [](const std::pair<std::uint64_t, std::uint64_t>& c,
                                          std::uint64_t i) { return c.first < i; });
    const char* text = text_.data() + kept->second;
    return std::string(text + 1, static_cast<unsigned char>(*text));
}

void TSampleRows::TruncateRows(std::size_t rows) {
    if (rows >= rows_)
        return;
    for (TColumn& column : columns_) {
        // Progression columns store nothing per row; lowering rows_ below is all they need.
        if (column.stepped)
            continue;
        for (std::size_t r = rows; r < rows_; ++r)
            if (column.forms[r] == NotNumber)
                --nonNumbers_;
        column.numbers.resize(rows);
        column.forms.resize(rows);
    }
    // Texts of cut rows have keys from rows × columns upward. The first one's offset is where
    // their bytes begin in text_.
    const std::uint64_t cells = rows * columns_.size();
    const auto firstCut = std::lower_bound(textCells_.begin(), textCells_.end(), cells,
                                           [](const std::pair<std::uint64_t, std::uint64_t>& c,
                                              std::uint64_t i) { return c.first < i; });
    if (firstCut != textCells_.end())
        text_.resize(firstCut->second);
    textCells_.erase(firstCut, textCells_.end());
    rows_ = rows;
}

void TSampleRows::Reserve(std::size_t rows, std::size_t) {
    // Kept for a column that leaves progression form later and must reserve then.
    reserved_ = rows;
    for (TColumn& column : columns_) {
        if (column.stepped)
            continue;
        column.numbers.reserve(rows);
        column.forms.reserve(rows);
    }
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
    for (TColumn& column : columns_) {
        shrinkWhenMostlyUnused(column.numbers);
        shrinkWhenMostlyUnused(column.forms);
    }
    shrinkWhenMostlyUnused(textCells_);
    shrinkWhenMostlyUnused(text_);
}

void TSampleRows::Clear() {
    rows_ = 0;
    nonNumbers_ = 0;
    reserved_ = 0;
    // Every column returns to default, and startSteps puts column 0 back into progression form.
    for (TColumn& column : columns_)
        column = {};
    textCells_ = {};
    text_ = {};
    startSteps();
}

std::size_t TSampleRows::MemoryBytes() const {
    // Counts capacity, so reserved but unused room is included.
    std::size_t bytes = textCells_.capacity() * sizeof(textCells_[0]) + text_.capacity();
    for (const TColumn& column : columns_)
        bytes += column.numbers.capacity() * sizeof(double) + column.forms.capacity();
    return bytes;
}
