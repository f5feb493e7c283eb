// The overview chart with its window lines and the zoom chart with its pan, zoom, wheel and
// cursor read-out, driven through the charts' mouse events where the user would.

#include "EvaluationFixture.h"

#include "core/DoseRules.h"
#include "core/Formats.h"
#include "ui/Chart.h"
#include "ui/GraphPage.h"
#include "ui/SampleCurve.h"

#include <QAction>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWindow>
#include <cmath>
#include <map>

namespace {

class ChartTest : public EvaluationFixture {
  protected:
    // A measurement of the values 0, 1, 2, ... (or value(i)) at `rate` samples per second,
    // read as the file reader does it.
    void Load(int count, int rate = 1, double (*value)(int) = nullptr) {
        std::vector<double> values;
        for (int i = 0; i < count; ++i)
            values.push_back(value ? value(i) : i);
        TFillHeader header;
        header.SampleRate = rate;
        FillValues(*form, values, header);
        ShowFilledMeasurement(*form);
        Control<TChart>("overviewChart").replot();
        Control<TChart>("zoomChart").replot();
    }

    static void Mouse(TChart* chart, QEvent::Type type, Qt::MouseButton button,
                      Qt::MouseButtons buttons, QPointF pos, Qt::KeyboardModifiers keys = {}) {
        QMouseEvent event(type, pos, chart->mapToGlobal(pos), button, buttons, keys);
        QCoreApplication::sendEvent(chart, &event);
    }
    // The pixel of a world position on a chart (y in the middle of the plot area when none).
    static QPointF Pixel(TChart* chart, double x, double y = NAN) {
        return {chart->xAxis->coordToPixel(x),
                std::isnan(y) ? chart->axisRect()->center().y() : chart->yAxis->coordToPixel(y)};
    }
    double Line(int number) const {
        return Control<TChart>("overviewChart").CrossHair(number).PosX();
    }
    QCPRange ZoomX() const { return Control<TChart>("zoomChart").xAxis->range(); }
    QCPRange ZoomY() const { return Control<TChart>("zoomChart").yAxis->range(); }
};

TEST_F(ChartTest, RangesAfterDrawing) {
    struct Case {
        const char* name;
        int count;
        double (*value)(int);
        double xLow, xHigh, yHigh;
    };
    const Case cases[] = {
        // Points at 0..9 s after a start point at (-1, 0): the span of 10 s plus 1 % a side.
        {"ten samples", 10, [](int i) { return i + 1.0; }, -1.1, 9.1, 1.2 * 10.1},
        {"negative values", 10, [](int i) { return i - 5.0; }, -1.1, 9.1, 1.2 * 4.09},
        {"all zero", 3, [](int) { return 0.0; }, -1.03, 2.03, 1.2 * 1.02},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.count, 1, c.value);
        const QCPRange x = Control<TChart>("overviewChart").xAxis->range();
        const QCPRange y = Control<TChart>("overviewChart").yAxis->range();
        EXPECT_NEAR(x.lower, c.xLow, 1e-9);
        EXPECT_NEAR(x.upper, c.xHigh, 1e-9);
        EXPECT_EQ(y.lower, 0.0);
        EXPECT_NEAR(y.upper, c.yHigh, 1e-9);
        EXPECT_EQ(Control<TChart>("zoomChart").Curve().Size(), c.count + 1);
    }
    EXPECT_TRUE(Control<QAction>("saveAction").isEnabled());
    EXPECT_TRUE(Control<QAction>("pdfExportAction").isEnabled());
}

// Both charts draw the measurement's own numbers: the start point (-interval, 0), then one
// point per sample at (k x interval, value), and draw them exactly as the same points given
// one by one are drawn.
TEST_F(ChartTest, CurveIsTheSamplesInPlace) {
    Load(7, 4, [](int i) { return i * i - 3.5; });
    TChart& overview = Control<TChart>("overviewChart");
    TChart& zoom = Control<TChart>("zoomChart");
    EXPECT_EQ(&zoom.Curve(), &overview.Curve());
    const TCurveData& curve = overview.Curve();
    EXPECT_EQ(curve.Samples, &form->Document().Values());
    EXPECT_TRUE(curve.Points->isEmpty());
    QVector<QCPGraphData> points{{-0.25, 0}};
    for (int i = 0; i < 7; ++i)
        points.append({i * 0.25, i * i - 3.5});
    ASSERT_EQ(curve.Size(), points.size());
    for (int i = 0; i < points.size(); ++i) {
        EXPECT_EQ(curve.Key(i), points[i].key) << i;
        EXPECT_EQ(curve.Value(i), points[i].value) << i;
    }

    for (TChart* chart : {&overview, &zoom}) {
        SCOPED_TRACE(chart->objectName().toStdString());
        chart->SetXRange(-0.5, 1.3); // the last points lie beyond the right end
        chart->SetYRange(-5, 40);
        chart->replot();
        const QImage drawn = chart->toPixmap().toImage();
        // The points given one by one go to the chart's QCPGraph.
        chart->SetCurve(points);
        EXPECT_TRUE(Find<TSampleCurve>(*chart, "sampleCurve").Lines().isEmpty());
        chart->replot();
        EXPECT_EQ(chart->toPixmap().toImage(), drawn);
        chart->ShowSamples(form->Document().Values(), 0.25);
    }
}

using TColumnRanges = std::map<double, std::pair<double, double>>; // lowest, highest pixel y

// The lowest and highest pixel of each pixel column over every point of the curve.
TColumnRanges pointRanges(const TChart& chart, const QCPAxis& valueAxis, const TCurveData& curve) {
    TColumnRanges ranges;
    for (qsizetype i = 0; i < curve.Size(); ++i) {
        const double column = std::floor(chart.xAxis->coordToPixel(curve.Key(i)));
        const double y = valueAxis.coordToPixel(curve.Value(i));
        auto [it, added] = ranges.try_emplace(column, y, y);
        it->second = {std::min(it->second.first, y), std::max(it->second.second, y)};
    }
    return ranges;
}

// The same of the polyline drawn.
TColumnRanges drawnRanges(const QVector<QPointF>& lines) {
    TColumnRanges ranges;
    for (const QPointF& p : lines) {
        auto [it, added] = ranges.try_emplace(std::floor(p.x()), p.y(), p.y());
        it->second = {std::min(it->second.first, p.y()), std::max(it->second.second, p.y())};
    }
    return ranges;
}

// More points than pixels: each pixel column is drawn from the lowest and highest of its
// points, nothing between the columns is lost.
TEST_F(ChartTest, DenseCurveKeepsEveryColumnsRange) {
    Load(50000, 10, [](int i) { return std::fmod(i * 7.31, 97) + (i == 31234 ? 500 : 0); });
    TChart& chart = Control<TChart>("overviewChart");
    chart.replot();
    const TColumnRanges expected = pointRanges(chart, *chart.yAxis, chart.Curve());
    const QVector<QPointF> lines = Find<TSampleCurve>(chart, "sampleCurve").Lines();
    EXPECT_LE(lines.size(), 4 * static_cast<qsizetype>(expected.size()));
    EXPECT_EQ(drawnRanges(lines), expected);
}

// A curve read from an array is reduced the same way, whether its values never fall (the
// first and last of a column are its lowest and highest) or fall at times.
TEST_F(ChartTest, DenseArrayCurveKeepsEveryColumnsRange) {
    const struct {
        const char* name;
        double (*value)(int);
        bool rising;
    } cases[] = {
        {"rising", [](int i) { return 1e-3 * i * i + (i / 1000) * 50.0; }, true},
        {"falling at times", [](int i) { return 1e-3 * i * i - (i % 1000 == 999 ? 4e5 : 0); },
         false},
    };
    TChart& chart = Control<TChart>("overviewChart");
    auto* curve = new TSampleCurve(chart.xAxis, chart.yAxis2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto values = std::make_shared<std::vector<double>>();
        for (int i = 0; i < 50000; ++i)
            values->push_back(c.value(i));
        auto data = std::make_shared<TCurveData>();
        data->SetArray(values, 0.1, 0.1);
        EXPECT_EQ(data->Rising, c.rising);
        curve->SetData(data);
        chart.xAxis->setRange(-1, 5100);
        chart.yAxis2->setRange(data->Values.lower, data->Values.upper);
        chart.replot();
        const TColumnRanges expected = pointRanges(chart, *chart.yAxis2, *data);
        const QVector<QPointF> lines = curve->Lines();
        EXPECT_LE(lines.size(), 4 * static_cast<qsizetype>(expected.size()));
        EXPECT_EQ(drawnRanges(lines), expected);
    }
}

TEST_F(ChartTest, NearestPointAmongTheVisiblePoints) {
    struct Case {
        const char* name;
        double xLow, xHigh; // the zoom chart's visible range
        double pointerX, pointerY;
        bool found;
        double x, y;
    };
    const Case cases[] = {
        {"the start point", -2, 12, -0.9, 3, true, -1, 0},
        {"a sample", -2, 12, 3.2, 28, true, 3, 30},
        {"beyond the last sample", -2, 12, 11.5, 95, true, 9, 90},
        {"only visible points count", 2.5, 5.5, 0, 0, true, 3, 30},
        {"no point visible", 9.5, 12, 10, 50, false, 0, 0},
    };
    Load(10, 1, [](int i) { return i * 10.0; });
    TChart& chart = Control<TChart>("zoomChart");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chart.SetXRange(c.xLow, c.xHigh);
        chart.SetYRange(0, 100);
        chart.replot();
        double x = 0;
        double y = 0;
        const QPointF pixel(chart.xAxis->coordToPixel(c.pointerX),
                            chart.yAxis->coordToPixel(c.pointerY));
        ASSERT_EQ(chart.NearestPoint(pixel, x, y), c.found);
        if (c.found) {
            EXPECT_EQ(x, c.x);
            EXPECT_EQ(y, c.y);
        }
    }
}

// A measurement replaced but not yet shown: the charts draw nothing of the numbers gone.
TEST_F(ChartTest, ChangedTableIsNotDrawnUntilShown) {
    Load(1000);
    FillValues(*form, {1, 2, 3});
    for (const char* name : {"overviewChart", "zoomChart"}) {
        TChart& chart = Control<TChart>(name);
        EXPECT_EQ(chart.Curve().Size(), 0) << name;
        EXPECT_TRUE(Find<TSampleCurve>(chart, "sampleCurve").Lines().isEmpty()) << name;
        double x = 0;
        double y = 0;
        EXPECT_FALSE(chart.NearestPoint(chart.axisRect()->center(), x, y)) << name;
        chart.replot();
    }
    ShowFilledMeasurement(*form);
    EXPECT_EQ(Control<TChart>("zoomChart").Curve().Size(), 4);
}

TEST_F(ChartTest, WindowLinesKeptOrMovedByTheNextMeasurement) {
    struct Step {
        int count;
        double line1, line2; // expected after the read
    };
    const Step steps[] = {
        {10, 0.91, 8.19},   // the start positions 200 and 400 lie beyond 9.1 s
        {1000, 0.91, 8.19}, // inside -11 s .. 1009 s: kept
        {5, 0.91, 3.645},   // 8.19 lies beyond 4.05 s: 90 % of it
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.count);
        Load(s.count, 1, [](int i) { return i % 7 + 1.0; });
        EXPECT_NEAR(Line(1), s.line1, 1e-9);
        EXPECT_NEAR(Line(2), s.line2, 1e-9);
        EXPECT_NEAR(ZoomX().lower, s.line1, 1e-9);
        EXPECT_NEAR(ZoomX().upper, s.line2, 1e-9);
    }
    // The zoom chart's y range spans the whole curve, start point included, plus 10 %.
    EXPECT_NEAR(ZoomY().lower, -0.5, 1e-9);
    EXPECT_NEAR(ZoomY().upper, 5.5, 1e-9);
}

TEST_F(ChartTest, LeftDragMovesTheNearestLine) {
    Load(10);
    TChart* chart = &Control<TChart>("overviewChart");
    Mouse(chart, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, Pixel(chart, 7.5));
    const QPointF to = Pixel(chart, 6);
    Mouse(chart, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, to);
    const double x = chart->xAxis->pixelToCoord(to.x());
    EXPECT_NEAR(Line(1), 0.91, 1e-9);
    EXPECT_DOUBLE_EQ(Line(2), x);
    EXPECT_DOUBLE_EQ(ZoomX().upper, x);
    // The detail list follows: the samples 0, 1, 2, ... of the window's rows.
    const TRowRange rows = WindowRows(0.91, x, 1, 10);
    double dose = 0;
    for (int r = rows.First; r <= rows.Last; ++r)
        dose += r - 1;
    EXPECT_EQ(Detail(2, 1), FormatResult(dose, '.'));

    // The same line follows the pointer past the other one; the window runs between them.
    const QPointF past = Pixel(chart, 0.5);
    Mouse(chart, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, past);
    Mouse(chart, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, past);
    EXPECT_NEAR(Line(1), 0.91, 1e-9);
    EXPECT_DOUBLE_EQ(ZoomX().lower, chart->xAxis->pixelToCoord(past.x()));
    EXPECT_NEAR(ZoomX().upper, 0.91, 1e-9);
}

TEST_F(ChartTest, MiddleDragMovesTheWindowUntilAnEnd) {
    Load(10);
    TChart* chart = &Control<TChart>("overviewChart");
    Mouse(chart, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, Pixel(chart, 5));
    EXPECT_FALSE(form->GraphPage().Dragging());
    Mouse(chart, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, Pixel(chart, 5));

    Mouse(chart, QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton, Pixel(chart, 5));
    ASSERT_TRUE(form->GraphPage().Dragging());
    EXPECT_EQ(chart->cursor().shape(), Qt::SizeAllCursor);
    const double start = form->GraphPage().DragStartX();

    // The second line would pass 9.1 s: nothing moves, the drag keeps its start.
    Mouse(chart, QEvent::MouseMove, Qt::NoButton, Qt::MiddleButton, Pixel(chart, 6));
    EXPECT_NEAR(Line(1), 0.91, 1e-9);
    EXPECT_NEAR(Line(2), 8.19, 1e-9);
    EXPECT_EQ(form->GraphPage().DragStartX(), start);

    const QPointF to = Pixel(chart, 5.5);
    Mouse(chart, QEvent::MouseMove, Qt::NoButton, Qt::MiddleButton, to);
    const double shift = chart->xAxis->pixelToCoord(to.x()) - start;
    EXPECT_NEAR(Line(1), 0.91 + shift, 1e-9);
    EXPECT_NEAR(Line(2), 8.19 + shift, 1e-9);
    EXPECT_NEAR(ZoomX().size(), 8.19 - 0.91, 1e-9);

    Mouse(chart, QEvent::MouseButtonRelease, Qt::MiddleButton, Qt::NoButton, to);
    EXPECT_FALSE(form->GraphPage().Dragging());
    EXPECT_EQ(form->GraphPage().DragStartX(), 0.0);
    EXPECT_FALSE(chart->testAttribute(Qt::WA_SetCursor));
}

TEST_F(ChartTest, PanAndRectangleZoomMoveTheLines) {
    Load(100);
    TChart* chart = &Control<TChart>("zoomChart");
    const QCPRange before = ZoomX();
    const QPointF centre = chart->axisRect()->center();
    Mouse(chart, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, centre);
    Mouse(chart, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, centre - QPointF(40, 0));
    Mouse(chart, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, centre - QPointF(40, 0));
    EXPECT_GT(ZoomX().lower, before.lower);
    EXPECT_NEAR(ZoomX().size(), before.size(), 1e-9);
    EXPECT_EQ(Line(1), ZoomX().lower);
    EXPECT_EQ(Line(2), ZoomX().upper);

    // Ctrl-drag from right to left: the chart zooms to the rectangle.
    const QPointF from = centre + QPointF(30, -20);
    const QPointF to = centre - QPointF(30, -20);
    const double right = chart->xAxis->pixelToCoord(from.x());
    const double left = chart->xAxis->pixelToCoord(to.x());
    const double pixel = chart->xAxis->range().size() / chart->axisRect()->width();
    Mouse(chart, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, from, Qt::ControlModifier);
    EXPECT_EQ(chart->MouseAction(), TChart::maZoomWindPos);
    Mouse(chart, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, from,
          Qt::ControlModifier);
    Mouse(chart, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, to, Qt::ControlModifier);
    Mouse(chart, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, to, Qt::ControlModifier);
    EXPECT_NEAR(ZoomX().lower, left, 1.5 * pixel);
    EXPECT_NEAR(ZoomX().upper, right, 1.5 * pixel);
    EXPECT_EQ(Line(1), ZoomX().lower);
    EXPECT_EQ(Line(2), ZoomX().upper);
}

TEST_F(ChartTest, WheelZoomsAroundThePointerWithinLimits) {
    Load(100);
    TMeasurementHeader header = form->Document().Header();
    header.MeasuringRange = 120;
    form->Document().SetHeader(header);
    Control<TChart>("zoomChart").SetXRange(10, 90);
    Control<TChart>("zoomChart").SetYRange(0, 100);

    // Not over the zoom chart's plot area: nothing changes.
    form->GraphPage().ZoomChartPointerMoved(false, {}, 50, 50);
    form->GraphPage().WheelZoom(120);
    EXPECT_EQ(ZoomX(), QCPRange(10, 90));

    form->GraphPage().ZoomChartPointerMoved(true, {}, 40, 60);
    for (int i = 0; i < 6; ++i)
        form->GraphPage().WheelZoom(120);
    EXPECT_NEAR(ZoomX().size(), 80 / std::pow(1.05, 6), 1e-9);
    EXPECT_NEAR(ZoomX().center(), 40, 1e-9);
    EXPECT_NEAR(ZoomY().size(), 100 / std::pow(1.05, 6), 1e-9);
    EXPECT_NEAR(ZoomY().center(), 60, 1e-9);
    EXPECT_EQ(Line(1), ZoomX().lower);
    EXPECT_EQ(Line(2), ZoomX().upper);

    // Zooming out far: the y range stays within 0 and the full scale.
    for (int i = 0; i < 40; ++i)
        form->GraphPage().WheelZoom(-120);
    EXPECT_EQ(ZoomY().lower, 0.0);
    EXPECT_EQ(ZoomY().upper, 120.0);

    // A wheel turn anywhere in the window still zooms the zoom chart: leaving does not
    // clear the pointer state.
    form->GraphPage().ZoomChartPointerLeft();
    const double span = ZoomX().size();
    QWheelEvent wheel(QPointF(5, 5), form->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    ASSERT_NE(form->windowHandle(), nullptr);
    QCoreApplication::sendEvent(form->windowHandle(), &wheel);
    EXPECT_NEAR(ZoomX().size(), span / 1.05, 1e-9);
}

TEST_F(ChartTest, CursorReadOut) {
    Load(15000, 4, [](int i) { return i % 100 * 1.0; });
    Control<TChart>("zoomChart").SetXRange(3720, 3730);
    Control<TChart>("zoomChart").SetYRange(0, 100);
    Control<TChart>("zoomChart").replot();
    TCrossHair& cross = Control<TChart>("zoomChart").CrossHair(1);

    // Sample 14902 lies at 3725.25 s with the value 1.
    form->GraphPage().ZoomChartPointerMoved(true, {}, 3725.25, 1.2);
    EXPECT_EQ(Detail(1, 7), QStringLiteral("Cursor"));
    EXPECT_EQ(Detail(1, 8), QStringLiteral("Irradiance "));
    EXPECT_EQ(Detail(2, 8), QStringLiteral("1.00"));
    EXPECT_EQ(Detail(3, 8), QStringLiteral("mW/cm2"));
    EXPECT_EQ(Detail(1, 9), QStringLiteral("Time"));
    EXPECT_EQ(Detail(2, 9), QStringLiteral("01:02:05:250"));
    EXPECT_TRUE(cross.Shown());
    EXPECT_EQ(cross.PosX(), 3725.25);
    EXPECT_EQ(cross.PosY(), 1.0);
    EXPECT_EQ(cross.Colour(), QColor(0, 128, 128));
    EXPECT_TRUE(form->GraphPage().PointerInZoomChart());
    EXPECT_EQ(form->GraphPage().PointerX(), 3725.25); // the pointer, not the sample
    EXPECT_EQ(form->GraphPage().PointerY(), 1.2);

    form->GraphPage().ZoomChartPointerMoved(true, Qt::ControlModifier, 3725.25, 1.2);
    EXPECT_FALSE(cross.Shown());
    EXPECT_EQ(Control<TChart>("zoomChart").MouseAction(), TChart::maZoomWindPos);
    form->GraphPage().ZoomChartPointerMoved(true, {}, 3726, 70);
    EXPECT_TRUE(cross.Shown());
    EXPECT_EQ(Control<TChart>("zoomChart").MouseAction(), TChart::maPan);

    // Leaving blanks the read-out but keeps the unit; a move outside blanks the unit too.
    form->GraphPage().ZoomChartPointerLeft();
    EXPECT_FALSE(cross.Shown());
    for (auto [column, row] : {std::pair{1, 7}, {1, 8}, {2, 8}, {1, 9}, {2, 9}})
        EXPECT_EQ(Detail(column, row), QString()) << column << "," << row;
    EXPECT_EQ(Detail(3, 8), QStringLiteral("mW/cm2"));
    EXPECT_TRUE(form->GraphPage().PointerInZoomChart());
    form->GraphPage().ZoomChartPointerMoved(false, {}, 0, 0);
    EXPECT_EQ(Detail(3, 8), QString());
    EXPECT_FALSE(form->GraphPage().PointerInZoomChart());
}

} // namespace
