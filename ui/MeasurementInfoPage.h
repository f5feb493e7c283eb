#pragma once
// The measurement information page: the information list of the open measurement (header
// values and the evaluation of the whole measurement), as the evaluator keeps it, under the
// verdict of the limit profile in use and the target dose result when they are in use.

#include <QObject>
#include <functional>

class QTableWidget;
class QWidget;
class TExposureAnalysis;
class TResultLists;
class TVerdictView;

class TMeasurementInfoPage : public QObject {
    Q_OBJECT

  public:
    // Builds the page's list inside container; decimal gives the decimal character in use.
    TMeasurementInfoPage(QWidget* container, const TResultLists& lists,
                         const TExposureAnalysis& analysis, std::function<QChar()> decimal);

  private:
    void showInformation();
    void showVerdict();

    const TResultLists& lists_;
    const TExposureAnalysis& analysis_;
    std::function<QChar()> decimal_;
    TVerdictView* verdictView_;
    QTableWidget* infoView_;
};
