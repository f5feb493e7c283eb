#pragma once
// The program's chart: one curve of irradiance over time on QCustomPlot, with time labels
// on the x axis, a caption above the plot area, crosshairs (the window lines of the
// overview chart, the cursor cross of the zoom chart) and the mouse actions the program
// switches between. Crosshairs lie on a layer of their own, so moving one redraws only
// that layer, never the curve.

#include "ui/CurveData.h"

#include <QSharedPointer>
#include <array>
#include <memory>
#include <qcustomplot.h>

class TChart;
class TSampleCurve;
class TSampleValues;

// A vertical line, a horizontal line or both through a point of the plot area. A position
// that is not a number is not drawn.
class TCrossHair {
  public:
    enum TMode { chOff, chVert, chHorz, chBoth };

    TCrossHair(TChart* chart, QCPLayer* layer);

    // Colour, lines, pen style and width at once; redraws.
    void Setup(const QColor& colour, TMode mode, Qt::PenStyle style, int width);
    QColor Colour() const { return colour_; }
    double PosX() const { return x_; }
    double PosY() const { return y_; }
    // Setting a position only redraws the crosshair; it raises no CrossHairMove.
    void SetPosX(double x);
    void SetPos(double x, double y);
    // Drawn at all: a mode other than off and a position to draw at.
    bool Shown() const;
    bool VerticalShown() const;

  private:
    void place();

    TChart* chart_;
    QCPItemStraightLine* vertical_;
    QCPItemStraightLine* horizontal_;
    TMode mode_ = chOff;
    QColor colour_;
    double x_;
    double y_;
};

class TChart : public QCustomPlot {
    Q_OBJECT
  public:
    enum TMouseAction { maNone, maPan, maZoomWindPos, maDragCrossH };
    static constexpr int CrossHairCount = 4;

    explicit TChart(QWidget* parent, const char* name);

    // The caption above the right end of the plot area; an English text, translated and
    // translated again when the language changes.
    void SetCaption(const QString& english);
    // The number of time ticks wanted; fewer are used where the labels would not fit.
    void SetXTickCount(int count);
    QString Caption() const;
    // The caption's item, which the report leaves out of its drawing of the chart.
    QCPItemText* CaptionItem() const { return caption_; }

    // The curve: one polyline through the points in their order (keys ascending).
    void SetCurve(QVector<QCPGraphData> points);
    // The curve of a measurement's samples, drawn from its numbers in place (TCurveData::
    // SetSamples): they must stay alive while the chart shows them.
    void ShowSamples(const TSampleValues& values, double interval);
    void ClearCurve();
    // Shows the curve of another chart: both draw the same points from then on.
    void UseDataOf(const TChart& other);
    const TCurveData& Curve() const { return *curve_; }

    // The range of all points of the curve along x or y, widened by marginPercent/100 of
    // its width on each side (a range of width 0 first by 1 on each side). False without
    // points.
    bool AutoRangeX(double marginPercent, QCPRange& range) const;
    bool AutoRangeY(double marginPercent, QCPRange& range) const;
    static QCPRange WithMargin(QCPRange range, double marginPercent);
    // Sets a range; ends given in either order, a range of width 0 is widened to the
    // least the chart can show, so the chart always shows what it was told.
    void SetXRange(double low, double high);
    void SetYRange(double low, double high);

    // Crosshairs 1 to 4.
    TCrossHair& CrossHair(int number) { return *crossHairs_.at(number - 1); }
    // Redraws the crosshair layer alone (the curve and axes are kept as drawn).
    void RedrawCrossHairs();

    void SetMouseAction(TMouseAction action);
    TMouseAction MouseAction() const { return mouseAction_; }

    // The point of the curve nearest on screen to a pixel position, among the points within
    // the visible x range; false when there is none.
    bool NearestPoint(const QPointF& pixel, double& x, double& y) const;

  Q_SIGNALS:
    // A left-button drag moved crosshair `number` (mouse action maDragCrossH).
    void CrossHairMove(int number);
    // The user panned or zoomed the chart with the mouse (never when the program sets a
    // range).
    void ZoomPan();
    // Every pointer move over the chart, with its position in world units.
    void MouseMoveInChart(bool inChart, Qt::KeyboardModifiers shift, double x, double y);
    void MouseLeave();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    int xTicksWanted_ = 5;
    void translateCaption();
    int nearestVerticalCrossHair(double pixelX) const;
    bool inPlotArea(const QPointF& pixel) const;

    std::shared_ptr<TCurveData> curve_ = std::make_shared<TCurveData>();
    TSampleCurve* sampleCurve_;
    QCPLayer* crossHairLayer_;
    std::array<std::unique_ptr<TCrossHair>, CrossHairCount> crossHairs_;
    QCPItemText* caption_;
    QString englishCaption_;
    TMouseAction mouseAction_ = maNone;
    bool leftDown_ = false;    // left button pressed inside the plot area
    int draggedCrossHair_ = 0; // crosshair a left drag moves, 0 before the first move
};
