/*
 * Wraps LoggerAnswer in a logger's timing. Receive records each command, gets its reply lines and
 * queues them as input reports due after the reply delay, dropping or doubling them as the options
 * say, and one single-shot timer sends them in order. Other timers stream real-time lines while
 * the state's flag is set and, for a limited time, send flood lines and random-byte reports at the
 * chosen rates. Every report leaves through the Report signal.
 */
#include "logic/sim/LoggerSimulator.h"

#include <QDateTime>

QByteArray ToByteArray(const TReport& report) {
    return QByteArray(reinterpret_cast<const char*>(report.data()),
                      static_cast<qsizetype>(report.size()));
}

namespace {

// Lines of every kind the program acts on, a few that it ignores and a few that do not
// convert: the flood cycles through them.
const QStringList& floodLines() {
    static const QStringList lines{
        QStringLiteral("ACK:SERIAL 82 42 01 0041!"),
        QStringLiteral("ACK:CUSTOMER Flood Test"),
        QStringLiteral("ACK:BuildDate 24.11.2011"),
        QStringLiteral("ACK:CALDATE 14.03.2012!"),
        QStringLiteral("ACK:Range 2500"),
        QStringLiteral("ACK:Unit  \u00b5W/cm2"),
        QStringLiteral("ACK:SENSOR  UV-A"),
        QStringLiteral("ACK:Sample Rate: 50"),
        QStringLiteral("ACK:Dose Unit: \u00b5J/cm2"),
        QStringLiteral("ACK:FIRMWARE 1.05 01"),
        QStringLiteral("ACK:Schwelle 12.5"),
        QStringLiteral("ACK:Sample Time: 7"),
        QStringLiteral("ACK:Seperator ;"),
        QStringLiteral("ACK:Decimal ,"),
        QStringLiteral("ACK:Build: Flood build"),
        QStringLiteral("BATTERY 1100 mV"),
        QStringLiteral("ACK:Device Dose: 99.9"),
        QStringLiteral("ACK:CalFaktor 1.02"),
        QStringLiteral("ACK:Fixed false"),
        QStringLiteral("ACK:RTC SET"),
        QStringLiteral("TIME:2012-03-04 09:05:07"),
        QStringLiteral("ACK:Range many"),
        QStringLiteral("ACK:BuildDate 31.02.2012"),
        QStringLiteral("ACK:Unit "),
        QStringLiteral("BATTERY"),
        QStringLiteral("ack:serial lower case"),
        QStringLiteral("ACK:SOMETHING ELSE"),
        QString(),
    };
    return lines;
}

} // namespace

TLoggerSimulator::TLoggerSimulator(const TSimulatorOptions& o, QObject* parent)
    : QObject(parent), options(o), random_(o.seed) {
    clock_.start();
    sendTimer_.setSingleShot(true);
    connect(&sendTimer_, &QTimer::timeout, this, &TLoggerSimulator::sendDue);
    connect(&realTimer_, &QTimer::timeout, this, &TLoggerSimulator::streamRealValue);
    noiseTimer_.setInterval(10);
    connect(&noiseTimer_, &QTimer::timeout, this, &TLoggerSimulator::noiseTick);
}

void TLoggerSimulator::Receive(const QByteArray& outputReport) {
    const QString command = CommandText(reinterpret_cast<const std::uint8_t*>(outputReport.data()),
                                        static_cast<std::size_t>(outputReport.size()));
    received.append(command);
    // Commands count from 1, the numbering dropReplyTo and repeatReplyTo use, so 0 in those
    // options never matches.
    const int number = static_cast<int>(received.size());
    const QStringList lines = LoggerAnswer(state, command, QDateTime::currentDateTime());
    // Streaming follows the state after each command: the timer starts when real time begins,
    // stops when it ends, and keeps running through other commands.
    if (state.realTime && !realTimer_.isActive()) {
        realClock_.start();
        realTimer_.start(options.realIntervalMs);
    } else if (!state.realTime)
        realTimer_.stop();
    // Silent or dropped commands still change the state and the streaming; only their replies are
    // lost.
    if (options.silent || number == options.dropReplyTo)
        return;
    const bool twice = options.repeatAll || number == options.repeatReplyTo;
    for (const QString& line : lines) {
        queue(line);
        if (twice)
            queue(line);
    }
}

void TLoggerSimulator::queue(const QString& line) {
    // Each reply keeps its own due time, measured from when its command arrived, so replies to
    // quick successive commands are spaced like the commands.
    pending_.push_back({clock_.elapsed() + options.replyDelayMs, ToByteArray(InputReport(line))});
    if (!sendTimer_.isActive())
        sendTimer_.start(options.replyDelayMs);
}

void TLoggerSimulator::sendDue() {
    // Emitting may make the program send the next command, which queues more replies.
    while (!pending_.empty() && pending_.front().due <= clock_.elapsed()) {
        const QByteArray report = pending_.front().report;
        pending_.pop_front();
        Q_EMIT Report(report);
    }
    // The emits may have queued more replies and started the timer already; otherwise it is armed
    // for the earliest remaining one, never with a negative wait.
    if (!pending_.empty() && !sendTimer_.isActive())
        sendTimer_.start(
            static_cast<int>(std::max<qint64>(0, pending_.front().due - clock_.elapsed())));
}

void TLoggerSimulator::streamRealValue() {
    if (!state.realTime || options.silent) {
        realTimer_.stop();
        return;
    }
    Q_EMIT Report(ToByteArray(InputReport(CurveLine())));
}

// The simulated curve at this moment, with the sensor's noise of about half a percent.
QString TLoggerSimulator::CurveLine() {
    if (!realClock_.isValid())
        realClock_.start();
    bool ok = false;
    const double range = state.range.toDouble(&ok);
    // The curve's full value is 60% of a numeric range, e.g. range 2500 gives 1500; an unreadable
    // or non-positive range uses 100.
    const double full = ok && range > 0 ? 0.6 * range : 100.0;
    std::normal_distribution<double> noise(1.0, 0.005);
    state.realValue =
        std::max(0.0, SimulatedIrradiance(realClock_.elapsed() / 1000.0, full) * noise(random_));
    return RealTimeLine(state);
}

void TLoggerSimulator::StartNoise() {
    // With neither rate set there is nothing to send, so no timer runs.
    if (options.floodRate <= 0 && options.garbageRate <= 0)
        return;
    noiseClock_.start();
    noiseCredit_ = 0;
    noiseTimer_.start();
}

void TLoggerSimulator::StopNoise() {
    noiseTimer_.stop();
}

void TLoggerSimulator::noiseTick() {
    if (noiseClock_.elapsed() >= qint64(options.noiseSeconds) * 1000) {
        noiseTimer_.stop();
        return;
    }
    // Catch up with the rate by the wall clock, so a late tick sends more.
    const double seconds = noiseClock_.elapsed() / 1000.0;
    // Rates 30 and 20 after 0.25 s make 12.5 due; with 10 already sent, 2 go out now and the
    // credit becomes 12, so the half carries over to the next tick.
    const double due = seconds * (options.floodRate + options.garbageRate);
    int count = static_cast<int>(due - noiseCredit_);
    noiseCredit_ += count;
    const int total = options.floodRate + options.garbageRate;
    std::uniform_int_distribution<int> byte(0, 255);
    // Each report is a flood line with chance floodRate/total, e.g. 30 of 50, else random bytes.
    std::uniform_int_distribution<int> which(1, total);
    while (count-- > 0) {
        const bool line = which(random_) <= options.floodRate;
        if (line && options.floodRealTime) {
            Q_EMIT Report(ToByteArray(InputReport(CurveLine())));
        } else if (line) {
            const QStringList& lines = floodLines();
            Q_EMIT Report(ToByteArray(InputReport(lines[floodIndex_++ % lines.size()])));
        } else {
            // The whole report, id byte included, is random.
            QByteArray bytes(static_cast<qsizetype>(ReportSize), '\0');
            for (char& b : bytes)
                b = static_cast<char>(byte(random_));
            Q_EMIT Report(bytes);
        }
    }
}
