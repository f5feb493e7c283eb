/*
 * Draws an exposure analysis over a TChart. The passes are a TPassBands item on a layer below the
 * curve; with Everything, the overlay also draws a dose curve on yAxis2, a dashed vertical target
 * mark, a dashed horizontal target level and a text label. The constructor creates every item
 * once; update afterwards only shows, hides, fills and places them from the analysis's current
 * state. update runs at construction, on SetShown and on the analysis's evaluated and
 * runningDoseShownChanged signals. Items that exist only for Everything stay null otherwise, so
 * they are touched only under that check.
 */
#include "ui/ExposureOverlay.h"

#include "logic/ExposureAnalysis.h"
#include "ui/Chart.h"
#include "ui/CurveData.h"
#include "ui/ExposureTexts.h"
#include "ui/Named.h"
#include "ui/PassBands.h"
#include "ui/SampleCurve.h"

#include <algorithm>

namespace {

const QColor BandColour(255, 193, 7, 70);
const QColor DoseColour(0, 140, 70);
const QColor TargetColour(128, 0, 160);
const QString PassLayer = QStringLiteral("passes");

} // namespace

// The "passes" layer is added only if the chart does not have one yet, so a second overlay on the
// same chart shares it.
TExposureOverlay::TExposureOverlay(TChart* chart, const TExposureAnalysis& analysis,
                                   TContent content)
    : QObject(chart), chart_(chart), analysis_(analysis), content_(content) {
    // The bands lie behind the curve and the grid lines stay visible through them.
    if (!chart->layer(PassLayer))
        chart->addLayer(PassLayer, chart->layer(QStringLiteral("main")), QCustomPlot::limBelow);
    bands_ = new TPassBands(chart->xAxis, chart->yAxis);
    bands_->setLayer(PassLayer);
    bands_->setBrush(BandColour);
    bands_->SetAnalysis(&analysis);

    if (content == Everything) {
        // The margin is recorded before the dose axis is first shown, so update can restore it
        // whenever the axis is hidden.
        rightMargin_ = chart->axisRect()->margins().right();
        // The curve and update share this one TCurveData through SetData; update fills or clears
        // it.
        dose_ = std::make_shared<TCurveData>();
        doseCurve_ = Named(new TSampleCurve(chart->xAxis, chart->yAxis2), "runningDoseCurve");
        doseCurve_->setPen(QPen(DoseColour, 2));
        doseCurve_->SetData(dose_);
        QCPAxis* axis = chart->yAxis2;
        axis->setBasePen(QPen(DoseColour));
        axis->setTickPen(QPen(DoseColour));
        axis->setSubTickPen(QPen(DoseColour));
        axis->setTickLabelColor(DoseColour);
        axis->setLabelColor(DoseColour);
        axis->setTickLabelFont(chart->yAxis->tickLabelFont());
        axis->ticker()->setTickCount(4);

        const QPen markPen(TargetColour, 1, Qt::DashLine);
        targetMark_ = Named(new QCPItemStraightLine(chart), "targetMark");
        targetLevel_ = Named(new QCPItemStraightLine(chart), "targetLevel");
        targetLabel_ = Named(new QCPItemText(chart), "targetLabel");
        for (QCPItemStraightLine* line : {targetMark_, targetLevel_}) {
            line->setPen(markPen);
            line->setSelectable(false);
        }
        // The mark runs through the whole plot area; the level across it, on the dose axis.
        for (QCPItemPosition* p : {targetMark_->point1, targetMark_->point2})
            p->setTypeY(QCPItemPosition::ptAxisRectRatio);
        // With the y type set to axis-rect ratio, 0 is the top and 1 the bottom of the plot area,
        // so the mark spans it whatever the dose range. Its x stays in plot coordinates and is set
        // to the reached time in update.
        targetMark_->point1->setCoords(0, 0);
        targetMark_->point2->setCoords(0, 1);
        // The level is the other way round: x runs from 0 to 1 across the plot area's width, and y
        // is a dose value on yAxis2.
        for (QCPItemPosition* p : {targetLevel_->point1, targetLevel_->point2}) {
            p->setAxes(chart->xAxis, chart->yAxis2);
            p->setTypeX(QCPItemPosition::ptAxisRectRatio);
        }
        targetLabel_->position->setTypeY(QCPItemPosition::ptAxisRectRatio);
        targetLabel_->setColor(TargetColour);
        targetLabel_->setBrush(QColor(255, 255, 255, 200));
        targetLabel_->setPadding(QMargins(3, 1, 3, 1));
        targetLabel_->setSelectable(false);
        // Which side of the mark the label goes on depends on the visible x range, so the label is
        // placed again on every range change.
        connect(chart->xAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this,
                &TExposureOverlay::placeTargetLabel);
    }
    connect(&analysis, &TExposureAnalysis::evaluated, this, &TExposureOverlay::update);
    connect(&analysis, &TExposureAnalysis::runningDoseShownChanged, this,
            &TExposureOverlay::update);
    update();
}

void TExposureOverlay::SetShown(bool shown) {
    shown_ = shown;
    update();
}

void TExposureOverlay::update() {
    // Without a measurement, or after SetShown(false), this is false and hides every item.
    const bool measured = shown_ && analysis_.HasMeasurement();
    bands_->setVisible(measured);
    if (content_ == Everything) {
        const double rate = analysis_.SampleRate();
        // A sample rate of zero or less keeps the dose curve and its axis hidden even when the
        // running dose is to be shown.
        const bool dose = measured && analysis_.RunningDoseShown() && rate > 0;
        // Each value is the dose at the end of its sample's interval; the curve rises from 0
        // one step before the first.
        if (dose)
            dose_->SetArray(analysis_.RunningDoseCurve(), analysis_.RunningDoseFirstS(),
                            analysis_.RunningDoseStepS());
        else
            dose_->Clear(); // the chart keeps no array it does not draw
        doseCurve_->setVisible(dose);
        QCPAxis* axis = chart_->yAxis2;
        axis->setVisible(dose);
        // The right margin fits the dose axis while it is shown, and is as it was otherwise.
        chart_->axisRect()->setAutoMargins(dose ? QCP::msLeft | QCP::msRight : QCP::msLeft);
        if (!dose) {
            QMargins margins = chart_->axisRect()->margins();
            margins.setRight(rightMargin_);
            chart_->axisRect()->setMargins(margins);
        }
        const auto target = analysis_.Target();
        if (dose) {
            axis->setLabel(DoseCaption(analysis_));
            // The range covers 0, the curve and the target, plus 20% headroom. Example: doses up
            // to 150 and a target of 200 give 0 to 240. All zeros with no target give high equal
            // to low, which becomes 0 to 1.2.
            double low = std::min(0.0, dose_->Values.lower);
            double high = std::max(dose_->Values.upper, target ? target->Target : 0.0);
            if (!(high > low))
                high = low + 1;
            axis->setRange(low, low + 1.2 * (high - low));
        }
        targetLevel_->setVisible(dose && target);
        if (dose && target) {
            targetLevel_->point1->setCoords(0, target->Target);
            targetLevel_->point2->setCoords(1, target->Target);
        }
        // The mark needs only a measurement and a reached time, so it can show while the running
        // dose, and with it the level, is hidden.
        const bool reached = measured && target && target->ReachedAtS;
        targetMark_->setVisible(reached);
        targetLabel_->setVisible(reached);
        if (reached) {
            targetMark_->point1->setCoords(*target->ReachedAtS, 0);
            targetMark_->point2->setCoords(*target->ReachedAtS, 1);
            targetLabel_->setText(TargetMarkText(analysis_));
            placeTargetLabel();
        }
    }
    // A queued replot lets several updates in one event-loop pass produce a single replot.
    chart_->replot(QCustomPlot::rpQueuedReplot);
}

// At the top of the mark, on the side where the plot area has room for it.
void TExposureOverlay::placeTargetLabel() {
    const auto target = analysis_.Target();
    if (!target || !target->ReachedAtS)
        return;
    const double x = *target->ReachedAtS;
    // Example: a range from 0 to 100 s with the target reached at 70 s lies in the right half, so
    // the label is right-aligned and extends leftwards into the plot. A y of 0 in ratio terms is
    // the top of the plot area.
    const bool rightHalf = x > chart_->xAxis->range().center();
    targetLabel_->position->setCoords(x, 0);
    targetLabel_->setPositionAlignment((rightHalf ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
}
