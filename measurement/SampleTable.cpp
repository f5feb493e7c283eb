/*
 * A table model over packed cells: text_ holds every cell's bytes in row-major order and cellEnd_
 * the end offset of each cell, so a cell begins where the one before it ends. Reset replaces the
 * column names and drops every row. Between BeginFill and EndFill, appends and truncations run
 * inside one model reset: rowCount reports 0 and the per-row insert and remove signals are
 * skipped. Outside a fill, AppendRow and TruncateRows each send their own signals.
 */
#include "measurement/SampleTable.h"

#include <algorithm>

TSampleTable::TSampleTable(QObject* parent) : QAbstractTableModel(parent) {}

void TSampleTable::Reset(const QStringList& columnNames) {
    beginResetModel();
    names_.clear();
    for (const QString& n : columnNames)
        names_.append(n.left(MaxColumnNameLength));
    text_.clear();
    // shrink_to_fit hands back the memory of the previous measurement, which clear alone keeps.
    text_.shrink_to_fit();
    cellEnd_.clear();
    cellEnd_.shrink_to_fit();
    rowCount_ = 0;
    endResetModel();
}

void TSampleTable::Clear() { Reset({}); }

void TSampleTable::SetColumnName(int column, const QString& name) {
    if (column < 0 || column >= names_.size())
        return;
    names_[column] = name.left(MaxColumnNameLength);
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

QString TSampleTable::ColumnName(int column) const {
    return column >= 0 && column < names_.size() ? names_[column] : QString();
}

// A second call while filling does nothing, so only one reset is ever open; EndFill closes it.
void TSampleTable::BeginFill() {
    if (filling_)
        return;
    filling_ = true;
    beginResetModel();
}

void TSampleTable::EndFill() {
    if (!filling_)
        return;
    filling_ = false;
    endResetModel();
}

void TSampleTable::Reserve(std::size_t rows, std::size_t textBytes) {
    // Uses the current column count, so it is called after Reset has set the columns.
    cellEnd_.reserve(rows * names_.size());
    text_.reserve(textBytes);
}

void TSampleTable::AppendRow(const std::string_view* cells, int count) {
    const int columns = ColumnCount();
    if (columns == 0)
        return;
    if (!filling_)
        beginInsertRows(QModelIndex(), RowCount(), RowCount());
    for (int c = 0; c < columns; ++c) {
        if (c < count) {
            const std::string_view cell = cells[c].substr(0, MaxCellLength);
            text_.insert(text_.end(), cell.begin(), cell.end());
        }
        // A missing cell gets the same end as the one before it, so it reads as empty.
        cellEnd_.push_back(static_cast<std::uint32_t>(text_.size()));
    }
    ++rowCount_;
    if (!filling_)
        endInsertRows();
}

void TSampleTable::TruncateRows(int rows) {
    if (rows < 0 || static_cast<std::size_t>(rows) >= rowCount_)
        return;
    if (!filling_)
        beginRemoveRows(QModelIndex(), rows, RowCount() - 1);
    const std::size_t cells = static_cast<std::size_t>(rows) * names_.size();
    // Keeps the text up to the end of the last kept cell: with 2 columns and 1 row kept, cells is
    // 2 and the text is cut at cellEnd_[1].
    text_.resize(cells == 0 ? 0 : cellEnd_[cells - 1]);
    cellEnd_.resize(cells);
    rowCount_ = static_cast<std::size_t>(rows);
    if (!filling_)
        endRemoveRows();
}

std::string_view TSampleTable::Cell(int row, int column) const {
    if (row < 0 || column < 0 || static_cast<std::size_t>(row) >= rowCount_ ||
        column >= ColumnCount())
        return {};
    const std::size_t i = static_cast<std::size_t>(row) * names_.size() + column;
    // For row 1, column 0 of a 2-column table, i is 2 and the cell spans cellEnd_[1] to
    // cellEnd_[2].
    const std::uint32_t begin = i == 0 ? 0 : cellEnd_[i - 1];
    return {text_.data() + begin, cellEnd_[i] - begin};
}

std::size_t TSampleTable::MemoryBytes() const {
    return text_.capacity() + cellEnd_.capacity() * sizeof(std::uint32_t);
}

int TSampleTable::rowCount(const QModelIndex& parent) const {
    // During a fill, views see zero rows until the open reset ends.
    return parent.isValid() || filling_ ? 0 : RowCount();
}

int TSampleTable::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount();
}

QVariant TSampleTable::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole) {
        const std::string_view cell = Cell(index.row(), index.column());
        // Cells are shown one byte per character (Latin-1), as they are stored.
        return QString::fromLatin1(cell.data(), static_cast<qsizetype>(cell.size()));
    }
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    return {};
}

QVariant TSampleTable::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return ColumnName(section);
    // Rows are numbered from 1 in the vertical header.
    return section + 1;
}
