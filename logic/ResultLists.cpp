/*
 * Stores the information and detail lists as TResultRows vectors of fixed size, set in the
 * constructor and again by each Clear call. Cells are addressed by row and column, column 0 the
 * label, 1 the value and 2 the unit; a row or column out of range reads as empty and is ignored on
 * write. Setters cut the text to ListCellLength and emit the list's signal only when a cell really
 * changed, while the Clear calls always emit.
 */
#include "logic/ResultLists.h"

namespace {

QString* cell(TResultRows& rows, int row, int column) {
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return nullptr;
    TResultRow& r = rows[static_cast<std::size_t>(row)];
    switch (column) {
    case 0:
        return &r.Label;
    case 1:
        return &r.Value;
    case 2:
        return &r.Unit;
    default:
        return nullptr;
    }
}

QString cellText(const TResultRows& rows, int row, int column) {
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return {};
    const TResultRow& r = rows[static_cast<std::size_t>(row)];
    return column == 0 ? r.Label : column == 1 ? r.Value : column == 2 ? r.Unit : QString();
}

// Sets a cell; true when its text changed.
bool setCell(TResultRows& rows, int row, int column, const QString& text) {
    QString* target = cell(rows, row, column);
    // Text is cut before comparing, so a longer text whose first ListCellLength characters match
    // the cell changes nothing and emits nothing.
    const QString kept = text.left(ListCellLength);
    if (!target || *target == kept)
        return false;
    *target = kept;
    return true;
}

// Sets the label, value and unit of one row; true when any of them changed.
bool setRow(TResultRows& rows, int row, const TResultRow& cells) {
    bool changed = setCell(rows, row, 0, cells.Label);
    // changed stands right of ||, so every cell is still set after an earlier one changed.
    changed = setCell(rows, row, 1, cells.Value) || changed;
    return setCell(rows, row, 2, cells.Unit) || changed;
}

} // namespace

TResultLists::TResultLists(QObject* parent)
    : QObject(parent), information_(InformationRowCount), details_(DetailRowCount) {}

QString TResultLists::InformationCell(int row, int column) const {
    return cellText(information_, row, column);
}

QString TResultLists::DetailCell(int row, int column) const {
    return cellText(details_, row, column);
}

void TResultLists::SetInformationCell(int row, int column, const QString& text) {
    if (setCell(information_, row, column, text))
        Q_EMIT InformationChanged();
}

void TResultLists::SetDetailCell(int row, int column, const QString& text) {
    if (setCell(details_, row, column, text))
        Q_EMIT DetailsChanged();
}

void TResultLists::SetInformationRow(int row, const TResultRow& cells) {
    if (setRow(information_, row, cells))
        Q_EMIT InformationChanged();
}

void TResultLists::SetDetailRow(int row, const TResultRow& cells) {
    if (setRow(details_, row, cells))
        Q_EMIT DetailsChanged();
}

void TResultLists::ClearInformation() {
    // assign restores the row count as well as emptying every cell.
    information_.assign(InformationRowCount, {});
    Q_EMIT InformationChanged();
}

void TResultLists::ClearDetails() {
    details_.assign(DetailRowCount, {});
    Q_EMIT DetailsChanged();
}
