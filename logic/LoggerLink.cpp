/*
 * Connects a transport to the program. The transport's device changes, read errors and input
 * reports feed DetectChange, ShowReadError and QueueReport. When DetectChange attaches a logger, a
 * 500 ms single-shot pause begins; while it runs, reports queue up and device changes are
 * deferred. When the pause ends, the link marks itself connected and emits attached, then hands on
 * the queued reports and runs a deferred change. ReadReports drains the queue one report at a
 * time, and the reading_ flag keeps it from running inside itself. Release stops all of this for
 * good.
 */
#include "logic/LoggerLink.h"

#include "core/Protocol.h"
#include "logic/Transport.h"

#include <cstdio>

TLoggerLink::TLoggerLink(QObject* parent) : QObject(parent) {
    attachWait_.setObjectName(QStringLiteral("attachWait"));
    attachWait_.setSingleShot(true);
    attachWait_.setInterval(500);
    connect(&attachWait_, &QTimer::timeout, this, [this] {
        // Order matters: attached comes first, then the queued replies, then a deferred device
        // change, so a logger unplugged during the pause is still seen attaching first.
        FinishAttachment();
        // What came during the pause now runs, in the order it came.
        ReadReports();
        if (changeWaiting_) {
            changeWaiting_ = false;
            DetectChange();
        }
    });
}

void TLoggerLink::UseTransport(TLoggerTransport* transport) {
    transport_ = transport;
    // Parented to the link, so it is destroyed with it.
    transport->setParent(this);
    connect(transport, &TLoggerTransport::DeviceChange, this, &TLoggerLink::DetectChange);
    connect(transport, &TLoggerTransport::ReadError, this, &TLoggerLink::ShowReadError);
    connect(transport, &TLoggerTransport::Report, this, &TLoggerLink::QueueReport);
    // Started only after the connections, so its signals reach the link from the start.
    transport->Start();
}

bool TLoggerLink::Attached() const {
    return transport_ && transport_->Attached();
}

QString TLoggerLink::DeviceName(const TDeviceInfo& info) {
    QString name = info.product;
    // Fallback ids in four hex digits: vendor id 0x4d8 shows as "04d8".
    if (name.isEmpty())
        name = QStringLiteral("Device VID=%1 PID=%2")
                   .arg(info.vendorId, 4, 16, QLatin1Char('0'))
                   .arg(info.productId, 4, 16, QLatin1Char('0'));
    if (!info.serial.isEmpty())
        name += QStringLiteral(" (#%1)").arg(info.serial);
    return name;
}

void TLoggerLink::DetectChange() {
    if (released_)
        return;
    // Several changes during the pause collapse into one DetectChange when it ends.
    if (attachWait_.isActive()) {
        changeWaiting_ = true;
        return;
    }
    // 1. Detachment of a logger that is gone.
    if (Attached() && !transport_->PluggedIn()) {
        transport_->CheckIn();
        // Reports from the logger that is gone are dropped.
        reports_.clear();
        connected_ = false;
        emit detached();
    }
    if (Attached())
        return;
    // 2. Attachment of the first logger handed out.
    if (transport_ && transport_->CheckOut()) {
        emit historyCleared();
        AddHistory(QStringLiteral("Checking ") + DeviceName(transport_->Info()));
        // connected_ stays false until the pause ends.
        attachWait_.start();
        return;
    }
    // 3. No logger.
    connected_ = false;
    emit noLoggerFound();
}

void TLoggerLink::FinishAttachment() {
    // With nothing checked out at that point, no attached signal is sent.
    if (!Attached())
        return;
    connected_ = true;
    emit attached(transport_->Info().serial);
}

void TLoggerLink::Release() {
    released_ = true;
    attachWait_.stop();
    reports_.clear();
    if (transport_)
        transport_->CheckIn();
}

void TLoggerLink::ShowReadError(const TTransportError& error) {
    // The error code is shown in hex.
    AddHistory(QStringLiteral("READ ERROR: %1 (%2)").arg(error.message).arg(error.code, 0, 16));
}

void TLoggerLink::Send(const QString& command) {
    AddHistory(QStringLiteral("send:") + command);
    // The history line is written even when no logger is attached.
    const TReport report = CommandReport(command);
    if (!Attached())
        return;
    TTransportError error;
    if (!transport_->Write(report, error)) {
        // On failure the command is repeated in the history, just above its error.
        AddHistory(command);
        AddHistory(
            QStringLiteral("WRITE ERROR: %1 (%2)").arg(error.message).arg(error.code, 0, 16));
    }
}

void TLoggerLink::AddHistory(const QString& line) {
    if (historyEcho_) {
        const QByteArray text = line.toUtf8() + '\n';
        std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stderr);
    }
    emit historyLine(line);
}

void TLoggerLink::QueueReport(const QByteArray& report) {
    if (!Attached())
        return; // from a logger released meanwhile
    reports_.push_back(report);
    ReadReports();
}

void TLoggerLink::ReceiveReport(const QByteArray& report) {
    // Everything after the first byte of the report is decoded.
    const QByteArray data = report.mid(1);
    const QString line = DecodeInputReport(reinterpret_cast<const std::uint8_t*>(data.constData()),
                                           static_cast<std::size_t>(data.size()));
    AddHistory(line);
    emit replyReceived(line);
}

// Hands the waiting reports on, one at a time and in order, also when a handler lets
// events run and more reports come meanwhile.
void TLoggerLink::ReadReports() {
    // During the pause the queue waits for the timer; while reading, the outer loop picks up
    // reports queued meanwhile.
    if (attachWait_.isActive() || reading_)
        return;
    reading_ = true;
    // Rechecked each turn, so a handler that starts a new attachment stops the draining.
    while (!reports_.empty() && !attachWait_.isActive()) {
        const QByteArray next = reports_.front();
        reports_.pop_front();
        try {
            ReceiveReport(next);
        } catch (...) {
            // The failure goes out as a signal and the loop goes on with the next report.
            emit replyFailed(std::current_exception());
        }
    }
    reading_ = false;
}
