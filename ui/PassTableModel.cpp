/*
 * Presents the analysis's passes as a table model. The row count is the pass count and the column
 * count is the caption count. Each cell is formatted only when the view asks for it. The captions
 * are cached, and Refresh rebuilds them inside a model reset, so the view drops every row and
 * header at once and asks again.
 */
#include "ui/PassTableModel.h"

#include "logic/ExposureAnalysis.h"
#include "ui/ExposureTexts.h"

namespace {

// The units go on a second line of the captions, so that the columns stay narrow.
QStringList captions(const TExposureAnalysis& analysis) {
    QStringList captions = PassColumnCaptions(analysis);
    for (QString& caption : captions)
        caption.replace(QStringLiteral(" ("), QStringLiteral("\n("));
    return captions;
}

} // namespace

TPassTableModel::TPassTableModel(const TExposureAnalysis& analysis, std::function<QChar()> decimal,
                                 QObject* parent)
    : QAbstractTableModel(parent), analysis_(analysis), decimal_(std::move(decimal)),
      captions_(captions(analysis)) {}

void TPassTableModel::Refresh() {
    beginResetModel();
    captions_ = captions(analysis_);
    endResetModel();
}

int TPassTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(analysis_.Passes().size());
}

int TPassTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(captions_.size());
}

QVariant TPassTableModel::data(const QModelIndex& index, int role) const {
    const auto& passes = analysis_.Passes();
    if (!index.isValid() || index.row() >= static_cast<int>(passes.size()))
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    if (role != Qt::DisplayRole)
        return {};
    // Each request formats the whole row and keeps one cell. The pass number is one-based, so row
    // 0 shows as pass 1.
    const QStringList cells = PassCells(analysis_, passes[static_cast<std::size_t>(index.row())],
                                        index.row() + 1, decimal_());
    // A row with fewer cells than there are captions leaves the remaining columns blank.
    return index.column() < cells.size() ? QVariant(cells[index.column()]) : QVariant();
}

QVariant TPassTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= captions_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return captions_[section];
}
