#include "ui/ListCells.h"

#include "core/MeasurementResults.h"

#include <QHeaderView>
#include <QTableWidget>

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

void SetCellText(QTableWidget* list, int row, int column, const QString& text) {
    QTableWidgetItem* item = list->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        list->setItem(row, column, item);
    }
    item->setText(text.left(ListCellLength));
}

QString CellText(const QTableWidget* list, int row, int column) {
    const QTableWidgetItem* item = list->item(row, column);
    return item ? item->text() : QString();
}

void SetColumnAlignment(QTableWidget* list, int column, Qt::Alignment alignment) {
    for (int r = 0; r < list->rowCount(); ++r)
        if (QTableWidgetItem* item = list->item(r, column))
            item->setTextAlignment(alignment | Qt::AlignVCenter);
}

void ClearCells(QTableWidget* list) {
    for (int r = 0; r < list->rowCount(); ++r)
        for (int c = 0; c < list->columnCount(); ++c)
            if (QTableWidgetItem* item = list->item(r, c))
                item->setText(QString());
}
