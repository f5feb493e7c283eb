// A pass level applied in the window: the time from setting it until the analysis, the pass
// table and the charts were brought up to date (offscreen), with the number of passes found
// and the peak memory of the process. A level inside a flickering signal finds hundreds of
// thousands of passes; the window must stay quick with them.
//
//   pass_level FILE.csv LEVEL

#include "BenchWindow.h"
#include "PeakMemory.h"
#include "logic/ExposureAnalysis.h"
#include "logic/MeasurementDocument.h"

#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FILE.csv LEVEL\n", argv[0]);
        return 2;
    }
    TBenchWindow bench(argc, argv);
    TMainWindow& window = bench.Window();
    window.resize(800, 660);

    TMeasurementDocument& document = window.Document();
    bool ended = false;
    QObject::connect(&document, &TMeasurementDocument::readEnded, [&ended] { ended = true; });
    document.Open(QString::fromLocal8Bit(argv[1]));
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    const double openedMegabytes = PeakMegabytes();

    QElapsedTimer clock;
    clock.start();
    window.Analysis().SetLevel(std::atof(argv[2]));
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    const double appliedMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    std::printf("rows %d  passes %zu  level applied in %.0f ms  peak %.0f MB (after opening "
                "%.0f MB)\n",
                document.Table().RowCount(), window.Analysis().Passes().size(), appliedMs,
                PeakMegabytes(), openedMegabytes);
    return 0;
}
