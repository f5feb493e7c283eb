#pragma once
// The link to the attached logger: attachment and detachment as loggers come and go, the
// commands sent to it, its reply lines in the order they came, and the communication
// history as lines for whoever shows them.

#include <QObject>
#include <QString>
#include <QTimer>
#include <deque>
#include <exception>

class TLoggerTransport;
struct TDeviceInfo;
struct TTransportError;

class TLoggerLink : public QObject {
    Q_OBJECT
  public:
    explicit TLoggerLink(QObject* parent = nullptr);

    // The transport (USB, socket or simulator); the link owns it. Set it before the window
    // is shown; without one no logger is ever found.
    void UseTransport(TLoggerTransport* transport);
    TLoggerTransport* Transport() const { return transport_; }
    bool Attached() const;                        // a logger is checked out
    bool Connected() const { return connected_; } // attached and the pause after it is over
    // Looks at what changed: detaches a logger that is gone, attaches the first one handed
    // out, or reports that there is none.
    void DetectChange();
    // Lets the logger go for good (shutdown); no report is handled afterwards.
    void Release();
    // Sends one command line; with no logger attached it only goes into the history.
    void Send(const QString& command);
    // Hands one input report to the reply handling as if the attached logger had sent it.
    void ReceiveReport(const QByteArray& report);
    void AddHistory(const QString& line);
    // Every history line also goes to standard error (--history).
    void SetHistoryEcho(bool toStandardError) { historyEcho_ = toStandardError; }

    static QString DeviceName(const TDeviceInfo& info);

  Q_SIGNALS:
    void historyLine(const QString& line);
    void historyCleared();
    // A logger was found and its pause is over: the sequence may start.
    void attached(const QString& serial);
    void detached();
    void noLoggerFound();
    void replyReceived(const QString& line);
    // A reply handler threw; the reply handling itself goes on with the next report.
    void replyFailed(std::exception_ptr error);

  private:
    void ShowReadError(const TTransportError& error);
    void QueueReport(const QByteArray& report);
    void ReadReports();
    void FinishAttachment();

    TLoggerTransport* transport_{};
    // The pause between opening a logger and starting to talk to it. Reports and device
    // changes that arrive meanwhile wait, so everything happens in the order it would if
    // the pause blocked.
    QTimer attachWait_;
    bool changeWaiting_ = false;
    // Input reports not yet handled: those that arrived during the pause or while a
    // report handler ran.
    std::deque<QByteArray> reports_;
    bool reading_ = false;
    bool released_ = false;
    bool connected_ = false;
    bool historyEcho_ = false;
};
