#pragma once
// The table page: the open measurement's samples, one row each.

#include <QObject>

class QTableView;
class QWidget;
class TSampleTable;

class TSampleTablePage : public QObject {
    Q_OBJECT

  public:
    // Builds the page's view of table inside container.
    TSampleTablePage(QWidget* container, TSampleTable& table);

  private:
    QTableView* tableView_;
};
