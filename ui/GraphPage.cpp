/*
 * Builds and drives the graph page: an overview chart whose two red vertical lines bound a zoom
 * window, and a zoom chart showing only that window beside a detail list. Moving the lines,
 * dragging them with the middle button, panning the zoom chart or turning the wheel all end in the
 * zoom chart's x range and the lines agreeing, after which the evaluator is asked to evaluate that
 * range. Pointer moves over the zoom chart snap a cursor to the nearest sample and write its time
 * and value into the evaluator's detail cells, which come back to the list through the
 * DetailsChanged signal. A window-wide event filter forwards every wheel turn to the page.
 */
#include "ui/GraphPage.h"

#include "core/DecimalScope.h"
#include "core/Formats.h"
#include "core/MeasurementResults.h"
#include "core/SampleValues.h"
#include "core/TimeWindow.h"
#include "logic/MeasurementDocument.h"
#include "logic/MeasurementEvaluator.h"
#include "ui/Chart.h"
#include "ui/ExposureOverlay.h"
#include "ui/ListCells.h"
#include "ui/Translate.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>

namespace {

// Shared by every setup of the zoom chart's cursor cross, so hiding and showing it keeps one
// colour.
const QColor CursorColour(0, 128, 128);

// Rows and columns of the cursor read-out in the detail list (from 0).
enum TCursorCell { crCursor = 6, crIrradiance = 7, crTime = 8 };

// Hands every wheel event of the window to the graph page before any control sees it,
// wherever the pointer is; the control under the pointer still gets the event.
class TWheelWatch : public QObject {
  public:
    // Parented to the page, so it is deleted with it; the filter goes on the top-level widget
    // first because its window handle only exists once it is shown.
    TWheelWatch(QWidget* window, TGraphPage* page) : QObject(page), form_(window), page_(page) {
        window->installEventFilter(this);
    }

  protected:
    // Always returns false, so the event still reaches its normal receiver after the zoom has been
    // applied.
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The window handle exists once the form is shown; it sees each wheel event once.
        if (watched == form_ && event->type() == QEvent::Show && !window_ &&
            form_->windowHandle()) {
            // Taken once, on the first Show that has a handle; later Show events are ignored
            // because window_ is already set.
            window_ = form_->windowHandle();
            window_->installEventFilter(this);
        }
        if (watched == window_ && event->type() == QEvent::Wheel) {
            // Horizontal wheels and the begin/end markers of touchpad scrolling carry no
            // vertical turn.
            const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
            if (delta != 0)
                page_->WheelZoom(delta);
        }
        return false;
    }

  private:
    QWidget* form_;
    TGraphPage* page_;
    QWindow* window_ = nullptr;
};

// Only tick labels of the bottom and left axes get the font; axis titles and the other axes keep
// theirs.
void setChartFont(TChart* chart, int pixelSize) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixelSize);
    for (QCPAxis* axis : {chart->xAxis, chart->yAxis})
        axis->setTickLabelFont(font);
}

} // namespace

// The window lines start at FirstWindowLineStart and SecondWindowLineStart; nothing is zoomed
// until ZoomToWindowLines runs, on a line move or from PlaceZoomWindow.
TGraphPage::TGraphPage(QWidget* container, TMeasurementDocument& document,
                       TMeasurementEvaluator& evaluator, std::function<QChar()> decimal)
    : QObject(container), document_(document), evaluator_(evaluator), decimal_(std::move(decimal)) {
    auto* page = new QVBoxLayout(container);
    page->setContentsMargins(2, 2, 2, 2);
    overviewChart_ = new TChart(container, "overviewChart");
    overviewChart_->setMinimumWidth(300);
    overviewChart_->setFixedHeight(210);
    overviewChart_->SetCaption(
        QStringLiteral("Move the zoom area by dragging the lines with the mouse"));
    overviewChart_->SetXTickCount(5);
    overviewChart_->yAxis->ticker()->setTickCount(4);
    for (int i : {1, 2})
        overviewChart_->CrossHair(i).Setup(Qt::red, TCrossHair::chVert, Qt::SolidLine, 2);
    overviewChart_->CrossHair(1).SetPosX(FirstWindowLineStart);
    overviewChart_->CrossHair(2).SetPosX(SecondWindowLineStart);
    overviewChart_->SetMouseAction(TChart::maDragCrossH);
    page->addWidget(overviewChart_);

    detailsBox_ = new QGroupBox(QStringLiteral("Details"), container);
    detailsBox_->setObjectName(QStringLiteral("detailsBox"));
    auto* details = new QHBoxLayout(detailsBox_);
    details->setContentsMargins(4, 4, 4, 4);
    detailList_ = MakeReportList(detailsBox_, "detailList", DetailRowCount, {74, 101, 65}, 24);
    detailList_->setFrameShape(QFrame::NoFrame);
    KeepValuesWhole(detailList_, TListWidth::FromColumns);
    // Room for nine rows of 24 pixels plus 2 for the border: 9 × 24 + 2 = 218 pixels.
    detailList_->setFixedHeight(9 * 24 + 2);
    // Value columns right-aligned, unit columns left-aligned.
    SetColumnAlignment(detailList_, 1, Qt::AlignRight);
    SetColumnAlignment(detailList_, 2, Qt::AlignLeft);
    zoomChart_ = new TChart(detailsBox_, "zoomChart");
    zoomChart_->setMinimumSize(215, 200);
    zoomChart_->SetCaption(QStringLiteral("Zoom"));
    setChartFont(zoomChart_, 11);
    zoomChart_->SetXTickCount(3);
    zoomChart_->yAxis->ticker()->setTickCount(4);
    zoomChart_->SetMouseAction(TChart::maPan);
    // The zoom chart's cursor cross.
    zoomChart_->CrossHair(1).Setup(CursorColour, TCrossHair::chBoth, Qt::SolidLine, 1);
    details->addWidget(detailList_, 0, Qt::AlignTop);
    details->addWidget(zoomChart_, 1);
    page->addWidget(detailsBox_, 1);

    // Dragging a line re-zooms and re-evaluates; panning the zoom chart runs the other way and
    // moves the lines, so the two charts stay in step whichever one the user handles.
    connect(overviewChart_, &TChart::CrossHairMove, this, &TGraphPage::ZoomToWindowLines);
    connect(overviewChart_, &QCustomPlot::mousePress, this,
            [this](QMouseEvent* e) { startWindowDrag(e->button(), qRound(e->position().x())); });
    connect(overviewChart_, &QCustomPlot::mouseRelease, this,
            [this](QMouseEvent* e) { endWindowDrag(e->button()); });
    connect(overviewChart_, &TChart::MouseMoveInChart, this,
            [this](bool, Qt::KeyboardModifiers, double x, double) { dragWindow(x); });
    connect(zoomChart_, &TChart::ZoomPan, this, &TGraphPage::MoveWindowLinesToZoom);
    connect(zoomChart_, &TChart::MouseMoveInChart, this, &TGraphPage::ZoomChartPointerMoved);
    connect(zoomChart_, &TChart::MouseLeave, this, &TGraphPage::ZoomChartPointerLeft);
    connect(&evaluator.Lists(), &TResultLists::DetailsChanged, this, &TGraphPage::showDetails);
    // Owned by the page through its QObject parent; no pointer to it is kept.
    new TWheelWatch(container->window(), this);
}

// Copies all DetailRowCount × 3 cells from the evaluator's lists into the table each time the
// details change, overwriting any edits made directly in the table.
void TGraphPage::showDetails() {
    const TResultLists& lists = evaluator_.Lists();
    for (int row = 0; row < DetailRowCount; ++row)
        for (int column = 0; column < 3; ++column)
            SetCellText(detailList_, row, column, lists.DetailCell(row, column));
}

// Each call creates two new overlays and keeps only the latest pointers.
void TGraphPage::SetAnalysis(const TExposureAnalysis& analysis) {
    overviewOverlay_ = new TExposureOverlay(overviewChart_, analysis, TExposureOverlay::Everything);
    zoomOverlay_ = new TExposureOverlay(zoomChart_, analysis, TExposureOverlay::Passes);
}

// Before SetAnalysis both pointers are null and this does nothing.
void TGraphPage::ShowAnalysis(bool shown) {
    for (TExposureOverlay* overlay : {overviewOverlay_, zoomOverlay_})
        if (overlay)
            overlay->SetShown(shown);
}

// The decimal scope is set before any value is read, so Update and CheckNumbers parse cells with
// the decimal character in use.
void TGraphPage::ShowCurve() {
    const QChar decimal = decimal_();
    const TDecimalScope scope(decimal);
    TSampleValues& values = document_.Values();
    const double interval = document_.SampleInterval();
    values.Update(decimal.toLatin1());
    values.CheckNumbers(0, values.Rows() - 1, values.ValueColumns());

    // One polyline rising from (-interval, 0) to the first sample, then through every value
    // of every row, left to right: drawn from the measurement's numbers, shared with the zoom
    // chart.
    overviewChart_->ShowSamples(values, interval);

    QCPRange x;
    QCPRange y;
    // The ranges change only when both auto-ranges succeed; the y axis runs from 0 to 1.2 times
    // the highest value, e.g. a peak of 50 gives 0 to 60, leaving headroom above the curve.
    if (overviewChart_->AutoRangeY(1, y) && overviewChart_->AutoRangeX(1, x)) {
        overviewChart_->SetXRange(x.lower, x.upper);
        overviewChart_->SetYRange(0, 1.2 * y.upper);
    }
    overviewChart_->replot(QCustomPlot::rpQueuedReplot);
}

void TGraphPage::Clear() {
    overviewChart_->ClearCurve();
    overviewChart_->replot(QCustomPlot::rpQueuedReplot);
    zoomChart_->replot(QCustomPlot::rpQueuedReplot);
}

// The zoom chart takes the overview's data first, so the re-zoom at the end shows the newly read
// curve.
void TGraphPage::PlaceZoomWindow() {
    zoomChart_->UseDataOf(*overviewChart_);
    const QCPRange range = overviewChart_->xAxis->range();
    TCrossHair& line1 = overviewChart_->CrossHair(1);
    TCrossHair& line2 = overviewChart_->CrossHair(2);
    double first = line1.PosX();
    double second = line2.PosX();
    // The lines are clamped to the overview's x range, which ShowCurve may just have changed.
    KeepWindowInside(first, second, {range.lower, range.upper});
    // A line is placed (and redrawn) only when it moves.
    if (!(first == line1.PosX()))
        line1.SetPosX(first);
    if (!(second == line2.PosX()))
        line2.SetPosX(second);
    ZoomToWindowLines();
}

void TGraphPage::EvaluateZoomWindow() {
    const TTimeRange window = ZoomWindow();
    evaluator_.EvaluateWindow(window.Lower, window.Upper, decimal_());
}

// Read back from the zoom chart's axis, so it also reflects pans and wheel zooms made there.
TTimeRange TGraphPage::ZoomWindow() const {
    const QCPRange range = zoomChart_->xAxis->range();
    return {range.lower, range.upper};
}

// Only the upper end changes; each chart keeps its current lower end.
void TGraphPage::SetRangeUpper(double upper) {
    for (QCustomPlot* chart : {overviewChart_, zoomChart_}) {
        chart->yAxis->setRangeUpper(upper);
        chart->replot(QCustomPlot::rpQueuedReplot);
    }
}

// Called on every line move and after any code sets the lines, so the zoom chart, the evaluation
// and the y range are brought up to date together.
void TGraphPage::ZoomToWindowLines() {
    const double a = overviewChart_->CrossHair(1).PosX();
    const double b = overviewChart_->CrossHair(2).PosX();
    // The lines may cross: the window runs from the lower to the upper one.
    if (a > b || !(a <= b))
        zoomChart_->SetXRange(b, a);
    else
        zoomChart_->SetXRange(a, b);
    EvaluateZoomWindow();
    QCPRange y;
    // The y range is only replaced when auto-ranging succeeds, otherwise the previous one stays.
    if (zoomChart_->AutoRangeY(10, y))
        zoomChart_->SetYRange(y.lower, y.upper);
    zoomChart_->replot(QCustomPlot::rpQueuedReplot);
}

// Each end is cut separately: with the overview showing 0 to 600, ShowWindow(-5, 700) places the
// lines at 0 and 600.
void TGraphPage::ShowWindow(double fromS, double toS) {
    const QCPRange range = overviewChart_->xAxis->range();
    overviewChart_->CrossHair(1).SetPosX(std::max(fromS, range.lower));
    overviewChart_->CrossHair(2).SetPosX(std::min(toS, range.upper));
    ZoomToWindowLines();
}

// Only the middle button starts a drag; the pixel is turned into a world x so later moves compare
// in seconds.
void TGraphPage::startWindowDrag(Qt::MouseButton button, int x) {
    if (button != Qt::MiddleButton)
        return;
    dragging_ = true;
    overviewChart_->setCursor(Qt::SizeAllCursor);
    dragStartX_ = overviewChart_->xAxis->pixelToCoord(x);
}

// Both lines move by the same amount, so the window keeps its width: lines at 100 and 200, drag
// start 150, pointer at 160 give 110 and 210.
void TGraphPage::dragWindow(double x) {
    if (!dragging_)
        return;
    TCrossHair& line1 = overviewChart_->CrossHair(1);
    TCrossHair& line2 = overviewChart_->CrossHair(2);
    const double first = line1.PosX() + x - dragStartX_;
    const double second = line2.PosX() + x - dragStartX_;
    const QCPRange range = overviewChart_->xAxis->range();
    // Strict comparison, so a line landing exactly on an end of the range is refused as well.
    const auto inside = [&range](double v) { return v > range.lower && v < range.upper; };
    // A window pushed onto or beyond an end of the range stays where it was.
    if (!inside(first) || !inside(second))
        return;
    line1.SetPosX(first);
    line2.SetPosX(second);
    // The start is moved up to the pointer, so the next move shifts only by the new difference.
    dragStartX_ = x;
    ZoomToWindowLines();
}

// Releasing any other button leaves a middle-button drag running.
void TGraphPage::endWindowDrag(Qt::MouseButton button) {
    if (button != Qt::MiddleButton)
        return;
    dragging_ = false;
    dragStartX_ = 0;
    overviewChart_->unsetCursor();
}

// The zoom chart already shows this range, so only the lines are moved and the window evaluated,
// without re-zooming.
void TGraphPage::MoveWindowLinesToZoom() {
    overviewChart_->CrossHair(1).SetPosX(zoomChart_->xAxis->range().lower);
    overviewChart_->CrossHair(2).SetPosX(zoomChart_->xAxis->range().upper);
    EvaluateZoomWindow();
}

void TGraphPage::ZoomChartPointerMoved(bool inChart, Qt::KeyboardModifiers keys, double x,
                                       double y) {
    TResultLists& lists = evaluator_.Lists();
    // Outside the plot area the read-out cells are emptied, including the unit cell.
    if (!inChart) {
        for (auto [row, column] : {std::pair{crCursor, 0},
                                   {crIrradiance, 0},
                                   {crIrradiance, 1},
                                   {crIrradiance, 2},
                                   {crTime, 0},
                                   {crTime, 1}})
            lists.SetDetailCell(row, column, {});
    }
    TCrossHair& cursor = zoomChart_->CrossHair(1);
    // With Ctrl held the cursor hides and the mouse switches to maZoomWindPos; otherwise it pans
    // and the cursor tracks the nearest sample.
    if (keys & Qt::ControlModifier) {
        cursor.Setup(CursorColour, TCrossHair::chOff, Qt::SolidLine, 1);
        zoomChart_->SetMouseAction(TChart::maZoomWindPos);
    } else {
        zoomChart_->SetMouseAction(TChart::maPan);
        double sampleX = 0;
        double sampleY = 0;
        // NearestPoint is given pixels, so nearness is judged on screen rather than in seconds and
        // units.
        const QPointF pixel(zoomChart_->xAxis->coordToPixel(x), zoomChart_->yAxis->coordToPixel(y));
        // Nothing is read out when no measurement header is loaded or no sample is found; the
        // cursor is then hidden.
        if (inChart && document_.Header().Loaded &&
            zoomChart_->NearestPoint(pixel, sampleX, sampleY)) {
            lists.SetDetailCell(crCursor, 0, Tr(QStringLiteral("Cursor")));
            lists.SetDetailCell(crIrradiance, 0, Tr(QStringLiteral("Irradiance ")));
            lists.SetDetailCell(crIrradiance, 1, FormatResult(sampleY, decimal_()));
            lists.SetDetailCell(crIrradiance, 2, document_.Header().Unit);
            lists.SetDetailCell(crTime, 0, Tr(QStringLiteral("Time")));
            lists.SetDetailCell(crTime, 1, FormatCursorTime(sampleX, FormatSettings.TimeSeparator));
            cursor.Setup(CursorColour, TCrossHair::chBoth, Qt::SolidLine, 1);
            cursor.SetPos(sampleX, sampleY);
        } else {
            cursor.Setup(CursorColour, TCrossHair::chOff, Qt::SolidLine, 1);
        }
    }
    // The position is kept only while inside, so WheelZoom centres on the last point seen over the
    // plot area.
    pointerInZoom_ = inChart;
    if (inChart) {
        pointerX_ = x;
        pointerY_ = y;
    }
}

// Hides the cursor and empties the read-out cells it wrote.
void TGraphPage::ZoomChartPointerLeft() {
    zoomChart_->CrossHair(1).Setup(CursorColour, TCrossHair::chOff, Qt::SolidLine, 1);
    for (auto [row, column] :
         {std::pair{crCursor, 0}, {crIrradiance, 0}, {crIrradiance, 1}, {crTime, 0}, {crTime, 1}})
        evaluator_.Lists().SetDetailCell(row, column, {});
}

// Does nothing unless the pointer was last seen inside the zoom chart's plot area.
void TGraphPage::WheelZoom(int delta) {
    if (!pointerInZoom_)
        return;
    const QCPRange x = zoomChart_->xAxis->range();
    const QCPRange y = zoomChart_->yAxis->range();
    // One step per event, around the last pointer position over the zoom chart.
    const double factor = delta > 0 ? 1 / 1.05 : 1.05;
    const double hx = x.size() / 2 * factor;
    const double hy = y.size() / 2 * factor;
    // The new y range centres on the pointer and is cut to 0 and the full scale: range 0 to 100,
    // pointer y 80, turn up gives 32.4 to 127.6, cut to 32.4 to 100 when the full scale is 100.
    double low = pointerY_ - hy;
    double high = pointerY_ + hy;
    if (!(low >= 0))
        low = 0;
    const double fullScale = document_.Header().MeasuringRange;
    if (high > fullScale)
        high = fullScale;
    zoomChart_->SetXRange(pointerX_ - hx, pointerX_ + hx);
    // Clamped to nothing (a pointer above the full scale, or no full scale known), the
    // y range stays as it is.
    if (high > low)
        zoomChart_->SetYRange(low, high);
    zoomChart_->replot(QCustomPlot::rpQueuedReplot);
    // The lines follow the new zoom range and the window is evaluated again.
    MoveWindowLinesToZoom();
}
