/*
 * Builds the sample table tab. A layout on the container holds a read-only table view that selects
 * whole rows and shows the given TSampleTable model directly. The page is a QObject child of the
 * container.
 */
#include "ui/SampleTablePage.h"

#include "core/SampleTable.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

TSampleTablePage::TSampleTablePage(QWidget* container, TSampleTable& table) : QObject(container) {
    auto* layout = new QVBoxLayout(container);
    layout->setContentsMargins(2, 2, 2, 2);
    tableView_ = new QTableView(container);
    tableView_->setObjectName(QStringLiteral("tableView"));
    tableView_->verticalHeader()->hide();
    tableView_->verticalHeader()->setDefaultSectionSize(18);
    tableView_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tableView_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Room for the longer German column names.
    tableView_->horizontalHeader()->setDefaultSectionSize(130);
    tableView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Fixed row heights keep scrolling instant over a million rows.
    tableView_->verticalHeader()->setMinimumSectionSize(18);
    // A view does not own its model, so the table must outlive this view.
    tableView_->setModel(&table);
    layout->addWidget(tableView_);
}
