// A measurement file shown in the window: the time from File > Open until the read completed
// and the charts were drawn (offscreen), and the peak memory of the process.
//
//   window_open FILE.csv     (bench/window_open.sh runs it several times, with medians)

#include "BenchWindow.h"
#include "PeakMemory.h"
#include "logic/MeasurementDocument.h"
#include "ui/Chart.h"
#include "ui/GraphPage.h"

#include <QElapsedTimer>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE.csv\n", argv[0]);
        return 2;
    }
    TBenchWindow bench(argc, argv);
    TFakeDialogs& dialogs = bench.Dialogs();
    TMainWindow& window = bench.Window();
    window.resize(800, 660);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    const double startMegabytes = PeakMegabytes();

    TMeasurementDocument& document = window.Document();
    bool ended = false;
    QObject::connect(&document, &TMeasurementDocument::readEnded, [&ended] { ended = true; });
    QElapsedTimer clock;
    clock.start();
    document.Open(QString::fromLocal8Bit(argv[1]));
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double readMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    // The queued replots of both charts.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    window.GraphPage().OverviewChart()->replot(QCustomPlot::rpImmediateRefresh);
    window.GraphPage().ZoomChart()->replot(QCustomPlot::rpImmediateRefresh);
    const double shownMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    for (const TAskedMessage& m : dialogs.asked)
        std::fprintf(stderr, "message: %s\n", qPrintable(m.text));
    std::printf("rows %d  read %.0f ms  shown %.0f ms  peak %.0f MB (window alone %.0f MB)\n",
                document.Table().RowCount(), readMs, shownMs, PeakMegabytes(), startMegabytes);
    return 0;
}
