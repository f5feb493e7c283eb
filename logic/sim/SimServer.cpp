/*
 * Connects one QLocalSocket client to the logger simulator through fixed-size reports. accept
 * takes the first pending connection as the client and aborts any other while it lives.
 * readCommands buffers incoming bytes, hands each complete ReportSize chunk to the logger's
 * Receive and keeps any partial rest for the next read. send writes each Report the logger emits
 * to the client, if there is one. A disconnect also clears the logger's realTime flag and emits
 * ClientDisconnected, which Close does not.
 */
#include "logic/sim/SimServer.h"

#include "logic/sim/LoggerSimulator.h"

#include <QLocalServer>
#include <QLocalSocket>

TSimServer::TSimServer(TLoggerSimulator* logger, QObject* parent)
    : QObject(parent), logger_(logger), server_(new QLocalServer(this)) {
    connect(server_, &QLocalServer::newConnection, this, &TSimServer::accept);
    connect(logger_, &TLoggerSimulator::Report, this, &TSimServer::send);
}

TSimServer::~TSimServer() {
    Close();
}

bool TSimServer::Listen(const QString& path, QString* error) {
    // Removing a leftover socket file first keeps listen from failing after an earlier run that
    // did not close.
    QLocalServer::removeServer(path);
    if (server_->listen(path))
        return true;
    if (error)
        *error = server_->errorString();
    return false;
}

void TSimServer::Close() {
    if (client_) {
        // Dropping the connections first keeps abort from running the disconnected handler, so
        // Close neither resets realTime nor emits ClientDisconnected.
        client_->disconnect(this);
        client_->abort();
        client_->deleteLater();
        client_ = nullptr;
    }
    server_->close();
}

void TSimServer::accept() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        if (client_) {
            // One logger cannot be plugged into two computers.
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // Clearing input_ keeps a partial report of an earlier client from being joined to the new
        // client's bytes.
        client_ = socket;
        input_.clear();
        connect(socket, &QLocalSocket::readyRead, this, &TSimServer::readCommands);
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            // A disconnect from a socket that is no longer the client is ignored.
            if (client_ != socket)
                return;
            client_ = nullptr;
            socket->deleteLater();
            logger_->state.realTime = false;
            Q_EMIT ClientDisconnected();
        });
        Q_EMIT ClientConnected();
    }
}

void TSimServer::readCommands() {
    if (!client_)
        return;
    input_.append(client_->readAll());
    const qsizetype size = static_cast<qsizetype>(ReportSize);
    qsizetype used = 0;
    // With 64-byte reports and 150 bytes buffered, two reports are passed on and 22 bytes wait for
    // the next read.
    while (input_.size() - used >= size) {
        logger_->Receive(input_.mid(used, size));
        used += size;
    }
    input_.remove(0, used);
}

void TSimServer::send(const QByteArray& report) {
    if (client_)
        client_->write(report);
}
