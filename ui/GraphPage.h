#pragma once
// The graph page: the overview chart with the two lines of the zoom window above, the
// "Details" group with the detail list and the zoom chart below. The zoom chart shows the
// window between the lines; the detail list shows the evaluator's window results and the
// read-out of the sample nearest the pointer.

#include "core/TimeWindow.h"

#include <QObject>
#include <functional>

class QGroupBox;
class QTableWidget;
class QWidget;
class TChart;
class TExposureAnalysis;
class TExposureOverlay;
class TMeasurementDocument;
class TMeasurementEvaluator;

class TGraphPage : public QObject {
    Q_OBJECT

  public:
    // Builds the page inside container; decimal gives the decimal character in use.
    TGraphPage(QWidget* container, TMeasurementDocument& document, TMeasurementEvaluator& evaluator,
               std::function<QChar()> decimal);

    // The charts draw the analysis over the measurement from now on: the passes on both, the
    // running dose and the target dose mark on the overview. Once; the analysis must outlive
    // the page.
    void SetAnalysis(const TExposureAnalysis& analysis);
    // Draws the analysis over the charts or leaves it out (the report without it).
    void ShowAnalysis(bool shown);

    // The curve of the open measurement in the overview chart, ranged to fit; throws the
    // conversion error of a cell that is not a number.
    void ShowCurve();
    void Clear(); // empties both charts (closing a file)
    // Keeps the window lines inside the overview's range after a measurement was read.
    void PlaceZoomWindow();
    void EvaluateZoomWindow();
    // The seconds the zoom chart shows: the window the detail list evaluates.
    TTimeRange ZoomWindow() const;
    // The upper end of both charts' y axes (the logger's full scale).
    void SetRangeUpper(double upper);

    // The overview lines moved: the zoom chart follows them and the window is evaluated.
    void ZoomToWindowLines();
    // Puts the window lines at fromS and toS seconds, cut to the overview's range, and
    // zooms there (a pass chosen in the pass table).
    void ShowWindow(double fromS, double toS);
    // The zoom chart was panned or zoomed: the lines follow it.
    void MoveWindowLinesToZoom();
    // The pointer moved over the zoom chart (inChart: inside its plot area), at x, y.
    void ZoomChartPointerMoved(bool inChart, Qt::KeyboardModifiers keys, double x, double y);
    void ZoomChartPointerLeft();
    // A turn of the mouse wheel anywhere in the window zooms the zoom chart around the
    // last pointer position over it.
    void WheelZoom(int delta);

    // A middle-button drag of the zoom window is in progress, from world x DragStartX.
    bool Dragging() const { return dragging_; }
    double DragStartX() const { return dragStartX_; }
    // The pointer was last seen inside the zoom chart's plot area, at PointerX, PointerY.
    bool PointerInZoomChart() const { return pointerInZoom_; }
    double PointerX() const { return pointerX_; }
    double PointerY() const { return pointerY_; }

    TChart* OverviewChart() const { return overviewChart_; }
    TChart* ZoomChart() const { return zoomChart_; }

  private:
    void startWindowDrag(Qt::MouseButton button, int x);
    void dragWindow(double x);
    void endWindowDrag(Qt::MouseButton button);
    void showDetails();

    TMeasurementDocument& document_;
    TMeasurementEvaluator& evaluator_;
    std::function<QChar()> decimal_;
    TChart* overviewChart_;
    QGroupBox* detailsBox_;
    TChart* zoomChart_;
    QTableWidget* detailList_;
    TExposureOverlay* overviewOverlay_ = nullptr;
    TExposureOverlay* zoomOverlay_ = nullptr;
    bool dragging_ = false;
    double dragStartX_ = 0;
    bool pointerInZoom_ = false;
    double pointerX_ = 0;
    double pointerY_ = 0;
};
