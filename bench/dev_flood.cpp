// The program's window against a logger that floods it (lumisond-sim --flood or --garbage):
// how long the event loop is ever kept from running, how much memory the process holds over
// time, and how many reports it handled. Prints one line per second and a summary.
// With --real the flood is of real-time values ("Real: 1234.5 µW/cm2") and the real-time
// page with its live chart is shown throughout.
//
//   dev_flood [--garbage | --real] [RATE] [SECONDS]   (defaults: flood, 10000 per second, 10 s)

#include "logic/LoggerLink.h"
#include "logic/RealTimeSession.h"
#include "logic/SocketTransport.h"
#include "ui/Application.h"
#include "ui/MainWindow.h"
#include "ui/ProgramWindows.h"

#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <sys/resource.h>
#include <vector>

namespace {

long residentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool garbage = args.removeAll(QStringLiteral("--garbage")) > 0;
    const bool real = args.removeAll(QStringLiteral("--real")) > 0;
    const int rate = args.value(0, QStringLiteral("10000")).toInt();
    const int seconds = args.value(1, QStringLiteral("10")).toInt();

    const QString socket = home.filePath(QStringLiteral("flood.sock"));
    QProcess simulator;
    QStringList simulatorArgs{
        socket, garbage ? QStringLiteral("--garbage") : QStringLiteral("--flood"),
        QString::number(rate), QStringLiteral("--noise-seconds"), QString::number(seconds)};
    if (real)
        simulatorArgs.append(QStringLiteral("--flood-real"));
    simulator.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../lumisond-sim"),
                    simulatorArgs);
    if (!simulator.waitForReadyRead(5000)) {
        std::fprintf(stderr, "lumisond-sim did not start\n");
        return 1;
    }

    auto windows = std::make_unique<TProgramWindows>();
    TMainWindow& window = windows->MainWindow();
    auto* transport = new TSocketTransport(socket);
    window.LoggerLink().UseTransport(transport);
    window.show();
    if (real) {
        // The real-time page in front, so its readout and chart are drawn all the time.
        window.RealTimeSession().Enter();
        auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("dataTabs"));
        QWidget* page = window.findChild<QWidget*>(QStringLiteral("realTimeTab"));
        tabs->setTabVisible(tabs->indexOf(page), true);
        tabs->setCurrentWidget(page);
    }

    long reports = 0;
    QObject::connect(transport, &TLoggerTransport::Report, [&] { ++reports; });

    // A 5 ms ticker: the gaps between its ticks show how long the event loop was held up.
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 worstAt = 0;
    qint64 worst = 0;
    std::vector<qint64> gaps;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        gaps.push_back(now - last);
        // The first second holds the window's start, not the flood.
        if (now > 1000 && now - last > worst) {
            worst = now - last;
            worstAt = now;
        }
        last = now;
    });
    ticker.start(5);

    std::vector<long> rss;
    long lastReports = 0;
    QTimer second;
    QObject::connect(&second, &QTimer::timeout, [&] {
        rss.push_back(residentKb());
        const TLiveSeries& series = window.RealTimeSession().Series();
        std::printf("t=%2zus reports/s=%6ld history=%3d live values=%lld chart buckets=%zu "
                    "rss=%ld kB\n",
                    rss.size(), reports - lastReports,
                    window.findChild<QListWidget*>(QStringLiteral("history"))->count(),
                    static_cast<long long>(series.Taken()), series.BucketsHeld(), rss.back());
        std::fflush(stdout);
        lastReports = reports;
        if (static_cast<int>(rss.size()) >= seconds + 2)
            app.quit();
    });
    second.start(1000);
    app.exec();

    std::sort(gaps.begin(), gaps.end());
    const auto at = [&](double q) { return gaps[static_cast<std::size_t>(q * (gaps.size() - 1))]; };
    std::printf("reports handled: %ld in %d s\n", reports, seconds);
    std::printf("event loop gap (5 ms ticker): median %lld ms, p99 %lld ms, max %lld ms; "
                "after the first second max %lld ms (ending %.1f s after start)\n",
                static_cast<long long>(at(0.5)), static_cast<long long>(at(0.99)),
                static_cast<long long>(gaps.back()), static_cast<long long>(worst),
                worstAt / 1000.0);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("cpu: %.1f s user, %.1f s system\n",
                usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6,
                usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6);
    std::printf("rss: first %ld kB, last %ld kB, max %ld kB\n", rss.front(), rss.back(),
                *std::max_element(rss.begin(), rss.end()));
    simulator.kill();
    simulator.waitForFinished();
    windows.reset();
    return 0;
}
