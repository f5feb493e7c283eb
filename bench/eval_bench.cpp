// Speed of the evaluation, charts and table over generated measurements: what a file read
// ends with (overview chart, evaluation, zoom window) at a million rows; one move of a window
// line (zoom range, window evaluation, zoom chart redraw) with a 100,000-sample window in a
// million rows and a 1,000,000-sample window in ten million rows; the table view at ten
// million rows scrolled to its end and repainted; a redraw of the overview chart at ten million
// rows with the exposure analysis left out (as the chart was before it) and drawn (the passes
// of a noisy level shaded, the running dose, the target mark).
// Run: eval_bench [--benchmark_filter=...]

#include "PeakMemory.h"
#include "core/SampleTable.h"
#include "core/SampleValues.h"
#include "logic/ExposureAnalysis.h"
#include "logic/MeasurementDocument.h"
#include "support/FakeDialogs.h"
#include "support/MeasurementFill.h"
#include "tests/support/PrivateSettings.h"
#include "ui/Application.h"
#include "ui/Chart.h"
#include "ui/GraphPage.h"
#include "ui/MainWindow.h"
#include "ui/ProgramWindows.h"
#include "ui/ViewStates.h"

#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int Rows = 1'000'000;

void processEvents() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The program's main window, made in main().
TMainWindow* mainWindow = nullptr;

void BM_ReadEnd(benchmark::State& state) {
    TMainWindow& form = *mainWindow;
    for (auto _ : state) {
        state.PauseTiming();
        FillGenerated(form, Rows); // new table contents: the numbers are read again
        form.ViewStates().ShowMeasurementRead();
        processEvents();
        state.ResumeTiming();
        form.ShowMeasurement();
        processEvents(); // the charts are drawn
    }
    state.counters["table_bytes_per_row"] =
        static_cast<double>(form.Document().Table().MemoryBytes()) /
        form.Document().Table().RowCount();
    state.counters["peak_MB"] = PeakMegabytes();
}

// The median and 90th percentile of the times in milliseconds, as counters.
void countTimes(benchmark::State& state, std::vector<double> times) {
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["p90_ms"] = times[times.size() * 9 / 10];
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// Arguments: rows of the measurement, samples in the zoom window (one sample a second).
void BM_WindowLineMove(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const int window = static_cast<int>(state.range(1));
    TMainWindow& form = *mainWindow;
    FillGenerated(form, rows);
    ShowFilledMeasurement(form);
    processEvents();
    TCrossHair& left = form.GraphPage().OverviewChart()->CrossHair(1);
    TCrossHair& right = form.GraphPage().OverviewChart()->CrossHair(2);
    left.SetPosX(1000);
    right.SetPosX(1000 + window);
    form.GraphPage().ZoomToWindowLines();
    processEvents();
    int step = 0;
    std::vector<double> times;
    for (auto _ : state) {
        // As a drag does it: the line moves, the handler runs, the charts repaint.
        const auto start = std::chrono::steady_clock::now();
        const double x = 1000 + (++step * 7919LL) % (rows - window - 2000);
        left.SetPosX(x);
        right.SetPosX(x + window);
        form.GraphPage().ZoomToWindowLines();
        processEvents();
        times.push_back(millisecondsSince(start));
    }
    countTimes(state, std::move(times));
    state.counters["zoom_replot_ms"] = form.GraphPage().ZoomChart()->replotTime(true);
}

// The table page at ten million rows: a jump to the end or to a row in the middle, each
// followed by a repaint of the view.
void BM_TableScroll(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    TMainWindow& form = *mainWindow;
    FillGenerated(form, rows);
    ShowFilledMeasurement(form);
    auto* tabs = form.findChild<QTabWidget*>(QStringLiteral("dataTabs"));
    tabs->setCurrentWidget(form.findChild<QWidget*>(QStringLiteral("tableTab")));
    processEvents();
    auto* view = form.findChild<QTableView*>(QStringLiteral("tableView"));
    int step = 0;
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (++step % 2 == 1)
            view->scrollToBottom();
        else
            view->verticalScrollBar()->setValue(static_cast<int>(step * 7919LL % rows));
        view->viewport()->repaint();
        times.push_back(millisecondsSince(start));
    }
    countTimes(state, std::move(times));
    tabs->setCurrentWidget(form.findChild<QWidget*>(QStringLiteral("graphTab")));
    processEvents();
}

// Argument: the analysis left out (0), drawn without the running dose (1), drawn whole (2).
void BM_OverviewRedraw(benchmark::State& state) {
    const bool analysisShown = state.range(0) != 0;
    TMainWindow& form = *mainWindow;
    TExposureAnalysis& analysis = form.Analysis();
    // A level within the noise: many short passes where the irradiance is low.
    analysis.SetLevel(50);
    analysis.SetRunningDoseShown(state.range(0) == 2);
    FillGenerated(form, 10'000'000);
    ShowFilledMeasurement(form);
    analysis.SetTargetDose(analysis.TotalDose() / 2);
    form.GraphPage().ShowAnalysis(analysisShown);
    processEvents();
    TChart& overview = *form.GraphPage().OverviewChart();
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        overview.replot(QCustomPlot::rpImmediateRefresh);
        times.push_back(millisecondsSince(start));
    }
    countTimes(state, std::move(times));
    state.counters["passes"] = static_cast<double>(analysis.Passes().size());
    form.GraphPage().ShowAnalysis(true);
    analysis.SetTargetDose(std::nullopt);
    analysis.SetLevel(std::nullopt);
    analysis.SetRunningDoseShown(true);
}

BENCHMARK(BM_ReadEnd)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();
BENCHMARK(BM_WindowLineMove)
    ->Args({Rows, 100'000})
    ->Args({10'000'000, 1'000'000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(301)
    ->UseRealTime();
BENCHMARK(BM_OverviewRedraw)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(51)
    ->UseRealTime();
BENCHMARK(BM_TableScroll)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(101)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const TPrivateSettings settings;
    TApplication app(argc, argv);
    // Message boxes are answered, not shown; any that came up are reported.
    TFakeDialogs dialogs;
    auto windows = std::make_unique<TProgramWindows>();
    mainWindow = &windows->MainWindow();
    mainWindow->resize(800, 660);
    mainWindow->show();
    processEvents();
    for (const TAskedMessage& m : dialogs.asked)
        std::fprintf(stderr, "message: %s\n", qPrintable(m.text));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    windows.reset();
    return 0;
}
