#pragma once
// A simulated logger: receives output reports, answers with input reports after a chosen
// delay, and can be told to misbehave (drop or repeat replies, never answer, flood, send
// random bytes) or to stream real-time values.

#include "core/Protocol.h"
#include "logic/sim/LoggerState.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <deque>
#include <random>

struct TSimulatorOptions {
    int replyDelayMs = 0;       // each reply goes out this long after its command
    bool silent = false;        // never answers
    int dropReplyTo = 0;        // the replies to the n-th command (from 1) are lost
    int repeatReplyTo = 0;      // the replies to the n-th command go out twice
    bool repeatAll = false;     // every reply goes out twice
    int realIntervalMs = 200;   // pace of the "Real:" lines in real-time mode
    int floodRate = 0;          // reply lines per second sent unasked
    bool floodRealTime = false; // the flood is of "Real:" lines of the simulated curve
    int garbageRate = 0;        // reports of random bytes per second sent unasked
    int noiseSeconds = 10;      // how long flood and garbage last
    unsigned seed = 1;          // for the random bytes
};

class TLoggerSimulator : public QObject {
    Q_OBJECT
  public:
    explicit TLoggerSimulator(const TSimulatorOptions& options = {}, QObject* parent = nullptr);

    TLoggerState state;
    TSimulatorOptions options;

    // One output report from the program (64 bytes, report id first).
    void Receive(const QByteArray& outputReport);
    // Starts the unasked traffic the options ask for (flood, random bytes).
    void StartNoise();
    void StopNoise();

    // The commands received so far, in order.
    QStringList received;

  Q_SIGNALS:
    // One input report (64 bytes, report id first).
    void Report(const QByteArray& inputReport);

  private:
    void queue(const QString& line);
    void sendDue();
    void streamRealValue();
    QString CurveLine();
    void noiseTick();

    struct Pending {
        qint64 due;
        QByteArray report;
    };
    std::deque<Pending> pending_;
    QTimer sendTimer_;
    QTimer realTimer_;
    QTimer noiseTimer_;
    QElapsedTimer clock_;
    QElapsedTimer noiseClock_;
    QElapsedTimer realClock_; // since real-time mode began
    double noiseCredit_ = 0;
    int floodIndex_ = 0;
    std::mt19937 random_;
};

QByteArray ToByteArray(const TReport& report);
