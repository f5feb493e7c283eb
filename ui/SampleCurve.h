#pragma once
// A curve read in place on a chart: a measurement's samples drawn from the measurement's own
// numbers (TCurveData::SetSamples), or a plain array of values (TCurveData::SetArray), without
// a copy of the points. Where more points lie side by side than there are pixels across, each
// pixel column is drawn from its first, lowest, highest and last value, so that a curve of ten
// million points draws as fast as one of a thousand and looks the same.

#include "ui/CurveData.h"

#include <memory>
#include <qcustomplot.h>

class TSampleCurve : public QCPAbstractPlottable {
    Q_OBJECT
  public:
    TSampleCurve(QCPAxis* keyAxis, QCPAxis* valueAxis);

    // The curve drawn from now on; only values read in place are drawn (points given one by
    // one are left to a QCPGraph).
    void SetData(std::shared_ptr<const TCurveData> curve);

    // The polyline drawn, in pixels: every point in the visible key range and one beyond each
    // end, or, with more than two points per pixel across, four per pixel column (the first,
    // lowest, highest and last value of the column). A point whose value is not a number
    // breaks the line; it is given with a value that is not a number.
    QVector<QPointF> Lines() const;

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
    bool drawsInPlace() const;
    void addColumn(QVector<QPointF>& lines, qsizetype begin, qsizetype end) const;

    std::shared_ptr<const TCurveData> curve_;
};
