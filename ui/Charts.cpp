// The overview chart with its two window lines and the zoom chart with its cursor read-out.

#include "core/DecimalScope.h"
#include "core/Formats.h"
#include "core/SampleValues.h"
#include "core/TimeWindow.h"
#include "logic/MeasurementDocument.h"
#include "logic/ResultLists.h"
#include "ui/Chart.h"
#include "ui/ListCells.h"
#include "ui/Main.h"
#include "ui/Translate.h"

#include <QTableWidget>

namespace {

// The cursor crosshair of the zoom chart gets this colour in every Setup call.
const QColor CursorColour(0, 128, 128);

// Rows and columns of the cursor read-out in the detail list (from 0).
enum TCursorCell { crCursor = 6, crIrradiance = 7, crTime = 8 };

} // namespace

void TMainForm::ShowGraph() {
    const TDecimalScope scope(Decimal);
    TSampleValues& values = document_->Values();
    const double interval = document_->SampleInterval();
    values.Update(Decimal.toLatin1());
    values.CheckNumbers(0, values.Rows() - 1, values.ValueColumns());

    // One polyline rising from (-interval, 0) to the first sample, then through every value
    // of every row, left to right.
    QVector<QCPGraphData> points;
    // The cast to qsizetype makes the product be computed in that type rather than in int, and the
    // 1 counts the starting point.
    points.reserve(1 + static_cast<qsizetype>(values.Rows()) * values.ValueColumns());
    points.append(QCPGraphData(-interval, 0));
    for (int r = 0; r < values.Rows(); ++r) {
        // All values of a row share the row's time, so a row with several value columns draws a
        // vertical run at that time.
        const double x = r * interval;
        const double* v = values.RowValues(r);
        for (int c = 0; c < values.ValueColumns(); ++c)
            points.append(QCPGraphData(x, v[c]));
    }
    RChart1->SetCurve(std::move(points));

    SetMeasurementCommandsEnabled(true);

    QCPRange x;
    QCPRange y;
    // The x range spans all points with a 1 % margin. The y range starts at 0 and ends 20 % above
    // the upper end. For example, values from 0 to 1000 give 1010 with the margin and 1212 in the
    // end.
    if (RChart1->AutoRangeY(1, y) && RChart1->AutoRangeX(1, x)) {
        RChart1->SetXRange(x.lower, x.upper);
        RChart1->SetYRange(0, 1.2 * y.upper);
    }
    RChart1->replot(QCustomPlot::rpQueuedReplot);
}

void TMainForm::ClearGraph() {
    RChart1->ClearCurve();
    RChart1->replot(QCustomPlot::rpQueuedReplot);
    RChart2->replot(QCustomPlot::rpQueuedReplot);
}

void TMainForm::InitZoomWindow() {
    // The zoom chart then draws the very same curve as the overview chart.
    RChart2->UseDataOf(*RChart1);
    const QCPRange range = RChart1->xAxis->range();
    TCrossHair& line1 = RChart1->CrossHair(1);
    TCrossHair& line2 = RChart1->CrossHair(2);
    double first = line1.PosX();
    double second = line2.PosX();
    KeepWindowInside(first, second, {range.lower, range.upper});
    // A line is placed (and redrawn) only when it moves.
    if (!(first == line1.PosX()))
        line1.SetPosX(first);
    if (!(second == line2.PosX()))
        line2.SetPosX(second);
    // Called even when neither line moved, so the zoom chart's range always matches the window.
    RChart1CrossHairMove();
}

void TMainForm::RChart1CrossHairMove() {
    const double a = RChart1->CrossHair(1).PosX();
    const double b = RChart1->CrossHair(2).PosX();
    // The lines may cross: the window runs from the lower to the upper one.
    if (a > b || !(a <= b))
        RChart2->SetXRange(b, a);
    else
        RChart2->SetXRange(a, b);
    EvaluateZoomWindow();
    QCPRange y;
    // The y range covers all points of the curve, not only the window, with a 10 % margin.
    if (RChart2->AutoRangeY(10, y))
        RChart2->SetYRange(y.lower, y.upper);
    RChart2->replot(QCustomPlot::rpQueuedReplot);
}

void TMainForm::RChart1MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int) {
    if (Button != Qt::MiddleButton)
        return;
    WindowDragging = true;
    RChart1->setCursor(Qt::SizeAllCursor);
    // The start is kept in axis units, so later moves shift the lines by a difference in time.
    DragStartX = RChart1->xAxis->pixelToCoord(X);
}

void TMainForm::RChart1MouseMoveInChart(bool, Qt::KeyboardModifiers, double rMousePosX, double) {
    if (!WindowDragging)
        return;
    TCrossHair& line1 = RChart1->CrossHair(1);
    TCrossHair& line2 = RChart1->CrossHair(2);
    // Both lines move by the same amount, so the window keeps its width.
    const double first = line1.PosX() + rMousePosX - DragStartX;
    const double second = line2.PosX() + rMousePosX - DragStartX;
    const QCPRange range = RChart1->xAxis->range();
    const auto inside = [&range](double x) { return x > range.lower && x < range.upper; };
    // A window pushed onto or beyond an end of the range stays where it was.
    if (!inside(first) || !inside(second))
        return;
    line1.SetPosX(first);
    line2.SetPosX(second);
    // The start moves along, so each later event adds only its own movement.
    DragStartX = rMousePosX;
    RChart1CrossHairMove();
}

void TMainForm::RChart1MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers, int, int) {
    if (Button != Qt::MiddleButton)
        return;
    WindowDragging = false;
    DragStartX = 0;
    RChart1->unsetCursor();
}

void TMainForm::RChart2ZoomPan() {
    // SetPosX raises no CrossHairMove, so following the zoom chart here does not feed back into
    // RChart1CrossHairMove.
    RChart1->CrossHair(1).SetPosX(RChart2->xAxis->range().lower);
    RChart1->CrossHair(2).SetPosX(RChart2->xAxis->range().upper);
    EvaluateZoomWindow();
}

void TMainForm::RChart2MouseMoveInChart(bool InChart, Qt::KeyboardModifiers Shift,
                                        double rMousePosX, double rMousePosY) {
    if (!InChart) {
        for (auto [row, column] : {std::pair{crCursor, 0},
                                   {crIrradiance, 0},
                                   {crIrradiance, 1},
                                   {crIrradiance, 2},
                                   {crTime, 0},
                                   {crTime, 1}})
            Results().SetDetailCell(row, column, {});
    }
    TCrossHair& cursor = RChart2->CrossHair(1);
    // With Control held, the cursor hides and a left drag draws a zoom rectangle instead of
    // panning.
    if (Shift & Qt::ControlModifier) {
        cursor.Setup(CursorColour, TCrossHair::chOff, Qt::SolidLine, 1);
        RChart2->SetMouseAction(TChart::maZoomWindPos);
    } else {
        RChart2->SetMouseAction(TChart::maPan);
        double x = 0;
        double y = 0;
        const QPointF pixel(RChart2->xAxis->coordToPixel(rMousePosX),
                            RChart2->yAxis->coordToPixel(rMousePosY));
        // The cursor snaps to the curve point nearest the pointer on screen, not to the pointer
        // itself.
        if (InChart && document_->Header().Loaded && RChart2->NearestPoint(pixel, x, y)) {
            Results().SetDetailCell(crCursor, 0, Tr(QStringLiteral("Cursor")));
            Results().SetDetailCell(crIrradiance, 0, Tr(QStringLiteral("Irradiance ")));
            Results().SetDetailCell(crIrradiance, 1, FormatResult(y, Decimal));
            Results().SetDetailCell(crIrradiance, 2, document_->Header().Unit);
            Results().SetDetailCell(crTime, 0, Tr(QStringLiteral("Time")));
            Results().SetDetailCell(crTime, 1, FormatCursorTime(x, FormatSettings.TimeSeparator));
            cursor.Setup(CursorColour, TCrossHair::chBoth, Qt::SolidLine, 1);
            cursor.SetPos(x, y);
        } else {
            cursor.Setup(CursorColour, TCrossHair::chOff, Qt::SolidLine, 1);
        }
    }
    // The last position inside the chart is kept for FormMouseWheel. It is not updated outside the
    // chart.
    this->InChart = InChart;
    if (InChart) {
        InChartX = rMousePosX;
        InChartY = rMousePosY;
    }
}

void TMainForm::RChart2MouseLeave() {
    RChart2->CrossHair(1).Setup(CursorColour, TCrossHair::chOff, Qt::SolidLine, 1);
    for (auto [row, column] :
         {std::pair{crCursor, 0}, {crIrradiance, 0}, {crIrradiance, 1}, {crTime, 0}, {crTime, 1}})
        Results().SetDetailCell(row, column, {});
}

void TMainForm::FormMouseWheel(int WheelDelta) {
    if (!InChart)
        return;
    const QCPRange x = RChart2->xAxis->range();
    const QCPRange y = RChart2->yAxis->range();
    // One step per event, around the last pointer position over the zoom chart.
    const double factor = WheelDelta > 0 ? 1 / 1.05 : 1.05;
    // The new half sizes are centred on the pointer. For example, a 60 s range and a wheel step up
    // give a half width of 30 / 1.05 ≈ 28.57 s on each side of InChartX.
    const double hx = x.size() / 2 * factor;
    const double hy = y.size() / 2 * factor;
    double low = InChartY - hy;
    double high = InChartY + hy;
    // The test is written this way so it also catches a NaN lower end.
    if (!(low >= 0))
        low = 0;
    const double fullScale = document_->Header().MeasuringRange;
    if (high > fullScale)
        high = fullScale;
    RChart2->SetXRange(InChartX - hx, InChartX + hx);
    // Clamped to nothing (a pointer above the full scale, or no full scale known), the
    // y range stays as it is.
    if (high > low)
        RChart2->SetYRange(low, high);
    RChart2->replot(QCustomPlot::rpQueuedReplot);
    // Moves the overview's window lines to the new x range and evaluates it.
    RChart2ZoomPan();
}
