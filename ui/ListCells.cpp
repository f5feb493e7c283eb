/*
 * Builds small header-less label, value and unit tables in which every cell exists from the start,
 * with helpers to write, read, align and clear those cells. KeepValuesWhole attaches a
 * TValueColumnFit as a child object of a table, so the fitter lives and dies with it. The fitter
 * takes the column widths in force at that moment as floors, and refits the three columns whenever
 * the model's data changes, the viewport is resized or the font or style changes.
 */
#include "ui/ListCells.h"

#include "core/MeasurementResults.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableWidget>
#include <algorithm>
#include <array>

namespace {

// Sizes the columns of one list to its texts, after every change of a cell, of the visible
// width and of the font.
class TValueColumnFit final : public QObject {
  public:
    // Fits at once, so texts already in the cells count; designed_ keeps the widths set before
    // this call as the least each column gets.
    TValueColumnFit(QTableWidget* list, TListWidth width)
        : QObject(list), list_(list), viewport_(list->viewport()), width_(width) {
        for (int c = 0; c < 3; ++c)
            designed_[static_cast<std::size_t>(c)] = list->columnWidth(c);
        connect(list->model(), &QAbstractItemModel::dataChanged, this, &TValueColumnFit::fit);
        // Two filters are needed: font and style changes arrive at the list, size changes at its
        // viewport.
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
        fit();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        // Compares addresses only: the filter also sees the events of the list's destruction,
        // when the list is no longer a table.
        const bool resized = watched == viewport_ && e->type() == QEvent::Resize;
        const bool restyled = watched == list_ &&
                              (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange);
        if (resized || restyled)
            fit();
        return false;
    }

  private:
    // The width a column's longest text needs, as the list's delegate draws it.
    int needed(int column) const {
        // The cast reaches the public declaration of sizeHintForColumn, which the table class
        // declares protected; the call still runs the table's own version.
        return static_cast<const QAbstractItemView*>(list_)->sizeHintForColumn(column);
    }

    // Example for FromLayout with floors 80, 60 and 30, needs 100, 70 and 20 and a viewport 180
    // wide: value 70, unit 30, label min(100, max(24, 180 - 70 - 30)) = 80. At a width of 100 the
    // label gets 24 and the columns overflow, since value and unit never shrink below their needs.
    void fit() {
        const int value = std::max(designed_[1], needed(1));
        const int unit = std::max(designed_[2], needed(2));
        int label = std::max(designed_[0], needed(0));
        if (width_ == TListWidth::FromLayout) {
            // Too narrow for all three: the label column gives way, as a cut label still
            // reads better than a cut number.
            constexpr int kSmallestLabel = 24;
            label = std::min(label,
                             std::max(kSmallestLabel, list_->viewport()->width() - value - unit));
        }
        list_->setColumnWidth(0, label);
        list_->setColumnWidth(1, value);
        list_->setColumnWidth(2, unit);
        // The fixed width is the column sum plus the frame on both sides, e.g. 100 + 70 + 30 + 2 *
        // 1 = 202; the resize this causes refits to the same widths, because this mode does not
        // depend on the viewport.
        if (width_ == TListWidth::FromColumns)
            list_->setFixedWidth(label + value + unit + 2 * list_->frameWidth());
    }

    QTableWidget* list_;
    const QObject* viewport_;
    TListWidth width_;
    std::array<int, 3> designed_{};
};

} // namespace

// Every cell gets an item because SetColumnAlignment and ClearCells skip missing cells; the last
// column stretches over the width that is left.
QTableWidget* MakeReportList(QWidget* parent, const char* name, int rows,
                             std::initializer_list<int> columnWidths, int rowHeight) {
    auto* list = new QTableWidget(rows, static_cast<int>(columnWidths.size()), parent);
    list->setObjectName(QString::fromLatin1(name));
    list->horizontalHeader()->hide();
    list->verticalHeader()->hide();
    list->setShowGrid(false);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setFocusPolicy(Qt::NoFocus);
    list->setSortingEnabled(false);
    list->setWordWrap(false);
    list->verticalHeader()->setDefaultSectionSize(rowHeight);
    list->verticalHeader()->setMinimumSectionSize(rowHeight);
    int column = 0;
    for (int width : columnWidths)
        list->setColumnWidth(column++, width);
    list->horizontalHeader()->setStretchLastSection(true);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < list->columnCount(); ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            list->setItem(r, c, item);
        }
    return list;
}

// A cell without an item gets one, so writing works even on a table made elsewhere.
void SetCellText(QTableWidget* list, int row, int column, const QString& text) {
    QTableWidgetItem* item = list->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        list->setItem(row, column, item);
    }
    // Text longer than ListCellLength characters is cut to that length.
    item->setText(text.left(ListCellLength));
}

QString CellText(const QTableWidget* list, int row, int column) {
    const QTableWidgetItem* item = list->item(row, column);
    // A cell without an item reads as an empty text.
    return item ? item->text() : QString();
}

void SetColumnAlignment(QTableWidget* list, int column, Qt::Alignment alignment) {
    for (int r = 0; r < list->rowCount(); ++r)
        if (QTableWidgetItem* item = list->item(r, column))
            item->setTextAlignment(alignment | Qt::AlignVCenter);
}

// Only the texts are emptied; the items and their alignment stay.
void ClearCells(QTableWidget* list) {
    for (int r = 0; r < list->rowCount(); ++r)
        for (int c = 0; c < list->columnCount(); ++c)
            if (QTableWidgetItem* item = list->item(r, c))
                item->setText(QString());
}

void KeepValuesWhole(QTableWidget* list, TListWidth width) {
    // The list becomes the fitter's parent and deletes it.
    new TValueColumnFit(list, width);
}
