#pragma once
// The exposure analysis drawn over a chart of the measurement: the passes shaded behind the
// curve and, on the overview chart, the running dose as a second curve on its own axis at the
// right and the moment the target dose is reached, a vertical mark with the time, with the
// target level on the dose axis. Follows the analysis whenever it is evaluated (also after a
// change of language, which evaluates it again).

#include <QObject>
#include <memory>

class QCPItemStraightLine;
class QCPItemText;
class TChart;
class TExposureAnalysis;
class TPassBands;
class TSampleCurve;
struct TCurveData;

class TExposureOverlay : public QObject {
    Q_OBJECT

  public:
    enum TContent { Passes, Everything };

    TExposureOverlay(TChart* chart, const TExposureAnalysis& analysis, TContent content);

    // Drawn at all (the report leaves the analysis out of its charts when it prints none of
    // it); shown at first.
    void SetShown(bool shown);

  private:
    void update();
    void placeTargetLabel();

    TChart* chart_;
    const TExposureAnalysis& analysis_;
    TContent content_;
    bool shown_ = true;
    int rightMargin_ = 0; // of the plot area without the dose axis
    TPassBands* bands_;
    std::shared_ptr<TCurveData> dose_;
    TSampleCurve* doseCurve_ = nullptr;
    QCPItemStraightLine* targetMark_ = nullptr;
    QCPItemText* targetLabel_ = nullptr;
    QCPItemStraightLine* targetLevel_ = nullptr;
};
