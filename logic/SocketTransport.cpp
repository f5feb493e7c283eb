/*
 * Connects to a logger over a local socket at path_, retrying once a second while unconnected, and
 * turns connects and disconnects into DeviceChange. Incoming bytes are cut into ReportSize reports
 * by deliver, only while attached, and each is emitted as Report. CheckOut attaches only while
 * connected and discards the bytes that came before; deliver limits itself to MillisecondsPerTurn
 * per call and resumes from the more_ timer.
 */
#include "logic/SocketTransport.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTimer>

TSocketTransport::TSocketTransport(const QString& path, QObject* parent)
    : TLoggerTransport(parent), path_(path), socket_(new QLocalSocket(this)),
      retry_(new QTimer(this)), more_(new QTimer(this)) {
    retry_->setInterval(1000);
    retry_->setSingleShot(true);
    connect(retry_, &QTimer::timeout, this, &TSocketTransport::connectNow);
    // A successful connection raises a device change directly.
    connect(socket_, &QLocalSocket::connected, this, &TLoggerTransport::DeviceChange);
    connect(socket_, &QLocalSocket::disconnected, this, [this] {
        Q_EMIT DeviceChange();
        retry_->start();
    });
    // An error while unconnected, e.g. no server at path_, starts the retry timer unless it is
    // already running.
    connect(socket_, &QLocalSocket::errorOccurred, this, [this](QLocalSocket::LocalSocketError) {
        if (socket_->state() == QLocalSocket::UnconnectedState && !retry_->isActive())
            retry_->start();
    });
    connect(socket_, &QLocalSocket::readyRead, this, &TSocketTransport::deliver);
    more_->setSingleShot(true);
    // A 1 ms single shot resumes deliver once the event loop has run.
    more_->setInterval(1);
    connect(more_, &QTimer::timeout, this, &TSocketTransport::deliver);
}

TSocketTransport::~TSocketTransport() {
    // Disconnecting first keeps abort's disconnected signal from emitting DeviceChange or starting
    // the retry timer during destruction.
    socket_->disconnect(this);
    socket_->abort();
}

void TSocketTransport::Start() {
    connectNow();
}

void TSocketTransport::connectNow() {
    if (socket_->state() == QLocalSocket::UnconnectedState)
        socket_->connectToServer(path_);
}

bool TSocketTransport::CheckOut() {
    if (!attached_ && socket_->state() == QLocalSocket::ConnectedState) {
        attached_ = true;
        // Whatever the logger sent before it was attached belongs to no one.
        socket_->readAll();
    }
    return attached_;
}

void TSocketTransport::CheckIn() {
    attached_ = false;
}

bool TSocketTransport::PluggedIn() const {
    return attached_ && socket_->state() == QLocalSocket::ConnectedState;
}

TDeviceInfo TSocketTransport::Info() const {
    if (!attached_)
        return {};
    return {QStringLiteral("Lumisond"), QFileInfo(path_).fileName(), 0x2047, 0x09AE};
}

bool TSocketTransport::Write(const TReport& report, TTransportError& error) {
    const qint64 n = attached_ ? socket_->write(reinterpret_cast<const char*>(report.data()),
                                                static_cast<qint64>(report.size()))
                               : -1;
    // Only a write of the whole report succeeds; flush writes the bytes out without waiting for
    // the event loop.
    if (n == static_cast<qint64>(report.size())) {
        socket_->flush();
        return true;
    }
    // A short or refused write reports the socket's own error text and code.
    error = {socket_->errorString(), std::uint32_t(socket_->error())};
    return false;
}

void TSocketTransport::deliver() {
    const qint64 size = static_cast<qint64>(ReportSize);
    QElapsedTimer turn;
    turn.start();
    // A partial report stays in the socket: with one and a half reports' bytes waiting, one report
    // is sent and the half waits for the next readyRead.
    while (attached_ && socket_->bytesAvailable() >= size) {
        // More is waiting than one turn may take: let timers, paint and input events run
        // first, then go on.
        if (turn.elapsed() >= MillisecondsPerTurn) {
            if (!more_->isActive())
                more_->start();
            return;
        }
        Q_EMIT Report(socket_->read(size));
    }
}
