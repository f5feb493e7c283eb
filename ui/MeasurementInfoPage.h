#pragma once
// The measurement information page: the information list of the open measurement (header
// values and the evaluation of the whole measurement), as the evaluator keeps it.

#include <QObject>

class QTableWidget;
class QWidget;
class TResultLists;

class TMeasurementInfoPage : public QObject {
    Q_OBJECT

  public:
    // Builds the page's list inside container.
    TMeasurementInfoPage(QWidget* container, const TResultLists& lists);

  private:
    void showInformation();

    const TResultLists& lists_;
    QTableWidget* infoView_;
};
