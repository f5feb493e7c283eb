#pragma once
// A logger served on a Unix-domain socket (lumisond-sim): connected means plugged in, a
// closed connection means unplugged; while unplugged a connection is tried every second.

#include "logic/Transport.h"

class QLocalSocket;
class QTimer;

class TSocketTransport : public TLoggerTransport {
    Q_OBJECT
  public:
    explicit TSocketTransport(const QString& path, QObject* parent = nullptr);
    ~TSocketTransport() override;

    void Start() override;
    bool CheckOut() override;
    void CheckIn() override;
    bool Attached() const override { return attached_; }
    bool PluggedIn() const override;
    TDeviceInfo Info() const override;
    bool Write(const TReport& report, TTransportError& error) override;

    // How long reports are handed over in one go before the event loop gets its turn.
    static constexpr int MillisecondsPerTurn = 8;

  private:
    void connectNow();
    void deliver();

    QString path_;
    QLocalSocket* socket_;
    QTimer* retry_;
    QTimer* more_;
    bool attached_ = false;
};
