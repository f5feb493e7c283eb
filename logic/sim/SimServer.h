#pragma once
// Serves a simulated logger on a Unix-domain socket: one connection at a time is the
// plugged-in logger; every message is one 64-byte report each way.

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;
class TLoggerSimulator;

class TSimServer : public QObject {
    Q_OBJECT
  public:
    TSimServer(TLoggerSimulator* logger, QObject* parent = nullptr);
    ~TSimServer() override;

    // Listens at path (a stale socket file there is removed first).
    bool Listen(const QString& path, QString* error = nullptr);
    void Close();
    bool Connected() const { return client_ != nullptr; }

  Q_SIGNALS:
    void ClientConnected();
    void ClientDisconnected();

  private:
    void accept();
    void readCommands();
    void send(const QByteArray& report);

    TLoggerSimulator* logger_;
    QLocalServer* server_;
    QLocalSocket* client_ = nullptr;
    QByteArray input_;
};
