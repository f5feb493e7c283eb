#pragma once
// The sample table: every cell kept compactly as its number (TSampleRows), its 8-bit text as
// it was in the file made again when it is shown, so that a view over ten million rows
// formats only the rows it shows.
// Rows and columns are counted from 0 here; the table shows row k + 1 as sample k + 1.

#include "core/SampleRows.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <cstdint>
#include <string>
#include <string_view>

class TSampleTable : public QAbstractTableModel {
    Q_OBJECT
  public:
    static constexpr std::size_t MaxCellLength = TSampleRows::MaxCellLength;
    static constexpr int MaxColumnNameLength = 50;

    explicit TSampleTable(QObject* parent = nullptr);

    // Empties the table and gives it these columns (names cut to 50 characters).
    void Reset(const QStringList& columnNames);
    void Clear();
    // Replaces the whole table at once by rows filled elsewhere (one model reset).
    void Assign(const QStringList& columnNames, TSampleRows rows);
    void SetColumnName(int column, const QString& name);
    QString ColumnName(int column) const;

    // Filling: between BeginFill and EndFill views are not told of single rows.
    void BeginFill();
    void EndFill();
    bool Filling() const { return filling_; }
    // Appends a row; missing cells are empty, cells are cut to 255 bytes, cells beyond the
    // table's columns are dropped.
    void AppendRow(const std::string_view* cells, int count);
    void TruncateRows(int rows);
    void Reserve(std::size_t rows, std::size_t textBytes);

    int RowCount() const { return static_cast<int>(rows_.RowCount()); }
    int ColumnCount() const { return static_cast<int>(names_.size()); }
    std::string Cell(int row, int column) const;
    const TSampleRows& Rows() const { return rows_; }

    // Bytes held for the cells (text and offsets), for measuring.
    std::size_t MemoryBytes() const { return rows_.MemoryBytes(); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    QStringList names_;
    TSampleRows rows_;
    bool filling_ = false;
};
