#include "ui/SampleCurve.h"

#include "core/SampleValues.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double NotANumber = std::numeric_limits<double>::quiet_NaN();

bool isGap(const QPointF& p) {
    return std::isnan(p.x()) || std::isnan(p.y()) || std::isinf(p.y());
}

} // namespace

TSampleCurve::TSampleCurve(QCPAxis* keyAxis, QCPAxis* valueAxis)
    : QCPAbstractPlottable(keyAxis, valueAxis) {
    setObjectName(QStringLiteral("sampleCurve"));
    setSelectable(QCP::stNone);
}

void TSampleCurve::SetData(std::shared_ptr<const TCurveData> curve) {
    curve_ = std::move(curve);
}

bool TSampleCurve::drawsInPlace() const {
    return curve_ && curve_->InPlace() && !mKeyAxis.isNull() && !mValueAxis.isNull();
}

// The points begin..end-1, all within one pixel column: the first, lowest, highest and last
// value; one point that is not a number when none of them is a number.
void TSampleCurve::addColumn(QVector<QPointF>& lines, qsizetype begin, qsizetype end) const {
    const TCurveData& curve = *curve_;
    if (end - begin == 1) {
        lines.append(coordsToPixels(curve.Key(begin), curve.Value(begin)));
        return;
    }
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    qsizetype i = begin;
    if (i == 0) { // the start point lies before the values
        low = high = curve.Value(0);
        ++i;
    }
    // The values are one array (point i is value i - 1): a plain loop the compiler
    // vectorises, or none for values that never fall.
    const double* samples = curve.InPlaceValues();
    if (curve.Rising) {
        low = std::min(low, samples[i - 1]);
        high = std::max(high, samples[end - 2]);
    } else {
        for (const double* v = samples + (i - 1); v < samples + (end - 1); ++v) {
            low = *v < low ? *v : low;
            high = *v > high ? *v : high;
        }
    }
    const double firstKey = curve.Key(begin);
    if (!(low <= high)) {
        lines.append(coordsToPixels(firstKey, NotANumber));
        return;
    }
    const double first = curve.Value(begin);
    const double last = curve.Value(end - 1);
    if (!std::isnan(first))
        lines.append(coordsToPixels(firstKey, first));
    lines.append(coordsToPixels(firstKey, low));
    lines.append(coordsToPixels(firstKey, high));
    if (!std::isnan(last))
        lines.append(coordsToPixels(curve.Key(end - 1), last));
}

QVector<QPointF> TSampleCurve::Lines() const {
    QVector<QPointF> lines;
    if (!drawsInPlace())
        return lines;
    const TCurveData& curve = *curve_;
    const QCPRange range = mKeyAxis->range();
    qsizetype begin = curve.LowerBound(range.lower);
    qsizetype end = curve.UpperBound(range.upper);
    if (begin > 0)
        --begin;
    if (end < curve.Size())
        ++end;
    if (begin >= end)
        return lines;

    const double beginPixel = mKeyAxis->coordToPixel(curve.Key(begin));
    const double endPixel = mKeyAxis->coordToPixel(curve.Key(end - 1));
    if (end - begin <= 2 * std::abs(endPixel - beginPixel) + 2) {
        lines.reserve(static_cast<int>(end - begin));
        for (qsizetype i = begin; i < end; ++i)
            lines.append(coordsToPixels(curve.Key(i), curve.Value(i)));
        return lines;
    }
    // Pixel columns from the first point on, in the direction the keys grow on screen.
    const double step = endPixel > beginPixel ? 1 : -1;
    lines.reserve(4 * static_cast<int>(std::abs(endPixel - beginPixel) + 2));
    const auto columnOf = [this, &curve](qsizetype i) {
        return std::floor(mKeyAxis->coordToPixel(curve.Key(i)));
    };
    for (qsizetype i = begin; i < end;) {
        // The column's end found by its edge key, then set right where the edge key rounds
        // differently from the points' own pixels.
        const double column = columnOf(i);
        const double edgeKey = mKeyAxis->pixelToCoord(step > 0 ? column + 1 : column);
        qsizetype next = std::clamp(curve.LowerBound(edgeKey), i + 1, end);
        while (next < end && columnOf(next) == column)
            ++next;
        while (next > i + 1 && columnOf(next - 1) != column)
            --next;
        addColumn(lines, i, next);
        i = next;
    }
    return lines;
}

void TSampleCurve::draw(QCPPainter* painter) {
    if (!drawsInPlace() || mKeyAxis->range().size() <= 0 || mPen.style() == Qt::NoPen ||
        mPen.color().alpha() == 0)
        return;
    const QVector<QPointF> lines = Lines();
    applyDefaultAntialiasingHint(painter);
    painter->setPen(mPen);
    painter->setBrush(Qt::NoBrush);
    // Runs of points that are numbers, each one polyline.
    qsizetype start = 0;
    for (qsizetype i = 0; i <= lines.size(); ++i) {
        if (i == lines.size() || isGap(lines[i])) {
            painter->drawPolyline(lines.constData() + start, static_cast<int>(i - start));
            start = i + 1;
        }
    }
}

void TSampleCurve::drawLegendIcon(QCPPainter* painter, const QRectF& rect) const {
    applyDefaultAntialiasingHint(painter);
    painter->setPen(mPen);
    painter->drawLine(QLineF(rect.left(), rect.center().y(), rect.right(), rect.center().y()));
}

double TSampleCurve::selectTest(const QPointF&, bool, QVariant*) const {
    return -1; // the curve is never selected
}

QCPRange TSampleCurve::getKeyRange(bool& foundRange, QCP::SignDomain) const {
    foundRange = curve_ && curve_->InPlace() && curve_->HasBounds;
    return foundRange ? curve_->Keys : QCPRange();
}

QCPRange TSampleCurve::getValueRange(bool& foundRange, QCP::SignDomain, const QCPRange&) const {
    foundRange = curve_ && curve_->InPlace() && curve_->HasBounds;
    return foundRange ? curve_->Values : QCPRange();
}
