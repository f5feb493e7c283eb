// The graph page: the overview chart above, the "Details" group with the detail list and
// the zoom chart below.

#include "core/MeasurementResults.h"
#include "core/TimeWindow.h"
#include "ui/Chart.h"
#include "ui/ListCells.h"
#include "ui/Main.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>

namespace {

// Hands every wheel event of the main window to FormMouseWheel before any control sees it,
// wherever the pointer is; the control under the pointer still gets the event.
class TWheelWatch : public QObject {
  public:
    explicit TWheelWatch(TMainForm* form) : QObject(form), form_(form) {
        form->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The window handle exists once the form is shown; it sees each wheel event once.
        if (watched == form_ && event->type() == QEvent::Show && !window_ &&
            form_->windowHandle()) {
            window_ = form_->windowHandle();
            window_->installEventFilter(this);
        }
        if (watched == window_ && event->type() == QEvent::Wheel) {
            // Horizontal wheels and the begin/end markers of touchpad scrolling carry no
            // vertical turn.
            const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
            if (delta != 0)
                form_->FormMouseWheel(delta);
        }
        return false;
    }

  private:
    TMainForm* form_;
    QWindow* window_ = nullptr;
};

void setChartFont(TChart* chart, int pixelSize) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixelSize);
    for (QCPAxis* axis : {chart->xAxis, chart->yAxis})
        axis->setTickLabelFont(font);
}

} // namespace

void TMainForm::CreateGraphPage() {
    auto* page = new QVBoxLayout(Graph);
    page->setContentsMargins(2, 2, 2, 2);
    RChart1 = new TChart(Graph, "RChart1");
    RChart1->setMinimumWidth(300);
    RChart1->setFixedHeight(210);
    RChart1->SetCaption(QStringLiteral("Move the zoom area by dragging the lines with the mouse"));
    RChart1->SetXTickCount(5);
    RChart1->yAxis->ticker()->setTickCount(4);
    for (int i : {1, 2})
        RChart1->CrossHair(i).Setup(Qt::red, TCrossHair::chVert, Qt::SolidLine, 2);
    RChart1->CrossHair(1).SetPosX(FirstWindowLineStart);
    RChart1->CrossHair(2).SetPosX(SecondWindowLineStart);
    RChart1->SetMouseAction(TChart::maDragCrossH);
    page->addWidget(RChart1);

    DetailsBox = new QGroupBox(QStringLiteral("Details"), Graph);
    DetailsBox->setObjectName(QStringLiteral("DetailsBox"));
    auto* details = new QHBoxLayout(DetailsBox);
    details->setContentsMargins(4, 4, 4, 4);
    DetailList = MakeReportList(DetailsBox, "DetailList", DetailRowCount, {74, 101, 65}, 24);
    DetailList->setFrameShape(QFrame::NoFrame);
    KeepValuesWhole(DetailList, TListWidth::FromColumns);
    DetailList->setFixedHeight(9 * 24 + 2);
    RChart2 = new TChart(DetailsBox, "RChart2");
    RChart2->setMinimumSize(215, 200);
    RChart2->SetCaption(QStringLiteral("Zoom"));
    setChartFont(RChart2, 11);
    RChart2->SetXTickCount(3);
    RChart2->yAxis->ticker()->setTickCount(4);
    RChart2->SetMouseAction(TChart::maPan);
    details->addWidget(DetailList, 0, Qt::AlignTop);
    details->addWidget(RChart2, 1);
    page->addWidget(DetailsBox, 1);

    connect(RChart1, &TChart::CrossHairMove, this, [this] { RChart1CrossHairMove(); });
    connect(RChart1, &QCustomPlot::mousePress, this, [this](QMouseEvent* e) {
        RChart1MouseDown(e->button(), e->modifiers(), qRound(e->position().x()),
                         qRound(e->position().y()));
    });
    connect(RChart1, &QCustomPlot::mouseRelease, this, [this](QMouseEvent* e) {
        RChart1MouseUp(e->button(), e->modifiers(), qRound(e->position().x()),
                       qRound(e->position().y()));
    });
    connect(RChart1, &TChart::MouseMoveInChart, this, &TMainForm::RChart1MouseMoveInChart);
    connect(RChart2, &TChart::ZoomPan, this, &TMainForm::RChart2ZoomPan);
    connect(RChart2, &TChart::MouseMoveInChart, this, &TMainForm::RChart2MouseMoveInChart);
    connect(RChart2, &TChart::MouseLeave, this, &TMainForm::RChart2MouseLeave);
    new TWheelWatch(this);
}
