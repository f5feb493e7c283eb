#pragma once
// The passes of the exposure analysis as translucent bands across a chart's plot area, each
// over its pass's time span, behind the curve. Only the bands in the visible time range are
// drawn, and passes less than a pixel apart are drawn as one band, so that thousands of
// passes draw as fast as a few.

#include <QPointer>
#include <qcustomplot.h>

class TExposureAnalysis;

class TPassBands : public QCPAbstractPlottable {
    Q_OBJECT
  public:
    TPassBands(QCPAxis* keyAxis, QCPAxis* valueAxis);

    // The passes drawn from now on (read from the analysis at each drawing); none for none.
    void SetAnalysis(const TExposureAnalysis* analysis);

    // The bands drawn, as time spans: one per visible pass, or one for a run of passes each
    // less than a pixel after the one before.
    QVector<QCPRange> Bands() const;

    double selectTest(const QPointF& pos, bool onlySelectable,
                      QVariant* details = nullptr) const override;
    QCPRange getKeyRange(bool& foundRange,
                         QCP::SignDomain inSignDomain = QCP::sdBoth) const override;
    QCPRange getValueRange(bool& foundRange, QCP::SignDomain inSignDomain = QCP::sdBoth,
                           const QCPRange& inKeyRange = QCPRange()) const override;

  protected:
    void draw(QCPPainter* painter) override;
    void drawLegendIcon(QCPPainter* painter, const QRectF& rect) const override;

  private:
    QPointer<const TExposureAnalysis> analysis_;
};
