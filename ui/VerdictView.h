#pragma once
// The verdict of the limit profile in use, prominently (PASS on green, FAIL on red), the limits
// that failed and the target dose result, as the passes page and the information view show
// them; nothing while none of it is in use.

#include <QWidget>

class QLabel;
class TExposureAnalysis;

class TVerdictView : public QWidget {
    Q_OBJECT

  public:
    // The labels are named "verdict", "verdictDetails" and "targetResult", after namePrefix
    // when one is given ("info": "infoVerdict", ...), so that each view's are found apart.
    TVerdictView(QWidget* parent, const QString& namePrefix = {});

    void Show(const TExposureAnalysis& analysis, QChar decimal);

  private:
    QLabel* verdict_;
    QLabel* details_;
    QLabel* target_;
};
