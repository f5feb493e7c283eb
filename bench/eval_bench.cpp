// Speed of the evaluation and charts over a generated measurement of a million rows:
// what a file read ends with (overview chart, evaluation, zoom window), and one move of a
// window line (zoom range, window evaluation, zoom chart redraw) with a 100,000-sample
// window. Run: eval_bench [--benchmark_filter=...]

#include "core/SampleTable.h"
#include "core/SampleValues.h"
#include "logic/MeasurementDocument.h"
#include "support/FakeDialogs.h"
#include "support/MeasurementFill.h"
#include "ui/Application.h"
#include "ui/Chart.h"
#include "ui/GraphPage.h"
#include "ui/MainWindow.h"
#include "ui/ProgramWindows.h"
#include "ui/ViewStates.h"

#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int Rows = 1'000'000;
constexpr int Window = 100'000;

void processEvents() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Peak resident memory of the process, in MB (Linux).
double peakMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024;
    return 0;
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
    state.counters["peak_MB"] = peakMegabytes();
}

void BM_WindowLineMove(benchmark::State& state) {
    TMainWindow& form = *mainWindow;
    FillGenerated(form, Rows);
    ShowFilledMeasurement(form);
    processEvents();
    TCrossHair& left = form.GraphPage().OverviewChart()->CrossHair(1);
    TCrossHair& right = form.GraphPage().OverviewChart()->CrossHair(2);
    left.SetPosX(1000);
    right.SetPosX(1000 + Window);
    form.GraphPage().ZoomToWindowLines();
    processEvents();
    int step = 0;
    std::vector<double> times;
    for (auto _ : state) {
        // As a drag does it: the line moves, the handler runs, the charts repaint.
        const auto start = std::chrono::steady_clock::now();
        const double x = 1000 + (++step * 7919) % 800000;
        left.SetPosX(x);
        right.SetPosX(x + Window);
        form.GraphPage().ZoomToWindowLines();
        processEvents();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["p90_ms"] = times[times.size() * 9 / 10];
    state.counters["zoom_replot_ms"] = form.GraphPage().ZoomChart()->replotTime(true);
}

BENCHMARK(BM_ReadEnd)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();
BENCHMARK(BM_WindowLineMove)->Unit(benchmark::kMillisecond)->Iterations(301)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir settingsHome;
    qputenv("XDG_CONFIG_HOME", settingsHome.path().toLocal8Bit());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsHome.path());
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
