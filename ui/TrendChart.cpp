#include "ui/TrendChart.h"

#include <QLocale>
#include <algorithm>

namespace {

// Dates as the system writes them, whatever locale the axis numbers follow for their
// decimal character.
class TDateTicker : public QCPAxisTickerDateTime {
  protected:
    QString getTickLabel(double tick, const QLocale&, QChar, int) override {
        return QLocale::system().toString(keyToDateTime(tick).toTimeSpec(dateTimeSpec()),
                                          dateTimeFormat());
    }
};

// shape draws the points; chosenShape, larger and ringed in black, the chosen one (a shape
// that takes a brush).
void styleGraph(QCPGraph* graph, const QColor& colour, QCPScatterStyle::ScatterShape shape,
                QCPScatterStyle::ScatterShape chosenShape) {
    graph->setPen(QPen(colour, 1.5));
    graph->setScatterStyle(QCPScatterStyle(shape, colour, colour, 6));
    graph->setLineStyle(QCPGraph::lsLine);
    // Chosen by the program (a click or the table), never by QCustomPlot's own selection.
    graph->setSelectable(QCP::stSingleData);
    QCPSelectionDecorator* chosen = graph->selectionDecorator();
    chosen->setPen(QPen(colour, 1.5));
    chosen->setScatterStyle(QCPScatterStyle(chosenShape, QPen(Qt::black, 2), colour, 12),
                            QCPScatterStyle::spAll);
}

// The keys' range with a margin on each side; at least `least` wide.
QCPRange keyRange(double low, double high, double margin, double least) {
    if (high - low < least) {
        const double middle = (low + high) / 2;
        return {middle - least / 2, middle + least / 2};
    }
    const double pad = (high - low) * margin;
    return {low - pad, high + pad};
}

// From zero (or the lowest value below it), so that a drift is seen in proportion, with room
// above the highest value.
QCPRange valueRange(double low, double high) {
    low = std::min(0.0, low);
    const double pad = high > low ? (high - low) * 0.08 : 1;
    return {low < 0 ? low - pad : 0.0, high + pad};
}

} // namespace

TTrendChart::TTrendChart(QWidget* parent) : QCustomPlot(parent) {
    setObjectName(QStringLiteral("trendChart"));
    setMinimumHeight(200);
    dose_ = addGraph(xAxis, yAxis);
    peak_ = addGraph(xAxis, yAxis2);
    styleGraph(dose_, QColor(0, 90, 180), QCPScatterStyle::ssDisc, QCPScatterStyle::ssCircle);
    styleGraph(peak_, QColor(215, 110, 0), QCPScatterStyle::ssSquare, QCPScatterStyle::ssSquare);
    yAxis2->setVisible(true);
    // Plain numbers, as the table shows them, rather than powers of ten beside plain ones.
    for (QCPAxis* axis : {yAxis, yAxis2}) {
        axis->setNumberFormat(QStringLiteral("g"));
        axis->setNumberPrecision(8);
    }

    auto ticker = QSharedPointer<TDateTicker>::create();
    ticker->setDateTimeSpec(Qt::UTC); // the keys hold the files' clock times
    ticker->setTickCount(5);
    xAxis->setTicker(ticker);
    // The clock time only where the span is short enough for it to tell something.
    connect(xAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this,
            [ticker](const QCPRange& range) {
                const QString date = QLocale::system().dateFormat(QLocale::ShortFormat);
                ticker->setDateTimeFormat(
                    range.size() > 4 * 86400 ? date : date + QStringLiteral("\nHH:mm"));
            });

    // The legend in a row of its own above the plot, so that it never hides a point; kept
    // to its own width at the left.
    legend->setVisible(true);
    legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
    legend->setBorderPen(Qt::NoPen);
    auto* legendRow = new QCPLayoutGrid;
    plotLayout()->insertRow(0);
    plotLayout()->addElement(0, 0, legendRow);
    plotLayout()->setRowStretchFactor(0, 0.001);
    legendRow->addElement(0, 0, legend);
    legendRow->addElement(0, 1, new QCPLayoutElement(this));
    legendRow->setColumnStretchFactors({0.001, 1});

    // Zoom and pan along the time axis; a click without a drag chooses a point.
    setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
    axisRect()->setRangeDrag(Qt::Horizontal);
    axisRect()->setRangeZoom(Qt::Horizontal);
    connect(this, &QCustomPlot::plottableClick, this,
            [this](QCPAbstractPlottable* plottable, int dataIndex, QMouseEvent*) {
                choosePoint(plottable, dataIndex);
            });
}

void TTrendChart::ShowTrend(const TSummaryTrend& trend, const QString& doseName,
                            const QString& peakName, QChar decimal) {
    QLocale numbers(decimal == QLatin1Char(',') ? QLocale::German : QLocale::C);
    numbers.setNumberOptions(QLocale::OmitGroupSeparator);
    setLocale(numbers);

    QVector<double> keys;
    QVector<double> doses;
    QVector<double> peaks;
    rows_.clear();
    for (const TTrendPoint& p : trend.Points) {
        keys.append(p.Key);
        doses.append(p.Dose);
        peaks.append(p.Peak);
        rows_.push_back(p.Row);
    }
    // The points are in start order already; the data must not be sorted again, so that
    // point i stays measurement rows_[i].
    dose_->setData(keys, doses, true);
    peak_->setData(keys, peaks, true);
    const auto label = [](const QString& name, const QString& unit) {
        return unit.isEmpty() ? name : QStringLiteral("%1 (%2)").arg(name, unit);
    };
    dose_->setName(label(doseName, trend.DoseUnit));
    peak_->setName(label(peakName, trend.PeakUnit));
    yAxis->setLabel(dose_->name());
    yAxis2->setLabel(peak_->name());
    yAxis->setLabelColor(dose_->pen().color());
    yAxis2->setLabelColor(peak_->pen().color());

    if (!keys.isEmpty()) {
        constexpr double day = 86400;
        xAxis->setRange(keyRange(keys.front(), keys.back(), 0.04, day));
        const auto [doseLow, doseHigh] = std::minmax_element(doses.begin(), doses.end());
        const auto [peakLow, peakHigh] = std::minmax_element(peaks.begin(), peaks.end());
        yAxis->setRange(valueRange(*doseLow, *doseHigh));
        yAxis2->setRange(valueRange(*peakLow, *peakHigh));
    }
    Highlight(-1);
}

void TTrendChart::Highlight(int row) {
    const auto it = std::find(rows_.begin(), rows_.end(), row);
    QCPDataSelection chosen;
    if (it != rows_.end()) {
        const int index = static_cast<int>(it - rows_.begin());
        chosen.addDataRange(QCPDataRange(index, index + 1));
    }
    dose_->setSelection(chosen);
    peak_->setSelection(chosen);
    replot();
}

void TTrendChart::choosePoint(QCPAbstractPlottable* plottable, int dataIndex) {
    if ((plottable != dose_ && plottable != peak_) || dataIndex < 0 ||
        dataIndex >= static_cast<int>(rows_.size()))
        return;
    const int row = rows_[static_cast<std::size_t>(dataIndex)];
    Highlight(row);
    emit pointChosen(row);
}
