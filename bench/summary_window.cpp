// The folder summary window over a folder: how long the run takes from File > Summarise a
// folder… until the table and chart are shown, and whether the window stays responsive
// meanwhile: a 10 ms timer on the window's thread records the longest wait between its ticks,
// and the progress bar's values seen are counted (offscreen).
//
//   summary_window FOLDER

#include "BenchWindow.h"
#include "ui/FolderSummaryWindow.h"

#include <QAction>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    TBenchWindow bench(argc, argv);
    TFakeDialogs& dialogs = bench.Dialogs();
    TMainWindow& window = bench.Window();
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();

    std::vector<double> gaps;
    std::set<int> progressSeen;
    QElapsedTimer tick;
    QTimer ticker;
    ticker.setInterval(10);
    QProgressBar* progress = nullptr;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        gaps.push_back(static_cast<double>(tick.nsecsElapsed()) / 1e6);
        tick.start();
        if (progress && progress->maximum() > 0)
            progressSeen.insert(progress->value());
    });

    dialogs.folderNames = {QString::fromLocal8Bit(argv[1])};
    QElapsedTimer clock;
    clock.start();
    tick.start();
    ticker.start();
    window.findChild<QAction*>(QStringLiteral("summariseAction"))->trigger();
    auto* summary = window.findChild<TFolderSummaryWindow*>(QStringLiteral("folderSummaryWindow"));
    progress = summary->findChild<QProgressBar*>(QStringLiteral("progressBar"));
    bool ended = false;
    QObject::connect(summary, &TFolderSummaryWindow::runEnded, [&ended] { ended = true; });
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double totalMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    ticker.stop();

    const auto rows = summary->findChild<QTableWidget*>(QStringLiteral("summaryTable"))->rowCount();
    std::sort(gaps.begin(), gaps.end());
    const double longest = gaps.empty() ? 0 : gaps.back();
    const double p99 = gaps.empty() ? 0 : gaps[gaps.size() * 99 / 100];
    std::printf("measurements in the table: %d\n", static_cast<int>(rows));
    std::printf("run until table and chart shown: %.0f ms\n", totalMs);
    std::printf("timer ticks: %zu; longest wait between ticks: %.1f ms; 99th percentile: %.1f ms\n",
                gaps.size(), longest, p99);
    std::printf("progress values seen: %zu\n", progressSeen.size());
    return 0;
}
