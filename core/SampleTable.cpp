/*
 * A Qt table model over a TSampleRows store, with column names cut to MaxColumnNameLength. Reset
 * and Assign replace names and rows inside one model reset. AppendRow and TruncateRows announce
 * each change to views unless a fill is open: BeginFill starts a model reset that EndFill closes,
 * and rowCount reports 0 in between. Display text is rebuilt from each cell only when a view asks
 * for it.
 */
#include "core/SampleTable.h"

#include <utility>

namespace {

QStringList cutNames(const QStringList& names) {
    QStringList cut;
    for (const QString& n : names)
        cut.append(n.left(TSampleTable::MaxColumnNameLength));
    return cut;
}

} // namespace

TSampleTable::TSampleTable(QObject* parent) : QAbstractTableModel(parent) {}

void TSampleTable::Reset(const QStringList& columnNames) {
    beginResetModel();
    names_ = cutNames(columnNames);
    // The row store gets one column per name and the default decimal character '.'.
    rows_ = TSampleRows(static_cast<int>(names_.size()));
    endResetModel();
}

void TSampleTable::Clear() {
    Reset({});
}

void TSampleTable::Assign(const QStringList& columnNames, TSampleRows rows) {
    beginResetModel();
    names_ = cutNames(columnNames);
    rows_ = std::move(rows);
    endResetModel();
}

void TSampleTable::SetColumnName(int column, const QString& name) {
    if (column < 0 || column >= names_.size())
        return;
    names_[column] = name.left(MaxColumnNameLength);
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

QString TSampleTable::ColumnName(int column) const {
    return column >= 0 && column < names_.size() ? names_[column] : QString();
}

void TSampleTable::BeginFill() {
    // A repeated BeginFill returns here, so a second beginResetModel never opens without a
    // matching end.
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
    rows_.Reserve(rows, textBytes);
}

void TSampleTable::AppendRow(const std::string_view* cells, int count) {
    // A table without columns takes no rows, so its row count stays 0.
    if (ColumnCount() == 0)
        return;
    if (!filling_)
        beginInsertRows(QModelIndex(), RowCount(), RowCount());
    rows_.AppendRow(cells, count);
    if (!filling_)
        endInsertRows();
}

void TSampleTable::TruncateRows(int rows) {
    // Only a shorter count removes anything; for example, RowCount 10 and rows 4 removes rows 4 to
    // 9.
    if (rows < 0 || rows >= RowCount())
        return;
    if (!filling_)
        beginRemoveRows(QModelIndex(), rows, RowCount() - 1);
    rows_.TruncateRows(static_cast<std::size_t>(rows));
    if (!filling_)
        endRemoveRows();
}

std::string TSampleTable::Cell(int row, int column) const {
    if (row < 0)
        return {};
    return rows_.Cell(static_cast<std::size_t>(row), column);
}

int TSampleTable::rowCount(const QModelIndex& parent) const {
    // During a fill the model reset is still open and the appended rows were never announced, so
    // views see none.
    return parent.isValid() || filling_ ? 0 : RowCount();
}

int TSampleTable::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount();
}

QVariant TSampleTable::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole) {
        const std::string cell = Cell(index.row(), index.column());
        // fromLatin1 maps each byte to one character, so the file's 8-bit text shows byte for
        // byte.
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
    // The vertical header counts from 1: section 0 shows 1.
    return section + 1;
}
