// File > Export in the window (offscreen) on a measurement file: the CSV export of the whole
// measurement (wall time, how long the window's own thread was held at once, peak memory)
// and both charts as PNG and SVG pictures of SIDE × SIDE pixels.
//
//   export_window FILE.csv OUT_FOLDER [SIDE]

#include "BenchWindow.h"
#include "PeakMemory.h"
#include "logic/MeasurementDocument.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSpinBox>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace {

// Nanoseconds turned into fractional milliseconds, so stalls shorter than one millisecond still
// show.
double elapsedMs(const QElapsedTimer& clock) {
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// Waits in the event loop until the condition holds. The condition is checked only between batches
// of events, so an event handler must make it true, or this never returns.
void runUntil(const std::function<bool()>& done) {
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FILE.csv OUT_FOLDER [SIDE]\n", argv[0]);
        return 2;
    }
    // Made first: it picks the offscreen platform and private settings before the application
    // object and windows start.
    TBenchWindow bench(argc, argv);
    TFakeDialogs& dialogs = bench.Dialogs();
    dialogs.answers.assign(8, QMessageBox::Ok); // overwrite earlier results
    TMainWindow& window = bench.Window();
    const QDir out(QString::fromLocal8Bit(argv[2]));
    // SIDE defaults to 2000 pixels; a SIDE that is not a number gives 0 through atoi.
    const int side = argc > 3 ? std::atoi(argv[3]) : 2000;

    TMeasurementDocument& document = window.Document();
    bool ended = false;
    // The flag is set by readEnded; runUntil then runs the event loop until that signal has come.
    QObject::connect(&document, &TMeasurementDocument::readEnded, [&ended] { ended = true; });
    document.Open(QString::fromLocal8Bit(argv[1]));
    runUntil([&] { return ended; });
    // Three more rounds let work queued at the end of the read run before anything is timed.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();

    // The window's thread ticks every 5 ms; the longest gap between ticks is how long the
    // window could not answer.
    QElapsedTimer tick;
    double longestGapMs = 0;
    QTimer ticker;
    // Each tick keeps the largest time since the previous tick.
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestGapMs = std::max(longestGapMs, elapsedMs(tick));
        tick.restart();
    });
    auto* csv = window.findChild<QAction*>(QStringLiteral("measurementCsvAction"));
    // The export's file dialog takes this queued name.
    dialogs.fileNames.push_back(out.filePath(QStringLiteral("export.csv")));
    QElapsedTimer clock;
    clock.start();
    csv->trigger();
    // Only the part that runs inside trigger(). csvMs below is counted from the same start, so it
    // includes this part and lasts until the action is enabled again.
    const double commandMs = elapsedMs(clock);
    // Ticks start after trigger() returns, so the command's own time appears in commandMs and not
    // as a gap.
    tick.start();
    ticker.start(5);
    runUntil([&] { return csv->isEnabled(); });
    const double csvMs = elapsedMs(clock);
    ticker.stop();
    std::printf("rows %d  csv %.0f ms (%.1f MB)  command on the window's thread %.0f ms  "
                "longest stall after it %.0f ms  peak %.0f MB\n",
                document.Table().RowCount(), csvMs,
                QFileInfo(out.filePath(QStringLiteral("export.csv"))).size() / 1e6, commandMs,
                longestGapMs, PeakMegabytes());

    // Each picture command opens a size dialog; this sets both boxes to SIDE and accepts it
    // without showing it.
    dialogs.onExec = [side](QDialog* dialog) {
        dialog->findChild<QSpinBox*>(QStringLiteral("widthBox"))->setValue(side);
        dialog->findChild<QSpinBox*>(QStringLiteral("heightBox"))->setValue(side);
        return int(QDialog::Accepted);
    };
    // Four pictures, named for the action and the suffix, for example "zoomImageAction.svg".
    for (const char* action : {"overviewImageAction", "zoomImageAction"})
        for (const char* suffix : {"png", "svg"}) {
            const QString name =
                QStringLiteral("%1.%2").arg(QLatin1String(action), QLatin1String(suffix));
            auto* command = window.findChild<QAction*>(QLatin1String(action));
            dialogs.fileNames.push_back(out.filePath(name));
            clock.restart();
            command->trigger();
            const double pictureCommandMs = elapsedMs(clock);
            // Reset, so each picture reports only its own longest stall.
            longestGapMs = 0;
            tick.restart();
            ticker.start(5);
            runUntil([&] { return command->isEnabled(); });
            ticker.stop();
            std::printf("%s %d x %d: %.0f ms (%.1f MB)  command on the window's thread %.0f ms  "
                        "longest stall after it %.0f ms\n",
                        qPrintable(name), side, side, elapsedMs(clock),
                        QFileInfo(out.filePath(name)).size() / 1e6, pictureCommandMs, longestGapMs);
        }
    // Only critical message boxes are reported; other messages were answered without a word.
    for (const TAskedMessage& m : dialogs.asked)
        if (m.icon == QMessageBox::Critical)
            std::fprintf(stderr, "message: %s\n", qPrintable(m.text));
    std::printf("peak %.0f MB\n", PeakMegabytes());
    return 0;
}
