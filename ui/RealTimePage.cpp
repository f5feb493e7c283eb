/*
 * Builds the real-time page and redraws it from the session. A 250 ms timer calls Refresh while
 * the page is visible, and so do a span change and a recording change. Refresh reads the series at
 * the session's present time, fills the figures, rebuilds the chart from the points in the chosen
 * span and fits the value axis to them. The stop button only re-emits stopRequested.
 */
#include "ui/RealTimePage.h"

#include "core/Formats.h"
#include "logic/RealTimeSession.h"
#include "ui/RasterLab.h"
#include "ui/Translate.h"

#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <qcustomplot.h>
#include <vector>

namespace {

// Formats with '.' as decimal separator and adds the unit after a space, or shows a dash when
// there is no value.
QString figure(std::optional<double> value, const QString& unit) {
    if (!value)
        return QStringLiteral("-");
    const QString text = FormatResult(*value, QLatin1Char('.'));
    return unit.isEmpty() ? text : text + QLatin1Char(' ') + unit;
}

} // namespace

TRealTimePage::TRealTimePage(QWidget* parent, TRealTimeSession& session)
    : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("realTimePage"));
    auto* page = new QVBoxLayout(this);
    realTimeBox_ = new QGroupBox(QStringLiteral("Real Time"), this);
    realTimeBox_->setObjectName(QStringLiteral("realTimeBox"));
    auto* box = new QVBoxLayout(realTimeBox_);
    liveValue_ = new TRasterLab(realTimeBox_);
    liveValue_->setObjectName(QStringLiteral("liveValue"));
    liveValue_->setMinimumHeight(68);
    liveValue_->setText(QStringLiteral("0.00"));
    box->addWidget(liveValue_, 2);

    auto* figures = new QGridLayout;
    // Three rows of two, so that every figure with its unit fits the smallest window.
    liveDose_ = AddFigure(figures, 0, 0, "liveDose", QStringLiteral("Dose:"));
    liveElapsed_ = AddFigure(figures, 0, 2, "liveElapsed", QStringLiteral("Elapsed:"));
    livePeak_ = AddFigure(figures, 1, 0, "livePeak", QStringLiteral("Peak:"));
    liveMinimum_ = AddFigure(figures, 1, 2, "liveMinimum", QStringLiteral("Minimum:"));
    liveAverage_ = AddFigure(figures, 2, 0, "liveAverage", QStringLiteral("Average:"));
    liveSkipped_ = AddFigure(figures, 2, 2, "liveSkipped", QStringLiteral("Not converted:"));
    box->addLayout(figures);

    auto* spanRow = new QHBoxLayout;
    auto* spanLabel = new QLabel(QStringLiteral("Show the last"), realTimeBox_);
    spanLabel->setObjectName(QStringLiteral("chartSpanLabel"));
    chartSpan_ = new QComboBox(realTimeBox_);
    chartSpan_->setObjectName(QStringLiteral("chartSpan"));
    // Each item carries its minutes as data, which Refresh turns into the span; index 1 preselects
    // 5 minutes.
    for (int minutes : {1, 5, 15, 60})
        chartSpan_->addItem(QStringLiteral("%1 min").arg(minutes), minutes);
    chartSpan_->setCurrentIndex(1);
    spanRow->addWidget(spanLabel);
    spanRow->addWidget(chartSpan_);
    spanRow->addStretch(1);
    box->addLayout(spanRow);

    liveChart_ = new QCustomPlot(realTimeBox_);
    liveChart_->setObjectName(QStringLiteral("liveChart"));
    liveChart_->setMinimumHeight(160);
    liveChart_->setNoAntialiasingOnDrag(true);
    QCPGraph* graph = liveChart_->addGraph();
    graph->setPen(QPen(QColor(0, 110, 0), 1.5));
    graph->setAdaptiveSampling(true);
    // Refresh sets the x range in seconds since the epoch, which this ticker shows as time of day.
    auto ticker = QSharedPointer<QCPAxisTickerDateTime>::create();
    ticker->setDateTimeFormat(QStringLiteral("HH:mm:ss"));
    ticker->setTickCount(6);
    liveChart_->xAxis->setTicker(ticker);
    box->addWidget(liveChart_, 5);

    auto* buttons = new QHBoxLayout;
    recordButton_ = new QPushButton(QStringLiteral("Record"), realTimeBox_);
    recordButton_->setObjectName(QStringLiteral("recordButton"));
    recordingStatus_ = new QLabel(realTimeBox_);
    recordingStatus_->setObjectName(QStringLiteral("recordingStatus"));
    stopButton_ = new QPushButton(QStringLiteral("Finish real-time mode"), realTimeBox_);
    stopButton_->setObjectName(QStringLiteral("stopButton"));
    stopButton_->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    buttons->addWidget(recordButton_);
    buttons->addWidget(recordingStatus_, 1);
    buttons->addWidget(stopButton_);
    box->addLayout(buttons);
    page->addWidget(realTimeBox_);

    refreshTimer_ = new QTimer(this);
    refreshTimer_->setObjectName(QStringLiteral("refreshTimer"));
    refreshTimer_->setInterval(250);
    // The timer runs for the page's whole life; the visibility check keeps a hidden page from
    // redrawing.
    connect(refreshTimer_, &QTimer::timeout, this, [this] {
        if (isVisible())
            Refresh();
    });
    refreshTimer_->start();

    connect(stopButton_, &QPushButton::clicked, this, &TRealTimePage::stopRequested);
    connect(recordButton_, &QPushButton::clicked, this, [this] {
        if (session_.Recording())
            session_.StopRecording();
        else
            session_.StartRecording();
    });
    connect(&session_, &TRealTimeSession::recordingChanged, this, &TRealTimePage::ShowRecording);
    connect(chartSpan_, &QComboBox::currentIndexChanged, this, &TRealTimePage::Refresh);
}

// Puts the caption in the given column and the value label in the next one, named after name, with
// "Label" appended for the caption. The value column stretches to take the spare width.
QLabel* TRealTimePage::AddFigure(QGridLayout* grid, int row, int column, const char* name,
                                 const QString& label) {
    auto* caption = new QLabel(label, realTimeBox_);
    caption->setObjectName(QString::fromLatin1(name) + QStringLiteral("Label"));
    auto* value = new QLabel(QStringLiteral("-"), realTimeBox_);
    value->setObjectName(QString::fromLatin1(name));
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(caption, row, column);
    grid->addWidget(value, row, column + 1);
    grid->setColumnStretch(column + 1, 1);
    return value;
}

void TRealTimePage::ShowValue(const QString& value) {
    liveValue_->setText(value);
}

QString TRealTimePage::Value() const {
    return liveValue_->text();
}

void TRealTimePage::ShowRecording(bool recording) {
    SetEnglishText(recordButton_, "text",
                   recording ? QStringLiteral("Stop recording") : QStringLiteral("Record"));
    // Leaving recording clears the status. Starting it leaves the status to Refresh, which writes
    // the start time while a recording is current.
    if (!recording)
        recordingStatus_->clear();
    Refresh();
}

void TRealTimePage::Refresh() {
    const TLiveSeries& series = session_.Series();
    const std::int64_t now = session_.Now();
    const QString unit = series.Unit();
    // The dose shows only once a value has been taken, and uses the session's dose unit rather
    // than the series unit.
    liveDose_->setText(figure(series.Taken() > 0 ? std::optional(series.Dose(now)) : std::nullopt,
                              session_.DoseUnit()));
    livePeak_->setText(figure(series.Peak(), unit));
    liveMinimum_->setText(figure(series.Minimum(), unit));
    liveAverage_->setText(figure(series.Average(now), unit));
    // FormatDuration takes days, so milliseconds are divided by 86400000; for example, 90 minutes,
    // or 5400000 ms, gives 0.0625.
    liveElapsed_->setText(
        session_.Active() ? FormatDuration((now - series.StartMs()) / 86400000.0, QLatin1Char(':'))
                          : QStringLiteral("-"));
    liveSkipped_->setText(QString::number(series.Skipped()));
    if (const TLiveRecording* recording = session_.CurrentRecording())
        recordingStatus_->setText(Tr(QStringLiteral("Recording since %1"))
                                      .arg(QDateTime::fromMSecsSinceEpoch(recording->StartMs())
                                               .toString(QStringLiteral("HH:mm:ss"))));

    // With 5 minutes selected the span is 300000 ms, and Points returns the points from now minus
    // that on.
    const std::int64_t spanMs = chartSpan_->currentData().toLongLong() * 60000;
    std::vector<double> keys;
    std::vector<double> values;
    series.Points(now - spanMs, keys, values);
    QCPGraph* graph = liveChart_->graph(0);
    // The graph is refilled on each refresh; the final true tells addData the keys are already
    // sorted.
    graph->data()->clear();
    graph->addData(QVector<double>(keys.begin(), keys.end()),
                   QVector<double>(values.begin(), values.end()), true);
    // The x range always covers the whole chosen span ending now, even when the series holds fewer
    // points.
    liveChart_->xAxis->setRange(static_cast<double>(now - spanMs) / 1000.0, now / 1000.0);
    double low = 0;
    double high = 0;
    bool any = false;
    // NaN values are skipped; with no other values both bounds stay 0.
    for (double v : values) {
        if (std::isnan(v))
            continue;
        low = any ? std::min(low, v) : v;
        high = any ? std::max(high, v) : v;
        any = true;
    }
    // The margin is 8% of the spread, so values from 10 to 20 give an axis from 9.2 to 20.8. When
    // the values are equal, or there are none, it is a tenth of their size but at least 1: 0 gives
    // -1 to 1, and 50 gives 45 to 55.
    const double margin = high > low ? (high - low) * 0.08 : std::max(1.0, std::abs(high) * 0.1);
    liveChart_->yAxis->setRange(low - margin, high + margin);
    liveChart_->yAxis->setLabel(unit);
    // A queued replot is merged with any others asked for before the event loop runs.
    liveChart_->replot(QCustomPlot::rpQueuedReplot);
}
