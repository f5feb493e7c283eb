#pragma once
// The numbers of the sample table's value columns (every column after the time column),
// read once per table content and decimal character. With the table's own decimal
// character and one value column (as every measurement file has) they are the table's
// numbers themselves, not a copy.

#include <QObject>
#include <cstddef>
#include <span>
#include <vector>

class TSampleTable;

class TSampleValues {
  public:
    explicit TSampleValues(const TSampleTable& table);
    TSampleValues(const TSampleValues&) = delete;
    TSampleValues& operator=(const TSampleValues&) = delete;

    // Reads the table's numbers again when its contents or the decimal character changed
    // since the last time. A cell that is not a number is remembered, not thrown here.
    void Update(char decimal);

    // False from a change of the table's cells until the next Update: the numbers read
    // before may be gone then.
    bool Current() const { return !stale_; }

    int Rows() const { return rows_; }
    int ValueColumns() const { return columns_; }
    // The values of row `row` (from 0), value column 0 (the table's second column) first.
    // A cell that is not a number holds 0 here.
    const double* RowValues(int row) const {
        return values_ + static_cast<std::size_t>(row) * columns_;
    }

    // Throws the conversion error of the first cell, row by row and left to right, in rows
    // firstRow..lastRow (from 0) and value columns 0..columns-1 that is not a number.
    void CheckNumbers(int firstRow, int lastRow, int columns) const;

  private:
    void markStale() { stale_ = true; }

    const TSampleTable& table_;
    QObject watcher_; // ends the table's notifications with this object
    bool stale_ = true;
    char decimal_ = 0;
    int rows_ = 0;
    int columns_ = 0;
    const double* values_ = nullptr; // the table's own numbers or own_
    std::vector<double> own_;
    std::vector<std::size_t> badCells_; // indexes into values_, ascending
};

// The first value column, the one passes and the running dose follow: the values themselves
// when it is the only one, else copied out of the rows into `storage`.
std::span<const double> FirstValueColumn(const TSampleValues& values, std::vector<double>& storage);
