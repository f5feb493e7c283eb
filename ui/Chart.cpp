/*
 * Builds the program's chart on QCustomPlot. TChart owns one graph and a TSampleCurve, both fed
 * from a shared TCurveData, plus four TCrossHair objects on a buffered layer above the main layer.
 * TCrossHair::place shows or hides its lines from the mode and whether the position is finite,
 * then asks the chart to redraw only that layer. Mouse overrides read the axis ranges before and
 * after QCustomPlot's own handling, so ZoomPan fires only for changes the user made. The mouse
 * overrides also move the crosshair chosen on the first move of a left drag.
 */
#include "ui/Chart.h"
#include "core/TimeWindow.h"

#include "core/Formats.h"
#include "ui/SampleCurve.h"
#include "ui/Translate.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double NotANumber = std::numeric_limits<double>::quiet_NaN();

// Time labels "h:mm:ss" with steps of whole seconds, minutes and hours; below a second per
// step, decimal steps with as many decimals of the seconds as the step needs.
class TTimeTicker : public QCPAxisTickerTime {
  protected:
    // At least one second per tick uses the h:mm:ss stepping; the 1e-10 keeps a tick count of 0
    // from dividing by zero.
    double getTickStep(const QCPRange& range) override {
        if (range.size() / (tickCount() + 1e-10) >= 1) {
            decimals_ = 0;
            return QCPAxisTickerTime::getTickStep(range);
        }
        const double step = QCPAxisTicker::getTickStep(range);
        // Decimals are the ones the step needs, for example step 0.05 gives ceil(1.30) = 2 and
        // step 0.1 gives ceil(1 - 1e-9) = 1. The 1e-9 stops an exact power of ten from rounding up
        // to one decimal too many.
        decimals_ = std::clamp(static_cast<int>(std::ceil(-std::log10(step) - 1e-9)), 0, 9);
        return step;
    }
    int getSubTickCount(double tickStep) override {
        // Sub-ticks follow the decimal ticker below one second and the time ticker above it,
        // matching the stepping chosen in getTickStep.
        return tickStep < 1 ? QCPAxisTicker::getSubTickCount(tickStep)
                            : QCPAxisTickerTime::getSubTickCount(tickStep);
    }
    QString getTickLabel(double tick, const QLocale&, QChar, int) override {
        return FormatAxisTime(tick, decimals_);
    }

  private:
    // Set by each getTickStep call and read by the labels of that same layout.
    int decimals_ = 0;
};

// True for the modes that draw a vertical line.
bool isVertical(TCrossHair::TMode mode) {
    return mode == TCrossHair::chVert || mode == TCrossHair::chBoth;
}

bool isHorizontal(TCrossHair::TMode mode) {
    return mode == TCrossHair::chHorz || mode == TCrossHair::chBoth;
}

} // namespace

TCrossHair::TCrossHair(TChart* chart, QCPLayer* layer)
    : chart_(chart), vertical_(new QCPItemStraightLine(chart)),
      horizontal_(new QCPItemStraightLine(chart)), x_(NotANumber), y_(NotANumber) {
    // The lines start hidden until a mode and a finite position are set, and clicks never select
    // them.
    for (QCPItemStraightLine* line : {vertical_, horizontal_}) {
        line->setLayer(layer);
        line->setSelectable(false);
        line->setVisible(false);
    }
    // Across the whole plot area, whatever the range of the other axis.
    for (QCPItemPosition* p : {vertical_->point1, vertical_->point2})
        p->setTypeY(QCPItemPosition::ptAxisRectRatio);
    for (QCPItemPosition* p : {horizontal_->point1, horizontal_->point2})
        p->setTypeX(QCPItemPosition::ptAxisRectRatio);
}

// The same pen goes to both lines, so a mode change needs no second call to restyle.
void TCrossHair::Setup(const QColor& colour, TMode mode, Qt::PenStyle style, int width) {
    colour_ = colour;
    mode_ = mode;
    const QPen pen(colour, width, style, Qt::FlatCap);
    vertical_->setPen(pen);
    horizontal_->setPen(pen);
    place();
}

void TCrossHair::SetPosX(double x) {
    x_ = x;
    place();
}

void TCrossHair::SetPos(double x, double y) {
    x_ = x;
    y_ = y;
    place();
}

bool TCrossHair::VerticalShown() const {
    return isVertical(mode_) && std::isfinite(x_);
}

bool TCrossHair::Shown() const {
    return VerticalShown() || (isHorizontal(mode_) && std::isfinite(y_));
}

// Hidden lines keep their old coordinates; only visible ones are moved. In ratio units, 0 and 1
// are the two edges of the axis rect, so each line spans the whole plot area.
void TCrossHair::place() {
    const bool vertical = VerticalShown();
    const bool horizontal = isHorizontal(mode_) && std::isfinite(y_);
    vertical_->setVisible(vertical);
    horizontal_->setVisible(horizontal);
    if (vertical) {
        vertical_->point1->setCoords(x_, 0);
        vertical_->point2->setCoords(x_, 1);
    }
    if (horizontal) {
        horizontal_->point1->setCoords(0, y_);
        horizontal_->point2->setCoords(1, y_);
    }
    // Every position or style change ends in a redraw of the crosshair layer.
    chart_->RedrawCrossHairs();
}

TChart::TChart(QWidget* parent, const char* name) : QCustomPlot(parent) {
    setObjectName(QString::fromLatin1(name));
    setMouseTracking(true);
    setBackground(Qt::white);
    axisRect()->setBackground(Qt::white);

    // Fixed margins but on the left, where the value labels decide the width.
    axisRect()->setAutoMargins(QCP::msLeft);
    // Top 20 px leaves room for the caption, bottom 40 px for the time labels.
    axisRect()->setMargins(QMargins(0, 20, 20, 40));

    QSharedPointer<TTimeTicker> ticker(new TTimeTicker);
    ticker->setTimeFormat(QStringLiteral("%h:%m:%s"));
    xAxis->setTicker(ticker);
    // A time label is about 50 pixels wide: a narrow chart gets fewer ticks, never
    // overlapping labels.
    connect(this, &QCustomPlot::beforeReplot, this, [this] {
        // Allows one label per 80 px, with at least 2. A 300 px wide plot fits 3, so with the
        // default 5 wanted it gets 3 ticks.
        const int fitting = std::max(2, axisRect()->width() / 80);
        xAxis->ticker()->setTickCount(std::min(xTicksWanted_, fitting));
    });
    const QPen gridPen(QColor(192, 192, 192), 0, Qt::SolidLine);
    xAxis->grid()->setPen(gridPen);
    yAxis->grid()->setPen(gridPen);
    xAxis->setRange(0, 60);
    yAxis->setRange(0, 2500);

    QCPGraph* curve = addGraph();
    curve->setPen(QPen(Qt::blue, 2));
    curve->setLineStyle(QCPGraph::lsLine);
    curve->setAdaptiveSampling(true);
    // The graph and the sample curve read the same TCurveData, which UseDataOf later replaces in
    // both.
    curve->setData(curve_->Points);
    sampleCurve_ = new TSampleCurve(xAxis, yAxis);
    sampleCurve_->setPen(curve->pen());
    sampleCurve_->SetData(curve_);

    // Above the main layer so crosshairs draw over the curve. Buffered mode lets RedrawCrossHairs
    // repaint this layer without the curve.
    addLayer(QStringLiteral("crosshairs"), layer(QStringLiteral("main")), QCustomPlot::limAbove);
    crossHairLayer_ = layer(QStringLiteral("crosshairs"));
    crossHairLayer_->setMode(QCPLayer::lmBuffered);
    for (auto& c : crossHairs_)
        c = std::make_unique<TCrossHair>(this, crossHairLayer_);

    caption_ = new QCPItemText(this);
    caption_->setLayer(QStringLiteral("axes"));
    caption_->setClipToAxisRect(false);
    // Ratio (1, 0) is the top right corner of the axis rect. Bottom alignment puts the text just
    // above the plot, which is why clipping to the axis rect is off.
    caption_->position->setType(QCPItemPosition::ptAxisRectRatio);
    caption_->position->setCoords(1, 0);
    caption_->setPositionAlignment(Qt::AlignRight | Qt::AlignBottom);
    caption_->setPadding(QMargins(0, 0, 0, 3));
    caption_->setSelectable(false);
}

void TChart::SetXTickCount(int count) {
    xTicksWanted_ = count;
}

void TChart::SetCaption(const QString& english) {
    englishCaption_ = english;
    translateCaption();
}

QString TChart::Caption() const {
    return caption_->text();
}

void TChart::translateCaption() {
    // The English text is kept so a later language change can translate it again.
    caption_->setText(Tr(englishCaption_));
    replot(rpQueuedReplot);
}

void TChart::changeEvent(QEvent* event) {
    // Skipped while no caption was ever set.
    if (event->type() == QEvent::LanguageChange && !englishCaption_.isEmpty())
        translateCaption();
    QCustomPlot::changeEvent(event);
}

void TChart::SetCurve(QVector<QCPGraphData> points) {
    curve_->SetPoints(std::move(points));
}

void TChart::ShowSamples(const TSampleValues& values, double interval) {
    curve_->SetSamples(values, interval);
}

void TChart::ClearCurve() {
    curve_->Clear();
}

void TChart::UseDataOf(const TChart& other) {
    // Shared ownership: both charts now hold the same TCurveData, and changes through either show
    // in both.
    curve_ = other.curve_;
    graph(0)->setData(curve_->Points);
    sampleCurve_->SetData(curve_);
}

QCPRange TChart::WithMargin(QCPRange range, double marginPercent) {
    // Converts to and from TTimeRange so the widening rule lives in one shared function.
    const TTimeRange wider = ::WithMargin({range.lower, range.upper}, marginPercent);
    return QCPRange(wider.Lower, wider.Upper);
}

bool TChart::AutoRangeX(double marginPercent, QCPRange& range) const {
    // Without bounds the curve has no points, and range is left untouched.
    if (!curve_->HasBounds)
        return false;
    range = WithMargin(curve_->Keys, marginPercent);
    return true;
}

bool TChart::AutoRangeY(double marginPercent, QCPRange& range) const {
    if (!curve_->HasBounds)
        return false;
    range = WithMargin(curve_->Values, marginPercent);
    return true;
}

namespace {

// False when ShowableRange rejects the ends; the caller then keeps its axis range.
bool showableRange(double low, double high, QCPRange& range) {
    const std::optional<TTimeRange> showable = ShowableRange(low, high);
    if (!showable)
        return false;
    range = QCPRange(showable->Lower, showable->Upper);
    return true;
}

} // namespace

void TChart::SetXRange(double low, double high) {
    QCPRange range;
    if (showableRange(low, high, range))
        xAxis->setRange(range);
}

void TChart::SetYRange(double low, double high) {
    QCPRange range;
    if (showableRange(low, high, range))
        yAxis->setRange(range);
}

void TChart::RedrawCrossHairs() {
    // A hidden chart is drawn once when the events are next handled, however many
    // crosshairs changed until then.
    if (!isVisible()) {
        replot(rpQueuedReplot);
        return;
    }
    crossHairLayer_->replot();
}

void TChart::SetMouseAction(TMouseAction action) {
    mouseAction_ = action;
    // Dragging pans only in maPan, and a selection rectangle zooms only in maZoomWindPos; the
    // other actions enable neither.
    setInteraction(QCP::iRangeDrag, action == maPan);
    setSelectionRectMode(action == maZoomWindPos ? QCP::srmZoom : QCP::srmNone);
}

bool TChart::inPlotArea(const QPointF& pixel) const {
    // The pixel is rounded to whole pixels before the test.
    return axisRect()->rect().contains(pixel.toPoint());
}

bool TChart::NearestPoint(const QPointF& pixel, double& x, double& y) const {
    const TCurveData& curve = *curve_;
    const QCPRange visible = xAxis->range();
    // The search is limited to the indices between the curve's bounds for the visible x range. An
    // empty slice has no candidate.
    const qsizetype begin = curve.LowerBound(visible.lower);
    const qsizetype end = std::max(begin, curve.UpperBound(visible.upper));
    if (begin == end)
        return false;

    // From the pointer's x outwards in both directions; a side ends once its points lie
    // farther away horizontally than the best point found so far.
    const double pointerKey = xAxis->pixelToCoord(pixel.x());
    // Both walks start where the pointer's key falls in the curve, clamped into [begin, end].
    // Right walks up from that index and left walks down from just below it.
    qsizetype right = std::clamp(curve.LowerBound(pointerKey), begin, end);
    qsizetype left = right;
    double best = std::numeric_limits<double>::infinity();
    qsizetype bestPoint = end;
    // Distances are squared pixel distances, so x and y count alike on screen whatever the axis
    // scales.
    auto consider = [&](qsizetype p, double dx) {
        const double value = curve.Value(p);
        // Points without a value are skipped. If every point lacks one, bestPoint stays end and
        // the result is false.
        if (std::isnan(value))
            return;
        const double dy = yAxis->coordToPixel(value) - pixel.y();
        const double distance = dx * dx + dy * dy;
        // Equal distance: the earlier point wins.
        if (distance < best || (distance == best && p < bestPoint)) {
            best = distance;
            bestPoint = p;
        }
    };
    bool moreRight = right != end;
    bool moreLeft = left != begin;
    while (moreRight || moreLeft) {
        if (moreRight) {
            const double dx = xAxis->coordToPixel(curve.Key(right)) - pixel.x();
            // Once the horizontal gap alone exceeds the best distance, no farther point on this
            // side can win, given ascending keys.
            if (dx * dx > best) {
                moreRight = false;
            } else {
                consider(right, dx);
                moreRight = ++right != end;
            }
        }
        if (moreLeft) {
            const qsizetype p = left - 1;
            const double dx = xAxis->coordToPixel(curve.Key(p)) - pixel.x();
            if (dx * dx > best) {
                moreLeft = false;
            } else {
                consider(p, dx);
                // The two sides take turns, so the nearer side usually sets a small best early and
                // cuts the other side short.
                moreLeft = --left != begin;
            }
        }
    }
    if (bestPoint == end)
        return false;
    x = curve.Key(bestPoint);
    y = curve.Value(bestPoint);
    return true;
}

int TChart::nearestVerticalCrossHair(double pixelX) const {
    // Returns a crosshair number from 1, or 0 when no crosshair shows a vertical line.
    int nearest = 0;
    double best = std::numeric_limits<double>::infinity();
    for (int i = 0; i < CrossHairCount; ++i) {
        const TCrossHair& c = *crossHairs_[i];
        if (!c.VerticalShown())
            continue;
        const double distance = std::abs(xAxis->coordToPixel(c.PosX()) - pixelX);
        if (distance < best) { // at equal distance the lower number wins
            best = distance;
            nearest = i + 1;
        }
    }
    return nearest;
}

void TChart::mousePressEvent(QMouseEvent* event) {
    QCustomPlot::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        leftDown_ = true;
        // Cleared so the next drag picks its crosshair afresh.
        draggedCrossHair_ = 0;
    }
}

void TChart::mouseMoveEvent(QMouseEvent* event) {
    // Ranges are taken before QCustomPlot handles the move, so a change afterwards can only come
    // from its range drag.
    const QCPRange x0 = xAxis->range();
    const QCPRange y0 = yAxis->range();
    QCustomPlot::mouseMoveEvent(event);
    const QPointF pos = event->position();
    const bool inChart = inPlotArea(pos);

    if (mouseAction_ == maDragCrossH && leftDown_ && (event->buttons() & Qt::LeftButton) &&
        inChart) {
        // The crosshair is chosen on the first move of a drag and kept for the rest. The drag
        // therefore does not jump to another line it passes.
        if (draggedCrossHair_ == 0)
            draggedCrossHair_ = nearestVerticalCrossHair(pos.x());
        if (draggedCrossHair_ != 0) {
            CrossHair(draggedCrossHair_).SetPosX(xAxis->pixelToCoord(pos.x()));
            // SetPosX itself raises no signal, so the chart reports the move here.
            Q_EMIT CrossHairMove(draggedCrossHair_);
        }
    }
    if (mouseAction_ == maPan && (xAxis->range() != x0 || yAxis->range() != y0))
        Q_EMIT ZoomPan();
    // Sent on every move, inside the plot area or not, with the pointer converted to axis
    // coordinates.
    Q_EMIT MouseMoveInChart(inChart, event->modifiers(), xAxis->pixelToCoord(pos.x()),
                            yAxis->pixelToCoord(pos.y()));
}

void TChart::mouseReleaseEvent(QMouseEvent* event) {
    const QCPRange x0 = xAxis->range();
    const QCPRange y0 = yAxis->range();
    QCustomPlot::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) {
        leftDown_ = false;
        draggedCrossHair_ = 0;
    }
    // A rectangle zoom is applied on release.
    if (xAxis->range() != x0 || yAxis->range() != y0)
        Q_EMIT ZoomPan();
}

void TChart::leaveEvent(QEvent* event) {
    QCustomPlot::leaveEvent(event);
    Q_EMIT MouseLeave();
}
