/*
 * Keeps the numbers of the table's value columns ready in row-major order until the table's cells
 * change. Model signals mark the cache stale, and Update rereads it only when it is stale or the
 * decimal character or table shape differs. With one value column and the table's own decimal
 * character, values_ points at the table's column 1. Otherwise own_ holds a copy. badCells_
 * remembers where cells were not numbers, so CheckNumbers can raise the error later for just the
 * rows a caller uses.
 */
#include "core/SampleValues.h"

#include "core/Formats.h"
#include "core/SampleTable.h"

#include <algorithm>

TSampleValues::TSampleValues(const TSampleTable& table) : table_(table) {
    // Any change of the cells makes the numbers stale; renaming a column does not.
    const auto stale = [this] { markStale(); };
    QObject::connect(&table, &QAbstractItemModel::modelReset, &watcher_, stale);
    QObject::connect(&table, &QAbstractItemModel::rowsInserted, &watcher_, stale);
    QObject::connect(&table, &QAbstractItemModel::rowsRemoved, &watcher_, stale);
    QObject::connect(&table, &QAbstractItemModel::columnsInserted, &watcher_, stale);
    QObject::connect(&table, &QAbstractItemModel::columnsRemoved, &watcher_, stale);
    QObject::connect(&table, &QAbstractItemModel::dataChanged, &watcher_, stale);
    QObject::connect(&table, &QAbstractItemModel::layoutChanged, &watcher_, stale);
}

void TSampleValues::Update(char decimal) {
    const int rows = table_.RowCount();
    // Column 0 is the time, so every later column is a value column; an empty table gives 0, not
    // -1.
    const int columns = std::max(table_.ColumnCount() - 1, 0);
    // Row and column counts are compared too, so rows appended during a fill, which announces
    // nothing until EndFill, still force a reread.
    if (!stale_ && decimal == decimal_ && rows == rows_ && columns == columns_)
        return;
    rows_ = rows;
    columns_ = columns;
    decimal_ = decimal;
    own_.clear();
    badCells_.clear();
    const TSampleRows& cells = table_.Rows();
    // With one value column, row-major order is the column itself, so the table's numbers serve as
    // values_ directly.
    if (decimal == cells.Decimal() && columns == 1) {
        // The table's own numbers, without a copy.
        values_ = cells.Numbers(1);
        // NonNumberCount also covers the time column, so this scan may find nothing.
        if (cells.NonNumberCount() > 0)
            for (int r = 0; r < rows; ++r)
                if (!cells.IsNumber(static_cast<std::size_t>(r), 1))
                    badCells_.push_back(static_cast<std::size_t>(r));
    } else {
        // Index i is r * columns + (c - 1); for example, with 3 value columns, row 2 and column 2
        // give i = 7.
        own_.assign(static_cast<std::size_t>(rows) * columns, 0.0);
        std::size_t i = 0;
        for (int r = 0; r < rows; ++r) {
            for (int c = 1; c <= columns; ++c, ++i) {
                const auto row = static_cast<std::size_t>(r);
                if (decimal == cells.Decimal()) {
                    own_[i] = cells.Numbers(c)[row];
                    if (!cells.IsNumber(row, c))
                        badCells_.push_back(i);
                } else if (!TryParseNumber(cells.Cell(row, c), decimal, own_[i])) {
                    badCells_.push_back(i);
                }
            }
        }
        // values_ points into own_, which must not be reassigned before the next Update.
        values_ = own_.data();
    }
    stale_ = false;
}

void TSampleValues::CheckNumbers(int firstRow, int lastRow, int columns) const {
    if (badCells_.empty() || lastRow < firstRow || columns_ == 0)
        return;
    // badCells_ is ascending, so lower_bound finds the first bad cell of firstRow; for example,
    // columns_ 2 and rows 3 to 4 give the range [6, 10).
    const std::size_t begin = static_cast<std::size_t>(firstRow) * columns_;
    const std::size_t end = static_cast<std::size_t>(lastRow + 1) * columns_;
    for (auto it = std::lower_bound(badCells_.begin(), badCells_.end(), begin);
         it != badCells_.end() && *it < end; ++it) {
        const int column = static_cast<int>(*it % columns_);
        // Value columns at or past `columns` are skipped; column + 1 skips the time column.
        if (column < columns)
            ParseNumber(table_.Cell(static_cast<int>(*it / columns_), column + 1), decimal_);
    }
}

std::span<const double> FirstValueColumn(const TSampleValues& values,
                                         std::vector<double>& storage) {
    const auto rows = static_cast<std::size_t>(values.Rows());
    if (values.ValueColumns() == 0)
        return {};
    // A single column is already contiguous, so it is returned without copying and storage stays
    // untouched.
    if (values.ValueColumns() == 1)
        return {values.RowValues(0), rows};
    // The returned span then refers to storage, which must outlive it.
    storage.resize(rows);
    for (std::size_t r = 0; r < rows; ++r)
        storage[r] = values.RowValues(static_cast<int>(r))[0];
    return storage;
}
