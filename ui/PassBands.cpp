#include "ui/PassBands.h"

#include "logic/ExposureAnalysis.h"

#include <algorithm>
#include <cmath>

TPassBands::TPassBands(QCPAxis* keyAxis, QCPAxis* valueAxis)
    : QCPAbstractPlottable(keyAxis, valueAxis) {
    setObjectName(QStringLiteral("passBands"));
    setSelectable(QCP::stNone);
    setPen(Qt::NoPen);
}

void TPassBands::SetAnalysis(const TExposureAnalysis* analysis) {
    analysis_ = analysis;
}

QVector<QCPRange> TPassBands::Bands() const {
    QVector<QCPRange> bands;
    if (!analysis_ || mKeyAxis.isNull())
        return bands;
    const std::vector<TPass>& passes = analysis_->Passes();
    const QCPRange range = mKeyAxis->range();
    const double pixels = std::max(1, mKeyAxis->axisRect()->width());
    const double keysPerPixel = range.size() / pixels;
    const auto end = [](const TPass& p) { return p.StartS + p.DurationS; };
    // The passes follow each other: their ends rise as their starts do.
    auto pass = std::upper_bound(passes.begin(), passes.end(), range.lower,
                                 [&end](double key, const TPass& p) { return key < end(p); });
    while (pass != passes.end() && pass->StartS <= range.upper) {
        QCPRange band(pass->StartS, end(*pass));
        // Every pass that starts less than a pixel after the band's end joins it; found by
        // a binary search, so that a run of many tiny passes costs one step per band.
        for (;;) {
            const double joinBefore = band.upper + keysPerPixel;
            const auto next =
                std::lower_bound(pass + 1, passes.end(), joinBefore,
                                 [](const TPass& p, double key) { return p.StartS < key; });
            if (next == pass + 1)
                break;
            pass = next - 1;
            band.upper = std::max(band.upper, end(*pass));
        }
        bands.append(band);
        ++pass;
    }
    return bands;
}

void TPassBands::draw(QCPPainter* painter) {
    if (mKeyAxis.isNull() || mBrush.style() == Qt::NoBrush)
        return;
    const QRect area = mKeyAxis->axisRect()->rect();
    painter->setPen(Qt::NoPen);
    painter->setBrush(mBrush);
    for (const QCPRange& band : Bands()) {
        double left = mKeyAxis->coordToPixel(band.lower);
        double right = mKeyAxis->coordToPixel(band.upper);
        if (left > right)
            std::swap(left, right);
        // A band narrower than a pixel is drawn a pixel wide, so that no pass is lost.
        if (right - left < 1)
            right = left + 1;
        left = std::max(left, static_cast<double>(area.left()));
        right = std::min(right, static_cast<double>(area.right() + 1));
        painter->drawRect(QRectF(left, area.top(), right - left, area.height()));
    }
}

void TPassBands::drawLegendIcon(QCPPainter* painter, const QRectF& rect) const {
    painter->setPen(Qt::NoPen);
    painter->setBrush(mBrush);
    painter->drawRect(rect);
}

double TPassBands::selectTest(const QPointF&, bool, QVariant*) const {
    return -1; // the bands are never selected
}

// The bands span the plot area whatever its ranges: they never widen an axis.
QCPRange TPassBands::getKeyRange(bool& foundRange, QCP::SignDomain) const {
    foundRange = false;
    return {};
}

QCPRange TPassBands::getValueRange(bool& foundRange, QCP::SignDomain, const QCPRange&) const {
    foundRange = false;
    return {};
}
